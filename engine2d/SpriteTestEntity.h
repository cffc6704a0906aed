#pragma once
// An entity logic that exercises the sprite engine: a flower of five large sprites around the entity,
// each turning its own ring of five small sprites (a child_rot tween) while every small sprite spins the
// other way (a local_rot tween). The entity itself turns a degree per rendered frame and pulses its
// visual scale between 0.5 and 1.5 every 360 frames, and every 60th frame one small sprite is removed.
//
// The logic is owned by whoever made it (not by the entity engine); destroy() removes its entity. It
// needs room in the entity engine: without an entity it builds nothing (a warning) and does nothing.
#include "engine2d/FEntityTypes.h"
#include "engine2d/FFrame.h"
#include "engine2d/IEntityLogic.h"
#include "platform/core/Math.h"

class FEntityEngine;
class FSpriteEngine;

class SpriteTestEntity : public IEntityLogic {
 public:
  static constexpr int kPetals = 5;

  SpriteTestEntity(plat::Vector3 position, float scale, float spriteScale, const FFrame& frame,
                   FEntityEngine* entityEngine, FSpriteEngine* spriteEngine);
  ~SpriteTestEntity() override;
  SpriteTestEntity(const SpriteTestEntity&) = delete;
  SpriteTestEntity& operator=(const SpriteTestEntity&) = delete;

  int entityId() const override { return m_entityId; }
  void setEntityId(int id) override { m_entityId = id; }
  FEntityEngine* entityEngine() const override { return m_entityEngine; }
  void setEntityEngine(FEntityEngine* engine) override { m_entityEngine = engine; }

  void init() override {}
  void update() override;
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

  int m_entityId = -1;
  FEntityEngine* m_entityEngine = nullptr;
};
