/*
 * Each handled press disables the component before invoking the list, and the cooldown routine
 * enables it again afterwards.
 */
#include "frame/AndroidBackButton.h"

#include "platform/core/Input.h"

void AndroidBackButton::update() {
  if (!plat::Input::backKeyDown() || pressedEvent.empty()) return;
  setEnabled(false);
  pressedEvent.invoke();
  plat::Routines::start(object(), cooldown());
}

plat::Routine AndroidBackButton::cooldown() {
  co_await plat::WaitSeconds{TAP_COOLDOWN};
  setEnabled(true);
}
