/*
 * Runs one stage item, whose type picks the path: a helmet is handed over at the first valid
 * contact, while a banana starts a slide that update plays out step by step. show builds the
 * entity, its model and its collision sphere; hide takes them down; resetItem also frees the tenor
 * and draws the next position. Event messages trigger the same methods from outside. m_hidden and
 * the entity are separate facts: late in a slide the banana counts as hidden while its entity
 * still exists, so code that touches the entity asks hasEntity.
 */
#include "actors/ItemLogic.h"

#include "actors/CharacterLogic.h"
#include "actors/ICharacter.h"
#include "actors/ParticleBurst.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "controls/TouchControllerLogic.h"
#include "engine2d/FEntityEngine.h"
#include "platform/core/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Render.h"

using plat::Vector3;

namespace {
constexpr float kBurstSeconds = 0.9f;
constexpr float kRespawnHeight = 0.15f;
constexpr float kAppearBurstFrom = 0.8f;
constexpr float kAppearBurstTo = 0.9f;
constexpr float kPushedFade = 0.1f;
// Played in this order during a slide, which makes the tenor seem to spin.
constexpr const char* kPushedClips[] = {"Pushed", "Pushed-right", "Pushed-front", "Pushed-left"};

// Null for a missing tenor as well as for another kind of controller.
TouchControllerLogic* controllerOf(ICharacter* t) {
  return t ? dynamic_cast<TouchControllerLogic*>(t->getController()) : nullptr;
}
}  // namespace

ItemLogic::ItemLogic(IScene* scene, FEntityEngine* entityEngine, int id, int type) : BasicLogic(scene), m_id(id), m_type(type) {
  p_entityEngine = entityEngine;
  // Only a warning: the later tests ask for kBanana alone, so any other number takes the helmet
  // path.
  if (type != kHelmet && type != kBanana)
    plat::Log::warningF("ItemLogic: item {0} has the unknown type {1}; it behaves as a helmet", {id, type});
  MkEventManager::addEventListener(this, MkEventType::Item);
}

// The entity was given a pointer to this object, so it must not outlive it.
ItemLogic::~ItemLogic() { hide(); }

// The order matters: the engine is confirmed live before it is asked anything, and the generation
// tells this item's entity from a later one that reuses the same id.
bool ItemLogic::hasEntity() const {
  return p_entityEngine && m_entityId >= 0 && FEntityEngine::isLiveEngine(p_entityEngine) &&
         p_entityEngine->isCurrent(m_entityId, m_entityGeneration);
}

// m_cw is the player id stored by the last accepted contact, so the result means something only
// after handleCollision.
ICharacter* ItemLogic::tenor() const {
  return BattleScene::tenorAt(m_cw);
}

plat::Animation* ItemLogic::bananaAnimation() const {
  return m_sceneProp ? m_sceneProp.getComponentInChildren<plat::Animation>() : nullptr;
}

void ItemLogic::show(Vector3 position, float rotation) {
  FEntityEngine* ee = p_entityEngine;
  if (!ee) return;
  if (m_type == kBanana && !BattleScene::isPhantomMode()) return;
  // Showing an item twice replaces its entity and does not leave a second one behind.
  if (hasEntity()) hide();
  const bool banana = m_type == kBanana;
  // Contacts are ignored until the delayed "handle collision" event below arrives with this item's
  // id.
  if (banana) m_handleCollision = false;
  const int id = ee->addEntity(EntityType::Item, banana ? position : Vector3{}, true);
  if (id < 0) {
    plat::Log::warningF("ItemLogic: the entity engine is full; item {0} stays hidden", {m_id});
    return;
  }
  FEntity& e = ee->m_entities[static_cast<size_t>(id)];
  e.simplePhysicsData.velocity = Vector3{};
  ee->setEntityWeight(id, BattleParams::MASS);
  ee->initEntityLogic(id, this);
  m_entityGeneration = ee->generationOf(id);
  if (banana) {
    m_sceneProp = ee->createEntitySceneProp(id, bananaTemplate, 1);
    ee->addEntityCollisionSphere(id, Vector3{}, kBananaRadius);
    ee->setEntityCollisionResponse(id, CollisionResponse::sensor);
    if (plat::Animation* a = bananaAnimation()) a->setWrapMode(plat::WrapMode::Once);
    ee->setEntityRotation(id, Vector3{0, rotation, 0});
    BattleScene::playRandomPhantomShortLaugh();
    MkEventManager::dispatchDelayedEvent(MkEventType::Item, "handle collision", m_id, kCollisionsBackAfter);
    // Cleared first, so a model without the mesh leaves null here and not the material of an
    // earlier one.
    bananaMaterial = nullptr;
    if (m_sceneProp) {
      plat::Transform t = m_sceneProp.transform().find("Bananamesh");
      if (t.object())
        if (auto* r = t.object().getComponent<plat::MeshRenderer>()) bananaMaterial = r->material();
    }
    if (plat::Animation* a = bananaAnimation()) a->play("Appear");
    // Allows one puff per appearance.
    m_appearBurstDone = false;
  } else {
    m_sceneProp = ee->createEntitySceneProp(id, BattleScene::m_helmet_equip, kHelmetScale);
    ee->addEntityCollisionSphere(id, Vector3{}, kHelmetRadius);
    ee->setEntityCollisionResponse(id, CollisionResponse::full);
    ee->setEntityRotation(id, Vector3{0, rotation, 0});
  }
  m_position = position;
  m_rotation = rotation;
  m_hidden = false;
  m_startAnimationTimer = false;
}

void ItemLogic::hide() {
  // A banana that faded out counts as hidden but keeps its entity until its slide ends: the entity goes
  // whenever there is one.
  if (hasEntity()) {
    // Done while the id is still valid; it is set to -1 further down.
    p_entityEngine->removeEntityTweens(m_entityId);
    p_entityEngine->removeEntity(m_entityId);
  }
  m_entityId = -1;
  m_sceneProp = plat::SceneObject{};
  bananaMaterial = nullptr;
  m_hidden = true;
}

// Uses m_position, so it has to come before resetItem, which moves that to a new random place.
void ItemLogic::burst(float scale) {
  if (!p_entityEngine || !BattleScene::m_puffEffectTemplate) return;
  ParticleBurst b(p_entityEngine, BattleScene::m_puffEffectTemplate, m_position + Vector3{0, kBurstHeight, 0}, kBurstSeconds);
  if (b.entityId >= 0) p_entityEngine->setEntityVisualScale(b.entityId, scale);
}

void ItemLogic::setBananaAlpha(float a) {
  if (bananaMaterial && m_sceneProp) bananaMaterial->color = plat::Color{1, 1, 1, a};
}

void ItemLogic::resetItem() {
  if (TouchControllerLogic* c = controllerOf(tenor())) {
    c->m_trapactivated = false;
    // Hands the steering back according to the finger: still pressed goes on charging, otherwise
    // idle.
    c->setState(c->m_pressed ? ControllerStates::CHARGE : ControllerStates::IDLE);
  }
  m_startAnimationTimer = false;
  m_animationTimer = 0;
  m_animationint = 0;
  hide();
  // Drawn after hiding and used by the next "show item" event.
  m_position = Vector3{plat::Random::range(-3.0f, 3.0f), kRespawnHeight, plat::Random::range(-3.0f, 3.0f)};
}

void ItemLogic::handleCollision(const FCollision& collision, int separator) {
  (void)separator;
  // A running slide blocks further contacts, so a second tenor cannot take over m_cw halfway.
  // isAlive comes before the id is used as an index.
  if (m_startAnimationTimer || !m_handleCollision || !p_entityEngine || !p_entityEngine->isAlive(collision.collidedWithId)) return;
  const FEntity& other = p_entityEngine->m_entities[static_cast<size_t>(collision.collidedWithId)];
  if (other.type != EntityType::PlayerCharacter) return;
  auto* t = dynamic_cast<ICharacter*>(other.logicObject);
  if (!t) return;
  // Stored before the slide starts, since slideStep and resetItem find their tenor through it.
  m_cw = t->getPlayerId();
  m_collidedWithId = collision.collidedWithId;
  if (m_type == kBanana) {
    plat::Animation* mine = bananaAnimation();
    auto* model = dynamic_cast<CharacterLogic*>(t);
    plat::Animation* his = model ? model->animation() : nullptr;
    // The banana stays in place for a tenor with a helmet or in the "Singing2" clip, and for
    // anyone while it is still appearing.
    if (t->getHelmet() || (mine && mine->isPlaying("Appear")) || (his && his->isPlaying("Singing2"))) return;
    if (TouchControllerLogic* c = controllerOf(t)) c->m_trapactivated = true;
    // Only arms the slide; the first step is taken by the next update.
    m_startAnimationTimer = true;
    m_animationTimer = 0;
    m_animationint = 0;
    return;
  }
  // The helmet stays on the stage for someone else when this tenor already wears a helmet or the
  // crown.
  if (t->getHelmet() || t->getCrown()) return;
  t->setHelmet(true);
  hide();
}

void ItemLogic::update() {
  if (m_type != kBanana || !hasEntity()) return;
  plat::Animation* anim = bananaAnimation();
  if (anim && anim->isPlaying("Appear")) {
    const plat::AnimationState* s = anim->state("Appear");
    // A missing animation state counts as finished, which leaves the banana opaque.
    const float progress = s ? s->normalizedTime() : 1;
    setBananaAlpha(progress);
    // Several updates can fall between 0.8 and 0.9 of the clip; the flag lets just the first one
    // puff.
    if (!m_appearBurstDone && progress >= kAppearBurstFrom && progress <= kAppearBurstTo) {
      burst(0.6f);
      m_appearBurstDone = true;
    }
  }
  if (m_startAnimationTimer) {
    slideStep();
    return;
  }
  FEntity& e = p_entityEngine->m_entities[static_cast<size_t>(m_entityId)];
  // Written at every step, so nothing moves a waiting banana from its place. During a slide this
  // line is not reached.
  e.position = Vector3{m_position.x, kHoverHeight, m_position.z};
  p_entityEngine->setEntityRotation(m_entityId, Vector3{0, m_rotation, 0});
}

// One step of the slide, counted in updates and not in seconds. It ends in resetItem on each way
// out: tenor gone, tenor falling, or steps used up.
void ItemLogic::slideStep() {
  ICharacter* t = tenor();
  if (!t || !t->isShown()) {
    resetItem();
    return;
  }
  plat::Animation* anim = bananaAnimation();
  // The timer is 0 only in the first step, so the clip is started once.
  if (m_animationTimer == 0 && anim) anim->play("Slip");
  if (anim && anim->isPlaying("Slip")) {
    const plat::AnimationState* s = anim->state("Slip");
    // Fades against the clip: a quarter through, alpha is 0.75; without a state it is 0.
    setBananaAlpha(1 - (s ? s->normalizedTime() : 1));
  } else if (m_animationTimer > 0) {
    m_hidden = true;  // the banana has faded out; its entity stays until the slide ends
  }
  if (anim && anim->isPlaying("Default Take")) setBananaAlpha(1);
  if (t->getState() == CharacterStates::FALLING) {
    BattleScene::playRandomPhantomLongLaugh();
    resetItem();
    return;
  }
  // Forced again at every step, so the player's input cannot end the charge before resetItem does.
  if (TouchControllerLogic* c = controllerOf(t))
    if (c->getState() != ControllerStates::CHARGE) c->setState(ControllerStates::CHARGE);
  // Changes the clip every kPushedEvery steps: step 0 plays "Pushed", the next change
  // "Pushed-right", and the fifth clip is "Pushed" again.
  if (m_animationint % kPushedEvery == 0)
    if (auto* model = dynamic_cast<CharacterLogic*>(t))
      if (plat::Animation* a = model->animation()) a->crossFade(kPushedClips[(m_animationint / kPushedEvery) % 4], kPushedFade);
  ++m_animationint;
  if (++m_animationTimer >= kSlideSteps) {
    // Saved first, because resetItem hides the item and sets m_entityId to -1.
    const int entity = m_entityId;
    resetItem();
    MkEventManager::dispatchEvent(MkEventType::Item, "hide item", entity);
  }
}

void ItemLogic::handleEvent(int slot) {
  const CEvent& e = MkEventManager::getEvent(slot);
  if (e.m_type != MkEventType::Item) return;
  const std::string_view msg = e.m_message.view();
  if (msg == "show item") {
    // An item that is already showing ignores the event and keeps its place.
    if (e.m_int == m_id && m_hidden) show(m_position, m_rotation);
  } else if (msg == "hide item") {
    // This also spares a banana that has faded out in mid-slide, so the slide runs to its end.
    if (m_hidden) return;
    // For a banana, -1 addresses whichever one is showing; any other number must be its own id.
    if (m_type == kBanana && e.m_int != m_id && e.m_int != -1) return;
    burst(1);
    resetItem();
  } else if (msg == "flicker item") {
    flickStart();
  } else if (msg == "handle collision") {
    if (e.m_int == m_id) m_handleCollision = true;
  }
}
