#pragma once
// The desktop's side of the platform services: opening a web address with SDL's opener (the browser
// starts without a shell), message boxes that do not stall the loop, the user's preferred locales, and
// the per-user data folder.
//
//   plat::DesktopServices desktop;
//   plat::Services services(desktop.setup());   // then services.poll() once a frame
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

// Each dialog is an SDL message box. SDL wants message boxes on the main thread, so `show` only queues
// the dialog and returns; the desktop loop (DesktopApp, given this backend in its options) puts the
// waiting boxes up between two frames, with the game's window as their parent, and the answer comes back
// through the reply. Without a loop attached a box is shown at once by the caller (tools, tests).
// Where no message box can be shown (no display), the dialog is answered as dismissed, with a log line.
class SdlDialogBackend final : public IDialogBackend {
 public:
  // The message box itself: SDL_ShowMessageBox unless replaced (tests stand in for the person who
  // clicks). Returns SDL's result and sets the pressed button's id (-1: closed without a button).
  using ShowBox = int (*)(const void* sdlMessageBoxData, int* pressed);

  void show(const DialogRequest& request, DialogReply reply) override;
  int shownCount() const { return shown_; }

  // The loop's side (main thread).
  void attachWindow(void* sdlWindow) { window_ = sdlWindow; attached_ = true; }
  // The window closes: boxes still waiting are answered as dismissed.
  void detachWindow();
  int waiting() const { return static_cast<int>(queue_.size()); }
  // Shows every waiting box in turn; returns how many went up.
  int showWaiting();

  void setShowBox(ShowBox box) { box_ = box; }

 private:
  struct Job {
    DialogRequest request;
    DialogReply reply;
  };
  void present(const Job& job);

  std::vector<Job> queue_;
  void* window_ = nullptr;
  bool attached_ = false;
  ShowBox box_ = nullptr;
  int shown_ = 0;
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
