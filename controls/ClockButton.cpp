/*
 * Builds one touch entity carrying a ring sprite and two text strings, and keeps the string ids so
 * the labels can be laid out again later. Touches run through pressFeedback into tapped(), which
 * callers may also enter directly. The methods that act on the entity check hasEntity() first,
 * while the label methods check only the font engine and their string id.
 */
#include "controls/ClockButton.h"

#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "controls/WidgetSupport.h"
#include "engine2d/FEntityEngine.h"
#include "engine2d/FFontEngine.h"
#include "frame/AudioManager.h"
#include "frame/MkEventManager.h"
#include "frame/RvDeviceInfo.h"
#include "frame/TextStrings.h"
#include "platform/core/Log.h"

using plat::Vector3;

ClockButton::ClockButton(IScene* scene, FEntityEngine* entityEngine, FSpriteEngine* spriteEngine,
                         FFontEngine* fontEngine, const FFrame& frame)
    : BasicLogic(scene), p_uiSE(spriteEngine), p_fontEngine(fontEngine) {
  p_entityEngine = entityEngine;
  const int id = widget::addTouchEntity(entityEngine, EntityType::Button, this, BattleParams::ROUND_BUTTON_RADIUS,
                                        &m_entityGeneration);
  if (id < 0) {
    plat::Log::warning("ClockButton: no room in the entity engine; the clock has no entity");
    // The label ids stay -1 on this path, which turns changeLabel1() and changeLabel2() into
    // no-ops.
    return;
  }
  if (spriteEngine) m_base = entityEngine->createEntitySprite(id, spriteEngine, Vector3{0, 0, 0}, frame);
  if (fontEngine) {
    m_label1 = fontEngine->createString("0", Vector3{-2, -2, 0}, kLabelSize, FAlign::CENTER, FAlign::CENTER);
    // The caption is picked once, from the mode and round at construction; a later change of act
    // shows only through changeLabel2().
    m_label2 = fontEngine->createRadialString(actCaption(), Vector3{0, 0, 0}, kCaptionSize, kCaptionRadius, 0, 0,
                                              false, FAlign::CENTER);
    // The strings are sprites of the font engine's own sprite engine, so they are attached with
    // that one and not with the ring's.
    FSpriteEngine* textSE = &fontEngine->spriteEngine();
    if (m_label1 >= 0) entityEngine->addEntitySprite(id, m_label1, textSE);
    if (m_label2 >= 0) entityEngine->addEntitySprite(id, m_label2, textSE);
    fontEngine->setStringColor(m_label1, plat::Color{1, 1, 1, 1});
    fontEngine->setStringColor(m_label2, plat::Color{1, 1, 1, 1});
  }
  entityEngine->setEntityPhysicalScale(id, RvDeviceInfo::uiScale);
}

bool ClockButton::hasEntity() const { return widget::owns(p_entityEngine, m_entityId, m_entityGeneration); }

std::string_view ClockButton::actCaption() {
  // The mode is tested before the round number, so round 1 of last man standing still reads as the
  // final act.
  if (BattleScene::m_currentMode == Modes::LastManStanding) return TextStrings::GAME_FINAL_ACT;
  switch (BattleScene::m_roundNumber) {
    case 1:
      return TextStrings::GAME_ACT_ONE;
    case 2:
      return TextStrings::GAME_ACT_TWO;
    case 3:
      return TextStrings::GAME_FINAL_ACT;
    default:
      return {};
  }
}

void ClockButton::changeLabel1(std::string_view text) {
  // Passing the existing id rewrites that string, so the entity needs no new attachment. Keep size
  // and alignment equal to the constructor's, or the label shifts at its first update.
  if (p_fontEngine && m_label1 >= 0) p_fontEngine->createString(m_label1, text, kLabelSize, FAlign::CENTER, FAlign::CENTER);
}

void ClockButton::changeLabel2(std::string_view text) {
  if (p_fontEngine && m_label2 >= 0)
    p_fontEngine->createRadialString(m_label2, text, kCaptionSize, kCaptionRadius, 0, 0, false, FAlign::CENTER);
}

void ClockButton::pulse() {
  if (!hasEntity()) return;
  const int tween = widget::scaleTween(*p_entityEngine, m_entityId, 1, 2, TweenStyle::out_quad, 0.1f);
  // The mirror adds the way back: 1 to 2 in 0.1 s, then 2 to 1, 0.2 s in all. A negative index
  // means there is no tween to mirror.
  if (tween >= 0) p_entityEngine->m_tweener.setTweenMirror(tween);
}

void ClockButton::tapped() {
  // Also keeps a back key from pausing through a clock whose entity is already gone.
  if (!hasEntity()) return;
  p_entityEngine->removeEntityTweensWithProperty(m_entityId, TweenProperty::scale);
  // Sent at once, so listeners may react before this returns; nothing after it uses the entity.
  MkEventManager::dispatchEvent(MkEventType::Level, "pause");
  AudioManager::playEffect(BattleScene::m_sound_gui2, 1);
}

void ClockButton::handleTouch(TouchEventType eventType, bool touchStartedFromInside, int touchId) {
  (void)touchId;
  if (!hasEntity()) return;
  if (widget::pressFeedback(*p_entityEngine, m_entityId, eventType, touchStartedFromInside, 1.2f, 1,
                            TweenStyle::out_elastic, 0.3f))
    tapped();
}
