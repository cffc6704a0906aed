#pragma once
// The engine clocks, double precision. Inside a fixed step every reader sees the fixed clock and
// deltaTime() equals the fixed step length.
//
// A frame that took `real` seconds advances the unscaled clock by `real` and the scaled clock by
// min(real, maximumDeltaTime) * timeScale; fixed steps follow the scaled clock, so a time scale of 0
// stops them and one of 0.5 halves them, and a long frame catches up at most maximumDeltaTime of steps.
#include <cstdint>

namespace plat {

class Time {
 public:
  static double time();               // scaled game time (the fixed clock inside a fixed step)
  static double deltaTime();          // scaled delta of this frame, or the fixed step inside one
  static double unscaledTime();
  static double unscaledDeltaTime();
  static double fixedTime();
  static double fixedDeltaTime();     // fixed step length, 0.02 s by default
  static void setFixedDeltaTime(double seconds);
  static double maximumDeltaTime();   // catch-up cap for fixed steps after a long frame, 1/3 s default
  static void setMaximumDeltaTime(double seconds);
  static double timeScale();
  static void setTimeScale(double scale);
  static int64_t frameCount();
  static bool inFixedStep();
  static double realtimeSinceStartup();  // unscaled, also advancing inside fixed steps
};

}  // namespace plat
