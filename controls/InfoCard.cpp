/*
 * Builds the card as a touch entity with one picture and moves it between hidden and shown with
 * scale tweens. show() and hide() set tweenUnderWay and post themselves a delayed message;
 * handleEvent() clears the flag when that message returns, and until then touches and taps are
 * dropped. A finished tap in handleTouch() and the device back key both end in tapped(), which
 * hides the card and then posts on State. A card that got no entity still shows its text, speaks
 * and answers the back key.
 */
#include "controls/InfoCard.h"

#include "actors/SoundBites.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "controls/WidgetSupport.h"
#include "engine2d/FEntityEngine.h"
#include "engine2d/FFontEngine.h"
#include "engine2d/FSpriteEngine.h"
#include "frame/AndroidBackButton.h"
#include "frame/Frames.h"
#include "frame/InfoTextLayout.h"
#include "frame/RvDeviceInfo.h"
#include "frame/TextStrings.h"
#include "platform/core/Log.h"

using plat::Vector3;

InfoCard::InfoCard(IScene* scene, FEntityEngine* entityEngine, FSpriteEngine* spriteEngine, Modes mode)
    : BasicLogic(scene), p_menuSE(spriteEngine) {
  (void)mode;
  // Replaces the member's default with the size for this screen: a multiplier of 1.2 gives 1.2 *
  // 0.95 = 1.14.
  textSize = BattleParams::SCREENSIZE_MULTIPLIER * 0.95f;
  // Registered before the entity is asked for, so a card without an entity is on the bus too.
  // m_listening records it, so that destroy() followed by the destructor ends the registration
  // once.
  MkEventManager::addEventListener(this, MkEventType::UIEffect);
  m_listening = true;
  p_entityEngine = entityEngine;
  const int id = widget::addTouchEntity(entityEngine, EntityType::Button, this, kTouchRadius, &m_entityGeneration);
  if (id < 0) {
    plat::Log::warning("InfoCard: no room in the entity engine; the card has no entity");
    return;
  }
  entityEngine->setEntityoldRadius(id);
  m_cardFront = Frames::getFrame(Frames::InfoMovement);
  if (spriteEngine) {
    m_frame = spriteEngine->addSprite(Vector3{0, 0, 0}, m_cardFront);
    if (m_frame >= 0) {
      spriteEngine->setSpriteScale(m_frame, 1.15f);
      spriteEngine->setSpritePosition(m_frame, Vector3{0, 30, 0}, false);
      spriteEngine->setSpriteOrder(m_frame, 9000, false);
      entityEngine->addEntitySprite(id, m_frame, spriteEngine);
    }
  }
  entityEngine->setEntityVisualScale(id, 0);
  entityEngine->setEntityPhysicalScale(id, RvDeviceInfo::uiScale);
  entityEngine->setEntityTouchCircle(id, 0, false);
}

InfoCard::~InfoCard() {
  unsubscribeBackKey();
  if (m_listening) MkEventManager::removeEventListeners(this);
}

// The id is checked together with the generation stored at creation, because the entity can be
// gone while the id is still held here.
bool InfoCard::hasEntity() const { return widget::owns(p_entityEngine, m_entityId, m_entityGeneration); }

void InfoCard::subscribeBackKey() {
  // The contains() check keeps a second subscription out, with which one back key press would call
  // tapped() twice.
  if (!AndroidBackButton::pressedEvent.contains({this, &InfoCard::tapped}))
    AndroidBackButton::pressedEvent.subscribe(this, &InfoCard::tapped);
}

void InfoCard::unsubscribeBackKey() { AndroidBackButton::pressedEvent.unsubscribeAll({this, &InfoCard::tapped}); }

void InfoCard::show() {
  if (m_isVisible) return;
  SoundBites::playAudio(SpeechID::Controls);
  m_isVisible = true;
  // m_frame keeps its number even if the sprite has been removed elsewhere, hence the isAlive()
  // question before the sprite is used.
  if (p_menuSE && m_frame >= 0 && p_menuSE->isAlive(m_frame)) p_menuSE->setSpriteFrame(m_frame, m_cardFront);
  if (hasEntity()) {
    FEntityEngine& ee = *p_entityEngine;
    ee.removeEntityTweens(m_entityId);
    tweenUnderWay = true;
    widget::scaleTween(ee, m_entityId, 0, 1, TweenStyle::ease_out_back, showTweenDuration);
    // The delay equals the tween's length, so taps count again after 0.5 s. Without an entity no
    // tween starts, the flag stays false and the back key works at once.
    MkEventManager::dispatchDelayedEvent(MkEventType::UIEffect, kTweenDoneMessage, static_cast<double>(showTweenDuration));
    m_exiting = false;
    // The remembered radius goes through the touch-circle operation once more (on a wide screen it grows
    // by the screen factor again), so the card catches touches all over the screen.
    ee.setEntityTouchCircle(m_entityId, ee.getEntityRadius(m_entityId), true);
  } else {
    m_exiting = false;
  }
  if (FFontEngine* font = BattleScene::m_fontEngine_Basic) {
    // The basic font engine is shared, so its line height is changed just for these three strings
    // and put back below.
    const float lineHeight = font->m_lineHeight;
    font->m_lineHeight = kLineHeight;
    const std::array<std::string_view, 3> texts{TextStrings::infoMovementText1, TextStrings::infoMovementText2,
                                                TextStrings::infoMovementText3};
    const std::array<Vector3, 3> positions{InfoTextLayout::text1Position, InfoTextLayout::text2Position,
                                           InfoTextLayout::text3Position};
    for (size_t i = 0; i < 3; ++i) {
      // A string still held from before is removed first; overwriting its id would leave it on
      // screen with nothing to remove it by.
      if (infoTextMovementID[i] >= 0) font->removeStringWithAnchor(infoTextMovementID[i]);
      infoTextMovementID[i] = font->createString(texts[i], positions[i], textSize, FAlign::CENTER, FAlign::TOP);
    }
    font->m_lineHeight = lineHeight;
  }
  subscribeBackKey();
}

// The state flags change before the tween starts and the text goes at once, so only the picture
// shrinks. The closing announcement is played with or without an entity.
void InfoCard::hide() {
  if (!m_isVisible) return;
  unsubscribeBackKey();
  m_exiting = true;
  m_isVisible = false;
  destroyTexts();
  if (hasEntity()) {
    FEntityEngine& ee = *p_entityEngine;
    ee.removeEntityTweens(m_entityId);
    tweenUnderWay = true;
    widget::scaleTween(ee, m_entityId, 1, 0, TweenStyle::ease_in_back, hideTweenDuration, 0.1f);
    MkEventManager::dispatchDelayedEvent(MkEventType::UIEffect, kTweenDoneMessage, static_cast<double>(hideTweenDuration));
    ee.setEntityTouchCircle(m_entityId, 0, false);
  }
  SoundBites::playAudio(SpeechID::PickTenorColor);
}

void InfoCard::destroyTexts() {
  if (infoTextMovementID[0] == -1) return;
  FFontEngine* font = BattleScene::m_fontEngine_Basic;
  for (int& id : infoTextMovementID) {
    if (font && id >= 0) {
      font->spriteEngine().removeTweens(id);
      font->removeStringWithAnchor(id);
    }
    // Cleared even when the font engine is gone, so the next call returns at the first line.
    id = -1;
  }
}

void InfoCard::tapped() {
  // A back key press during the pop-in is ignored here, just as a touch is in handleTouch().
  if (tweenUnderWay) return;
  unsubscribeBackKey();
  hide();
  // Posted after hide(), so a listener finds the card already marked hidden.
  MkEventManager::dispatchEvent(MkEventType::State, "back from info");
}

void InfoCard::destroy() {
  unsubscribeBackKey();
  destroyTexts();
  if (p_menuSE && m_frame >= 0 && p_menuSE->isAlive(m_frame)) p_menuSE->removeSprite(m_frame);
  // Ids and m_listening are reset as each thing is released, so a repeated destroy() or the
  // destructor after it does not release them again.
  m_frame = -1;
  if (hasEntity()) p_entityEngine->removeEntity(m_entityId, m_entityGeneration);
  m_entityId = -1;
  if (m_listening) {
    MkEventManager::removeEventListeners(this);
    m_listening = false;
  }
}

void InfoCard::handleEvent(int slot) {
  const CEvent& ev = MkEventManager::getEvent(slot);
  if (ev.m_type == MkEventType::UIEffect && ev.m_message == kTweenDoneMessage) tweenUnderWay = false;
}

void InfoCard::handleTouch(TouchEventType eventType, bool touchStartedFromInside, int touchId) {
  (void)touchId;
  if (tweenUnderWay || !hasEntity()) return;
  if (!m_isVisible || m_exiting) {
    p_entityEngine->removeEntityTweensWithProperty(m_entityId, TweenProperty::scale);
    return;
  }
  if (widget::pressFeedback(*p_entityEngine, m_entityId, eventType, touchStartedFromInside, 1.1f, 1,
                            TweenStyle::out_elastic, 0.3f, TweenStyle::ease_in_back, 0.4f))
    tapped();
}
