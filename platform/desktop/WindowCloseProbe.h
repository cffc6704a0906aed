#pragma once
// Whether the window manager has asked the game's window to close, read off the window's own X
// connection while the loop cannot read it (a message box holds it). The close request stays queued for
// SDL; nothing else is taken off the queue. SDL sets Xlib up for threads, so the probe may be asked from
// another thread. Under other video drivers (offscreen, Wayland) the probe is unavailable.
namespace plat {

class WindowCloseProbe {
 public:
  explicit WindowCloseProbe(void* sdlWindow);
  bool available() const { return display_ != nullptr; }
  bool closeAsked();

 private:
  void* display_ = nullptr;
  unsigned long window_ = 0, protocols_ = 0, deleteWindow_ = 0;
};

}  // namespace plat
