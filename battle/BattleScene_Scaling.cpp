// The stage scaling by the number of seats in the game: the stage shrinks by half a unit for every
// seat fewer than four, down to the size for two.
#include <algorithm>

#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "battle/CameraLogic.h"

void BattleScene::defaultStageScaling() {
  // No or one seat (a lobby before anyone joined) is scaled as two.
  const int seats = std::max(m_activePlayers.count(), 2);
  BattleParams::STAGE_RADIUS =
      BattleParams::ORIGINAL_RADIUS - 0.5f * static_cast<float>(BattleParams::MAX_PLAYER_COUNT - seats);
  BattleParams::CURRENT_SCALE = BattleParams::STAGE_RADIUS / BattleParams::ORIGINAL_RADIUS * BattleParams::ORIGINAL_SCALE;
  BattleParams::SPOTLIGHT_TEXTURE_OFFSET = BattleParams::SPOTLIGHT_TEXTURE_OFFSET_AT_SCALE_1 / BattleParams::CURRENT_SCALE;
  if (m_cameraLogic != nullptr) m_cameraLogic->m_cameraMax = 2 * BattleParams::STAGE_RADIUS;
  // The stage prop takes the new scale at its next resetStage.
}
