#pragma once
// One tackle dummy: an immovable level entity at the rim of the stage, turned to face the centre. A tenor
// who runs into it is thrown back towards the centre, at twice the contact's impulse (at least 0.175),
// whatever his heading; the dummy's model bounces and a collision sound of a random category from 1 to 3
// plays. Contacts with anything but a tenor are ignored.
//
// The contact's impulse is the speed change the tenor took in it: the dummy, being immovable, takes
// none of it itself.
//
// ObstacleBounceAnimator, on the dummy's model, plays the model's "Bounce" trigger on each hit.
#include "engine2d/IEntityLogic.h"
#include "frame/CallbackList.h"
#include "frame/MkEventManager.h"
#include "platform/core/Animation.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class FEntityEngine;
class IScene;
class ObstacleLogic;

class ObstacleBounceAnimator : public plat::Behaviour {
 public:
  static constexpr const char* kTrigger = "Bounce";

  // Finds the model's animator.
  void awake() override;
  // Leaves its dummy's hit list and forgets both.
  void onDestroy() override;

  // Listens to `obstacle`'s hits (its old dummy's first let go; never subscribed twice).
  void setObstacle(ObstacleLogic* obstacle);
  // The dummy goes: it stops listening to it.
  void forgetObstacle(const ObstacleLogic* obstacle);
  // The "Bounce" trigger, when the model has an animator.
  void bounce();

  // The dummy it listens to; the dummy clears it before it goes, so it never outlives it.
  ObstacleLogic* myObstacle = nullptr;
  plat::ComponentHandle<plat::Animator> myAnimator;

 private:
  // The hit list's entry for this behaviour: bound to its handle, so a late hit reaches nothing.
  Callback<void()> hitCallback() const;
};

class ObstacleLogic : public BasicLogic, public IListenerDispatcher {
 public:
  static constexpr float kRadius = 0.7f;
  static constexpr float kModelScale = 0.6f;
  static constexpr float kLeastImpulse = 0.175f;
  static constexpr float kThrowFactor = 2;
  static constexpr int kFirstSoundCategory = 1;
  static constexpr int kLastSoundCategory = 3;

  using HitEvent = CallbackList<void(), 4>;
  // Raised on each hit by a tenor.
  HitEvent isHitEvent{"ObstacleLogic.isHitEvent"};

  ObstacleLogic(IScene* scene, FEntityEngine* entityEngine);
  ~ObstacleLogic() override;
  ObstacleLogic(const ObstacleLogic&) = delete;
  ObstacleLogic& operator=(const ObstacleLogic&) = delete;

  // The dummy's entity at `position` (a level entity with simple physics, one immovable environment
  // sphere), wearing `model`: a switched-off copy of the dummy's template, which the dummy switches on
  // and keeps until it goes. Without room in the engine the dummy stays without entity (one warning).
  void spawn(plat::SceneObject model, plat::Vector3 position);
  // The entity and its model.
  void setPosition(plat::Vector3 position);

  void update() override {}
  // Removes its entity; its model is handed back switched off (not destroyed), to be lent again.
  void destroy() override;
  void handleCollision(const FCollision& collision, int separator) override;
  // It never registers on the bus.
  void handleEvent(int slot) override { (void)slot; }

  bool hasEntity() const;
  plat::SceneObject sceneObject() const { return m_sceneProp; }
  // The heading (degrees about y) that faces the stage centre from `position`.
  static float yawTowardsCentre(plat::Vector3 position);

 private:
  plat::SceneObject m_sceneProp;
  plat::ComponentHandle<ObstacleBounceAnimator> m_animator;
  int m_entityGeneration = 0;
};
