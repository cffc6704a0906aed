#pragma once
// A round button with one picture whose completed tap posts its label on State, then on Level, at once;
// the game's flows never make one.
#include <string>
#include <string_view>

#include "engine2d/FFrame.h"
#include "engine2d/IEntityLogic.h"

class FEntityEngine;
class FSpriteEngine;
class FFontEngine;

class RadialButton : public BasicLogic {
 public:
  // The font engine is not used.
  RadialButton(IScene* scene, FEntityEngine* entityEngine, FSpriteEngine* spriteEngine, FFontEngine* fontEngine,
               const FFrame& frame, std::string_view label);
  void initialize(const FFrame& frame);
  void handleTouch(TouchEventType eventType, bool touchStartedFromInside, int touchId) override;

  bool hasEntity() const;

  FSpriteEngine* p_uiSE = nullptr;
  int m_base = -1;
  int m_label = -1;
  std::string m_labelString;
  int m_entityGeneration = 0;
};
