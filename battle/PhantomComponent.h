#pragma once
// The peek of the phantom figure: a behaviour that the phantom template carries, so every copy has one.
// On the message "peek" it laughs and runs its peek routine on its own object: the peek animation at
// 0.8 speed, waits of 0.3 s, 0.5 s, the clip's length and 1 s (scaled time), then the copy destroys
// itself. Each copy runs its own routine.
#include <string_view>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class PhantomComponent : public plat::Behaviour {
 public:
  static constexpr double initialDelay = 0.3;         // seconds before the peek's first wait ends
  static constexpr double perDirectionMoveTime = 1.0;  // seconds after the clip before the copy goes
  static constexpr double kHoldAfterStart = 0.5;
  static constexpr float kPeekSpeed = 0.8f;
  static constexpr const char* kPeekClip = "PhantomAnimation";

  // "peek" starts the peek; other messages are not handled.
  bool onMessage(std::string_view message) override;
  // Plays one of the four long phantom laughs at random, then starts the peek routine.
  void peek();
  // A hook that an animation event may call; does nothing.
  void returnFromPeeking() {}

  // The whole peek of `copy`, ending with its destruction.
  static plat::Routine peekRoutine(plat::SceneObject copy);
  // Seconds from "peek" until the copy is destroyed, for a clip of `clipLength` seconds.
  static double peekDuration(float clipLength) {
    return initialDelay + kHoldAfterStart + clipLength + perDirectionMoveTime;
  }
};
