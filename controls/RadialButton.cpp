/*
 * Makes a touch entity with an optional picture and passes each completed tap on as two events
 * carrying the label.
 */
#include "controls/RadialButton.h"

#include "battle/BattleParams.h"
#include "controls/WidgetSupport.h"
#include "engine2d/FEntityEngine.h"
#include "frame/MkEventManager.h"
#include "frame/RvDeviceInfo.h"
#include "platform/core/Log.h"

using plat::Vector3;

RadialButton::RadialButton(IScene* scene, FEntityEngine* entityEngine, FSpriteEngine* spriteEngine,
                           FFontEngine* fontEngine, const FFrame& frame, std::string_view label)
    : BasicLogic(scene), p_uiSE(spriteEngine), m_labelString(label) {
  (void)fontEngine;
  p_entityEngine = entityEngine;
  initialize(frame);
}

bool RadialButton::hasEntity() const { return widget::owns(p_entityEngine, m_entityId, m_entityGeneration); }

// Runs from the constructor, after the engine pointers and label are set, because it uses all of
// them. If the entity engine has no room, the button exists without an entity and handleTouch()
// ignores what reaches it.
void RadialButton::initialize(const FFrame& frame) {
  const int id = widget::addTouchEntity(p_entityEngine, EntityType::Button, this, BattleParams::ROUND_BUTTON_RADIUS,
                                        &m_entityGeneration);
  if (id < 0) {
    plat::Log::warningF("RadialButton \"{0}\": no room in the entity engine", {m_labelString});
    return;
  }
  // Without a sprite engine m_base stays -1, but the entity still takes touches.
  if (p_uiSE) m_base = p_entityEngine->createEntitySprite(id, p_uiSE, Vector3{0, 0, 0}, frame);
  // The picture stays unseen until the visual scale is raised from 0.
  p_entityEngine->setEntityVisualScale(id, 0);
  p_entityEngine->setEntityPhysicalScale(id, RvDeviceInfo::uiScale);
}

void RadialButton::handleTouch(TouchEventType eventType, bool touchStartedFromInside, int touchId) {
  (void)touchId;
  if (!hasEntity()) return;
  // Grows the button to 1.2 on a press and back to 1; just a completed tap gets past this check.
  if (!widget::pressFeedback(*p_entityEngine, m_entityId, eventType, touchStartedFromInside, 1.2f, 1,
                             TweenStyle::out_elastic, 0.5f))
    return;
  MkEventManager::dispatchEvent(MkEventType::State, m_labelString);
  MkEventManager::dispatchEvent(MkEventType::Level, m_labelString);
}
