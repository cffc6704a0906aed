/*
 * Times the gap between touch events on one centre entity and posts on Level for a press that
 * follows a long enough pause.
 */
#include "controls/MiddleScreenPauseSensor.h"

#include "controls/WidgetSupport.h"
#include "engine2d/FEntityEngine.h"
#include "frame/MkEventManager.h"
#include "frame/RvDeviceInfo.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

MiddleScreenPauseSensor::MiddleScreenPauseSensor(IScene* scene, FEntityEngine* entityEngine, std::string_view name)
    : BasicLogic(scene), m_name(name) {
  p_entityEngine = entityEngine;
  const int id = widget::addTouchEntity(entityEngine, EntityType::Sensor, this, kTouchRadius);
  if (id < 0) {
    plat::Log::warningF("MiddleScreenPauseSensor \"{0}\": no room in the entity engine; the sensor has no entity",
                        {m_name});
    return;
  }
  entityEngine->setEntityPhysicalScale(id, RvDeviceInfo::uiScale);
}

void MiddleScreenPauseSensor::handleTouch(TouchEventType eventType, bool touchStartedFromInside, int touchId) {
  (void)touchId;
  const double now = plat::Time::time();
  const bool quiet = now > m_lastPressed + kQuietPeriod;
  // Stamped for every event, after the comparison. With events at 10 and 11.5 s, a press at 13 s
  // posts nothing (gap 1.5) and itself restarts the wait; one at 15.1 s posts.
  m_lastPressed = now;
  if (eventType == TouchEventType::press && touchStartedFromInside && quiet)
    MkEventManager::dispatchEvent(MkEventType::Level, m_name);
}
