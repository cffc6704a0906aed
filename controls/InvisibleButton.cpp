/*
 * Makes one touch entity and turns a finished touch on it into a State event carrying the label.
 */
#include "controls/InvisibleButton.h"

#include "controls/WidgetSupport.h"
#include "engine2d/FEntityEngine.h"
#include "frame/MkEventManager.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"

InvisibleButton::InvisibleButton(IScene* scene, FEntityEngine* entityEngine, std::string_view label)
    : BasicLogic(scene), m_labelString(label) {
  p_entityEngine = entityEngine;
  // The radius is the full screen width: 1080 on a screen 1080 wide. If no entity can be made,
  // tapped() still works for direct callers.
  const int id =
      widget::addTouchEntity(entityEngine, EntityType::Button, this, static_cast<float>(plat::Screen::width()));
  if (id < 0)
    plat::Log::warningF("InvisibleButton \"{0}\": no room in the entity engine; the button has no entity",
                        {m_labelString});
}

void InvisibleButton::handleTouch(TouchEventType eventType, bool touchStartedFromInside, int touchId) {
  (void)touchId;
  // A touch that slid in from outside does not count.
  if (eventType == TouchEventType::release && touchStartedFromInside) tapped();
}

void InvisibleButton::tapped() { MkEventManager::dispatchEvent(MkEventType::State, m_labelString); }
