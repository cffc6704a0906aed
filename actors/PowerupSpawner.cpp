/*
 * Puts a random pick-up on a free point of the stage at a fixed interval. prepareSpawner loads the
 * templates, scales the points and fills both pools before it adds the behaviour, whose awake
 * starts the timer. Each expiry runs spawnNow, which places at most one item and starts the next
 * countdown. stopSpawning halts that cycle and clears the stage, while unloadSpawner also gives up
 * the pools.
 */
#include "actors/PowerupSpawner.h"

#include "actors/BigGuyEffect.h"
#include "actors/CarriedTransferrable.h"
#include "actors/CharacterLogic.h"
#include "actors/SmallGuyEffect.h"
#include "battle/BattleLoadState.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "content/GameAssets.h"
#include "frame/MiscTools.h"
#include "frame/Timer.h"
#include "platform/core/Camera.h"
#include "platform/core/Physics.h"
#include "platform/core/Random.h"

PowerupSpawner* PowerupSpawner::prepareSpawner() {
  unloadSpawner();
  for (size_t i = 0; i < templates.size(); ++i)
    if (!templates[i]) templates[i] = BattleLoadState::assetSource().loadTemplate(kTemplatePaths[i]);
  const float k = BattleParams::STAGE_RADIUS / kPointsStageRadius;
  // Scaled afresh from the constants, so repeated calls do not multiply the factor, and the order
  // left by earlier shuffles is undone.
  for (size_t i = 0; i < kFixedPoints.size(); ++i) fixedPointsScaled[i] = kFixedPoints[i] * k;
  PowerupItem::fillPool(templates);
  CarriedTransferrable::fillPool(BattleLoadState::assetSource().loadTemplate(PowerupItem::kCarriedBombPath));
  PowerupSpawner* s = plat::SceneObject::create(kObjectName).addComponent<PowerupSpawner>();
  Instance = s;
  return s;
}

void PowerupSpawner::unloadSpawner() {
  if (PowerupSpawner* s = Instance.get()) {
    // Its timer goes now: the object itself goes at the end of the frame.
    if (Timer* t = s->m_spawnTimer.get()) t->destroy();
    // With the handle cleared, the later onDestroy finds no timer to destroy a second time.
    s->m_spawnTimer.reset();
    plat::SceneObject::destroy(s->object());
  }
  Instance.reset();
  PowerupItem::emptyPool();
  CarriedTransferrable::emptyPool();
}

void PowerupSpawner::prepareTenors() {
  for (ICharacter* t : BattleScene::m_players)
    if (auto* tenor = dynamic_cast<CharacterLogic*>(t)) {
      plat::SceneObject model = tenor->getSceneProp();
      SizeItemEffect::prepareOn(model);
      // Room for a bomb over his head.
      if (model.alive()) model.transform().reserveChildren(model.transform().childCount() + 1);
    }
}

void PowerupSpawner::awake() {
  if (Timer* t = Timer::create()) {
    t->setGloballyPauseable(true);
    m_spawnTimer = t;
  }
  startSpawnCycle();
}

void PowerupSpawner::onDestroy() {
  if (Timer* t = m_spawnTimer.get()) t->destroy();
  m_spawnTimer.reset();
}

void PowerupSpawner::startSpawnCycle() {
  if (Timer* t = m_spawnTimer.get()) t->setTimer(kSpawnInterval, Callback<void()>(this, &PowerupSpawner::spawnNow), false);
}

// The timer is cleared first; nothing new is due until startSpawnCycle is called again.
void PowerupSpawner::stopSpawning() {
  if (Timer* t = m_spawnTimer.get()) t->resetClear();
  PowerupItem::destroyAllItems();
  CarriedTransferrable::destroyAllActiveEffects();
  BigGuyEffect::destroyAllActiveEffects();
  SmallGuyEffect::destroyAllActiveEffects();
}

void PowerupSpawner::spawnNow() {
  // Clears a countdown still running when this is called out of turn, so the next item comes a
  // full interval after this one.
  if (Timer* t = m_spawnTimer.get()) t->resetClear();
  spawn();
  startSpawnCycle();
}

void PowerupSpawner::spawn() {
  // The shuffle makes the first free point a random one. If all are taken, the loop ends without
  // an item.
  MiscTools::shuffleArray(fixedPointsScaled);
  const uint32_t mask = plat::Layers::mask(game_assets::powerupsLayer());
  for (const plat::Vector3& point : fixedPointsScaled) {
    // Room for one hit is enough: the question is only whether the point is occupied.
    plat::Collider* near[1] = {};
    if (plat::Physics::overlapSphere(point, kPointRadius, mask, near, 1) > 0) continue;
    const int left = BattleScene::m_roundLength - BattleScene::m_currentRoundTime;
    if (left <= kNoSpawnAtOrBelow) return;
    // Kinds are numbered from 0 and the upper bound is excluded: 3 allows MegaSize, MiniSize and
    // Shout, 4 adds Bomb. With exactly kNoBombBelow left, a bomb can still come.
    const int kinds = left < kNoBombBelow ? 3 : 4;  // the bomb is the last kind
    const int kind = plat::Random::range(0, kinds);
    PowerupItem::place(static_cast<Powerups>(kind), point, templates[static_cast<size_t>(kind)]);
    return;
  }
}
