#pragma once
// The logic side of an entity: the interface the entity engine calls, and BasicLogic, the base class of
// every game object's logic.
//
// Ownership. An entity record never owns its logic object; it holds a plain pointer to it. The object
// that creates a logic owns it (the battle scene its seats' tenors, a tenor its corner controller, a
// scene its buttons and props) and deletes it when it is done with it, normally after calling the
// logic's destroy(), which removes the logic's entity. The two sides keep each other safe:
//  - a BasicLogic deleted while still attached to a live entity detaches itself from the record (the
//    entity stays, without logic, and the engine writes an information line);
//  - when the engine removes an entity on its own (its 3D object died, clear(), or the engine itself is
//    destroyed) it calls entityLost(id) on the attached logic, and BasicLogic forgets the id (-1), so a
//    later destroy() cannot remove whatever entity then occupies that slot. An engine going away also
//    clears the logic's engine pointer;
//  - a logic may outlive the engine it was last attached to: its destructor reaches only engines that
//    still exist (FEntityEngine::isLiveEngine).
// A logic may remove its own entity from inside update() or handleTouch(); the engine then makes no
// further calls on it in that pass. It must not delete itself from inside an engine callback.
#include "engine2d/FEntityTypes.h"

class FEntityEngine;
class IScene;

class IEntityLogic {
 public:
  virtual ~IEntityLogic() = default;

  // The entity the logic is attached to (-1 for none) and its engine.
  virtual int entityId() const = 0;
  virtual void setEntityId(int id) = 0;
  virtual FEntityEngine* entityEngine() const = 0;
  virtual void setEntityEngine(FEntityEngine* engine) = 0;

  // Called once when the logic is attached.
  virtual void init() = 0;
  // Called by every update pass of the engine.
  virtual void update() = 0;
  // The owner's tear-down; the engine never calls it.
  virtual void destroy() = 0;
  // A collision of the physics step; separator is 1 when this logic's entity came first in the pair,
  // 2 when second.
  virtual void handleCollision(const FCollision& collision, int separator) = 0;
  // A routed touch: touchId is the index in FTouchManager::m_touches, or -1 for the roll-out sent when
  // no touch is left over the area (never index the list with it).
  virtual void handleTouch(TouchEventType eventType, bool touchStartedFromInside, int touchId) = 0;
  // The engine removed entity `id` on its own (not at this logic's request).
  virtual void entityLost(int id) = 0;
};

// Base of every game object's logic, with empty hooks, so a subclass overrides only what it needs.
// destroy() here does not remove the entity: every subclass that owns an entity removes it in its own
// destroy (typically after removing its tweens).
class BasicLogic : public IEntityLogic {
 public:
  explicit BasicLogic(IScene* scene) : p_scene(scene) {}
  ~BasicLogic() override;
  BasicLogic(const BasicLogic&) = delete;
  BasicLogic& operator=(const BasicLogic&) = delete;

  int entityId() const override { return m_entityId; }
  void setEntityId(int id) override { m_entityId = id; }
  FEntityEngine* entityEngine() const override { return p_entityEngine; }
  void setEntityEngine(FEntityEngine* engine) override { p_entityEngine = engine; }

  void init() override {}
  void update() override {}
  void destroy() override {}
  void handleCollision(const FCollision& collision, int separator) override {
    (void)collision;
    (void)separator;
  }
  void handleTouch(TouchEventType eventType, bool touchStartedFromInside, int touchId) override {
    (void)eventType;
    (void)touchStartedFromInside;
    (void)touchId;
  }
  void entityLost(int id) override {
    if (id == m_entityId) m_entityId = -1;
  }

  // Its entity is alive in an engine that exists and still has this logic attached.
  bool attachedToLiveEntity() const;

  int m_entityId = -1;
  // Subclasses set it in their constructors before creating their entity; attaching sets it again.
  FEntityEngine* p_entityEngine = nullptr;
  IScene* p_scene = nullptr;  // the owning scene, may be null
};

// An older base beside BasicLogic, kept for completeness; the game's flows never construct it. Its id
// starts at 0, and its destroy() removes its entity.
class BasicEntity : public IEntityLogic {
 public:
  BasicEntity() = default;
  ~BasicEntity() override;
  BasicEntity(const BasicEntity&) = delete;
  BasicEntity& operator=(const BasicEntity&) = delete;

  int entityId() const override { return m_entityId; }
  void setEntityId(int id) override { m_entityId = id; }
  FEntityEngine* entityEngine() const override { return m_entityEngine; }
  void setEntityEngine(FEntityEngine* engine) override { m_entityEngine = engine; }

  void init() override {}
  void update() override {}
  void destroy() override;
  void handleCollision(const FCollision& collision, int separator) override {
    (void)collision;
    (void)separator;
  }
  void handleTouch(TouchEventType eventType, bool touchStartedFromInside, int touchId) override {
    (void)eventType;
    (void)touchStartedFromInside;
    (void)touchId;
  }
  void entityLost(int id) override {
    if (id == m_entityId) m_entityId = -1;
  }

  int m_entityId = 0;
  FEntityEngine* m_entityEngine = nullptr;
};
