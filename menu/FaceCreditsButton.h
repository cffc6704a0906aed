#pragma once
// A round button of the menu's top bar (the social page, the credits). A press sends the button's
// label 0.01 s later on State, Level and Scene (the menu acts on the Scene copy) and clicks; a finger
// rolling over it swells it elastically, rolling off brings it back. The menu moves the button's entity
// in and out of sight; the button only tweens its scale.
#include <string>
#include <string_view>

#include "engine2d/FFrame.h"
#include "engine2d/IEntityLogic.h"

class FEntityEngine;
class FFontEngine;
class FSpriteEngine;

class FaceCreditsButton : public BasicLogic {
 public:
  static constexpr double kEventDelay = 0.01;  // seconds from the press to the label's events
  static constexpr float kRollInScale = 1.2f;
  static constexpr float kScaleTweenTime = 0.3f;

  // The font engine is not used.
  FaceCreditsButton(IScene* scene, FEntityEngine* entityEngine, FSpriteEngine* spriteEngine, FFontEngine* fontEngine,
                    const FFrame& frame, std::string_view label);
  ~FaceCreditsButton() override;
  FaceCreditsButton(const FaceCreditsButton&) = delete;
  FaceCreditsButton& operator=(const FaceCreditsButton&) = delete;

  // The entity (a Button with a consuming round touch area) and its sprite.
  void initialize(const FFrame& frame);
  void handleTouch(TouchEventType type, bool started, int touchId) override;
  // Removes the button's entity (nothing when it has none).
  void destroy() override;

  void changeLabel(std::string_view label) { m_labelString.assign(label); }
  const std::string& getLabel() const { return m_labelString; }
  // A new visible sprite of the frame at the entity's origin in place of the old one.
  void changeFrame(const FFrame& frame);
  void pressButton() {}
  void pressButton(float scale) { (void)scale; }

  int m_base = -1;                  // the button's sprite
  FSpriteEngine* p_uiSE = nullptr;  // draws the button
  std::string m_labelString;        // also the message a press sends
};
