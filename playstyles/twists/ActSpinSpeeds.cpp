#include "playstyles/twists/ActSpinSpeeds.h"

#include "battle/BattleParams.h"

namespace {

// A spinning tenor turns `initial` for 6 / initial seconds, then slows to `target` over the time it
// takes to cover 6 degrees at their mean speed. The target is written first, so the times use it.
void writeGroup(float target, float initial, float& targetOut, float& initialOut, float& equilibriumOut,
                float& durationOut) {
  targetOut = target;
  initialOut = initial;
  equilibriumOut = 6 / ((initialOut + targetOut) / 2);
  durationOut = 6 / initialOut;
}

void writeBare(float target, float initial) {
  writeGroup(target, initial, BattleParams::TARGET_ANGULAR_VELOCITY, BattleParams::INITIAL_ANGULAR_VELOCITY,
             BattleParams::ANGULAR_VELOCITY_EQUILIBRIUM_TIME, BattleParams::INITIAL_ANGULAR_VELOCITY_DURATION);
}

}  // namespace

void ActSpinSpeeds::applyForRound(int round) {
  if (round == 1) {
    writeBare(ROUND1_TARGET_ANGULAR_VELOCITY, ROUND1_INITIAL_ANGULAR_VELOCITY);
  } else if (round == 2) {
    writeBare(ROUND2_TARGET_ANGULAR_VELOCITY, ROUND2_INITIAL_ANGULAR_VELOCITY);
  } else {
    writeBare(ROUND3_TARGET_ANGULAR_VELOCITY, ROUND3_INITIAL_ANGULAR_VELOCITY);
    writeGroup(ROUND3_TARGET_ANGULAR_VELOCITY_WITH_HELMET, ROUND3_INITIAL_ANGULAR_VELOCITY_WITH_HELMET,
               BattleParams::TARGET_ANGULAR_VELOCITY_WITH_HELMET, BattleParams::INITIAL_ANGULAR_VELOCITY_WITH_HELMET,
               BattleParams::ANGULAR_VELOCITY_EQUILIBRIUM_TIME_WITH_HELMET,
               BattleParams::INITIAL_ANGULAR_VELOCITY_DURATION_WITH_HELMET);
  }
}
