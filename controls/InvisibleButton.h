#pragma once
// A screen-wide touch area without a picture behind the menu's "continue" prompts: a release of a touch
// that started on it posts its label on State at once. It holds no bus registration; the owner removes
// its entity.
#include <string>
#include <string_view>

#include "engine2d/IEntityLogic.h"

class FEntityEngine;

class InvisibleButton : public BasicLogic {
 public:
  InvisibleButton(IScene* scene, FEntityEngine* entityEngine, std::string_view label);

  void handleTouch(TouchEventType eventType, bool touchStartedFromInside, int touchId) override;
  // Posts the label on State at once (also what the back key calls).
  void tapped();

  std::string m_labelString;
};
