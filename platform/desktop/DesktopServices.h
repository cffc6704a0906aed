#pragma once
// The desktop's side of the platform services: opening a web address with SDL's opener (the browser
// starts without a shell), message boxes that do not stall the loop, the user's preferred locales, and
// the per-user data folder.
//
//   plat::DesktopServices desktop;
//   plat::Services services(desktop.setup());   // then services.poll() once a frame
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/Dialogs.h"
#include "platform/services/Locale.h"
#include "platform/services/Services.h"
#include "platform/services/UrlOpener.h"

namespace plat {

class SdlUrlHandler final : public IUrlHandler {
 public:
  bool openUrl(const std::string& url) override;
};

// Each dialog is an SDL message box on a thread of its own, so the loop goes on while it is up; the
// answer comes back through the reply. Where no message box can be shown (no display), the dialog is
// answered as dismissed, with a log line.
class SdlDialogBackend final : public IDialogBackend {
 public:
  void show(const DialogRequest& request, DialogReply reply) override;
  int shownCount() const { return shown_.load(); }

 private:
  std::atomic<int> shown_{0};
};

class SdlLocaleSource final : public ILocaleSource {
 public:
  std::vector<std::string> preferredLocales() const override;
};

// The per-user folder SDL names for the game (created when missing); empty when SDL gives none.
std::filesystem::path desktopDataFolder();

class DesktopServices {
 public:
  // A setup with the desktop's handlers and its data folder (or a temporary one when `dataFolder`
  // is given empty and SDL names none).
  ServicesSetup setup();

  SdlUrlHandler urls;
  SdlDialogBackend dialogs;
  SdlLocaleSource locales;
};

}  // namespace plat
