#pragma once
// The platform services of one run, made together and moved on together: `poll` once a frame (with
// input), `shutdown` when the app quits. The desktop passes its own folder, URL handler, dialog backend
// and locale source; what it leaves out gets the headless form (a temporary folder, a recorder,
// scripted dialogs, the environment's locale, the system clock).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/DataFolder.h"
#include "platform/services/Dialogs.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Locale.h"
#include "platform/services/UrlOpener.h"
#include "platform/services/WallClock.h"
#include "platform/services/WebClient.h"

namespace plat {

struct ServicesSetup {
  std::filesystem::path dataFolder;          // empty: a temporary folder, removed at the end
  IUrlHandler* urlHandler = nullptr;         // null: a recorder
  IDialogBackend* dialogBackend = nullptr;   // null: scripted (dismissed unless scripted)
  const ILocaleSource* localeSource = nullptr;
  const IWallClock* clock = nullptr;         // null: the system clock
};

class Services {
 public:
  explicit Services(const ServicesSetup& setup = {});
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  DataFolder& dataFolder() { return folder_; }
  KeyValueStore& store() { return *store_; }
  WebClient& web() { return web_; }
  UrlOpener& urls() { return urls_; }
  Dialogs& dialogs() { return *dialogs_; }
  const IWallClock& clock() const { return *clock_; }
  const std::string& locale() const { return locale_; }

  // The headless stand-ins, when they are the ones in use.
  RecordingUrlHandler* urlRecorder() { return urlHandler_ == &recorder_ ? &recorder_ : nullptr; }
  ScriptedDialogBackend* scriptedDialogs() { return dialogBackend_ == &scripted_ ? &scripted_ : nullptr; }

  void poll();
  void shutdown();  // flushes the store

  // The services of this run: the most recently made instance still alive, else null.
  static Services* current();

 private:
  static DataFolder openFolder(const std::filesystem::path& path);

  RecordingUrlHandler recorder_;
  ScriptedDialogBackend scripted_;
  SystemWallClock systemClock_;
  IUrlHandler* urlHandler_;
  IDialogBackend* dialogBackend_;
  const IWallClock* clock_;
  DataFolder folder_;
  std::unique_ptr<KeyValueStore> store_;
  WebClient web_;
  UrlOpener urls_;
  std::unique_ptr<Dialogs> dialogs_;
  std::string locale_;
};

}  // namespace plat
