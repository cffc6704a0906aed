#pragma once
// Screen capture to a PNG file. A backend that draws installs a handler; without one (headless runs)
// nothing is written, and the first request of the run says so in the log.
//
// The handler gets the path as given (a relative path lands where the backend puts relative names) and
// a size factor: the picture is that many times the screen's resolution. A backend that cannot scale
// writes the screen's own size and says so.
#include <string>

#include "platform/core/Log.h"

namespace plat {

class Screenshot {
 public:
  // Returns whether the capture was taken on (it may be written at the end of the frame).
  using Handler = bool (*)(void* context, const std::string& path, int superSize);

  // nullptr removes the handler.
  static void setHandler(Handler handler, void* context) {
    state().handler = handler;
    state().context = context;
    state().saidNone = false;
  }
  static bool hasHandler() { return state().handler != nullptr; }

  static bool capture(const std::string& path, int superSize = 1) {
    State& s = state();
    if (!s.handler) {
      if (!s.saidNone) {
        s.saidNone = true;
        Log::infoF("Screenshot: this run has no screen to capture; \"{0}\" and later screenshots are not written",
                   {path});
      }
      return false;
    }
    return s.handler(s.context, path, superSize < 1 ? 1 : superSize);
  }

 private:
  struct State {
    Handler handler = nullptr;
    void* context = nullptr;
    bool saidNone = false;
  };
  static State& state() {
    static State s;
    return s;
  }
};

}  // namespace plat
