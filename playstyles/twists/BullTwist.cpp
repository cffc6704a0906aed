/*
 * Passes each act's on/off flag to the tenors; switching off is explicit, so no earlier setting
 * lingers.
 */
#include "playstyles/twists/BullTwist.h"

#include "actors/CharacterLogic.h"

void BullTwist::setupStage(bool active) { (void)active; }

void BullTwist::setupRound(bool active, int round) {
  (void)round;
  if (active) {
    CharacterLogic::enableBullTenors();
  } else {
    CharacterLogic::disableBullTenors();
  }
}
