/*
 * Builds a two-level tree of sprites under one entity and animates it from two sides. The
 * constructor creates the entity, attaches this logic and hangs the petals with their rings on it,
 * giving them endless tweens. update turns and pulses the entity from the frame counter and from
 * time to time takes a small sprite away. An m_entityId of -1 means that nothing was built or the
 * entity is gone; update, destroy and the destructor then do nothing.
 */
#include "engine2d/SpriteTestEntity.h"

#include <cmath>

#include "engine2d/FEntityEngine.h"
#include "engine2d/FSpriteEngine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

using plat::Vector3;

namespace {

// 0 degrees points along +y and the angle grows towards +x: 90 gives (1, 0).
Vector3 onCircle(float degrees) {
  const float a = degrees * plat::kDeg2Rad;
  return Vector3{std::sin(a), std::cos(a), 0};
}

// A linear tween of `property` from `from` to `to` over `seconds`, repeated without end.
void addEndlessTween(FSpriteEngine& se, int id, TweenProperty property, Vector3 from, Vector3 to, float seconds) {
  const int tween = se.addTweenToSprite(id, property, TweenStyle::linear, from, to, seconds, 0);
  if (tween >= 0) se.m_tweener->setTweenRepeatTimes(tween, -1);
}

}  // namespace

SpriteTestEntity::SpriteTestEntity(Vector3 position, float scale, float spriteScale, const FFrame& frame,
                                   FEntityEngine* entityEngine, FSpriteEngine* spriteEngine)
    : m_entityEngine(entityEngine) {
  if (!entityEngine || !spriteEngine) {
    plat::Log::error("SpriteTestEntity: it needs an entity engine and a sprite engine; nothing is built");
    return;
  }
  m_entityId = entityEngine->addEntity(EntityType::Level, position);
  if (m_entityId < 0) {
    plat::Log::warning("SpriteTestEntity: the entity engine is full; no flower is built");
    return;
  }
  entityEngine->initEntityLogic(m_entityId, this);

  FSpriteEngine& se = *spriteEngine;
  for (int petal = 0; petal < kPetals; ++petal) {
    const float a = 72.0f * static_cast<float>(petal);
    // With a scale of 10 the petals sit 10 from the entity, and each ring has a radius of 10 * 0.2
    // = 2.
    const Vector3 centre = position + onCircle(a) * scale;
    const int large = se.addSprite(centre, frame);
    if (large < 0) continue;
    se.setSpriteScale(large, spriteScale);
    addEndlessTween(se, large, TweenProperty::child_rot, Vector3{0, 0, 0}, Vector3{0, 0, 360}, 2);
    for (int k = 0; k < kPetals; ++k) {
      const float u = 72.0f * static_cast<float>(k);
      const int small = se.addSprite(centre + onCircle(u) * (scale * 0.2f), frame);
      if (small < 0) continue;
      se.setSpriteScale(small, 0.75f);
      // From 360 down to 0 in one second, against the ring's 0 to 360 in two: the opposite sense
      // at twice the speed.
      addEndlessTween(se, small, TweenProperty::local_rot, Vector3{0, 0, 360}, Vector3{0, 0, 0}, 1);
      // The petal's child_rot tween acts on its children's offsets, so the ring turns only through
      // this link.
      se.addChildToSprite(large, small);
    }
    entityEngine->addEntitySprite(m_entityId, large, spriteEngine);
    if (se.sprite(large).parent < 0) {
      // No room for the entity's anchor: a petal that would not follow the entity goes again.
      se.removeSprite(large);
      continue;
    }
    // Green rises by 0.2 per petal and blue by half that: petal 2 has a = 144 and gets (1, 0.4,
    // 0.2).
    se.setSpriteColor(large, plat::Color{1, a / 360, a / 360 * 0.5f, 1}, true);
  }
}

SpriteTestEntity::~SpriteTestEntity() {
  // Deleted while still attached: the record must not keep pointing here.
  if (m_entityId >= 0 && FEntityEngine::isLiveEngine(m_entityEngine)) m_entityEngine->detachEntityLogic(m_entityId, this);
}

void SpriteTestEntity::update() {
  // The engine test must precede isAlive, which would otherwise be called through a pointer to a
  // destroyed engine.
  if (m_entityId < 0 || !FEntityEngine::isLiveEngine(m_entityEngine) || !m_entityEngine->isAlive(m_entityId)) return;
  FEntityEngine& ee = *m_entityEngine;
  const int64_t f = plat::Time::frameCount();
  const float turn = static_cast<float>(f % 360);
  ee.setEntityRotation(m_entityId, Vector3{0, 0, turn});
  // 1.5 at turn 90, 0.5 at turn 270.
  ee.setEntityVisualScale(m_entityId, std::sin(turn * plat::kPi / 180) * 0.5f + 1);
  if (f % 60 != 0) return;

  // One small sprite goes: the first petal (in order) whose randomly picked entry holds one.
  const FEntity& e = ee.m_entities[static_cast<size_t>(m_entityId)];
  if (!e.hasVisualData || e.visualData.anchorCount < 1) return;
  const FEntityAnchorSprite& anchor = e.visualData.anchorList[0];
  if (!anchor.engine || !anchor.engine->isAlive(anchor.anchorId)) return;
  FSpriteEngine& se = *anchor.engine;
  const FSprite& a = se.sprite(anchor.anchorId);
  for (int i = 0; i < a.childAmount; ++i) {
    const int petal = a.children[static_cast<size_t>(i)];
    if (!se.isAlive(petal)) continue;
    const FSprite& p = se.sprite(petal);
    const int pick = plat::Random::range(0, p.childAmount);
    // A pick outside the list, or an entry without a living sprite, passes the turn to the next
    // petal; if every petal misses, nothing goes this time.
    if (pick < 0 || pick >= static_cast<int>(p.children.size())) continue;
    const int small = p.children[static_cast<size_t>(pick)];
    if (small >= 0 && se.isAlive(small)) {
      // Leaving at once keeps it to one sprite, and the references a and p are not used after the
      // engine has changed.
      se.removeSprite(small);
      return;
    }
  }
}

void SpriteTestEntity::destroy() {
  if (m_entityId < 0 || !FEntityEngine::isLiveEngine(m_entityEngine)) return;
  if (m_entityEngine->isAlive(m_entityId)) m_entityEngine->removeEntity(m_entityId);
  // Makes a second destroy and the destructor's detach do nothing.
  m_entityId = -1;
}
