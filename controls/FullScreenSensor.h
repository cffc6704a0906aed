#pragma once
// A touch rectangle over the whole screen that posts its name on State for a press, at most once every
// 2 s; the game's flows never fill one.
#include <string>
#include <string_view>

#include "engine2d/IEntityLogic.h"

class FEntityEngine;

class FullScreenSensor : public BasicLogic {
 public:
  static constexpr double kPressGap = 2;

  // Keeps the name; initialize() makes the entity.
  FullScreenSensor(IScene* scene, FEntityEngine* entityEngine, std::string_view name);
  void initialize();
  void handleTouch(TouchEventType eventType, bool touchStartedFromInside, int touchId) override;

  std::string m_name;
  double m_lastPressed = 0;
};
