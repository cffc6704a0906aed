/*
 * Runs a two-picture toggle button: touches and Level messages both end in toggleButton(float),
 * which flips m_toggle, swaps the sprites and announces the new direction. On goes with the second
 * picture and the larger resting scale, off with the first and the smaller. The button starts at
 * visual scale 0 and ignores touches, so it needs tweenIn() to be seen and activate(true) to be
 * tapped. Level messages can flip it from construction on, activated or not.
 */
#include "controls/TwistButton.h"

#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "controls/WidgetSupport.h"
#include "engine2d/FEntityEngine.h"
#include "engine2d/FSpriteEngine.h"
#include "frame/AudioManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

using plat::Vector3;

TwistButton::TwistButton(IScene* scene, FEntityEngine* entityEngine, FSpriteEngine* spriteEngine_, TwistType type,
                         const FFrame& frame1, std::string_view label1, const FFrame& frame2, std::string_view label2,
                         bool initialState)
    : BasicLogic(scene), spriteEngine(spriteEngine_), m_label1(label1), m_label2(label2), m_type(type) {
  p_entityEngine = entityEngine;
  initialize(frame1, frame2, initialState);
  activated = false;
}

TwistButton::~TwistButton() { MkEventManager::removeEventListeners(this); }

bool TwistButton::hasEntity() const { return widget::owns(p_entityEngine, m_entityId, m_entityGeneration); }

void TwistButton::initialize(const FFrame& frame1, const FFrame& frame2, bool initialState) {
  const int id = widget::addTouchEntity(p_entityEngine, EntityType::Button, this, BattleParams::TWIST_BUTTON_RADIUS,
                                        &m_entityGeneration);
  // Without an entity the button still joins the bus below, so Level messages go on flipping its
  // state; only pictures and tweens are missing.
  if (id < 0) {
    plat::Log::warningF("TwistButton \"{0}\": no room in the entity engine", {m_label1});
  } else {
    if (spriteEngine) {
      m_sprite1 = p_entityEngine->createEntitySprite(id, spriteEngine, Vector3{0, 0, 0}, frame1);
      m_sprite2 = p_entityEngine->createEntitySprite(id, spriteEngine, Vector3{0, 0, 0}, frame2);
      const int hidden = initialState ? m_sprite1 : m_sprite2;
      if (hidden >= 0) spriteEngine->setSpriteVisibility(hidden, false, true);
    }
    p_entityEngine->setEntityVisualScale(id, 0);
    p_entityEngine->setEntityPhysicalScale(id, 1);
  }
  m_toggle = initialState;
  MkEventManager::addEventListener(this, MkEventType::Level);
}

void TwistButton::destroy() { MkEventManager::removeEventListeners(this); }

void TwistButton::scaleTo(float from, float to, float duration) {
  if (hasEntity()) widget::scaleTween(*p_entityEngine, m_entityId, from, to, TweenStyle::out_elastic, duration);
}

void TwistButton::toggleButton() {
  // Read before the running tweens are removed, as the start of the next one; without an entity it
  // stays 0 and scaleTo() does nothing.
  float s = 0;
  if (hasEntity()) {
    s = widget::visualScale(*p_entityEngine, m_entityId);
    p_entityEngine->removeEntityTweensWithProperty(m_entityId, TweenProperty::scale);
  }
  toggleButton(s);
}

void TwistButton::toggleButton(float scale) {
  const double now = plat::Time::time();
  // With a last flip at 10.0 and a delay of 1, a call at 10.6 compares 10.0 with 9.6 and is
  // refused; at 11.2 it compares 10.0 with 10.2 and flips.
  if (lastPressed < now - static_cast<double>(pressDelay)) {
    lastPressed = now;
    if (spriteEngine) {
      const int shown = m_toggle ? m_sprite2 : m_sprite1;
      const int hidden = m_toggle ? m_sprite1 : m_sprite2;
      if (hidden >= 0 && spriteEngine->isAlive(hidden)) spriteEngine->setSpriteVisibility(hidden, true, true);
      if (shown >= 0 && spriteEngine->isAlive(shown)) spriteEngine->setSpriteVisibility(shown, false, true);
    }
    // State and flag change before the post, so a listener reads the new value and handleEvent()
    // does not answer the button's own message.
    m_toggle = !m_toggle;
    BattleScene::m_activeTwists[static_cast<size_t>(twistSlot(m_type))] = m_toggle;
    AudioManager::playEffect(BattleScene::m_sound_gui2, 1);
    MkEventManager::dispatchEvent(MkEventType::Level, m_toggle ? m_label2 : m_label1);
  }
  // Runs after a refused flip too, taking a pressed button back to the resting scale of its
  // unchanged state.
  scaleTo(scale, restingScale(), tweenSpeed);
}

void TwistButton::handleEvent(int slot) {
  const CEvent& ev = MkEventManager::getEvent(slot);
  if (ev.m_type != MkEventType::Level) return;
  // Its own post names the direction it has just taken, so it never flips it back.
  if ((m_toggle && ev.m_message == m_label1) || (!m_toggle && ev.m_message == m_label2)) toggleButton();
}

void TwistButton::handleTouch(TouchEventType eventType, bool touchStartedFromInside, int touchId) {
  (void)touchId;
  if (!activated || !hasEntity()) return;
  const float s = widget::visualScale(*p_entityEngine, m_entityId);
  if (widget::pressFeedback(*p_entityEngine, m_entityId, eventType, touchStartedFromInside, PRESSED_SCALE, restingScale(),
                            TweenStyle::out_elastic, tweenSpeed))
    toggleButton(s);
}

void TwistButton::tweenIn() {
  if (hasEntity()) scaleTo(widget::visualScale(*p_entityEngine, m_entityId), restingScale(), tweenSpeed2);
}

void TwistButton::tweenOut() {
  // Starts a tenth above the current scale: a button resting at 0.8 jumps to 0.88, then shrinks to
  // 0.
  if (hasEntity()) scaleTo(1.1f * widget::visualScale(*p_entityEngine, m_entityId), 0, tweenSpeed2);
}

void TwistButton::setButtonAlpha(float alpha) {
  if (!spriteEngine) return;
  // The hidden picture gets the alpha as well, so the next flip shows it unchanged.
  for (int sprite : {m_sprite1, m_sprite2})
    if (sprite >= 0 && spriteEngine->isAlive(sprite)) spriteEngine->setSpriteAlpha(sprite, alpha);
}
