/*
 * Swaps the audience texture when the stage is built and raises the game speed at each act's
 * start. It relies on running after the default twist, whose values it overwrites.
 */
#include "playstyles/twists/FastTwist.h"

#include "actors/LevelEntityLogic.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "frame/AudioManager.h"
#include "playstyles/mutators/MutatorManager.h"

void FastTwist::setupStage(bool active) {
  if (!BattleParams::LOW_END && BattleScene::m_rays != nullptr) {
    const bool phantomHouse =
        BattleScene::isPhantomMode() || MutatorManager::currentMutator() == GameModeMutator::Penguin;
    if (phantomHouse) {
      // Both branches write a texture, so switching the twist off puts the empty house back.
      BattleScene::m_rays->setMainTexture(active ? BattleScene::m_auditorium_full_phantom
                                                 : BattleScene::m_auditorium_empty_phantom);
    } else {
      BattleScene::m_rays->setMainTexture(active ? BattleScene::m_auditorium_full : BattleScene::m_auditorium_empty);
    }
  }
  AudioManager::setVolume("music2", 1);
}

void FastTwist::setupRound(bool active, int round) {
  // Leaves the default twist's 0.7 and spin speeds standing.
  if (!active) return;
  generalSetup();
  applyForRound(round);
}

void FastTwist::generalSetup() { BattleParams::TIMESCALE_ADJUSTMENT = 1; }
