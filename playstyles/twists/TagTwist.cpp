/*
 * Widens the stage and derives the values that depend on its radius, then sets the movement tuning
 * for each act.
 */
#include "playstyles/twists/TagTwist.h"

#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "battle/CameraLogic.h"
#include "frame/AudioManager.h"

void TagTwist::setupStage(bool active) {
  if (active) {
    BattleParams::STAGE_RADIUS = TAG_STAGE_RADIUS;
    // Scale follows the radius in proportion: twice ORIGINAL_RADIUS would give twice
    // ORIGINAL_SCALE. The next line divides by this result, so it must come second.
    BattleParams::CURRENT_SCALE = BattleParams::STAGE_RADIUS / BattleParams::ORIGINAL_RADIUS * BattleParams::ORIGINAL_SCALE;
    BattleParams::SPOTLIGHT_TEXTURE_OFFSET = BattleParams::SPOTLIGHT_TEXTURE_OFFSET_AT_SCALE_1 / BattleParams::CURRENT_SCALE;
  }
  // Uses whatever radius is now set: 16 when active.
  if (BattleScene::m_cameraLogic != nullptr) BattleScene::m_cameraLogic->m_cameraMax = 2 * BattleParams::STAGE_RADIUS;
  AudioManager::setVolume("music2", 1);
}

void TagTwist::setupRound(bool active, int round) {
  if (!active) return;
  BattleParams::TIMESCALE_ADJUSTMENT = 1;
  BattleParams::FRICTION = 0.05f;
  BattleParams::MAX_FORCE_WITH_HELMET = 0.015f;
  BattleParams::BRAKING_FORCE = 0.02f;
  BattleParams::NITRO_RESTORE = 0.0075f;
  BattleParams::MAX_NITRO = 0.12f;
  applyForRound(round);
}
