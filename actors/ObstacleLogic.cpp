/*
 * Gives a borrowed model a solid body for one act and turns a tenor's contact into a throw, a hit
 * event and a sound. spawn() builds the entity, then links the model's animator to isHitEvent;
 * handleCollision() raises that event, and the animator answers with its trigger. destroy() undoes
 * the links in turn and lets go of the model, which can then be worn by another dummy. Dummy and
 * animator point at each other, so whichever goes first has to detach itself.
 */
#include "actors/ObstacleLogic.h"

#include <cmath>

#include "engine2d/FEntityEngine.h"
#include "frame/AudioManager.h"
#include "platform/core/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

using plat::Vector3;

// --- the dummy ---------------------------------------------------------------------------------------

ObstacleLogic::ObstacleLogic(IScene* scene, FEntityEngine* entityEngine) : BasicLogic(scene) {
  p_entityEngine = entityEngine;
}

ObstacleLogic::~ObstacleLogic() { destroy(); }

bool ObstacleLogic::hasEntity() const {
  return m_entityId >= 0 && FEntityEngine::isLiveEngine(p_entityEngine) &&
         p_entityEngine->isCurrent(m_entityId, m_entityGeneration);
}

// A dummy at (5, 0, 0) gets atan2(-5, 0), which is -90 degrees and faces along -x. The height
// plays no part.
float ObstacleLogic::yawTowardsCentre(Vector3 position) {
  // A heading h faces (sin h, 0, cos h); the centre lies along -position.
  return std::atan2(-position.x, -position.z) * plat::kRad2Deg;
}

void ObstacleLogic::spawn(plat::SceneObject model, Vector3 position) {
  FEntityEngine* ee = p_entityEngine;
  if (!FEntityEngine::isLiveEngine(ee)) return;
  // Spawning again replaces the dummy: the old entity goes, and with it the hit list and the hold
  // on the old model.
  if (hasEntity()) destroy();
  const int id = ee->addEntity(EntityType::LevelEntity, position, true);
  if (id < 0) {
    plat::Log::warning("ObstacleLogic: the entity engine is full; the dummy stays away");
    return;
  }
  ee->addEntityCollisionSphere(id, Vector3{}, kRadius);
  ee->setEntityCollisionResponse(id, CollisionResponse::immovable);
  ee->setEntityCollisionType(id, ColType::environment);
  ee->initEntityLogic(id, this);
  m_entityGeneration = ee->generationOf(id);

  // The model becomes the entity's 3D object, as createEntitySceneProp would make it from the template.
  m_sceneProp = model;
  if (model) {
    ee->lendEntitySceneProp(id, model, kModelScale);
    model.setActive(true);
  }
  // setPosition() does nothing unless hasEntity() holds, so it must come after the generation has
  // been recorded.
  setPosition(position);
  ee->setEntityRotation(id, Vector3{0, yawTowardsCentre(position), 0});
  ee->updateVisuals(id);

  ObstacleBounceAnimator* animator = model ? model.getComponentInChildren<ObstacleBounceAnimator>() : nullptr;
  m_animator = animator;
  if (animator) animator->setObstacle(this);
}

void ObstacleLogic::setPosition(Vector3 position) {
  if (!hasEntity()) return;
  p_entityEngine->setEntityPosition(m_entityId, position);
  if (m_sceneProp) m_sceneProp.transform().setPosition(position);
}

void ObstacleLogic::destroy() {
  BasicLogic::destroy();
  // The animator is detached while isHitEvent still exists, because forgetObstacle() reaches back
  // into this object's list.
  if (ObstacleBounceAnimator* a = m_animator.get()) a->forgetObstacle(this);
  m_animator.reset();
  isHitEvent.clear();
  if (hasEntity()) {
    // The model is let go first, so removing the entity does not destroy it.
    p_entityEngine->releaseEntitySceneProp(m_entityId, m_sceneProp);
    p_entityEngine->removeEntity(m_entityId);
  }
  m_entityId = -1;
  if (m_sceneProp) m_sceneProp.setActive(false);
  m_sceneProp = plat::SceneObject{};
}

void ObstacleLogic::handleCollision(const FCollision& collision, int separator) {
  (void)separator;
  FEntityEngine* ee = p_entityEngine;
  // The partner's id is checked before it is used as an index into the entities.
  if (!hasEntity() || !ee->isAlive(collision.collidedWithId)) return;
  FEntity& tenor = ee->m_entities[static_cast<size_t>(collision.collidedWithId)];
  if (tenor.type != EntityType::PlayerCharacter) return;
  // Towards the centre along the floor, whatever the side he came from.
  const Vector3 towardsCentre = Vector3{-tenor.position.x, 0, -tenor.position.z}.normalized();
  // A light touch of 0.05 is raised to 0.175 and throws at speed 0.35; an impulse of 0.5 throws at
  // 1.
  const float impulse = std::fmax(kLeastImpulse, collision.partnerImpulse);
  // The velocity is replaced, not added to, so the tenor's own motion is lost, its vertical part
  // included. From (3, 0, 4) he leaves along (-0.6, 0, -0.8).
  tenor.simplePhysicsData.velocity = towardsCentre * (impulse * kThrowFactor);
  isHitEvent.invoke();
  // The upper bound is one past the last category because the integer range leaves its end out.
  AudioManager::playCollisionSound(plat::Random::range(kFirstSoundCategory, kLastSoundCategory + 1));
}

// --- the model's bounce --------------------------------------------------------------------------------

Callback<void()> ObstacleBounceAnimator::hitCallback() const {
  const plat::ComponentHandle<ObstacleBounceAnimator> self(const_cast<ObstacleBounceAnimator*>(this));
  return [self] {
    if (ObstacleBounceAnimator* a = self.get()) a->bounce();
  };
}

void ObstacleBounceAnimator::awake() { myAnimator = object().getComponent<plat::Animator>(); }

void ObstacleBounceAnimator::setObstacle(ObstacleLogic* obstacle) {
  if (myObstacle && myObstacle != obstacle) myObstacle->isHitEvent.unsubscribeAll(hitCallback());
  myObstacle = obstacle;
  if (!obstacle) return;
  // Removing the entry before adding it keeps one entry for this animator, so one hit gives one
  // bounce even if the same dummy is set twice.
  obstacle->isHitEvent.unsubscribeAll(hitCallback());
  obstacle->isHitEvent.subscribe(hitCallback());
}

void ObstacleBounceAnimator::forgetObstacle(const ObstacleLogic* obstacle) {
  // A dummy that is no longer the current one is ignored, so its late goodbye cannot cut the link
  // to the dummy that now wears the model.
  if (!myObstacle || myObstacle != obstacle) return;
  myObstacle->isHitEvent.unsubscribeAll(hitCallback());
  myObstacle = nullptr;
}

void ObstacleBounceAnimator::bounce() {
  if (plat::Animator* a = myAnimator.get()) a->setTrigger(kTrigger);
}

void ObstacleBounceAnimator::onDestroy() {
  forgetObstacle(myObstacle);
  myAnimator.reset();
}
