/*
 * Turns the helmet flag and the nitro store into the numbers a tenor moves by. The spin, braking
 * and force getters only read the record, while the two nitro calls change it: restoreNitro()
 * refills m_nitro step by step, and getNitroPoweredForce() draws on it and clears nitroAvailable.
 * Nothing here arms the boost again, so the caller has to set that flag.
 */
#include "actors/CharacterNetworkObject.h"

#include <algorithm>

#include "battle/BattleParams.h"
#include "battle/BattleScene.h"

CharacterNetworkState::CharacterNetworkState(bool unused) : timeStamp(BattleScene::m_gameTime) { (void)unused; }

float CharacterNetworkState::angularVelocity(float t) const {
  const float target = hasHelmet ? BattleParams::TARGET_ANGULAR_VELOCITY_WITH_HELMET : BattleParams::TARGET_ANGULAR_VELOCITY;
  const float initial =
      hasHelmet ? BattleParams::INITIAL_ANGULAR_VELOCITY_WITH_HELMET : BattleParams::INITIAL_ANGULAR_VELOCITY;
  const float equilibrium = hasHelmet ? BattleParams::ANGULAR_VELOCITY_EQUILIBRIUM_TIME_WITH_HELMET
                                      : BattleParams::ANGULAR_VELOCITY_EQUILIBRIUM_TIME;
  const float duration = hasHelmet ? BattleParams::INITIAL_ANGULAR_VELOCITY_DURATION_WITH_HELMET
                                   : BattleParams::INITIAL_ANGULAR_VELOCITY_DURATION;
  if (t > duration + equilibrium) return target;
  // Past the initial duration the equilibrium time is above 0 here (t > duration and t <= duration + it).
  if (t > duration) return target + (initial - target) * (1 - (t - duration) / equilibrium);
  return initial;
}

float CharacterNetworkState::brakingForce() const {
  return hasHelmet ? BattleParams::BRAKING_FORCE_WITH_HELMET : BattleParams::BRAKING_FORCE;
}

float CharacterNetworkState::acceleration() const {
  return hasHelmet ? BattleParams::MAX_FORCE_WITH_HELMET : BattleParams::MAX_FORCE;
}

bool CharacterNetworkState::restoreNitro() {
  m_nitro = std::min(BattleParams::MAX_NITRO, m_nitro + BattleParams::NITRO_RESTORE * BattleParams::TIMESCALE);
  return m_nitro >= BattleParams::MAX_NITRO;
}

float CharacterNetworkState::getNitroPoweredForce() {
  if (!nitroAvailable) return 0;
  const float n = m_nitro;
  // A boost costs a whole MAX_NITRO however little was stored: from half full, the call returns
  // MAX_NITRO / 2 and leaves -MAX_NITRO / 2, a debt the refill must work off first.
  m_nitro = std::max(-BattleParams::MAX_NITRO, n - BattleParams::MAX_NITRO);
  nitroAvailable = false;
  return n > 0 ? n : 0;
}
