/*
 * Runs the fat lady's appearances: it gives her an entity and her reusable model, starts her state
 * machine, answers contacts with tenors and passes the light on when she leaves. spawn() builds
 * the body and then enters the states, which act on her through the helpers here. Contacts add to
 * her velocity and record who touched her and when; releaseHighlight() later reads that record to
 * choose the light's next holder. hide() is the common way out, used by spawn(), unspawn() and the
 * destructor, and it keeps the model for the next spawn.
 */
#include "actors/FatLadyLogic.h"

#include <algorithm>
#include <cmath>

#include "actors/CharacterLogic.h"
#include "actors/ICharacter.h"
#include "actors/ParticleBurst.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "engine2d/FEntityEngine.h"
#include "engine2d/FSpriteEngine.h"
#include "frame/AudioManager.h"
#include "frame/Frames.h"
#include "platform/core/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Render.h"

using plat::Vector3;

namespace {

float now() { return BattleScene::m_gameTime; }

void setRendererEnabled(plat::SceneObject node, bool on) {
  if (!node) return;
  if (auto* r = node.getComponent<plat::MeshRenderer>()) r->enabled = on;
}

}  // namespace

FatLadyLogic::FatLadyLogic(IScene* scene, FEntityEngine* entityEngine) : BasicLogic(scene), stateMachine(this) {
  p_entityEngine = entityEngine;
  MkEventManager::addEventListener(this, MkEventType::Item);
}

// Listening ends first, so no event can reach her while she is taken apart. hide() then takes the
// model back from the entity before it is destroyed here, once and for good.
FatLadyLogic::~FatLadyLogic() {
  MkEventManager::removeEventListeners(this);
  hide();
  if (m_sceneProp.alive()) plat::SceneObject::destroy(m_sceneProp);
}

// ---------------------------------------------------------------------------------------------------
// The entity and the model

bool FatLadyLogic::hasEntity() const { return attachedToLiveEntity(); }

bool FatLadyLogic::hasModel() const { return m_sceneProp.alive() && m_sceneProp.activeSelf(); }

void FatLadyLogic::prepareModel() {
  // A living model makes this a no-op, so it may be called ahead of time and again at each spawn.
  // Without a template she simply has no model, and the helpers that use it check for that.
  if (m_sceneProp.alive() || !BattleScene::m_fatladyCharacterTemplate) return;
  m_sceneProp = plat::SceneObject::instantiate(BattleScene::m_fatladyCharacterTemplate);
  if (!m_sceneProp) return;
  m_sceneProp.setName("FatLady");
  // The light on her changes her colour in play: her renderers take their own materials now.
  for (const std::string* path : {&PATH_SPINE, &PATH_HELMET, &PATH_CROWN}) FEntityEngine::ownScenePropMaterial(node(*path));
  setRendererEnabled(node(PATH_HELMET), false);
  setRendererEnabled(node(PATH_CROWN), false);
  m_sceneProp.setActive(false);
}

void FatLadyLogic::attachModel(int id) {
  prepareModel();
  if (!m_sceneProp) return;
  // Her one model becomes the entity's, as createEntitySceneProp would make it.
  p_entityEngine->lendEntitySceneProp(id, m_sceneProp, kInitialScale);
  // The last appearance left the model wherever she fell or was removed, so its place and turn are
  // reset before it is shown.
  m_sceneProp.transform().setPosition(Vector3{});
  m_sceneProp.transform().setRotation(plat::Quaternion::identity());
  m_sceneProp.setActive(true);
}

plat::SceneObject FatLadyLogic::node(std::string_view path) const {
  if (!m_sceneProp.alive()) return {};
  plat::Transform t = m_sceneProp.transform().find(path);
  return t ? t.object() : plat::SceneObject{};
}

plat::Animation* FatLadyLogic::animation() const {
  return m_sceneProp.alive() ? m_sceneProp.getComponent<plat::Animation>() : nullptr;
}

void FatLadyLogic::crossFade(std::string_view clip, float seconds) {
  if (plat::Animation* a = animation()) a->crossFade(clip, seconds);
}

Vector3 FatLadyLogic::velocity() const {
  return hasEntity() ? p_entityEngine->m_entities[static_cast<size_t>(m_entityId)].simplePhysicsData.velocity
                     : Vector3{};
}

void FatLadyLogic::addVelocity(Vector3 change) {
  if (hasEntity()) p_entityEngine->m_entities[static_cast<size_t>(m_entityId)].simplePhysicsData.velocity += change;
}

void FatLadyLogic::scaleVelocity(float factor) {
  if (hasEntity()) p_entityEngine->m_entities[static_cast<size_t>(m_entityId)].simplePhysicsData.velocity *= factor;
}

// ---------------------------------------------------------------------------------------------------
// Lifecycle

void FatLadyLogic::spawn() {
  // The push record is cleared so that a contact from an earlier appearance cannot earn anyone the
  // light in this one.
  m_lastCollisionTime = 0;
  m_impactCategory = 0;
  m_lastCollidedCharacter = -1;
  if (!p_entityEngine) {
    plat::Log::error("FatLady: no entity engine to spawn her in");
    return;
  }
  hide();  // one body at a time
  const int id = p_entityEngine->addEntity(EntityType::Enemy, Vector3{}, true);
  // The old body is already gone at this point, so a full engine leaves her without an entity and
  // with her states untouched.
  if (id < 0) {
    plat::Log::warning("FatLady: the game entity engine is full; she does not come");
    return;
  }
  p_entityEngine->m_entities[static_cast<size_t>(id)].simplePhysicsData.velocity = Vector3{};
  p_entityEngine->setEntityWeight(id, BattleParams::MASS_FATLADY);
  attachModel(id);
  // The entity must be bound to her before the states start: velocity changes and enlight() do
  // nothing while hasEntity() is false.
  p_entityEngine->initEntityLogic(id, this);
  p_entityEngine->setEntityPosition(id, Vector3{});
  p_entityEngine->addEntityCollisionSphere(id, Vector3{}, kCollisionRadius);
  p_entityEngine->setEntityCollisionResponse(id, CollisionResponse::full);

  // The global state goes first, so Alive is already in place when Entry is entered.
  stateMachine.changeGlobalState(&aliveState);
  stateMachine.changeState(&entryState);
  enlight(1);
}

// May be called at any time, even twice: without an entity it only stops and switches off the
// model.
void FatLadyLogic::hide() {
  if (hasEntity()) {
    // Her model rests for the next appearance: the entity lets go of it before it goes.
    p_entityEngine->releaseEntitySceneProp(m_entityId, m_sceneProp);
    p_entityEngine->removeEntityTweens(m_entityId);
    p_entityEngine->removeEntity(m_entityId);
  }
  // Forgetting the id keeps her from acting on a later entity that might be given the same slot.
  m_entityId = -1;
  if (m_sceneProp.alive()) {
    if (plat::Animation* a = animation()) a->stop();
    m_sceneProp.setActive(false);
  }
}

void FatLadyLogic::unspawn() {
  if (!hasEntity()) return;
  m_impactCategory = 0;
  m_lastCollidedCharacter = -1;
  m_lastCollisionTime = 0;
  // The shadow sprite belongs to the entity about to go, so its id must not outlive it.
  ladyRealShadow = -1;
  // The puff comes where she stood: her model goes with her entity.
  const Vector3 at = m_sceneProp.alive() ? m_sceneProp.transform().position()
                                         : p_entityEngine->m_entities[static_cast<size_t>(m_entityId)].position;
  hide();
  if (!BattleParams::LOW_END && BattleScene::m_puffEffectTemplate)
    ParticleBurst(p_entityEngine, BattleScene::m_puffEffectTemplate, at, kUnspawnPuffSeconds);
}

// ---------------------------------------------------------------------------------------------------
// States and looks

void FatLadyLogic::setState(CharacterStates state) {
  switch (state) {
    case CharacterStates::IDLE:
      stateMachine.changeState(&idleState);
      break;
    case CharacterStates::STUNNED:
      stateMachine.changeState(&stunnedState);
      break;
    case CharacterStates::FALLING:
      stateMachine.changeState(&fallingState);
      break;
    // The other kinds have no counterpart to choose here; Perform and Entry are not reachable
    // through this call.
    default:
      break;
  }
}

bool FatLadyLogic::isOffStage() const {
  if (!m_sceneProp.alive()) return false;
  const float r = BattleParams::STAGE_RADIUS;
  // Squared lengths are compared, with height included, and the edge itself still counts as on
  // stage: with a radius of 5, a model at (3, 0, 4) gives 25 <= 25 and stays. Without a model she
  // is never off stage.
  if (m_sceneProp.transform().position().sqrMagnitude() <= r * r) return false;
  // While a tween carries her she may be outside the radius on purpose, so that does not count as
  // a fall.
  return !(hasEntity() && p_entityEngine->m_entities[static_cast<size_t>(m_entityId)].tweenAmount > 0);
}

// Unlike setState(FALLING), this also replaces the global state, and does so before Falling is
// entered.
void FatLadyLogic::fallOffStage() {
  stateMachine.changeGlobalState(&deadState);
  stateMachine.changeState(&fallingState);
}

void FatLadyLogic::addShadow() {
  // Cleared first, so each early return below leaves -1 rather than the id of an old sprite.
  ladyRealShadow = -1;
  if (!hasEntity() || !BattleScene::p_gameSE) return;
  ladyRealShadow = p_entityEngine->createEntitySprite(
      m_entityId, BattleScene::p_gameSE, Vector3{0, SHADOW_HEIGHT, 0.5f}, Frames::getFrame(Frames::CharacterShadow));
  if (ladyRealShadow < 0) return;
  // The quarter turn about x lays the sprite flat on the floor.
  BattleScene::p_gameSE->setSpriteRotation(ladyRealShadow, Vector3{90, 0, 0});
  BattleScene::p_gameSE->setSpriteScale(ladyRealShadow, SHADOW_SCALE);
}

void FatLadyLogic::playPushedSound() {
  if (!BattleParams::LOW_END_SOUND) AudioManager::playEffectWithPitch(BattleScene::lady_pushed1, 1);
}

void FatLadyLogic::playFallScream() {
  if (!BattleParams::LOW_END_SOUND) AudioManager::playEffectWithPitch(BattleScene::lady_falling1, 1);
}

// Only the grey level changes; alpha stays 1. Parts that the model lacks are skipped.
void FatLadyLogic::enlight(float l) {
  if (!hasEntity()) return;
  const plat::Color c{l, l, l, 1};
  for (const std::string* path : {&PATH_SPINE, &PATH_HELMET, &PATH_CROWN})
    if (plat::SceneObject n = node(*path)) p_entityEngine->setScenePropColor(m_entityId, n, c);
}

void FatLadyLogic::pauseAnimation() {
  if (plat::Animation* a = animation()) a->stop();
}

void FatLadyLogic::resumeAnimation() {
  plat::Animation* a = animation();
  // Stopping loses the clip, so the song is started afresh, and only in Perform; in the other
  // states nothing is restarted here.
  if (!a || stateMachine.getCurrentState() != &performState) return;
  if (plat::AnimationState* s = a->state(kSingClip)) s->wrapMode = plat::WrapMode::Loop;
  a->crossFade(kSingClip, kClipFade);
}

std::string FatLadyLogic::getDebugData() const {
  const IState* s = stateMachine.getCurrentState();
  const char* name = s == &entryState     ? "Entry"
                     : s == &performState ? "Perform"
                     : s == &stunnedState ? "Stunned"
                     : s == &idleState    ? "Idle"
                     : s == &fallingState ? "Falling"
                                          : "none";
  return plat::format("Lady state: {0}\nCurrently highlighted: {1}", {name, BattleScene::m_highlightedPlayer});
}

void FatLadyLogic::releaseHighlight() {
  // The light is marked as free before either event goes out, so listeners do not find her still
  // named as its holder.
  BattleScene::m_highlightedPlayer = -1;
  BattleScene::playMutedChants();
  const ICharacter* pusher = BattleScene::tenorAt(m_lastCollidedCharacter);
  // A contact at 10 s earns the light for a release before 13 s, but not at 13 s exactly. The
  // pusher must also still be present and alive; otherwise a new spotlight is asked for.
  if (m_lastCollidedCharacter != -1 && now() < m_lastCollisionTime + kPushCreditSeconds && pusher && !pusher->isDead())
    MkEventManager::dispatchEvent(MkEventType::Scene, "highlight player", m_lastCollidedCharacter);
  else
    MkEventManager::dispatchEvent(MkEventType::Scene, "spawn spotlight");
}

// ---------------------------------------------------------------------------------------------------
// Contacts

void FatLadyLogic::handleCollision(const FCollision& collision, int separator) {
  // The other entity may already have been removed when the contact is delivered, so it is checked
  // before its slot is read.
  if (!p_entityEngine || !p_entityEngine->isAlive(collision.collidedWithId)) return;
  if (p_entityEngine->m_entities[static_cast<size_t>(collision.collidedWithId)].type != EntityType::PlayerCharacter)
    return;
  collideWithCharacter(collision, separator);
}

Vector3 FatLadyLogic::directionOfMotion() const {
  const Vector3 v = velocity();
  // Below this speed the direction of the velocity says little, so the model's heading stands in:
  // 0 degrees gives (0, 0, 1) and 90 gives (1, 0, 0).
  if (v.magnitude() >= 0.02f) return v;
  if (!m_sceneProp.alive()) return Vector3::forward();
  const float h = m_sceneProp.transform().eulerAngles().y * plat::kDeg2Rad;
  const Vector3 facing{std::sin(h), 0, std::cos(h)};
  return facing.sqrMagnitude() > 0 ? facing : Vector3::forward();
}

// Picks a clip from the angle between her motion and the contact normal, shoves her along that
// normal, then records the contact. A normal along her motion (angle near 0) means a hit from
// behind and plays the Back clip; one against it (near 180) plays the Front clip.
void FatLadyLogic::collideWithCharacter(const FCollision& collision, int separator) {
  FEntity& other = p_entityEngine->m_entities[static_cast<size_t>(collision.collidedWithId)];
  auto* tenor = dynamic_cast<ICharacter*>(other.logicObject);

  const Vector3 dir = directionOfMotion();
  const Vector3 n = collision.normal;
  const float lengths = dir.magnitude() * n.magnitude();
  // Rounding can carry the quotient slightly past 1, where acos would return NaN, hence the clamp.
  // A zero normal would divide by zero and counts as cosine 0.
  const float cosine = lengths > 0 ? std::clamp(Vector3::dot(dir, n) / lengths, -1.0f, 1.0f) : 0.0f;
  const float angle = std::acos(cosine) * plat::kRad2Deg;
  const float side = Vector3::dot(dir, Vector3{n.z, 0, n.x});

  m_impactCategory = CharacterLogic::impactCategoryOf(collision.impulse);
  if (angle != 90) {
    if (angle <= 45)
      crossFade("StagePushed-Back", kClipFade);
    else if (angle <= 135)
      crossFade(side < 0 ? "StagePushed-Left" : "StagePushed-Right", kClipFade);
    else
      crossFade("StagePushed-Front", kClipFade);
  }

  // Weak touches are raised to the minimum before the charge factor: an impulse of 0.05 becomes
  // 0.075, and 0.1875 from a charging tenor.
  const float impulse = std::max(collision.impulse, kMinimumImpulse);
  // The tenor's state has to be read before the stun below, which would replace CHARGE.
  const float factor = tenor && tenor->getState() == CharacterStates::CHARGE ? kChargeShove : 1.0f;
  addVelocity(n * (impulse * factor));

  const int seat = tenor ? tenor->getPlayerId() : -1;
  // An entity whose logic is no ICharacter records -1, which also wipes the credit of an earlier
  // pusher.
  m_lastCollidedCharacter = seat;
  m_lastCollisionTime = now();

  if (!BattleParams::LOW_END && BattleScene::m_hurtEffectTemplate && m_sceneProp.alive())
    ParticleBurst(p_entityEngine, BattleScene::m_hurtEffectTemplate,
                  m_sceneProp.transform().position() + Vector3{0, kHurtHeight, 0}, kHurtSeconds);

  // A separator of 2 stuns both sides; other values leave her current state as it was.
  if (separator == 2) {
    stateMachine.changeState(&stunnedState);
    if (tenor) tenor->setState(CharacterStates::STUNNED);
  }
  BattleScene::m_lastCollidedPlayer = seat;
}
