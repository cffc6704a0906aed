#pragma once
// Small shared steps of the touch widgets (buttons, the cluster, the info card, the toggles): reading an
// entity's visual scale, tweening it, and telling whether the entity a widget made is still its own.
//
// A widget keeps the generation of the entity it made beside the id, so that an entity its owner removed
// directly (and whose slot another widget may hold by now) is never touched again.
#include "engine2d/FEntityEngine.h"
#include "engine2d/FTweener.h"

namespace widget {

// The entity engine still exists and the slot holds the occupant `generation` names.
inline bool owns(const FEntityEngine* engine, int id, int generation) {
  return engine && FEntityEngine::isLiveEngine(engine) && engine->isCurrent(id, generation);
}

// The entity's current visual scale; 0 when it has no visual part.
inline float visualScale(const FEntityEngine& engine, int id) {
  const FEntity& e = engine.m_entities[static_cast<size_t>(id)];
  return e.hasVisualData ? e.visualData.scale : 0.0f;
}

// A uniform scale tween of the entity; the tween id, or -1 when the tweener is full.
inline int scaleTween(FEntityEngine& engine, int id, float from, float to, TweenStyle style, float duration,
                      float delay = 0) {
  return engine.addEntityTween(id, TweenProperty::scale, style, plat::Vector3{from, from, from},
                               plat::Vector3{to, to, to}, duration, delay);
}

}  // namespace widget
