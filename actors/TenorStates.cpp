#include "actors/TenorStates.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/CharacterLogic.h"
#include "actors/Shockwave.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "engine2d/FEntityEngine.h"
#include "controls/TouchControllerLogic.h"
#include "playstyles/mutators/MutatorManager.h"
#include "platform/core/Animation.h"
#include "platform/core/Random.h"

using plat::Vector3;

namespace Tenor {

namespace {

float now() { return BattleScene::m_gameTime; }
float timeScale() { return BattleParams::TIMESCALE; }

CharacterLogic* tenorOf(IStatedObject* owner) { return dynamic_cast<CharacterLogic*>(owner); }

bool controllerCharging(const CharacterLogic* t) {
  return t->m_controller && t->m_controller->getState() == ControllerStates::CHARGE;
}

// The unit vector a heading of `degrees` faces.
Vector3 facing(float degrees) {
  const float r = degrees * 3.14159265358979f / 180.0f;
  return Vector3{std::sin(r), 0, std::cos(r)};
}

}  // namespace

// --- Alive -------------------------------------------------------------------------------------------

void AliveState::enter(IStatedObject* owner) {
  thisCharacter = tenorOf(owner);
  if (!thisCharacter) return;
  p_state = &thisCharacter->m_networkObject;
  m_isSpinPaused = true;
  spinPauseEndTime = now() + spinPauseDuration;
  if (!thisCharacter->isVisible()) thisCharacter->visible(true);
}

void AliveState::execute() {
  if (!thisCharacter) return;
  if (spinPauseEndTime <= now()) m_isSpinPaused = false;
  // The royal-rumble push credit comes with the collision rules.
  if (thisCharacter->isCharacterOffStage()) thisCharacter->fallOffStage();
  if (thisCharacter->m_frozen) {
    thisCharacter->zeroVelocity();
  } else {
    p_state->clientState.restoreNitro();
    thisCharacter->scaleVelocity(1 - BattleParams::FRICTION * timeScale());
  }
}

void AliveState::exit() { m_isSpinPaused = false; }

// --- Idle --------------------------------------------------------------------------------------------

void IdleState::enter(IStatedObject* owner) {
  p_parent = tenorOf(owner);
  if (!p_parent) return;
  p_state = &p_parent->m_networkObject;
  p_sceneProp = p_parent->getSceneProp();
  if (p_parent->isShown())
    p_parent->crossFade(BattleScene::m_highlightedPlayer == p_parent->getPlayerId() ? "Singing2" : "Aiming", 0.25f);
}

bool IdleState::canRotate() const {
  return p_parent && p_parent->m_stateMachine.getGlobalState() == &p_parent->m_aliveState &&
         !p_parent->m_aliveState.isSpinPaused();
}

void IdleState::execute() {
  if (!p_parent || p_parent->isDead() || p_parent->m_frozen) return;
  p_parent->updateVelocity();
  const CharacterNetworkState& r = p_state->clientState;
  const float w = r.angularVelocity(now() - p_parent->m_idleEntered);
  if (canRotate()) {
    const float turn = w * timeScale();
    p_parent->setHeading(p_parent->m_rotateDirection > 0 ? r.rotation.y + turn : r.rotation.y - turn);
  }
  if (controllerCharging(p_parent)) p_parent->m_stateMachine.changeState(&p_parent->m_chargeState);
}

// --- Charge ------------------------------------------------------------------------------------------

void ChargeState::enter(IStatedObject* owner) {
  p_parent = tenorOf(owner);
  if (!p_parent) return;
  p_state = &p_parent->m_networkObject;
  p_sceneProp = p_parent->getSceneProp();
  if (p_parent->isShown()) p_parent->crossFade("Running", 0.2f);
  CharacterNetworkState& r = p_state->clientState;
  const float boost = r.getNitroPoweredForce();
  p_parent->addVelocity(facing(r.rotation.y) * (boost * timeScale()));
  if (MutatorManager::currentMutator() == GameModeMutator::WrestleRush) p_parent->createSmokePuff();
}

void ChargeState::execute() {
  if (!p_parent || p_parent->isDead()) return;
  if (!controllerCharging(p_parent) || p_parent->m_frozen) {
    p_parent->m_stateMachine.changeState(&p_parent->m_idleState);
    return;
  }
  const CharacterNetworkState& r = p_state->clientState;
  const Vector3 u = facing(r.rotation.y);
  const float d = r.velocity.sqrMagnitude() > 0 ? Vector3::dot(u, r.velocity.normalized()) : 0;
  // Running against one's own drift pushes up to 1.8 times as hard.
  p_parent->addVelocity(u * (r.acceleration() * timeScale() * (1 - 0.8f * std::min(d, 0.0f))));
}

// --- Stunned -----------------------------------------------------------------------------------------

void StunnedState::enter(IStatedObject* owner) {
  p_parent = tenorOf(owner);
  m_stateEntered = now();
}

void StunnedState::execute() {
  if (!p_parent || p_parent->isDead()) return;
  if (now() > m_stateEntered + BattleParams::STUNNED_DURATION / timeScale())
    p_parent->m_stateMachine.changeState(&p_parent->m_idleState);
}

// --- Invul -------------------------------------------------------------------------------------------

void InvulState::enter(IStatedObject* owner) { p_parent = tenorOf(owner); }

void InvulState::execute() {
  if (p_parent) p_parent->m_stateMachine.changeGlobalState(&p_parent->m_aliveState);
}

// --- Perform -----------------------------------------------------------------------------------------

void PerformState::enter(IStatedObject* owner) {
  p_parent = tenorOf(owner);
  if (!p_parent) return;
  p_sceneProp = p_parent->getSceneProp();
  m_stateEntered = now();
  if (p_parent->m_performType == AnimationType::STANDING) m_nextAnimation = now() + plat::Random::range(4.0f, 8.0f);
  p_parent->freeze();
}

void PerformState::execute() {
  if (!p_parent) return;
  p_parent->updateVelocity();
  if (p_parent->m_performType != AnimationType::STANDING || !(m_nextAnimation < now())) return;
  if (plat::Animation* a = p_parent->animation()) {
    const int variant = plat::Random::range(1, 5);
    a->crossFadeQueued("Idle" + std::to_string(variant), 0.5f, plat::QueueMode::PlayNow);
    a->crossFadeQueued("Idle0", 0.5f, plat::QueueMode::CompleteOthers);
  }
  m_nextAnimation = now() + plat::Random::range(4.0f, 8.0f);
}

// --- PhantomSing -------------------------------------------------------------------------------------

void PhantomSingState::enter(IStatedObject* owner) {
  exitingState = false;
  p_parent = tenorOf(owner);
  if (!p_parent) return;
  p_sceneProp = p_parent->getSceneProp();
  const plat::Animation* a = p_parent->animation();
  const float length = a ? a->clipLength("Singing2") : 0;
  allowCancelingSingTime = now() + 0.7f * length;
  p_parent->freeze();
  stopSingingTime = now() + length;
  p_parent->crossFade("Singing2", 0.25f);
}

void PhantomSingState::execute() {
  if (!p_parent) return;
  p_parent->updateVelocity();
  if (exitingState || now() < allowCancelingSingTime) return;
  if (controllerCharging(p_parent)) {
    exitingState = true;
    p_parent->m_stateMachine.changeState(&p_parent->m_chargeState);
  } else if (stopSingingTime <= now()) {
    exitingState = true;
    p_parent->setCharacterStateByController();
  }
}

void PhantomSingState::exit() {
  if (p_parent) p_parent->m_frozen = false;
}

// --- Tossed ------------------------------------------------------------------------------------------

void TossedState::enter(IStatedObject* owner) {
  p_parent = tenorOf(owner);
  if (!p_parent) return;
  p_sceneProp = p_parent->getSceneProp();
  if (p_parent->isShown()) p_parent->crossFade("Pushed", 0.2f);
  p_parent->freeze();
  const float x = plat::Random::range(-5.0f, 5.0f);
  const float y = plat::Random::range(-5.0f, 5.0f);
  m_spin = Vector3{x, y, 0};
  shockwaveBlastPoint = Shockwave::shockwaveBlastPoint;
}

void TossedState::execute() {
  if (!p_parent) return;
  if (p_sceneProp.alive()) p_sceneProp.transform().rotate(m_spin);
  const Vector3 position = p_parent->getPosition();
  const Vector3 away = position - shockwaveBlastPoint;
  Vector3 next = position;
  if (away.sqrMagnitude() > 0) next = position + away.normalized();
  next.y = 0;
  p_parent->setPosition(next);
}

void TossedState::exit() {
  if (!p_parent) return;
  p_parent->m_frozen = false;
  // The model turns back to its entity's heading (the spin is the model's alone).
  if (p_parent->getEntityId() >= 0 && p_sceneProp.alive() && p_parent->p_entityEngine &&
      p_parent->p_entityEngine->isAlive(p_parent->getEntityId())) {
    const Vector3 heading = p_parent->p_entityEngine->m_entities[static_cast<size_t>(p_parent->getEntityId())].rotation;
    p_sceneProp.transform().setRotation(plat::Quaternion::euler(heading));
  }
}

// --- Falling and Dead (the fall and the respawn come with the collision rules) ------------------------

void FallingState::enter(IStatedObject* owner) {
  p_parent = tenorOf(owner);
  if (p_parent) p_sceneProp = p_parent->getSceneProp();
}

void DeadState::enter(IStatedObject* owner) {
  thisCharacter = tenorOf(owner);
  m_stateEntered = now();
  m_deadHandled = false;
}

}  // namespace Tenor
