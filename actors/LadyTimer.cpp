/*
 * Polls the game clock from its entity's step and announces a lady once the stored time has passed
 * and the style allows one. A time that passes while a condition fails is not moved, so the
 * announcement follows in the first step that meets them all.
 */
#include "actors/LadyTimer.h"

#include "battle/BattleScene.h"
#include "engine2d/FEntityEngine.h"
#include "frame/MkEventManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "playstyles/fatlady/InGame.h"

LadyTimer::LadyTimer(IScene* scene, FEntityEngine* entityEngine) : BasicLogic(scene) {
  p_entityEngine = entityEngine;
  if (!entityEngine) return;
  const int id = entityEngine->addEntity(EntityType::LevelEntity, plat::Vector3{}, false);
  if (id < 0) {
    plat::Log::warning("LadyTimer: the game entity engine is full; no fat lady will be announced");
    return;
  }
  entityEngine->initEntityLogic(id, this);
}

LadyTimer::~LadyTimer() {
  if (m_entityId >= 0 && FEntityEngine::isLiveEngine(p_entityEngine) && p_entityEngine->isAlive(m_entityId) &&
      p_entityEngine->m_entities[static_cast<size_t>(m_entityId)].logicObject == this)
    p_entityEngine->removeEntity(m_entityId);
  m_entityId = -1;
}

void LadyTimer::resetTimer() {
  ladySpawnTime = BattleScene::m_gameTime + plat::Random::range(minimumLadySpawnTime, maximumLadySpawnTime);
}

void LadyTimer::update() {
  const GameMode::FatLady::InGame* style = BattleScene::fatLadyGameState;
  // ladySpawnTime starts at 0, so without an earlier resetTimer() the first step that passes this
  // test announces at once.
  if (!style || !BattleScene::isRoundOn() || style->isLadyAlive() || style->isLadyObjectAlive()) return;
  if (BattleScene::m_gameTime < ladySpawnTime) return;
  // Re-armed before the event goes out, so a time set by a listener is not overwritten here.
  resetTimer();
  MkEventManager::dispatchEvent(MkEventType::Level, "LadySpawnTimer");
}
