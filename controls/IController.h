#pragma once
// What tenors, computer-player brains and the battle scene drive a corner controller through. The
// seat's TouchControllerLogic implements it; a brain presses and releases the same button a finger does.
#include "controls/ControllerStates.h"

class IController {
 public:
  virtual ~IController() = default;

  // The brain's button: shows the pressed button (lit button and base, gear at 0.9) and makes the
  // state CHARGE. Leaves the state alone while the controller is trapped.
  virtual void aiPress() = 0;
  // While the brain is active shows the released button (gear at 1); always makes the state IDLE
  // unless trapped.
  virtual void aiRelease() = 0;
  // The human button on: an active brain is switched off first, a finger still down shows the pressed
  // look.
  virtual void activate() = 0;
  // The human button off: the unlit button and base; the state is kept.
  virtual void deactivate() = 0;
  // The human button off (when on), then the brain starts.
  virtual void activateAI() = 0;
  // The released look, then the brain stops; the state ends IDLE (unless trapped).
  virtual void deactivateAI() = 0;
  // CHARGE while held, IDLE while released.
  virtual ControllerStates getState() const = 0;
};
