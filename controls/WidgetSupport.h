#pragma once
// Small shared steps of the touch widgets (buttons, the cluster, the info card, the toggles): making the
// widget's entity, reading an entity's visual scale, tweening it, answering a finger with it, and telling whether the entity a
// widget made is still its own.
//
// A widget keeps the generation of the entity it made beside the id, so that an entity its owner removed
// directly (and whose slot another widget may hold by now) is never touched again.
#include "engine2d/FEntityEngine.h"
#include "engine2d/FEntityTypes.h"
#include "engine2d/FTweener.h"

namespace widget {

// A widget's own entity: a new entity of `type` run by `logic`, with a touch circle of `radius` that
// keeps the touches it takes from the widgets below; its generation goes to `*generation` when given.
// -1 when there is no engine or its table is full (the caller says so in its own words).
inline int addTouchEntity(FEntityEngine* engine, EntityType type, IEntityLogic* logic, float radius,
                          int* generation = nullptr) {
  const int id = engine ? engine->addEntity(type) : -1;
  if (id < 0) return -1;
  if (generation) *generation = engine->generationOf(id);
  engine->initEntityLogic(id, logic);
  engine->setEntityTouchCircle(id, radius, true);
  return id;
}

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

// A widget's answer to a finger: every touch event first stops its scale tweens where they stand; a
// press, or a roll back in on a touch that began on it, grows it to `pressed` (with `pressStyle` over
// `pressDuration` for the press, `rollStyle` over `rollDuration` for the roll); a roll out or a release
// outside of such a touch settles it to `rest` (`rollStyle`, `rollDuration`). True for a release of a
// touch that began on it: a tap, for the widget to act on.
inline bool pressFeedback(FEntityEngine& engine, int id, TouchEventType type, bool startedInside, float pressed,
                          float rest, TweenStyle pressStyle, float pressDuration, TweenStyle rollStyle,
                          float rollDuration) {
  const float s = visualScale(engine, id);
  engine.removeEntityTweensWithProperty(id, TweenProperty::scale);
  switch (type) {
    case TouchEventType::move:
      return false;
    case TouchEventType::press:
      scaleTween(engine, id, s, pressed, pressStyle, pressDuration);
      return false;
    case TouchEventType::rollIn:
      if (startedInside) scaleTween(engine, id, s, pressed, rollStyle, rollDuration);
      return false;
    case TouchEventType::releaseOutside:
    case TouchEventType::rollOut:
      if (startedInside) scaleTween(engine, id, s, rest, rollStyle, rollDuration);
      return false;
    case TouchEventType::release:
      return startedInside;
  }
  return false;
}

// The same with one tween style and duration for the press and the roll.
inline bool pressFeedback(FEntityEngine& engine, int id, TouchEventType type, bool startedInside, float pressed,
                          float rest, TweenStyle style, float duration) {
  return pressFeedback(engine, id, type, startedInside, pressed, rest, style, duration, style, duration);
}

}  // namespace widget
