/*
 * Only the round hook acts, and just while the twist is off: the seat count then picks the
 * helmeted mass.
 */
#include "playstyles/twists/AITwist.h"

#include "battle/BattleParams.h"
#include "battle/BattleScene.h"

void AITwist::setupStage(bool active) { (void)active; }

void AITwist::setupRound(bool active, int round) {
  (void)round;
  if (active) return;
  const int seats = BattleScene::m_activePlayers.count();
  if (seats == 3) {
    BattleParams::MASS_WITH_HELMET = 3000;
  } else if (seats == 2) {
    BattleParams::MASS_WITH_HELMET = 2000;
  }
}
