/*
 * Runs one toggle as a touch entity with three sprites: an icon that stays, and a lit background
 * or a grey circle chosen by toggleState. Taps and forced flips end in toggleButton(float), which
 * stores the state, posts it on Level and then tweens the scale. Hiding takes two stages:
 * tweenOut() starts a shrink and keeps its id in m_shrinkTween, which blocks touches, and update()
 * sets the physical scale to 0 once that tween is gone.
 */
#include "controls/TwistToggle.h"

#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "controls/WidgetSupport.h"
#include "engine2d/FEntityEngine.h"
#include "engine2d/FSpriteEngine.h"
#include "frame/AudioManager.h"
#include "frame/MkEventManager.h"
#include "menu/MenuUIFrames.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

using plat::Vector3;

namespace {

// Whether the entity still runs the scale tween `tweenId`.
bool runsScaleTween(const FEntityEngine& ee, int id, int tweenId) {
  if (tweenId < 0) return false;
  // Indexes the entity table directly, so the id must belong to a live entity; update() checks
  // hasEntity() first.
  const FEntity& e = ee.m_entities[static_cast<size_t>(id)];
  for (int i = 0; i < e.tweenAmount; ++i) {
    const FEntityTween& link = e.tweens[static_cast<size_t>(i)];
    if (link.tweenId == tweenId && link.property == TweenProperty::scale) return true;
  }
  return false;
}

}  // namespace

TwistToggle::TwistToggle(IScene* scene, FEntityEngine* entityEngine, FSpriteEngine* spriteEngine_,
                         TwistType twistType_, const FFrame& iconFrame, const FFrame& activeBackgroundFrame,
                         std::string_view activateEventName_, std::string_view deactivateEventName_,
                         bool initialState)
    : BasicLogic(scene),
      spriteEngine(spriteEngine_),
      activateEventName(activateEventName_),
      deactivateEventName(deactivateEventName_),
      twistType(twistType_) {
  p_entityEngine = entityEngine;
  toggleState = initialState;
  const int id = widget::addTouchEntity(entityEngine, EntityType::Button, this, BattleParams::TWIST_BUTTON_RADIUS,
                                        &m_entityGeneration);
  if (id < 0) {
    plat::Log::warningF("TwistToggle \"{0}\": no room in the entity engine; the toggle has no entity",
                        {activateEventName});
    return;
  }
  if (spriteEngine) {
    buttonCircleID = entityEngine->createEntitySprite(id, spriteEngine, Vector3{5, 0, 0},
                                                      MenuUIFrames::getFrame(MenuUIFrames::GreyButtonCircle));
    symbolIconSpriteID = entityEngine->createEntitySprite(id, spriteEngine, Vector3{0, 0, 0}, iconFrame);
    iconActivatedBackgroundSpriteID =
        entityEngine->createEntitySprite(id, spriteEngine, Vector3{0, 0, 0}, activeBackgroundFrame);
    if (buttonCircleID >= 0) spriteEngine->setSpriteScale(buttonCircleID, 1.2f);
    if (symbolIconSpriteID >= 0) spriteEngine->setSpriteOrder(symbolIconSpriteID, 12, true);
    if (iconActivatedBackgroundSpriteID >= 0) spriteEngine->setSpriteOrder(iconActivatedBackgroundSpriteID, 11, true);
    if (buttonCircleID >= 0) spriteEngine->setSpriteOrder(buttonCircleID, 10, true);
  }
  showLook();
  // Both scales start at 0, so the toggle is neither seen nor touched until showUIControl() raises
  // them.
  entityEngine->setEntityVisualScale(id, 0);
  entityEngine->setEntityPhysicalScale(id, 0);
}

bool TwistToggle::hasEntity() const { return widget::owns(p_entityEngine, m_entityId, m_entityGeneration); }

void TwistToggle::showLook() {
  if (!spriteEngine) return;
  auto visible = [this](int sprite, bool on) {
    if (sprite >= 0 && spriteEngine->isAlive(sprite)) spriteEngine->setSpriteVisibility(sprite, on, true);
  };
  visible(iconActivatedBackgroundSpriteID, toggleState);
  visible(buttonCircleID, !toggleState);
  visible(symbolIconSpriteID, true);
}

int TwistToggle::scaleTo(float from, float to, float duration, float delay) {
  FEntityEngine& ee = *p_entityEngine;
  // Callers must have checked hasEntity(). The tween removed here may be the shrink, so its id is
  // cleared too: left in place, update() would find the tween gone and set the physical scale of a
  // toggle just shown to 0.
  ee.removeEntityTweensWithProperty(m_entityId, TweenProperty::scale);
  m_shrinkTween = -1;
  return widget::scaleTween(ee, m_entityId, from, to, TweenStyle::out_elastic, duration, delay);
}

void TwistToggle::update() {
  if (m_shrinkTween < 0 || !hasEntity()) return;
  if (runsScaleTween(*p_entityEngine, m_entityId, m_shrinkTween)) return;
  m_shrinkTween = -1;
  p_entityEngine->setEntityPhysicalScale(m_entityId, 0);
}

void TwistToggle::destroy() {
  if (hasEntity()) {
    p_entityEngine->removeEntityTweens(m_entityId);
    p_entityEngine->removeEntity(m_entityId, m_entityGeneration);
  }
  // From here on a second call, later tweens and touches stop at hasEntity().
  m_entityId = -1;
  m_shrinkTween = -1;
}

void TwistToggle::moveTo(Vector3 position) {
  if (hasEntity()) p_entityEngine->setEntityPosition(m_entityId, position);
}

void TwistToggle::showUIControl() {
  if (!hasEntity()) return;
  // Starts from the present scale: a toggle caught at 0.4 in mid-shrink grows from 0.4 once
  // tweenInDelay is over. scaleTo() also cancels that shrink, which lets touches in again.
  scaleTo(widget::visualScale(*p_entityEngine, m_entityId), targetScale(), tweenSpeedHideShow, tweenInDelay);
  p_entityEngine->setEntityPhysicalScale(m_entityId, BattleParams::SCREENSIZE_MULTIPLIER * 0.9f);
}

void TwistToggle::tweenOut() {
  if (!hasEntity()) return;
  FEntityEngine& ee = *p_entityEngine;
  const float s = widget::visualScale(ee, m_entityId);
  // scaleTo() clears m_shrinkTween, so the new id is stored after it returns. update() does
  // nothing for a negative id, hence the direct reset below when no tween was added.
  m_shrinkTween = scaleTo(1.1f * s, 0, tweenSpeedHideShow);
  // Untouchable at once; the picture keeps its physical scale until the shrink has ended.
  if (m_shrinkTween < 0) ee.setEntityPhysicalScale(m_entityId, 0);
}

void TwistToggle::toggleButton() {
  // The overload below flips and posts even without an entity; this one does nothing then.
  if (!hasEntity()) return;
  const float s = widget::visualScale(*p_entityEngine, m_entityId);
  p_entityEngine->removeEntityTweensWithProperty(m_entityId, TweenProperty::scale);
  toggleButton(s);
}

void TwistToggle::toggleButton(float scale) {
  const double now = plat::Time::time();
  // A call within pressDelay of the last flip changes no state and only plays the closing tween,
  // which brings a pressed toggle back to its target scale.
  if (lastPressed < now - static_cast<double>(pressDelay)) {
    lastPressed = now;
    toggleState = !toggleState;
    showLook();
    const int slot = twistSlot(twistType);
    // A twist type with no slot in the array still flips its look and posts. The flag is written
    // before the post, so listeners read the new value.
    if (slot >= 0 && slot < static_cast<int>(BattleScene::m_activeTwists.size()))
      BattleScene::m_activeTwists[static_cast<size_t>(slot)] = toggleState;
    AudioManager::playEffect(BattleScene::m_sound_gui2, 1);
    MkEventManager::dispatchEvent(MkEventType::Level, toggleState ? activateEventName : deactivateEventName);
  }
  // The Level listener may have taken the panel down by now.
  if (hasEntity()) scaleTo(scale, targetScale(), tweenSpeedPressed);
}

void TwistToggle::handleTouch(TouchEventType eventType, bool touchStartedFromInside, int touchId) {
  (void)touchId;
  // The physical scale stays up during the shrink, so the shrink's id has to be tested as well to
  // keep touches out.
  if (!activated || m_shrinkTween >= 0 || !hasEntity()) return;
  const float s = widget::visualScale(*p_entityEngine, m_entityId);
  if (widget::pressFeedback(*p_entityEngine, m_entityId, eventType, touchStartedFromInside, PRESSED_SCALE, targetScale(),
                            TweenStyle::out_elastic, tweenSpeedPressed))
    toggleButton(s);
}

void TwistToggle::setButtonAlpha(float alpha) {
  if (!spriteEngine) return;
  // The hidden background is included, so a later flip shows it with the same alpha.
  for (int sprite : {symbolIconSpriteID, iconActivatedBackgroundSpriteID, buttonCircleID})
    if (sprite >= 0 && spriteEngine->isAlive(sprite)) spriteEngine->setSpriteAlpha(sprite, alpha);
}

void TwistToggle::tween(const UITween& t) {
  if (!hasEntity()) return;
  // Removes tweens of every property, the shrink among them; with its id cleared, update() leaves
  // the physical scale as it is.
  p_entityEngine->removeEntityTweens(m_entityId);
  m_shrinkTween = -1;
  p_entityEngine->addEntityTween(m_entityId, t.propertyToTween, t.style, t.startValue, t.endValue, t.duration, t.delay);
}

void TwistToggle::tweenIfTouchStarted(bool started, const UITween& t) {
  // Adds to the tweens already running, where tween() replaces them.
  if (started && hasEntity())
    p_entityEngine->addEntityTween(m_entityId, t.propertyToTween, t.style, t.startValue, t.endValue, t.duration, t.delay);
}

void TwistToggle::toggleIfTouchStarted(bool started, float scale) {
  if (started) toggleButton(scale);
}
