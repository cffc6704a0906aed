#include "platform/services/Services.h"

#include "platform/core/Log.h"

namespace plat {

DataFolder Services::openFolder(const std::filesystem::path& path) {
  if (!path.empty()) {
    if (auto folder = DataFolder::open(path)) return std::move(*folder);
    Log::warningF("Services: cannot use the data folder \"{0}\"; using a temporary one", {path.string()});
  }
  if (auto folder = DataFolder::temporary()) return std::move(*folder);
  Log::error("Services: no data folder at all; nothing will be kept");
  return DataFolder::unusable();
}

namespace {
Services* g_current = nullptr;
}

Services* Services::current() { return g_current; }

Services::Services(const ServicesSetup& setup)
    : urlHandler_(setup.urlHandler ? setup.urlHandler : &recorder_),
      dialogBackend_(setup.dialogBackend ? setup.dialogBackend : &scripted_),
      clock_(setup.clock ? setup.clock : &systemClock_),
      folder_(openFolder(setup.dataFolder)),
      store_(std::make_unique<KeyValueStore>(folder_)),
      urls_(*urlHandler_),
      dialogs_(std::make_unique<Dialogs>(*dialogBackend_)),
      locale_(userLocale(setup.localeSource)) {
  Log::infoF("Services: data folder \"{0}\", locale {1}", {folder_.root().string(), locale_});
  g_current = this;
}

Services::~Services() {
  shutdown();
  // A newer instance may have taken the pointer over, and an older one going away must not clear
  // it.
  if (g_current == this) g_current = nullptr;
}

void Services::poll() {
  web_.poll();
  dialogs_->poll();
}

void Services::shutdown() {
  if (store_) store_->flush();
}

}  // namespace plat
