/*
 * Puts four dummies on the stage at each round start and clears them at round end or game exit, as
 * long as the feature is switched on. The signals call static functions, which find the one
 * manager through its handle and do nothing when it is gone. The models are made once, parented to
 * the manager's lasting object and lent to new dummies each round, so only the logics and their
 * entities are rebuilt.
 */
#include "actors/ObstacleManager.h"

#include "battle/BattleLoadState.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "frame/CommonObserver.h"
#include "services/ExtraStatistics.h"

using plat::Vector3;

namespace {
constexpr const char* kModelName = "TackleDummy";

void unsubscribeSignals() {
  ExtraStatistics::roundStartEvent.unsubscribeAll(&ObstacleManager::spawnAll);
  ExtraStatistics::roundEndEvent.unsubscribeAll(&ObstacleManager::destroyAll);
  CommonObserver::exitGameEvent.unsubscribeAll(&ObstacleManager::destroyAll);
}
}  // namespace

void ObstacleManager::initialize() {
  if (instance) return;
  plat::SceneObject obj = plat::SceneObject::create(kObjectName);
  plat::SceneObject::dontDestroyOnLoad(obj);
  ObstacleManager* manager = obj.addComponent<ObstacleManager>();
  instance = manager;
  if (manager) manager->prepareModels();
}

void ObstacleManager::enableObstacles() {
  if (areObstaclesEnabled) return;
  areObstaclesEnabled = true;
  // Old entries are dropped before subscribing, so a signal cannot run the same handler twice.
  unsubscribeSignals();
  ExtraStatistics::roundStartEvent.subscribe(&ObstacleManager::spawnAll);
  ExtraStatistics::roundEndEvent.subscribe(&ObstacleManager::destroyAll);
  CommonObserver::exitGameEvent.subscribe(&ObstacleManager::destroyAll);
}

void ObstacleManager::disableObstacles() {
  if (!areObstaclesEnabled) return;
  areObstaclesEnabled = false;
  unsubscribeSignals();
  destroyAll();
}

void ObstacleManager::spawnAll() {
  if (!areObstaclesEnabled) return;
  if (ObstacleManager* m = instance.get()) m->create();
}

void ObstacleManager::destroyAll() {
  if (ObstacleManager* m = instance.get()) m->destroyAllInstanced();
}

// The four places are quarter turns of one another about the centre, in the order 0, 2, 1, 3; 0
// and 1 face each other, as do 2 and 3. Index 3 is served by the default case, as is a value out
// of range.
Vector3 ObstacleManager::spawnPosition(int i, float stageRadius) {
  const float a = stageRadius - kRimInset;
  const float s = kSideOffset, h = kDropHeight;
  switch (i) {
    case 0: return Vector3{a, h, -s};
    case 1: return Vector3{-a, h, s};
    case 2: return Vector3{s, h, a};
    default: return Vector3{-s, h, -a};
  }
}

ObstacleLogic* ObstacleManager::obstacle(int i) const {
  return i >= 0 && i < m_count ? obstacles[static_cast<size_t>(i)].get() : nullptr;
}

void ObstacleManager::create() {
  // A countdown that starts over raises the round-start signal again: the standing dummies go first.
  destroyAllInstanced();
  FEntityEngine* ee = BattleScene::m_gameEE;
  if (!ee) return;
  prepareModels();
  for (int i = 0; i < OBSTACLE_AMOUNT; ++i) {
    const auto slot = static_cast<size_t>(i);
    obstacles[slot].emplace(BattleScene::Instance, ee).spawn(m_models[slot], spawnPosition(i, BattleParams::STAGE_RADIUS));
    // Raised after each dummy, so the count covers just the slots filled so far.
    m_count = i + 1;
  }
}

void ObstacleManager::destroyAllInstanced() {
  for (int i = m_count - 1; i >= 0; --i) {
    InPlace<ObstacleLogic>& slot = obstacles[static_cast<size_t>(i)];
    // destroy() hands the model back switched off before the slot is emptied; m_models still holds
    // it for the next round.
    if (slot) slot->destroy();
    slot.reset();
  }
  m_count = 0;
}

void ObstacleManager::prepareModels() {
  // A failed load is tried again on the next call. Until it succeeds the models stay empty, and
  // the dummies spawned then have a body but nothing to show.
  if (!m_template) m_template = BattleLoadState::assetSource().loadTemplate(kDummyTemplate);
  if (!m_template) return;
  for (plat::SceneObject& model : m_models) {
    // Copies still alive are kept, so a repeated call only fills the gaps.
    if (model) continue;
    model = plat::SceneObject::instantiate(m_template);
    if (!model) continue;
    model.setName(kModelName);
    model.setActive(false);
    model.transform().setParent(transform(), false);
  }
}

void ObstacleManager::onDestroy() {
  destroyAllInstanced();
  // The handle is cleared only if it names this manager, so the end of another one leaves it
  // alone.
  if (instance.id() == id()) instance.reset();
}

void ObstacleManager::resetForTests() {
  unsubscribeSignals();
  areObstaclesEnabled = false;
  if (ObstacleManager* m = instance.get()) {
    // The dummies let go of their models before the object that parents those models is destroyed.
    m->destroyAllInstanced();
    plat::SceneObject::destroyImmediate(m->object());
  }
  instance.reset();
}
