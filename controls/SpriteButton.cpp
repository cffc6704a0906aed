/*
 * Wraps one touch entity, with an optional picture, as a button that reports its name and a
 * number. Both constructors end in build(), which leaves the button at visual scale 0, so
 * tweenIn() has to run before it is seen. The setters and tweens pass straight through to the
 * entity and do nothing without one. A completed tap goes out on State and then on Level.
 */
#include "controls/SpriteButton.h"

#include "controls/WidgetSupport.h"
#include "engine2d/FEntityEngine.h"
#include "frame/MkEventManager.h"
#include "frame/RvDeviceInfo.h"
#include "platform/core/Log.h"

using plat::Vector3;

SpriteButton::SpriteButton(IScene* scene, FEntityEngine* entityEngine, FSpriteEngine* spriteEngine,
                           const FFrame& frame, std::string_view name, int payload)
    : BasicLogic(scene), m_name(name), buttonData(payload), mySpriteEngine(spriteEngine) {
  p_entityEngine = entityEngine;
  build(frame);
}

// Sprite engine and payload keep their member defaults here, since this form is given neither.
SpriteButton::SpriteButton(IScene* scene, FEntityEngine* entityEngine, const FFrame& frame, std::string_view name)
    : BasicLogic(scene), m_name(name) {
  p_entityEngine = entityEngine;
  build(frame);
}

void SpriteButton::build(const FFrame& frame) {
  const int id = widget::addTouchEntity(p_entityEngine, EntityType::Button, this, kTouchRadius, &m_entityGeneration);
  if (id < 0) {
    plat::Log::warningF("SpriteButton \"{0}\": no room in the entity engine; the button has no entity", {m_name});
    return;
  }
  // The picture is optional; the entity takes touches without it.
  if (mySpriteEngine) p_entityEngine->createEntitySprite(id, mySpriteEngine, Vector3{0, 0, 0}, frame);
  p_entityEngine->setEntityVisualScale(id, 0);
  p_entityEngine->setEntityPhysicalScale(id, RvDeviceInfo::uiScale);
}

bool SpriteButton::hasEntity() const { return widget::owns(p_entityEngine, m_entityId, m_entityGeneration); }

// The entity is removed first, because that needs the engine pointer and id which the lines after
// it clear.
void SpriteButton::destroy() {
  if (hasEntity()) p_entityEngine->removeEntity(m_entityId, m_entityGeneration);
  p_entityEngine = nullptr;
  p_scene = nullptr;
  mySpriteEngine = nullptr;
  m_entityId = -1;
}

void SpriteButton::setButtonPosition(Vector3 position) {
  if (hasEntity()) p_entityEngine->setEntityPosition(m_entityId, position);
}

void SpriteButton::setRotation(Vector3 eulerDegrees) {
  if (hasEntity()) p_entityEngine->setEntityRotation(m_entityId, eulerDegrees);
}

void SpriteButton::setColor(plat::Color color) {
  if (hasEntity()) p_entityEngine->setEntityColor(m_entityId, color, false);
}

void SpriteButton::setPhysicalScale(float scale) {
  if (hasEntity()) p_entityEngine->setEntityPhysicalScale(m_entityId, scale);
}

void SpriteButton::setTouchCircle(float radius) {
  if (hasEntity()) p_entityEngine->setEntityTouchCircle(m_entityId, radius, true);
}

void SpriteButton::setTouchRectangle(float width, float height) {
  if (hasEntity()) p_entityEngine->setEntityTouchRect(m_entityId, plat::Vector2{width, height}, true);
}

// Tweens still running are removed first, so a tweenOut() cut short does not go on shrinking the
// button while it grows.
void SpriteButton::tweenIn() {
  if (!hasEntity()) return;
  p_entityEngine->removeEntityTweens(m_entityId);
  p_entityEngine->setEntityVisualScale(m_entityId, 1);
  widget::scaleTween(*p_entityEngine, m_entityId, 0, 1, TweenStyle::ease_out_back, tweenInDuration);
}

// Shrinks the picture only. The entity and its touch shape are left as they are; destroy() is what
// removes the entity.
void SpriteButton::tweenOut() {
  if (!hasEntity()) return;
  p_entityEngine->removeEntityTweens(m_entityId);
  widget::scaleTween(*p_entityEngine, m_entityId, 1, 0, TweenStyle::out_bounce, tweenOutDuration);
}

void SpriteButton::handleTouch(TouchEventType eventType, bool touchStartedFromInside, int touchId) {
  (void)touchId;
  if (!hasEntity()) return;
  // Press and release move the scale between kEnlarged and 1 in 0.1 s each; anything but a
  // completed tap stops here.
  if (!widget::pressFeedback(*p_entityEngine, m_entityId, eventType, touchStartedFromInside, kEnlarged, 1,
                             TweenStyle::out_bounce, 0.1f, TweenStyle::out_quad, 0.1f))
    return;
  MkEventManager::dispatchEvent(MkEventType::State, m_name, buttonData);
  // The State listener may have destroyed this button; the Level post needs nothing of it.
  MkEventManager::dispatchEvent(MkEventType::Level, m_name, buttonData);
}
