#pragma once
// The stage's single blast. So far only what the tenors read and call is here: the point the last
// blast threw them away from and the two ways to set one off, which do nothing yet; the blast itself
// (slow-down, tossing the tenors, its end) comes with the shockwave.
#include "platform/core/Math.h"

class Shockwave {
 public:
  static constexpr float durationMax = 0.5f;

  // The point the last blast threw the tenors away from.
  static inline plat::Vector3 shockwaveBlastPoint{};

  // The centre blast of the lady's landing.
  static void centerShockwave() {}
  // The blast of a shouting tenor.
  static void tenorShockwave(int shockwavingTenorID) { (void)shockwavingTenorID; }
  static void resetShockwave() {}
};
