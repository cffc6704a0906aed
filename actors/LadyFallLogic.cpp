/*
 * Runs one timed entrance from two deadlines read off the game clock at its start: the first
 * spawns the lady, the later one removes the shadow. startLadyEntrance() sets both and makes the
 * shadow entity, whose logic is this object; update() then compares the clock with them in each
 * step. The shadow's size is computed anew from the time left, so no growth state is kept. Every
 * path that drops the shadow goes through removeFallShadow().
 */
#include "actors/LadyFallLogic.h"

#include <cmath>

#include "actors/FatLadyLogic.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "engine2d/FEntityEngine.h"
#include "engine2d/FSpriteEngine.h"
#include "frame/AudioManager.h"
#include "frame/Frames.h"
#include "platform/core/Log.h"
#include "playstyles/fatlady/InGame.h"

using plat::Vector3;

namespace {

float now() { return BattleScene::m_gameTime; }

}  // namespace

LadyFallLogic::LadyFallLogic(IScene* scene, FEntityEngine* entityEngine, FatLadyLogic* lady)
    : BasicLogic(scene), ladyLogic(lady) {
  p_entityEngine = entityEngine;
}

LadyFallLogic::~LadyFallLogic() { removeFallShadow(); }

// An id alone proves nothing, since its slot may later hold another entity. The engine is tested
// before it is dereferenced, because the destructor also comes through here.
bool LadyFallLogic::hasShadow() const {
  return m_entityId >= 0 && FEntityEngine::isLiveEngine(p_entityEngine) &&
         p_entityEngine->isCurrent(m_entityId, m_shadowGeneration) &&
         p_entityEngine->m_entities[static_cast<size_t>(m_entityId)].logicObject == this;
}

void LadyFallLogic::startLadyEntrance() {
  GameMode::FatLady::InGame* style = BattleScene::fatLadyGameState;
  if (style && (style->isLadyAlive() || style->isLadyObjectAlive())) return;
  if (style) style->disableLadySpawning();
  // The flag and both times are set before createFallShadow(), which spawns the lady itself when
  // the engine is full and so clears the flag. Set afterwards, the flag would stay up although she
  // has already come.
  isGoingToSpawn = true;
  spawnLadyTime = now() + SPAWN_FALL_DURATION;
  destroyFallShadowTime = now() + SHADOW_EXISTENCE_DURATION;
  createFallShadow();
  if (!BattleParams::LOW_END) AudioManager::playEffect(BattleScene::lady_entry_falling, 1);
}

void LadyFallLogic::cancelSpawning() {
  isGoingToSpawn = false;
  removeFallShadow();
}

void LadyFallLogic::createFallShadow() {
  removeFallShadow();
  if (!p_entityEngine) return;
  const int id = p_entityEngine->addEntity(EntityType::LevelEntity, Vector3{}, false);
  if (id < 0) {
    // Without its entity the entrance cannot be stepped: the lady comes at once.
    plat::Log::warning("LadyFallLogic: the game entity engine is full; the lady drops without her shadow");
    spawnLady();
    return;
  }
  if (FSpriteEngine* se = BattleScene::p_gameSE) {
    const int sprite = p_entityEngine->createEntitySprite(id, se, Vector3{0, SHADOW_HEIGHT, 0},
                                                          Frames::getFrame(Frames::CharacterShadow));
    // The entity's visual scale (4 sin ...) scales the sprite: its own scale stays 1, so the shadow
    // grows to the lady's own shadow's size (4) and not to four times that.
    if (sprite >= 0) se->setSpriteRotation(sprite, Vector3{90, 0, 0});
  }
  p_entityEngine->setEntityVisualScale(id, 0.0f);
  p_entityEngine->initEntityLogic(id, this);
  m_shadowGeneration = p_entityEngine->generationOf(id);
}

// With 3.2 s left the scale is 4 sin(pi), about 0; with 1.6 s left it peaks at 4. When the lady is
// spawned 1.4 s are left, which gives 4 sin(0.4375 pi), about 3.92.
void LadyFallLogic::scaleFallShadow() {
  if (!hasShadow()) return;
  const float remaining = destroyFallShadowTime - now();
  p_entityEngine->setEntityVisualScale(m_entityId,
                                       SHADOW_SCALE * std::sin(plat::kPi * remaining / SHADOW_EXISTENCE_DURATION));
}

void LadyFallLogic::spawnLady() {
  isGoingToSpawn = false;
  if (ladyLogic) ladyLogic->spawn();
}

void LadyFallLogic::removeFallShadow() {
  if (hasShadow()) p_entityEngine->removeEntity(m_entityId, m_shadowGeneration);
  m_entityId = -1;
}

void LadyFallLogic::update() {
  if (isGoingToSpawn) {
    scaleFallShadow();
    if (now() >= spawnLadyTime) spawnLady();
  }
  scaleFallShadow();
  if (now() >= destroyFallShadowTime) removeFallShadow();
}
