/*
 * Ties one touch entity and one sprite together, turning presses into bus messages and finger
 * rolls into scale tweens. The constructor builds both at once through initialize().
 * handleTouch(), changeFrame() and destroy() first check that the entity is alive, so a button
 * that got no entity stays inert.
 */
#include "menu/FaceCreditsButton.h"

#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "controls/WidgetSupport.h"
#include "engine2d/FEntityEngine.h"
#include "engine2d/FSpriteEngine.h"
#include "frame/AudioManager.h"
#include "frame/MkEventManager.h"
#include "menu/MenuUILayout.h"
#include "platform/core/Log.h"

FaceCreditsButton::FaceCreditsButton(IScene* scene, FEntityEngine* entityEngine, FSpriteEngine* spriteEngine,
                                     FFontEngine* fontEngine, const FFrame& frame, std::string_view label)
    : BasicLogic(scene), p_uiSE(spriteEngine), m_labelString(label) {
  (void)fontEngine;
  // Must be set before initialize(), which reads it to make the entity.
  p_entityEngine = entityEngine;
  initialize(frame);
}

FaceCreditsButton::~FaceCreditsButton() = default;

void FaceCreditsButton::initialize(const FFrame& frame) {
  FEntityEngine* ee = p_entityEngine;
  const int id = widget::addTouchEntity(ee, EntityType::Button, this, BattleParams::ROUND_BUTTON_RADIUS);
  if (id < 0) {
    plat::Log::warningF("FaceCreditsButton \"{0}\": no room in the entity engine; the button is left out",
                        {m_labelString});
    return;
  }
  // Placed at the entity's origin, so the sprite follows when MenuScene slides the entity.
  if (p_uiSE) m_base = ee->createEntitySprite(id, p_uiSE, plat::Vector3{}, frame);
  ee->setEntityPhysicalScale(id, 1);
  ee->setEntityVisualScale(id, 1);
  // A small screen draws the bar at half size: the sprite keeps to its corner of the curtain top.
  if (BattleParams::SCREENSIZE_MULTIPLIER == 0.5f && p_uiSE && m_base >= 0) {
    // Any label other than "Facebook" takes the credits place. The label is read only here, so a
    // later changeLabel() does not move the sprite.
    const plat::Vector3 place =
        m_labelString == "Facebook" ? MenuUILayout::facebookButtonPosition : MenuUILayout::creditsButtonPosition;
    // The place is halved and then shifted: (400, 300) would become (238, 160).
    p_uiSE->setSpritePosition(m_base, place / 2 + plat::Vector3{38, 10, 0}, true);
  }
}

void FaceCreditsButton::handleTouch(TouchEventType type, bool started, int touchId) {
  (void)touchId;
  FEntityEngine* ee = p_entityEngine;
  if (!ee || !ee->isAlive(m_entityId)) return;
  const FEntity& e = ee->m_entities[static_cast<size_t>(m_entityId)];
  // Read before the tweens are removed, so a new one starts from the present size: a finger
  // leaving at scale 1.1 shrinks it from 1.1 to 1 without a jump.
  const float s = e.hasVisualData ? e.visualData.scale : 0.0f;
  // Only scale tweens are stopped, so a position slide started by the menu goes on. This happens
  // even when started is false.
  ee->removeEntityTweensWithProperty(m_entityId, TweenProperty::scale);
  if (!started) return;
  switch (type) {
    case TouchEventType::press:
      // The menu acts on the press, through the bus's per-frame delivery, not inside the touch routing.
      MkEventManager::dispatchDelayedEvent(MkEventType::State, m_labelString, 1, -1.0f, plat::Vector3{}, kEventDelay);
      MkEventManager::dispatchDelayedEvent(MkEventType::Level, m_labelString, 1, -1.0f, plat::Vector3{}, kEventDelay);
      MkEventManager::dispatchDelayedEvent(MkEventType::Scene, m_labelString, 1, -1.0f, plat::Vector3{}, kEventDelay);
      AudioManager::playEffect(BattleScene::m_sound_gui1, 1);
      break;
    case TouchEventType::rollIn:
      ee->addEntityTween(m_entityId, TweenProperty::scale, TweenStyle::out_elastic, plat::Vector3{s, s, s},
                         plat::Vector3{kRollInScale, kRollInScale, kRollInScale}, kScaleTweenTime, 0);
      break;
    case TouchEventType::rollOut:
    // A finger lifted outside gets the same return to scale 1 as one that rolls off.
    case TouchEventType::releaseOutside:
      ee->addEntityTween(m_entityId, TweenProperty::scale, TweenStyle::out_elastic, plat::Vector3{s, s, s},
                         plat::Vector3{1, 1, 1}, kScaleTweenTime, 0);
      break;
    default:
      break;  // the scale stays where the removal stopped it
  }
}

void FaceCreditsButton::destroy() {
  FEntityEngine* ee = p_entityEngine;
  // The engine pointer is tested before it is used, since the engine may have gone first. With the
  // ids back at -1, a second call removes nothing.
  if (m_entityId != -1 && FEntityEngine::isLiveEngine(ee) && ee->isAlive(m_entityId)) ee->removeEntity(m_entityId);
  m_entityId = -1;
  m_base = -1;
}

void FaceCreditsButton::changeFrame(const FFrame& frame) {
  FEntityEngine* ee = p_entityEngine;
  if (!ee || !ee->isAlive(m_entityId) || !p_uiSE) return;
  // The old sprite goes first, or both pictures would be drawn at the same place.
  if (m_base >= 0 && p_uiSE->isAlive(m_base)) p_uiSE->removeSprite(m_base);
  m_base = ee->createEntitySprite(m_entityId, p_uiSE, plat::Vector3{}, frame);
  if (m_base >= 0) p_uiSE->setSpriteVisibility(m_base, true, true);
}
