/*
 * Applies the baseline stage scaling and act tuning without looking at the flag, so later slots
 * have settled values to override.
 */
#include "playstyles/twists/DefaultTwist.h"

#include "actors/SpotlightLogic.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"

void DefaultTwist::setupStage(bool active) {
  (void)active;
  BattleScene::defaultStageScaling();
  if (BattleScene::m_mainSpotlight != nullptr) BattleScene::m_mainSpotlight->updatePath();
}

void DefaultTwist::setupRound(bool active, int round) {
  (void)active;
  generalSetup();
  applyForRound(round);
}

// FastTwist, a later slot, replaces this 0.7 with 1 when it is on.
void DefaultTwist::generalSetup() { BattleParams::TIMESCALE_ADJUSTMENT = 0.7f; }
