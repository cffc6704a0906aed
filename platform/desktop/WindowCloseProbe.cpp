/*
 * Looks through Xlib's event queue for a WM_DELETE_WINDOW client message sent to one particular
 * window. The constructor resolves the display, the window and both atoms once, and each query
 * matches queued events against them. For a window that is not an X11 one display_ stays null, and
 * every query answers false.
 */
#include "platform/desktop/WindowCloseProbe.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace plat {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

struct CloseRequest {
  Window window;
  Atom protocols, deleteWindow;
};

Bool isCloseRequest(Display*, XEvent* e, XPointer arg) {
  const auto* want = reinterpret_cast<const CloseRequest*>(arg);
  return e->type == ClientMessage && e->xclient.window == want->window &&
         e->xclient.message_type == want->protocols && e->xclient.format == 32 &&
         static_cast<Atom>(e->xclient.data.l[0]) == want->deleteWindow;
}

}  // namespace

WindowCloseProbe::WindowCloseProbe(void* sdlWindow) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo reads this version to learn the struct's layout and fails if it is not
  // filled in.
  SDL_VERSION(&info.version);
  if (!sdlWindow || !SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) ||
      info.subsystem != SDL_SYSWM_X11)
    return;
  display_ = info.info.x11.display;
  window_ = info.info.x11.window;
  protocols_ = XInternAtom(info.info.x11.display, "WM_PROTOCOLS", False);
  deleteWindow_ = XInternAtom(info.info.x11.display, "WM_DELETE_WINDOW", False);
}

bool WindowCloseProbe::closeAsked() {
  if (!display_) return false;
  auto* display = static_cast<Display*>(display_);
  CloseRequest want{window_, protocols_, deleteWindow_};
  XEvent e;
  // Does not block; a match is removed from the queue, so it has to be put back for SDL.
  if (!XCheckIfEvent(display, &e, isCloseRequest, reinterpret_cast<XPointer>(&want))) return false;
  XPutBackEvent(display, &e);  // SDL reads it once the loop runs again
  return true;
}

#else

WindowCloseProbe::WindowCloseProbe(void*) {}
bool WindowCloseProbe::closeAsked() { return false; }

#endif

}  // namespace plat
