#include "platform/desktop/DesktopServices.h"

#include <SDL2/SDL.h>

#include <memory>

#include "platform/core/Log.h"

namespace plat {

bool SdlUrlHandler::openUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::warningF("Cannot open \"{0}\": {1}", {url, SDL_GetError()});
    return false;
  }
  return true;
}

namespace {

struct BoxJob {
  DialogRequest request;
  DialogReply reply;
};

// Runs on a thread of its own (an SDL thread, so SDL frees what it keeps per thread when it ends).
int showBox(void* data) {
  std::unique_ptr<BoxJob> job(static_cast<BoxJob*>(data));
  const DialogRequest& request = job->request;
  SDL_MessageBoxButtonData buttons[2] = {};
  int count = 0;
  // Return takes the first button, Escape the last (the second when there are two).
  buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, request.firstButton.c_str()};
  if (!request.secondButton.empty())
    buttons[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, request.secondButton.c_str()};
  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_INFORMATION;
  box.window = nullptr;
  box.title = request.title.c_str();
  box.message = request.message.c_str();
  box.numbuttons = count;
  box.buttons = buttons;
  int pressed = -1;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) {
    Log::warningF("Dialogs: no message box for \"{0}\" ({1}); answered as dismissed", {request.title, SDL_GetError()});
    job->reply.dismissed();
    return 0;
  }
  if (pressed == 0 || pressed == 1) job->reply.clicked(pressed);
  else job->reply.dismissed();  // closed without a button
  return 0;
}

}  // namespace

void SdlDialogBackend::show(const DialogRequest& request, DialogReply reply) {
  ++shown_;
  // The thread owns copies of everything it shows; the reply outlives the Dialogs that asked.
  auto* job = new BoxJob{request, reply};
  SDL_Thread* t = SDL_CreateThread(&showBox, "dialog", job);
  if (!t) {
    Log::warningF("Dialogs: cannot show \"{0}\" ({1}); answered as dismissed", {request.title, SDL_GetError()});
    job->reply.dismissed();
    delete job;
    return;
  }
  SDL_DetachThread(t);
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
  char* p = SDL_GetPrefPath("tenorstage", "tenorstage");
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
