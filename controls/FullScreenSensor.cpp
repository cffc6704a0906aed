/*
 * Turns a finger going down anywhere on the screen into a State event carrying the sensor's name.
 * The constructor only stores its arguments; initialize() must run before touches can arrive.
 */
#include "controls/FullScreenSensor.h"

#include "engine2d/FEntityEngine.h"
#include "frame/MkEventManager.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

FullScreenSensor::FullScreenSensor(IScene* scene, FEntityEngine* entityEngine, std::string_view name)
    : BasicLogic(scene), m_name(name) {
  p_entityEngine = entityEngine;
}

void FullScreenSensor::initialize() {
  const int id = p_entityEngine ? p_entityEngine->addEntity(EntityType::Sensor) : -1;
  if (id < 0) {
    plat::Log::warningF("FullScreenSensor \"{0}\": no room in the entity engine", {m_name});
    return;
  }
  p_entityEngine->initEntityLogic(id, this);
  // The screen size is read once here, so a later change does not resize the touch area.
  p_entityEngine->setEntityTouchRect(
      id, plat::Vector2{static_cast<float>(plat::Screen::width()), static_cast<float>(plat::Screen::height())}, true);
}

void FullScreenSensor::handleTouch(TouchEventType eventType, bool touchStartedFromInside, int touchId) {
  (void)touchId;
  if (eventType != TouchEventType::press || !touchStartedFromInside) return;
  const double now = plat::Time::time();
  // Only an accepted press moves m_lastPressed, so rapid tapping cannot prolong the gap.
  if (now <= m_lastPressed + kPressGap) return;
  MkEventManager::dispatchEvent(MkEventType::State, m_name);
  m_lastPressed = now;
}
