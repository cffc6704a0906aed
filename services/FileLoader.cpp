/*
 * Fetches one video over the web client into the data folder and tells listeners where it lies.
 * awake must come first: it resolves fullPath, and while that is empty loadData gives up with a
 * warning. An accepted loadData sets loading until onDownloaded clears it, and a success then goes
 * through onDataLoaded to the dataLoaded subscribers.
 */
#include "services/FileLoader.h"

#include <signal.h>

#include <cerrno>
#include <charconv>
#include <fstream>

#include "frame/FrameServices.h"
#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Services.h"
#include "services/PromoAddresses.h"

namespace {

plat::DataFolder* dataFolder() {
  if (plat::DataFolder* f = FrameServices::dataFolder()) return f;
  plat::Services* s = plat::Services::current();
  return s ? &s->dataFolder() : nullptr;
}

plat::WebClient* webClient() {
  plat::Services* s = plat::Services::current();
  return s ? &s->web() : nullptr;
}

// "promo.mp4.<pid>-<serial>.part": the process that wrote it, or 0 when the name is not of that form.
long partOwner(std::string_view name) {
  // With the prefix removed, "promo.mp4.4321-7.part" leaves "4321-7.part"; parsing stops at the
  // dash and gives 4321. "promo.mp4.part" leaves "part", which has no digits, so the answer is 0.
  const std::string prefix = std::string(FileLoader::kFileName) + ".";
  if (!name.starts_with(prefix) || !name.ends_with(".part")) return 0;
  name.remove_prefix(prefix.size());
  long pid = 0;
  auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), pid);
  // Zero and negative numbers are turned down because kill() would take them as process groups.
  return ec == std::errc() && p < name.data() + name.size() && *p == '-' && pid > 0 ? pid : 0;
}

}  // namespace

void FileLoader::awake() {
  plat::DataFolder* folder = dataFolder();
  if (!folder || !folder->usable()) {
    plat::Log::warning("FileLoader: no data folder; the promotion video cannot be kept");
    return;
  }
  if (auto p = folder->resolve(kFileName)) fullPath = p->string();
  // What a process that ended in the middle of a download left behind.
  for (const plat::DataFolder::Entry& e : folder->list()) {
    const long pid = partOwner(e.name);
    // Signal 0 sends nothing and only asks whether the process exists. Only ESRCH proves it gone;
    // another error, such as EPERM for another user's process, keeps the file.
    if (pid > 0 && e.kind == plat::DataFolder::EntryKind::File && ::kill(static_cast<pid_t>(pid), 0) != 0 &&
        errno == ESRCH)
      folder->remove(e.name);
  }
}

void FileLoader::onDestroy() {
  if (m_request.valid())
    if (plat::WebClient* web = webClient()) web->release(m_request);
  m_request = {};
  loading = false;
}

bool FileLoader::hasFileLoaded() const {
  plat::DataFolder* folder = dataFolder();
  return folder && !fullPath.empty() && folder->isFile(kFileName);
}

void FileLoader::clearFile() {
  plat::DataFolder* folder = dataFolder();
  if (folder && folder->isFile(kFileName)) folder->remove(kFileName);
}

bool FileLoader::looksLikeMp4(const std::filesystem::path& file, int64_t size) {
  if (size < 16) return false;
  std::ifstream in(file, std::ios::binary);
  char head[12] = {};
  if (!in.read(head, sizeof head)) return false;
  const uint32_t boxSize = (uint32_t{static_cast<unsigned char>(head[0])} << 24) |
                           (uint32_t{static_cast<unsigned char>(head[1])} << 16) |
                           (uint32_t{static_cast<unsigned char>(head[2])} << 8) | static_cast<unsigned char>(head[3]);
  // Bytes 00 00 00 18 give a box of 24 bytes, accepted in a file of 24 bytes or more when "ftyp"
  // follows. The cast cannot meet a negative size, since sizes under 16 returned above.
  return std::string_view(head + 4, 4) == "ftyp" && boxSize >= 8 && boxSize <= static_cast<uint64_t>(size);
}

void FileLoader::loadData(std::string_view url) {
  if (loading || url.empty()) return;
  std::string why;
  if (!PromoAddresses::isAllowed(url, &why)) {
    plat::Log::warningF("FileLoader: the video address {0} is refused: {1}", {url, why});
    return;
  }
  plat::WebClient* web = webClient();
  plat::DataFolder* folder = dataFolder();
  if (!web || !folder || fullPath.empty()) {
    plat::Log::warning("FileLoader: no web client or data folder; the video is not downloaded");
    return;
  }
  plat::Log::info("load from " + std::string(url));
  loading = true;
  plat::WebOptions options;
  options.connectTimeout = kConnectTimeout;
  options.stallTimeout = kStallTimeout;
  options.totalTimeout = kTotalTimeout;
  options.maxBytes = maxBytesSetting;
  options.maxRedirects = 0;  // only the configured address, never where it points
  // The callback holds a handle instead of a bare pointer, so a result that comes after the
  // component is gone is dropped.
  const plat::ComponentHandle<FileLoader> self(this);
  m_request = web->download(
      url, fullPath, [](const std::filesystem::path& file, int64_t size) { return looksLikeMp4(file, size); },
      options, [self](const plat::WebResult& result) {
        if (FileLoader* f = self.get()) f->onDownloaded(result);
      });
}

void FileLoader::onDownloaded(const plat::WebResult& result) {
  // The state is cleared before listeners run, so one of them may call loadData again at once.
  m_request = {};
  loading = false;
  if (!result.succeeded()) {
    plat::Log::warningF("FileLoader: {0}", {result.errorText});
    return;
  }
  onDataLoaded();
}

void FileLoader::onDataLoaded() {
  plat::Log::info(" loaded to" + fullPath);
  dataLoaded.invoke(fullPath);
}
