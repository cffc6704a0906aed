#include "platform/desktop/DesktopServices.h"

#include <SDL2/SDL.h>

#include <utility>

#include "platform/core/Log.h"
#include "platform/desktop/QuitSignals.h"

namespace plat {

bool SdlUrlHandler::openUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::warningF("Cannot open \"{0}\": {1}", {url, SDL_GetError()});
    return false;
  }
  return true;
}

void SdlDialogBackend::show(const DialogRequest& request, DialogReply reply) {
  ++shown_;
  Job job{request, std::move(reply)};
  if (!attached_) {
    present(job);
    return;
  }
  queue_.push_back(std::move(job));  // the loop shows it after this frame
}

void SdlDialogBackend::detachWindow() {
  window_ = nullptr;
  attached_ = false;
  for (const Job& job : queue_) job.reply.dismissed();
  queue_.clear();
}

int SdlDialogBackend::showWaiting() {
  int n = 0;
  // A reply may ask for another dialog; it waits for the next round.
  std::vector<Job> jobs;
  jobs.swap(queue_);
  for (const Job& job : jobs) {
    present(job);
    ++n;
  }
  return n;
}

void SdlDialogBackend::present(const Job& job) {
  const DialogRequest& request = job.request;
  SDL_MessageBoxButtonData buttons[2] = {};
  int count = 0;
  // Return takes the first button, Escape the last (the second when there are two).
  buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, request.firstButton.c_str()};
  if (!request.secondButton.empty())
    buttons[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, request.secondButton.c_str()};
  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_INFORMATION;
  box.window = static_cast<SDL_Window*>(window_);
  box.title = request.title.c_str();
  box.message = request.message.c_str();
  box.numbuttons = count;
  box.buttons = buttons;
  int pressed = -1;
  const int result = box_ ? box_(&box, &pressed) : SDL_ShowMessageBox(&box, &pressed);
  if (result != 0 && QuitSignals::raised()) {
    // The game is ending (a quit signal, the window closed) and took the box down with it.
    Log::infoF("Dialogs: \"{0}\" was closed as the game ends; answered as dismissed", {request.title});
    job.reply.dismissed();
    return;
  }
  if (result != 0) {
    Log::warningF("Dialogs: no message box for \"{0}\" ({1}); answered as dismissed", {request.title, SDL_GetError()});
    job.reply.dismissed();
    return;
  }
  if (pressed == 0 || pressed == 1) job.reply.clicked(pressed);
  else job.reply.dismissed();  // closed without a button
}

std::vector<std::string> SdlLocaleSource::preferredLocales() const {
  std::vector<std::string> out;
  SDL_Locale* list = SDL_GetPreferredLocales();
  if (!list) return out;
  for (SDL_Locale* l = list; l->language; ++l) {
    std::string s = l->language;
    if (l->country) {
      s += "_";
      s += l->country;
    }
    out.push_back(std::move(s));
  }
  SDL_free(list);
  return out;
}

std::filesystem::path desktopDataFolder() {
  // No organisation folder: the data lives in one folder named after the game.
  char* p = SDL_GetPrefPath("", "tenorstage");
  if (!p) {
    Log::warningF("No per-user data folder ({0})", {SDL_GetError()});
    return {};
  }
  std::filesystem::path folder(p);
  SDL_free(p);
  return folder;
}

ServicesSetup DesktopServices::setup() {
  ServicesSetup s;
  s.dataFolder = desktopDataFolder();
  s.urlHandler = &urls;
  s.dialogBackend = &dialogs;
  s.localeSource = &locales;
  return s;
}

}  // namespace plat
