#pragma once
// The device back key (Escape on the desktop) as a static callback list. Each screen subscribes the
// handling it wants while it is shown. A press is handled only while someone is subscribed; it then
// switches the component off for TAP_COOLDOWN seconds of scaled time, so presses in between are ignored.
// A press with nobody subscribed is ignored and starts no cooldown.
//
// The start scene carries one of these; without it the back key does nothing.
#include "frame/CallbackList.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class AndroidBackButton : public plat::Behaviour {
 public:
  using PressedEvent = CallbackList<void(), 32>;
  static inline PressedEvent pressedEvent{"AndroidBackButton.pressedEvent"};
  static constexpr float TAP_COOLDOWN = 0.5f;

  void update() override;

 private:
  plat::Routine cooldown();
};
