#pragma once
// The battle's tuning in the first act of the default twist, both time-scale factors 1, for a test or
// screenshot program that runs tenors without the play styles that set it.
#include "battle/BattleParams.h"

namespace testsupport {

inline void tuneFirstAct() {
  BattleParams::TIMESCALE = 1;
  BattleParams::FRICTION = 0.05f;
  BattleParams::MAX_FORCE = BattleParams::MAX_FORCE_WITH_HELMET = 0.015f;
  BattleParams::BRAKING_FORCE = BattleParams::BRAKING_FORCE_WITH_HELMET = 0.02f;
  BattleParams::MASS = 1000;
  BattleParams::MASS_WITH_HELMET = 4000;
  BattleParams::NITRO_RESTORE = 0.0075f;
  BattleParams::MAX_NITRO = 0.12f;
  BattleParams::STUNNED_DURATION = 0.25f;
  BattleParams::STAGE_RADIUS = 5.5f;
  BattleParams::TARGET_ANGULAR_VELOCITY = 6;
  BattleParams::INITIAL_ANGULAR_VELOCITY = 10;
  BattleParams::ANGULAR_VELOCITY_EQUILIBRIUM_TIME = 0.75f;
  BattleParams::INITIAL_ANGULAR_VELOCITY_DURATION = 0.6f;
}

}  // namespace testsupport
