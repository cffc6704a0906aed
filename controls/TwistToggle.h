#pragma once
// One round toggle of the lobby's twist panel (computer players, speed, bull tenors). A tap flips it:
// the look changes between lit and grey, BattleScene::m_activeTwists of its twist is written, a click
// plays and its on or off message goes out on Level at once (the lobby handles it). A second flip within
// 0.2 s of the last is refused: the toggle only springs back to its resting scale.
//
// Built invisible and untouchable; showUIControl() pops it in (after tweenInDelay) and makes it
// touchable, tweenOut() shrinks it away and makes it untouchable (the physical scale, which also sizes
// the picture, drops to 0 once the shrink has ended). A toggle that is not activated ignores touches.
// No bus registration; the panel destroys it.
#include <string>
#include <string_view>

#include "controls/UITween.h"
#include "engine2d/FFrame.h"
#include "engine2d/IEntityLogic.h"
#include "platform/core/Math.h"
#include "playstyles/twists/TwistType.h"

class FEntityEngine;
class FSpriteEngine;

class TwistToggle : public BasicLogic {
 public:
  static inline float PRESSED_SCALE = 1.15f;
  static inline float ACTIVE_SCALE = 1;
  static inline float INACTIVE_SCALE = 0.8f;

  TwistToggle(IScene* scene, FEntityEngine* entityEngine, FSpriteEngine* spriteEngine, TwistType twistType,
              const FFrame& iconFrame, const FFrame& activeBackgroundFrame, std::string_view activateEventName,
              std::string_view deactivateEventName, bool initialState);

  // Sets the physical scale to 0 once a shrink has ended.
  void update() override;
  // Removes the entity's tweens and the entity.
  void destroy() override;
  void handleTouch(TouchEventType eventType, bool touchStartedFromInside, int touchId) override;

  void moveTo(plat::Vector3 position);
  // Pops to the resting scale (out_elastic over tweenSpeedHideShow, after tweenInDelay) and becomes
  // touchable.
  void showUIControl();
  // Shrinks from 1.1 times its size to 0 (out_elastic over tweenSpeedHideShow) and becomes untouchable.
  void tweenOut();
  // The flip from the current visual scale.
  void toggleButton();
  // The flip (refused within pressDelay of the last one), then the spring from `scale` to the resting
  // scale.
  void toggleButton(float scale);

  // ACTIVE_SCALE when on, INACTIVE_SCALE when off.
  float targetScale() const { return toggleState ? ACTIVE_SCALE : INACTIVE_SCALE; }

  // Accessors the game's flows do not use.
  void activate(bool on) { activated = on; }
  void activate() { activated = true; }
  void deactivate() { activated = false; }
  bool isActivated() const { return activated; }
  void setTweenInDelay(float delay) { tweenInDelay = delay; }
  float getTweenSpeedHideShow() const { return tweenSpeedHideShow; }
  void setButtonAlpha(float alpha);
  // Removes all the entity's tweens and adds the described one.
  void tween(const UITween& t);
  void tweenIfTouchStarted(bool started, const UITween& t);
  void toggleIfTouchStarted(bool started, float scale);

  bool hasEntity() const;

  FSpriteEngine* spriteEngine = nullptr;
  std::string activateEventName;
  std::string deactivateEventName;
  TwistType twistType = TwistType::DEFAULT;
  bool toggleState = false;
  int symbolIconSpriteID = -1;
  int iconActivatedBackgroundSpriteID = -1;
  int buttonCircleID = -1;
  bool activated = false;
  float tweenSpeedPressed = 0.3f;
  float tweenSpeedHideShow = 0.5f;
  float pressDelay = 0.2f;
  float tweenInDelay = 0;
  double lastPressed = 0;  // engine clock of the last flip, seconds
  int m_entityGeneration = 0;

 private:
  void showLook();
  // Replaces the running scale tween; the new tween's id (-1 when the tweener is full).
  int scaleTo(float from, float to, float duration, float delay = 0);

  int m_shrinkTween = -1;  // the running shrink of tweenOut, -1 for none
};
