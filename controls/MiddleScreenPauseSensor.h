#pragma once
// The centre sensor of the play state: a press in the middle of the screen posts its name on Level, but
// only after 2 s in which no touch event at all reached the sensor (a finger moving in the centre keeps
// it quiet). No picture, no bus registration; the play state removes its entity.
#include <string>
#include <string_view>

#include "engine2d/IEntityLogic.h"

class FEntityEngine;

class MiddleScreenPauseSensor : public BasicLogic {
 public:
  static constexpr float kTouchRadius = 300;
  static constexpr double kQuietPeriod = 2;

  MiddleScreenPauseSensor(IScene* scene, FEntityEngine* entityEngine, std::string_view name);

  void handleTouch(TouchEventType eventType, bool touchStartedFromInside, int touchId) override;

  std::string m_name;
  double m_lastPressed = 0;  // engine clock of the last touch event, seconds
};
