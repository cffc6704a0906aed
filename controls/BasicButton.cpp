/*
 * Drives a round button from touch to bus events: handleTouch() filters touches and hands a
 * completed one to tapped(), which a back-key subscription can also enter directly. The show and
 * hide tweens and the taps share the gate tweenUnderWay, which hideShowTween() closes and
 * handleEvent() opens again when the queued message returns. The entity can vanish before the
 * button object does, so the methods that use it ask hasEntity() first, which checks id and
 * generation together.
 */
#include "controls/BasicButton.h"

#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "controls/WidgetSupport.h"
#include "engine2d/FEntityEngine.h"
#include "frame/AndroidBackButton.h"
#include "frame/AudioManager.h"
#include "frame/RvDeviceInfo.h"
#include "platform/core/Log.h"

using plat::Vector3;

BasicButton::BasicButton(IScene* scene, FEntityEngine* entityEngine, FSpriteEngine* spriteEngine,
                         const FFrame& frame, std::string_view eventName_)
    : BasicLogic(scene), p_uiSE(spriteEngine), eventName(eventName_) {
  p_entityEngine = entityEngine;
  if (entityEngine) {
    const int id = widget::addTouchEntity(entityEngine, EntityType::Button, this, BattleParams::ROUND_BUTTON_RADIUS,
                                          &m_entityGeneration);
    if (id < 0) {
      plat::Log::warningF("BasicButton \"{0}\": the entity table is full; the button has no entity", {eventName});
    } else {
      if (spriteEngine) entityEngine->createEntitySprite(id, spriteEngine, Vector3{0, 0, 0}, frame);
      entityEngine->setEntityPhysicalScale(id, RvDeviceInfo::uiScale);
    }
  } else {
    plat::Log::warningF("BasicButton \"{0}\": no entity engine; the button has no entity", {eventName});
  }
  // Registered even without an entity; m_listening records it so that release() removes the
  // registration once.
  MkEventManager::addEventListener(this, MkEventType::UIEffect);
  m_listening = true;
}

BasicButton::~BasicButton() { release(); }

bool BasicButton::hasEntity() const { return widget::owns(p_entityEngine, m_entityId, m_entityGeneration); }

// Reached from the destructor, destroyButton(), entityLost() and handleEvent(), often more than
// once for one button, so it has to tolerate repeats.
void BasicButton::release() {
  if (m_listening) {
    MkEventManager::removeEventListeners(this);
    m_listening = false;
  }
  AndroidBackButton::pressedEvent.unsubscribeObject(this);
}

// The base class goes first because the test reads the id it leaves behind; unless that is -1, the
// registrations stay.
void BasicButton::entityLost(int id) {
  BasicLogic::entityLost(id);
  if (m_entityId == -1) release();
}

void BasicButton::update() {
  if (isBlinking && nextBlinkTime <= BattleScene::m_gameTime) blinkOnce();
}

void BasicButton::handleTouch(TouchEventType eventType, bool touchStartedFromInside, int touchId) {
  (void)touchId;
  // A blocked touch is dropped before pressFeedback, so it does not even make the button grow.
  if (tweenUnderWay || !activated || !hasEntity()) return;
  if (widget::pressFeedback(*p_entityEngine, m_entityId, eventType, touchStartedFromInside, SCALE_ENLARGED, 1,
                            TweenStyle::out_elastic, 0.3f))
    tapped();
}

void BasicButton::handleEvent(int slot) {
  const CEvent& ev = MkEventManager::getEvent(slot);
  if (ev.m_type != MkEventType::UIEffect) return;
  // An owner that removed the entity directly leaves the button listening; it lets go here. A button
  // that never had an entity keeps its registrations (its back key still taps it).
  if (m_entityId >= 0 && !hasEntity()) {
    release();
    return;
  }
  // Every listening button gets this message, so the id decides whose gate opens.
  if (ev.m_message == kTweenDoneMessage && ev.m_int == m_entityId) tweenUnderWay = false;
}

void BasicButton::hideShowTween(float from, float to, TweenStyle style, float delay) {
  // No entity, no tween and no "tween done" to end the block: a button that could not be made must
  // still take its taps (the back key).
  if (!hasEntity()) return;
  tweenUnderWay = true;
  // Clears a press spring or blink still running, which would otherwise compete with this tween
  // for the scale.
  p_entityEngine->removeEntityTweens(m_entityId);
  widget::scaleTween(*p_entityEngine, m_entityId, from, to, style, hideShowTweenSpeed, delay);
  // Posted now with the tween's own length, not sent by the tween: tweenIn(0.5) reopens the gate
  // after 0.1 + 0.5 = 0.6 s. Change both durations together.
  MkEventManager::dispatchDelayedEvent(MkEventType::UIEffect, kTweenDoneMessage, m_entityId,
                                       static_cast<double>(hideShowTweenSpeed + delay));
}

void BasicButton::tweenIn(float delay) { hideShowTween(0, 1, TweenStyle::out_bounce, delay); }

void BasicButton::tweenOut(float delay) { hideShowTween(1.1f, 0, TweenStyle::out_quad, delay); }

void BasicButton::pressButton(float scale) {
  if (!activated || !hasEntity()) return;
  widget::scaleTween(*p_entityEngine, m_entityId, scale, 1, TweenStyle::out_elastic, 0.3f);
}

void BasicButton::tapped() {
  // Checked again here because the back key does not pass through handleTouch().
  if (tweenUnderWay || !activated) return;
  // The spring starts from the current size, so a button enlarged to 1.2 settles from there
  // without a jump.
  const float s = getScale();
  for (MkEventType type : {MkEventType::State, MkEventType::Level, MkEventType::Scene})
    MkEventManager::dispatchDelayedEvent(type, eventName, 1, -1.0f, Vector3{0, 0, 0}, kTapDelay);
  AudioManager::playEffect(BattleScene::m_sound_gui2, 1);
  pressButton(s);
}

float BasicButton::getScale() const { return hasEntity() ? widget::visualScale(*p_entityEngine, m_entityId) : 0.0f; }

void BasicButton::tweenOutButton(BasicButton* button) {
  if (!button || !button->hasEntity()) return;
  FEntityEngine& ee = *button->p_entityEngine;
  ee.removeEntityTweens(button->m_entityId);
  widget::scaleTween(ee, button->m_entityId, 1.1f, 0, TweenStyle::out_quad, 0.1f, 0.3f);
}

void BasicButton::destroyButton(BasicButton* button) {
  if (!button) return;
  // The entity goes before its id is cleared, since removal needs the id. release() follows for
  // buttons that had no entity left; the object itself is not deleted.
  if (button->hasEntity()) button->p_entityEngine->removeEntity(button->m_entityId, button->m_entityGeneration);
  button->m_entityId = -1;
  button->release();
}

void BasicButton::startBlinking() {
  isBlinking = true;
  blinkOnce();
}

void BasicButton::blinkOnce() {
  // Set before the entity check, so a button without an entity does not retry on every update. A
  // blink at game time 10.0 makes the next due at the first update from 10.8 on.
  nextBlinkTime = BattleScene::m_gameTime + durationBetweenBlinks;
  if (!hasEntity()) return;
  p_entityEngine->removeEntityTweensWithProperty(m_entityId, TweenProperty::scale);
  widget::scaleTween(*p_entityEngine, m_entityId, SCALE_BLINK_ATTENTION, 1, TweenStyle::out_bounce,
                     blinkTweenDuration);
}

void BasicButton::tweenDone(int entityId) {
  if (entityId == m_entityId) tweenUnderWay = false;
}
