#pragma once
// Input put into SDL's event queue as a keyboard, a mouse or a touch screen would send it, for the
// desktop tests, screenshot programs and benchmarks. Each says whether SDL took the event.
//   ASSERT_TRUE(sdlevents::pushKey(SDL_KEYDOWN, SDL_SCANCODE_Q));
//   ASSERT_TRUE(sdlevents::pushMouse(SDL_MOUSEBUTTONDOWN, 512, 384));
#include <SDL2/SDL.h>

#include "platform/core/Device.h"
#include "platform/headless/HeadlessDriver.h"

namespace sdlevents {

inline bool pushKey(Uint32 type, SDL_Scancode code, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  return SDL_PushEvent(&e) == 1;
}

// The left button pressed or released, or (SDL_MOUSEMOTION) the pointer moved with it held; `x`, `y`
// in window pixels from the top left, as SDL counts them.
inline bool pushMouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  }
  return SDL_PushEvent(&e) == 1;
}

// A touch of an input script (screen pixels, rows counted from the bottom) as the finger event SDL
// gets from a touch screen; the script's other events are not touches and are left alone (false).
inline bool pushScriptFinger(const plat::ScriptEvent& e) {
  using Kind = plat::ScriptEvent::Kind;
  if (e.kind != Kind::TouchBegin && e.kind != Kind::TouchMove && e.kind != Kind::TouchEnd) return false;
  SDL_Event s{};
  s.type = e.kind == Kind::TouchBegin ? SDL_FINGERDOWN : e.kind == Kind::TouchEnd ? SDL_FINGERUP : SDL_FINGERMOTION;
  const float w = static_cast<float>(plat::Screen::width()), h = static_cast<float>(plat::Screen::height());
  s.tfinger.touchId = 1;
  s.tfinger.fingerId = e.finger;
  s.tfinger.x = e.position.x / (w - 1);
  s.tfinger.y = (h - 1 - e.position.y) / (h - 1);
  s.tfinger.pressure = 1;
  return SDL_PushEvent(&s) == 1;
}

}  // namespace sdlevents
