/*
 * Runs the stage's one blast from its start to its timed end. Each static entry point looks up the
 * Instance, calls begin, settles the blast point and end time, and only then tosses the tenors.
 * update watches the game time and hands over to endShockwave, while resetShockwave drops the
 * blast silently.
 */
#include "actors/Shockwave.h"

#include "actors/ICharacter.h"
#include "actors/ParticleBurst.h"
#include "actors/SpotlightLogic.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "battle/CameraLogic.h"
#include "engine2d/FEntityEngine.h"
#include "frame/MkEventManager.h"
#include "platform/core/Log.h"

using plat::Vector3;

namespace {
float now() { return BattleScene::m_gameTime; }
}  // namespace

Shockwave::Shockwave(IScene* scene) : BasicLogic(scene) {
  Instance = this;
  FEntityEngine* engine = BattleScene::m_gameEE;
  if (!engine) return;
  p_entityEngine = engine;
  const int id = engine->addEntity(EntityType::LevelEntity, Vector3{}, false);
  if (id < 0) {
    plat::Log::warning("Shockwave: the game entity engine is full; blasts will never end by themselves");
    return;
  }
  engine->initEntityLogic(id, this);
  // Kept with the id so that the destructor can tell its own entity from a later one in the same
  // slot.
  m_generation = engine->generationOf(id);
}

Shockwave::~Shockwave() {
  // An older object that dies after a newer one was made must not clear the newer one's pointer.
  if (Instance == this) Instance = nullptr;
  // The engine may be gone before the blast, so its liveness is tested before the pointer is used.
  if (p_entityEngine && FEntityEngine::isLiveEngine(p_entityEngine) && m_entityId >= 0 &&
      p_entityEngine->isCurrent(m_entityId, m_generation))
    p_entityEngine->removeEntity(m_entityId, m_generation);
  m_entityId = -1;
}

void Shockwave::begin() {
  // The game is slowed once for a run of blasts: a blast during a blast only restarts the timing, so
  // the speed saved before the first one is the one the end restores.
  const bool running = isShockwaving;
  isShockwaving = true;
  BattleScene::flashAudience();
  if (!running) BattleScene::slowDownGame();
}

void Shockwave::centerShockwave() {
  Shockwave* s = Instance;
  if (!s) {
    plat::Log::warning("Shockwave: no blast object; the centre blast is ignored");
    return;
  }
  if (!BattleParams::LOW_END && BattleScene::m_gameEE)
    ParticleBurst(BattleScene::m_gameEE, BattleScene::m_superEffectTemplate, Vector3{0, superEffectHeight, 0},
                  centerEffectSeconds);
  s->begin();
  if (BattleScene::m_cameraLogic) BattleScene::m_cameraLogic->shake(centerShakeSeconds);
  shockwaveBlastPoint = Vector3{0, 0, 0};
  // A blast at game time 12.0 ends at 12.5; another at 12.3 moves the end to 12.8.
  s->endTime = now() + durationMax;
  for (ICharacter* p : BattleScene::m_players)
    if (p) p->setState(CharacterStates::TOSSED);
}

void Shockwave::tenorShockwave(int shockwavingTenorID) {
  Shockwave* s = Instance;
  if (!s) {
    plat::Log::warningF("Shockwave: no blast object; the blast of seat {0} is ignored", {shockwavingTenorID});
    return;
  }
  ICharacter* shouter = BattleScene::tenorAt(shockwavingTenorID);
  if (!shouter) {
    plat::Log::warningF("Shockwave: seat {0} has no tenor to shout; no blast", {shockwavingTenorID});
    return;
  }
  const Vector3 at = shouter->getPosition();
  if (!BattleParams::LOW_END && BattleScene::m_gameEE)
    ParticleBurst(BattleScene::m_gameEE, BattleScene::m_superEffectTemplate, at + Vector3{0, superEffectHeight, 0},
                  tenorEffectSeconds);
  s->begin();
  // The tenors fly away from where the light was, not from the shouter.
  SpotlightLogic* light = BattleScene::m_mainSpotlight;
  // Without a main light the point of the previous blast stays in force.
  if (light) shockwaveBlastPoint = light->getPosition();
  s->endTime = now() + durationMax;
  // Moved only after the blast point was read. With the light at x = 2 and the shouter at x = -1,
  // the tenors fly from 2 and the light goes to 0.5.
  if (light) light->setPosition((light->getPosition() + at) * 0.5f);
  for (ICharacter* p : BattleScene::m_players)
    if (p && p != shouter) p->setState(CharacterStates::TOSSED);
}

void Shockwave::resetShockwave() {
  if (Instance) Instance->isShockwaving = false;
  BattleScene::normalizeGameSpeed();
}

void Shockwave::update() {
  // A blast whose time runs out while the round is off stays pending and ends at the first step
  // with the round on.
  if (isShockwaving && BattleScene::isRoundOn() && !(endTime > now())) endShockwave();
}

void Shockwave::endShockwave() {
  // Cleared before the events go out, so code they run finds no blast in progress.
  isShockwaving = false;
  if (BattleScene::isPhantomMode()) MkEventManager::dispatchEvent(MkEventType::Spotlight, "shockwave over");
  MkEventManager::dispatchEvent(MkEventType::Entity, "reset TossedState");
  BattleScene::normalizeGameSpeed();
}
