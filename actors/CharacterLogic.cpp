/*
 * Runs one tenor: his entity and model, his button, his collisions, his falls and what he wears.
 * show creates the entity and dresses the model, hide takes them away, and in between update
 * copies the entity's position, rotation and velocity into clientState before the state machine
 * runs. The states are members of this object, told apart by address: a global one (alive,
 * invulnerable, dead) beside a current one such as idle or charge. Collisions change the velocity
 * and may stun; fallOffStage and dieInstantly set the dead and falling states.
 */
#include "actors/CharacterLogic.h"

#include <algorithm>
#include <cmath>

#include "actors/AIPlayerLogic.h"
#include "actors/CharacterLogicComponent.h"
#include "actors/FatLadyLogic.h"
#include "actors/Shockwave.h"
#include "actors/SpotlightLogic.h"
#include "battle/CameraLogic.h"
#include "battle/ChantVoices.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "controls/TouchControllerLogic.h"
#include "engine2d/FEntityEngine.h"
#include "engine2d/FSpriteEngine.h"
#include "frame/AudioManager.h"
#include "frame/Frames.h"
#include "platform/core/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Physics.h"
#include "platform/core/Random.h"

using plat::Vector3;

namespace {

float now() { return BattleScene::m_gameTime; }

}  // namespace

plat::Color CharacterLogic::seatColor(int playerId) {
  switch (playerId) {
    case 0: return {0.75f, 0.1f, 0.1f, 1};
    case 1: return {0, 0.4f, 1, 1};
    case 2: return {1, 0.5f, 0, 1};
    case 3: return {0, 0.7f, 0.1f, 1};
    case 4: return {0.9f, 0.2f, 0.3f, 1};
    default: return {0, 0, 0, 0};
  }
}

// The tenor starts hidden and without an entity; show makes one. The controller gets a pointer to
// this object, so it must not outlive it, and the destructor ends it.
CharacterLogic::CharacterLogic(IScene* scene, FEntityEngine* entityEngine, int playerId)
    : BasicLogic(scene), m_stateMachine(this) {
  p_entityEngine = entityEngine;
  m_playerId = playerId;
  m_color = seatColor(playerId);
  m_visible = false;
  m_controller = std::make_unique<TouchControllerLogic>(scene, this, BattleScene::m_uiEE, -1, BattleScene::p_uiSE,
                                                        BattleScene::m_fontEngine_Score, m_color, playerId);
  MkEventManager::addEventListener(this, MkEventType::UserInput);
  MkEventManager::addEventListener(this, MkEventType::Entity);
}

CharacterLogic::~CharacterLogic() {
  if (m_glimmer) m_glimmer->remove();
  if (hasEntity()) {
    p_entityEngine->removeEntityTweens(m_entityId);
    p_entityEngine->removeEntity(m_entityId);
  }
  m_entityId = -1;
  if (m_controller) m_controller->destroy();
}

// ---------------------------------------------------------------------------------------------------
// The entity

bool CharacterLogic::hasEntity() const {
  // The engine pointer is checked against the live engines before it is followed, as the engine
  // may go before the tenor does. The owner test after it rejects an id that now belongs to
  // another logic object.
  if (!p_entityEngine || !FEntityEngine::isLiveEngine(p_entityEngine)) return false;
  if (!p_entityEngine->isAlive(m_entityId)) return false;
  return p_entityEngine->m_entities[static_cast<size_t>(m_entityId)].logicObject == this;
}

// Points straight into the engine's entity array: fetch it again for each use and do not keep it.
FEntity* CharacterLogic::entity() const {
  return hasEntity() ? &p_entityEngine->m_entities[static_cast<size_t>(m_entityId)] : nullptr;
}

// Both copies are written. update overwrites clientState with the entity's velocity, so a change
// made to clientState alone would be lost at the next step, and one made to the entity alone would
// stay unseen until then.
void CharacterLogic::addVelocity(Vector3 change) {
  m_networkObject.clientState.velocity += change;
  if (FEntity* e = entity()) e->simplePhysicsData.velocity += change;
}

void CharacterLogic::scaleVelocity(float factor) {
  m_networkObject.clientState.velocity *= factor;
  if (FEntity* e = entity()) e->simplePhysicsData.velocity *= factor;
}

void CharacterLogic::zeroVelocity() {
  m_networkObject.clientState.velocity = Vector3{};
  if (FEntity* e = entity()) e->simplePhysicsData.velocity = Vector3{};
}

// Turns the entity alone, keeping the x and z angles; clientState picks the new heading up in the
// next update.
void CharacterLogic::setHeading(float heading) {
  if (!hasEntity()) return;
  Vector3 r = m_networkObject.clientState.rotation;
  r.y = heading;
  p_entityEngine->setEntityRotation(m_entityId, r);
}

plat::SceneObject CharacterLogic::node(std::string_view path) const {
  if (!p_sceneProp.alive()) return {};
  plat::Transform t = p_sceneProp.transform().find(path);
  return t ? t.object() : plat::SceneObject{};
}

plat::Animation* CharacterLogic::animation() const {
  return p_sceneProp.alive() ? p_sceneProp.getComponent<plat::Animation>() : nullptr;
}

void CharacterLogic::crossFade(std::string_view clip, float seconds) {
  if (plat::Animation* a = animation()) a->crossFade(clip, seconds);
}

// ---------------------------------------------------------------------------------------------------
// Lifecycle

void CharacterLogic::show(Vector3 position, float rotation) {
  // The helmet's extra weight counts only when the tenor has it and useBullTenor allows it, the
  // same pair of conditions that decides whether it is drawn.
  const float weight = isBullTenor && useBullTenor ? BattleParams::MASS_WITH_HELMET : BattleParams::MASS;
  if (m_visible && hasEntity()) {
    // A respawn: the same entity and model, standing still with a fresh weight.
    FEntity& e = *entity();
    e.simplePhysicsData.velocity = Vector3{};
    p_entityEngine->setEntityWeight(m_entityId, weight);
    p_entityEngine->setEntityPosition(m_entityId, position);
  } else {
    if (!p_entityEngine) {
      plat::Log::errorF("Tenor of seat {0}: no entity engine to show him in", {m_playerId});
      return;
    }
    const int id = p_entityEngine->addEntity(EntityType::PlayerCharacter, position, true);
    // Returning here leaves m_visible false, so the calls that test it go on treating him as
    // hidden and a later show tries again.
    if (id < 0) {
      plat::Log::warningF("Tenor of seat {0}: the game entity engine is full; he stays hidden", {m_playerId});
      return;
    }
    p_entityEngine->m_entities[static_cast<size_t>(id)].simplePhysicsData.velocity = Vector3{};
    p_entityEngine->setEntityWeight(id, weight);
    p_sceneProp =
        p_entityEngine->createEntitySceneProp(id, BattleScene::m_playerCharacterTemplate, characterScenePropInitialScale);
    p_entityEngine->initEntityLogic(id, this);
    p_entityEngine->addEntityCollisionSphere(id, Vector3{}, kCollisionRadius);
    p_entityEngine->setEntityCollisionResponse(id, CollisionResponse::full);
    if (plat::SceneObject body = node(PATH_SPINE)) p_entityEngine->setScenePropColor(id, body, plat::Color{0, 0, 0, 1});

    // -1 stands for no shadow sprite, and shadowVisible then does nothing. The sprite is turned 90
    // degrees about x to lie flat on the floor.
    m_shadowSprite = -1;
    if (BattleScene::p_gameSE) {
      m_shadowSprite = p_entityEngine->createEntitySprite(id, BattleScene::p_gameSE, Vector3{0, 0.2f, 0.2f},
                                                          Frames::getFrame(Frames::CharacterShadow));
      if (m_shadowSprite >= 0) {
        BattleScene::p_gameSE->setSpriteRotation(m_shadowSprite, Vector3{90, 0, 0});
        BattleScene::p_gameSE->setSpriteScale(m_shadowSprite, SHADOW_SCALE);
      }
    }

    // A seat whose controller type is NONE gets the human texture and chant as well, although
    // isHuman() answers false for it.
    const bool human = isHuman() || (m_controller && m_controller->m_activeControllerType == ControllerType::NONE);
    setTexture(human);
    setChant(human);

    if (isBullTenor && useBullTenor)
      enableHelmetVisual();
    else
      disableHelmetVisual();
    if (plat::SceneObject crown = node(PATH_CROWN))
      if (auto* r = crown.getComponent<plat::MeshRenderer>()) r->enabled = m_hasCrown;
    if (usePants)
      enablePants();
    else
      disablePants();
    if (useScarves)
      enableScarf();
    else
      disableScarf();
    toggleMaskByHelmet(isBullTenor && useBullTenor);
    setupAnimations();
    enlight(1);

    m_visible = true;
    // The body is kinematic and without gravity, so physics does not move the model, and the
    // capsule is a trigger that reports contacts without blocking. The CharacterLogicComponent
    // leads from the model back to this object; a carried bomb ignores a model that lacks it.
    if (p_sceneProp.alive()) {
      p_sceneProp.setName("Player " + std::to_string(m_playerId));
      if (auto* body = p_sceneProp.addComponent<plat::Rigidbody>()) {
        body->isKinematic = true;
        body->useGravity = false;
        body->mass = 1;
      }
      if (auto* trigger = p_sceneProp.addComponent<plat::CapsuleCollider>()) {
        trigger->isTrigger = true;
        trigger->center = Vector3{0, 7, 0};
        trigger->radius = 5;
        trigger->height = 22;
      }
      if (auto* c = p_sceneProp.addComponent<CharacterLogicComponent>()) c->reference = this;
    }
  }

  m_networkObject.clientState.rotation = Vector3{0, rotation, 0};
  p_entityEngine->setEntityRotation(m_entityId, Vector3{0, rotation, 0});
  // entity() is used here without a null test, so both branches above must leave a live entity
  // whose logic object is this tenor.
  m_networkObject.clientState.position = entity()->position;

  // A crowned tenor's old glimmer is removed and a new one made at the place where he now stands,
  // on a respawn too.
  if (!BattleParams::LOW_END && m_hasCrown) {
    if (m_glimmer) m_glimmer->remove();
    m_glimmer.emplace(p_entityEngine, BattleScene::m_glimmerEffectTemplate, m_networkObject.clientState.position, 0.0f);
  }

  m_stateMachine.changeGlobalState(&m_aliveState);
  setCharacterStateByController();

  // Recorded at the first show that has a model; a zero vector means not yet recorded. Later shows
  // keep the value, so a model that was resized in between does not become the new normal. A scale
  // of 2 gives a bull tenor scale of 2.5.
  if (origScale == Vector3{} && p_sceneProp.alive()) {
    origScale = p_sceneProp.transform().localScale();
    bullTenorScale = origScale * 1.25f;
  }
}

void CharacterLogic::hide() {
  if (!m_visible) return;
  // Listeners are told while the entity and the model still exist. A carried bomb uses this moment
  // to take its tag off the model and leave it as parent; told later, it would still be attached
  // to a model that is being removed.
  beingDestroyedEvent.invoke(this);
  ChantVoices::mute(m_playerId);
  m_visible = false;
  // The current state is dropped before the entity is removed, and with no current state getState
  // answers UNKNOWN. m_visible is already false, so setState refuses a new state from here on.
  m_stateMachine.changeState(nullptr);
  if (!BattleParams::LOW_END && m_glimmer) {
    m_glimmer->remove();
    m_glimmer.reset();
  }
  if (hasEntity()) {
    p_entityEngine->removeEntityTweens(m_entityId);
    p_entityEngine->removeEntity(m_entityId);
  }
  m_entityId = -1;
  m_shadowSprite = -1;
  p_sceneProp = {};
}

void CharacterLogic::reset() {
  CharacterNetworkState& r = m_networkObject.clientState;
  r.velocity = Vector3{};
  // Taken over from the controller as it is now, so a button already held down does not count as a
  // fresh press in the next update.
  if (m_controller) m_lastControllerState = m_controller->getState();
  m_lastCollidedCharacter = -1;
  m_lastCollisionTime = 0;
  lastImpactDirection = ImpactFromDirection::None;
  const int draw = plat::Random::range(-1, 1);  // -1 or 0
  // The draw of 0 becomes 1, since a direction of 0 would mean no spin at all.
  m_rotateDirection = draw == -1 ? -1 : 1;
  m_lastRotateDirection = m_rotateDirection;
  // These are flags only: the helmet and crown on a model that is being shown are not redrawn
  // here.
  isBullTenor = false;
  r.hasHelmet = false;
  m_hasCrown = false;
  m_performOnSpawn = false;
  m_performType = AnimationType::STANDING;
  if (m_controller && m_controller->m_aiLogic) m_controller->m_aiLogic->m_nextThink = now();
  // He stays frozen, and so deaf to collisions, until unfreeze is called.
  m_frozen = true;
  m_idleEntered = now();
  r.nitroAvailable = true;
}

void CharacterLogic::perform(AnimationType type) {
  // A fallen tenor performs once he is back. Dead is his global state already while its entry runs, and
  // a last man's last fall ends the game from there (the game end has every shown tenor stand): taking
  // Dead away then would undo the fall and bring him back.
  if (isDead() || m_stateMachine.getCurrentState() == &m_fallingState) {
    m_performOnSpawn = true;
    return;
  }
  // The type first, so the Perform state's entry sees the kind of performance it starts.
  m_performType = type;
  // The invulnerable global state replaces the alive one for the performance; unfreeze or the next
  // show puts the alive state back.
  m_stateMachine.changeGlobalState(&m_invulState);
  m_stateMachine.changeState(&m_performState);
  plat::Animation* a = animation();
  if (!a) return;
  // SINGING and PUSHED start no clip here. The aria's wrap mode is set to Once before the fade, so
  // that it does not loop.
  switch (type) {
    case AnimationType::STANDING: a->crossFade("Idle0", 0.25f); break;
    case AnimationType::ARIA:
      a->setWrapMode(plat::WrapMode::Once);
      a->crossFade("Aria", 0.25f);
      break;
    case AnimationType::AIMING: a->crossFade("Aiming", 0.5f); break;
    case AnimationType::SINGING:
    case AnimationType::PUSHED: break;
  }
}

// Stops collision handling and gives the nitro back, but leaves the current state and velocity as
// they are.
void CharacterLogic::freeze() {
  m_frozen = true;
  m_networkObject.clientState.nitroAvailable = true;
}

void CharacterLogic::unfreeze() {
  m_frozen = false;
  if (!m_visible) return;
  // Whatever global state was set, invulnerable or dead, is replaced by alive; a hidden tenor has
  // returned above with just the flag cleared.
  m_stateMachine.changeGlobalState(&m_aliveState);
  setCharacterStateByController();
}

void CharacterLogic::setCharacterStateByController() {
  if (m_controller && m_controller->getState() == ControllerStates::CHARGE)
    m_stateMachine.changeState(&m_chargeState);
  else
    m_stateMachine.changeState(&m_idleState);
}

// ---------------------------------------------------------------------------------------------------
// The step

void CharacterLogic::update() {
  // Button edges: only the state at each step counts, so a press and release between two steps is
  // never seen. Every press turns the spin after the next release the other way.
  if (m_controller) {
    const ControllerStates s = m_controller->getState();
    if (s != m_lastControllerState) {
      // A release refills the nitro and restarts the idle clock. A press flips the direction:
      // starting from 1, the first press gives -1 and the second gives 1 again.
      if (s != ControllerStates::CHARGE) {
        m_networkObject.clientState.nitroAvailable = true;
        m_idleEntered = now();
      } else {
        m_lastRotateDirection = -m_lastRotateDirection;
        m_rotateDirection = m_lastRotateDirection;
      }
      m_lastControllerState = s;
    }
  }

  CharacterNetworkState& r = m_networkObject.clientState;
  r.timeStamp = now();
  // Done before the state machine runs, so the states work with this step's values. Without an
  // entity the last known values remain.
  if (const FEntity* e = entity()) {
    r.position = e->position;
    r.rotation = e->rotation;
    r.velocity = e->simplePhysicsData.velocity;
  }

  // A tween that ends in this step still gives its end value.
  const bool tweening = m_tweener.m_tweensAlive > 0;
  m_tweener.update();
  if (tweening && m_tween >= 0) applyBrightness(m_tweener.getTweenValue(m_tween).x);

  m_stateMachine.update();

  updateCharacterGlimmer(m_hasCrown);

  if (BattleScene::isPhantomMode()) phantomModeUpdate();

  // Cleared after phantomModeUpdate has read it, so the mark must be set again for every step in
  // which he counts as lit.
  if (m_playerId >= 0 && m_playerId < static_cast<int>(BattleScene::m_highlightedArray.size()))
    BattleScene::m_highlightedArray[static_cast<size_t>(m_playerId)] = false;
}

void CharacterLogic::handleCollision(const FCollision& collision, int separator) {
  // A frozen tenor ignores the contact altogether: no push, no sound and no stun from his side.
  // The entity array is read only once the other id is known to be alive.
  if (m_frozen || !p_entityEngine || !p_entityEngine->isAlive(collision.collidedWithId)) return;
  const FEntity& other = p_entityEngine->m_entities[static_cast<size_t>(collision.collidedWithId)];
  if (other.type == EntityType::PlayerCharacter)
    handleCharacterCollision(collision, separator);
  else if (other.type == EntityType::Enemy)
    handleFatLadyCollision(collision, separator);
}

// The limits are exclusive: 0.15 gives 3, while exactly 0.10 gives 1. The category chooses the
// collision sound and the bigger hurt effect, and decides whether a fall may scream.
int CharacterLogic::impactCategoryOf(float impulse) {
  if (impulse > 0.18f) return 4;
  if (impulse > 0.14f) return 3;
  if (impulse > 0.10f) return 2;
  if (impulse > 0.06f) return 1;
  return 0;
}

// Plays the matching push clip and returns the side. With motion (0, 0, 1) and normal (0.8, 0,
// 0.6) the angle is about 53 degrees and side is 0.8, so the answer is Right; with x at -0.8 it is
// Left. A zero vector leaves the angle at 0 and counts as Back.
ImpactFromDirection CharacterLogic::hitSide(Vector3 v, Vector3 n) {
  // The unsigned angle between the motion and the normal (0 when either is zero).
  const float lengths = v.magnitude() * n.magnitude();
  const float dot = Vector3::dot(v, n);
  if (lengths > 0 && dot == 0) return ImpactFromDirection::None;  // exactly at right angles: no animation
  float angle = 0;
  // The clamp is needed because rounding can push the ratio just past 1, where acos gives NaN.
  if (lengths > 0) angle = std::acos(std::clamp(dot / lengths, -1.0f, 1.0f)) * plat::kRad2Deg;
  // Which way round the normal lies, as the game has always computed it (not the cross product's sign:
  // for motion mostly along z the two sideways animations come out mirrored).
  const float side = v.x * n.z + v.z * n.x;
  if (angle <= 45) {
    crossFade("Pushed", 0.1f);  // moving away from the other: hit from behind
    return ImpactFromDirection::Back;
  }
  if (angle <= 135) {
    if (side < 0) {
      crossFade("Pushed-left", 0.1f);
      return ImpactFromDirection::Left;
    }
    crossFade("Pushed-right", 0.1f);
    return ImpactFromDirection::Right;
  }
  crossFade("Pushed-front", 0.1f);  // he ran into the other
  return ImpactFromDirection::Front;
}

void CharacterLogic::handleCharacterCollision(const FCollision& collision, int separator) {
  ICharacter* other = dynamic_cast<ICharacter*>(p_entityEngine->m_entities[static_cast<size_t>(collision.collidedWithId)].logicObject);
  if (!other) return;
  CharacterNetworkState& r = m_networkObject.clientState;

  // The direction of motion; nearly standing still, the way the model faces.
  Vector3 v = r.velocity;
  if (v.magnitude() < 0.02f) {
    if (p_sceneProp.alive()) {
      const plat::Transform t = p_sceneProp.transform();
      const Vector3 forward = t.forward();
      const float turn = t.eulerAngles().normalized().y;  // degrees, so at most 1
      v = plat::Quaternion::euler(Vector3{0, turn, 0}) * forward;
      if (v.sqrMagnitude() == 0) v = forward;
    } else {
      // Without a model the heading itself gives the direction: 90 degrees becomes (1, 0, 0).
      const float h = r.rotation.y * plat::kDeg2Rad;
      v = Vector3{std::sin(h), 0, std::cos(h)};
    }
  }

  m_impactCategory = impactCategoryOf(collision.impulse);
  // A hit at exactly right angles returns None and leaves the previously remembered side in place.
  if (const ImpactFromDirection d = hitSide(v, collision.normal); d != ImpactFromDirection::None) lastImpactDirection = d;

  // The sound here and the stun below depend on separator being 2; with another value this tenor
  // is still pushed and the hit remembered. The heavier of the two categories picks the sound.
  if (separator == 2) AudioManager::playCollisionSound(std::max(m_impactCategory, other->getImpactCategory()));

  const float impulse = std::max(collision.impulse, kMinimumImpulse);
  float factor = 1;
  // Must be read before the stun below, which replaces both states. An impulse of 0.1, if above
  // the minimum, pushes with 0.25 when the other charges and this one does not, 0.2 when both
  // charge, and 0.1 when the other is not charging.
  if (other->getState() == CharacterStates::CHARGE) factor = getState() == CharacterStates::CHARGE ? 2.0f : 2.5f;
  addVelocity(collision.normal * (impulse * factor));

  // fallOffStage reads these two to tell a push from a tenor's own mistake.
  m_lastCollidedCharacter = other->getPlayerId();
  m_lastCollisionTime = now();

  if (!BattleParams::LOW_END) {
    const bool big = BattleScene::m_currentMode == Modes::RoyalRumble && m_impactCategory > 1;
    ParticleBurst(p_entityEngine, big ? BattleScene::m_bigHurtEffectTemplate : BattleScene::m_hurtEffectTemplate,
                  r.position + Vector3{0, kHurtEffectHeight, 0}, kHurtEffectSeconds);
  }

  if (separator == 2) {
    m_stateMachine.changeState(&m_stunnedState);
    other->setState(CharacterStates::STUNNED);
  }
  BattleScene::m_lastCollidedPlayer = other->getPlayerId();
}

void CharacterLogic::handleFatLadyCollision(const FCollision& collision, int separator) {
  // May be null; the push still happens, and her category then counts as 0 for the sound.
  auto* lady = dynamic_cast<FatLadyLogic*>(p_entityEngine->m_entities[static_cast<size_t>(collision.collidedWithId)].logicObject);
  CharacterNetworkState& r = m_networkObject.clientState;
  m_impactCategory = impactCategoryOf(collision.impulse);
  hitSide(r.velocity, collision.normal);  // the animation only; the side is not remembered
  if (separator == 2)
    AudioManager::playCollisionSound(std::max(m_impactCategory, lady ? lady->getImpactCategory() : 0));
  // No charge factor here, unlike a hit between tenors. The collision time is renewed but
  // m_lastCollidedCharacter keeps the last tenor who hit him.
  addVelocity(collision.normal * std::max(kMinimumImpulse, collision.impulse));
  m_lastCollisionTime = now();
  if (!BattleParams::LOW_END)
    ParticleBurst(p_entityEngine, BattleScene::m_hurtEffectTemplate, r.position + Vector3{0, kHurtEffectHeight, 0},
                  kHurtEffectSeconds);
  if (separator == 2) {
    m_stateMachine.changeState(&m_stunnedState);
    if (lady) lady->setState(CharacterStates::STUNNED);
  }
  BattleScene::m_lastCollidedPlayer = -1;
}

void CharacterLogic::phantomModeUpdate() {
  if (!m_controller) return;
  const bool touched = m_playerId >= 0 && m_playerId < static_cast<int>(BattleScene::m_highlightedArray.size()) &&
                       BattleScene::m_highlightedArray[static_cast<size_t>(m_playerId)];
  // The light overrules the button. Out of it, a pressed button makes him charge; in it, a pressed
  // button is forced back to idle, and with the button up he sings if he is idle or charging.
  if (!touched) {
    if (m_controller->m_pressed) m_controller->setState(ControllerStates::CHARGE);
    stopSing(getState());
  } else if (m_controller->m_pressed) {
    m_controller->setState(ControllerStates::IDLE);
  } else {
    const CharacterStates s = getState();
    if (s == CharacterStates::IDLE || s == CharacterStates::CHARGE) crossFade("Singing2", 0.25f);
  }
}

void CharacterLogic::resetTossedState() {
  // The reset message reaches tenors in any state, so one who is not being tossed must keep the
  // state he has.
  if (m_stateMachine.getCurrentState() == &tossedState) setCharacterStateByController();
}

bool CharacterLogic::isCharacterOffStage() const {
  const CharacterNetworkState& r = m_networkObject.clientState;
  const float radius = BattleParams::STAGE_RADIUS;
  // Squares are compared, which saves a root, and the edge itself still counts as on stage: with a
  // radius of 10, (8, 0, 6) is on. Height is part of the distance too.
  if (r.position.sqrMagnitude() <= radius * radius) return false;
  const FEntity* e = entity();
  // A tenor whose entity is being moved by a tween does not count as off stage, wherever the tween
  // takes him.
  return !(e && e->tweenAmount > 0);
}

void CharacterLogic::updateVelocity() {
  CharacterNetworkState& r = m_networkObject.clientState;
  // 0.0025 is 0.05 squared. Above that speed a braking step works straight against the motion, its
  // size taken from brakingForce and TIMESCALE; at or below it he is stopped outright, since
  // braking a very slow tenor could send him backwards.
  if (r.velocity.sqrMagnitude() > 0.0025f) {
    addVelocity(r.velocity.normalized() * (-r.brakingForce() * BattleParams::TIMESCALE));
  } else {
    zeroVelocity();
  }
}

void CharacterLogic::fallOffStage() {
  if (BattleScene::m_activeTwists[1]) {
    const float since = now() - m_lastCollisionTime;
    const bool stunned = getState() == CharacterStates::STUNNED;
    // A hit within the last second means he was pushed. After 2 seconds it is his own fall if no
    // tenor has hit him or he is no longer stunned; after more than 3 seconds it is his own in any
    // case.
    const bool selfFall = since > 1 && (m_lastCollidedCharacter == -1 || since > 3 || !stunned);
    const auto& audiences = BattleScene::m_sound_m_audiences;
    // An index outside the loaded list gives a null clip instead of reading past its end.
    auto audience = [&audiences](int i) {
      return i >= 0 && static_cast<size_t>(i) < audiences.size() ? audiences[static_cast<size_t>(i)] : nullptr;
    };
    if (selfFall) {
      // The upper bound is exclusive, so this picks clip 2 or 3; pushed falls take clips 0 and 1
      // in turn.
      AudioManager::playEffect(audience(plat::Random::range(2, 4)), 1);
    } else {
      const float volume = BattleScene::m_highlightedPlayer == m_playerId ? 1.0f : 0.5f;
      AudioManager::playEffect(audience(m_lastPlayedAudience), volume);
      m_lastPlayedAudience = m_lastPlayedAudience == 0 ? 1 : 0;
    }
    // One fall in 30 on average, and only after a hit of category 3 or 4, that is, an impulse
    // above 0.14. The pusher must also wear a helmet.
    if (m_lastCollidedCharacter >= 0 && m_impactCategory > 2 && plat::Random::range(0, 30) == 0) {
      const ICharacter* pusher = BattleScene::tenorAt(m_lastCollidedCharacter);
      if (pusher && pusher->getHelmet()) {
        AudioManager::playEffect(BattleScene::m_sound_wilhelmScream, kScreamVolume);
        MkEventManager::dispatchEvent(MkEventType::Achievement, "WilhelmScreamed");
      }
    }
  }
  // Dead comes before falling, so perform() already sees a dead tenor while the falling state is
  // being entered and waits for his return.
  m_stateMachine.changeGlobalState(&m_deadState);
  m_stateMachine.changeState(&m_fallingState);
}

void CharacterLogic::dieInstantly() {
  if (!m_visible) return;  // a hidden tenor has nothing to lose
  AudioManager::playEffect(BattleScene::m_sound_wilhelmScream, kScreamVolume);
  m_stateMachine.changeGlobalState(&m_deadState);
  m_stateMachine.changeState(&m_fallingState);
  // This call switches off the renderers and the shadow; it does not itself remove the entity or
  // clear m_visible as hide does.
  visible(false);
  if (BattleScene::m_gameEE)
    ParticleBurst(BattleScene::m_gameEE, BattleScene::m_puffEffectTemplate, m_networkObject.clientState.position,
                  kPuffSeconds);
}

void CharacterLogic::handleBounceCharacterEvent() {
  if (!hasEntity()) return;  // a hidden tenor does not shout
  Shockwave::tenorShockwave(m_playerId);
  playCrownSignature();
  if (BattleScene::m_cameraLogic) BattleScene::m_cameraLogic->startBlastZoomIn();
  if (BattleScene::m_activeTwists[1]) BattleScene::playAudienceCheer();
  m_stateMachine.changeState(&phantomSingState);
  const Vector3 p = m_networkObject.clientState.position;
  p_entityEngine->addEntityTween(m_entityId, TweenProperty::position, TweenStyle::out_quad, p + Vector3{0, 1.3f, 0}, p,
                                 1.4f, 0);
  // freeze keeps the current state, so he stays in phantomSingState, and contacts are ignored
  // until unfreeze.
  freeze();
  // The light moves halfway towards him (again, after the blast's own move) and is free.
  if (SpotlightLogic* light = BattleScene::m_mainSpotlight) {
    light->setPosition((light->getPosition() + p) * 0.5f);
    light->resetHighlighted();
  }
}

// ---------------------------------------------------------------------------------------------------
// Bus

void CharacterLogic::handleEvent(int slot) {
  const CEvent& ev = MkEventManager::getEvent(slot);
  // Handled before the seat test because it concerns every tenor; the messages below go to the one
  // whose seat is in m_int.
  if (ev.m_message == "reset TossedState") {
    resetTossedState();
    return;
  }
  if (ev.m_int != m_playerId) return;
  if (ev.m_message == "reset controller") {
    if (m_controller) m_controller->reset();
  } else if (ev.m_message == "bounce character") {
    handleBounceCharacterEvent();
  }
}

// ---------------------------------------------------------------------------------------------------
// ICharacter

bool CharacterLogic::isDead() const { return m_stateMachine.getGlobalState() == &m_deadState; }

bool CharacterLogic::isHuman() const {
  if (!m_controller) return false;
  const ControllerType t = m_controller->m_activeControllerType;
  return t == ControllerType::GAME || t == ControllerType::JOINED;
}

// clientState is written even for a hidden tenor, but show then sets it anew from the position it
// is given.
void CharacterLogic::setPosition(Vector3 position) {
  m_networkObject.clientState.position = position;
  if (m_visible && hasEntity()) p_entityEngine->setEntityPosition(m_entityId, position);
}

void CharacterLogic::setRotation(Vector3 rotation) {
  m_networkObject.clientState.rotation = rotation;
  if (m_visible && hasEntity()) p_entityEngine->setEntityRotation(m_entityId, rotation);
}

void CharacterLogic::shadowVisible(bool visible) {
  if (BattleScene::p_gameSE && m_shadowSprite >= 0 && hasEntity())
    BattleScene::p_gameSE->setSpriteVisibility(m_shadowSprite, visible, false);
}

CharacterStates CharacterLogic::getState() const {
  // After hide there is no current state, so none of the addresses match and the answer is
  // UNKNOWN.
  const IState* s = m_stateMachine.getCurrentState();
  if (s == &m_chargeState) return CharacterStates::CHARGE;
  if (s == &m_idleState) return CharacterStates::IDLE;
  if (s == &m_performState) return CharacterStates::PERFORM;
  if (s == &m_stunnedState) return CharacterStates::STUNNED;
  if (s == &m_fallingState) return CharacterStates::FALLING;
  if (s == &tossedState) return CharacterStates::TOSSED;
  if (s == &phantomSingState) return CharacterStates::SINGINGINPHANTOM;
  return CharacterStates::UNKNOWN;
}

void CharacterLogic::setState(CharacterStates state) {
  // A hidden tenor has no entity to toss or stun: he keeps no state until his next show.
  if (!m_visible) return;
  IState* next = nullptr;
  switch (state) {
    case CharacterStates::IDLE: next = &m_idleState; break;
    case CharacterStates::PERFORM: next = &m_performState; break;
    case CharacterStates::STUNNED: next = &m_stunnedState; break;
    case CharacterStates::FALLING: next = &m_fallingState; break;
    case CharacterStates::CHARGE: next = &m_chargeState; break;
    case CharacterStates::TOSSED: next = &tossedState; break;
    case CharacterStates::SINGINGINPHANTOM: next = &phantomSingState; break;
    case CharacterStates::UNKNOWN: break;
  }
  // UNKNOWN leaves next null and the present state running. The global state is not touched, so
  // this neither kills nor revives him.
  if (next) m_stateMachine.changeState(next);
}

IController* CharacterLogic::getController() { return m_controller.get(); }

void CharacterLogic::setAIAccuracy(float accuracy) {
  if (m_controller && m_controller->m_aiLogic) m_controller->m_aiLogic->m_aiAccuracy = accuracy;
}

void CharacterLogic::lockAITarget(int target) {
  if (m_controller && m_controller->m_aiLogic) m_controller->m_aiLogic->lockTarget(target);
}

void CharacterLogic::sing() { crossFade("Singing2", 0.25f); }

void CharacterLogic::stopSing(CharacterStates state) {
  if (state == CharacterStates::IDLE) crossFade("Aiming", 0.25f);
}

void CharacterLogic::stopAnimation() {
  if (!m_visible) return;
  if (plat::Animation* a = animation()) a->stop();
}

// ---------------------------------------------------------------------------------------------------
// The model alone

bool CharacterLogic::isVisible() const {
  // Asks whether the body is drawn, which is not the same as m_visible: after visible(false) the
  // entity is still there while this answers false.
  plat::SceneObject body = node(PATH_SPINE);
  if (!body) return false;
  const auto* r = body.getComponent<plat::MeshRenderer>();
  return r && r->enabled;
}

void CharacterLogic::visible(bool v) {
  if (!p_sceneProp.alive()) return;
  auto setRenderer = [&](const std::string& path, bool on) {
    if (plat::SceneObject n = node(path))
      if (auto* r = n.getComponent<plat::MeshRenderer>()) r->enabled = on;
  };
  setRenderer(PATH_SPINE, v);
  // Crown and helmet are switched only if he has them, so showing him again does not give him
  // something he never had.
  if (m_hasCrown) setRenderer(PATH_CROWN, v);
  if (isBullTenor && useBullTenor) {
    if (v)
      enableHelmetVisual();
    else
      disableHelmetVisual();
    toggleMaskByHelmet(v);
  }
  shadowVisible(v);
  crossFade("Idle1", 0.25f);
}
