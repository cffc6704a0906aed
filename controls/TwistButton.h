#pragma once
// An older twist toggle with two pictures, kept beside TwistToggle; the game's flows never make one.
// A tap (more than 1 s after the last flip) swaps the pictures, writes BattleScene::m_activeTwists of its
// twist, clicks and posts label2 (now on) or label1 (now off) on Level; it also flips when another
// widget posts the message of the other direction on Level.
#include <string>
#include <string_view>

#include "battle/Modes.h"
#include "engine2d/FFrame.h"
#include "engine2d/IEntityLogic.h"
#include "frame/MkEventManager.h"
#include "playstyles/twists/TwistType.h"

class FEntityEngine;
class FSpriteEngine;

class TwistButton : public BasicLogic, public IListenerDispatcher {
 public:
  static inline float PRESSED_SCALE = 1.15f;
  static inline float ACTIVE_SCALE = 1;
  static inline float NORMAL_SCALE = 0.8f;

  TwistButton(IScene* scene, FEntityEngine* entityEngine, FSpriteEngine* spriteEngine, TwistType type,
              const FFrame& frame1, std::string_view label1, const FFrame& frame2, std::string_view label2,
              bool initialState);
  ~TwistButton() override;

  void initialize(const FFrame& frame1, const FFrame& frame2, bool initialState);
  // Ends the bus registration.
  void destroy() override;
  void handleTouch(TouchEventType eventType, bool touchStartedFromInside, int touchId) override;
  void handleEvent(int slot) override;

  void activate(bool on) { activated = on; }
  bool isActivated() const { return activated; }
  void toggleButton();
  void toggleButton(float scale);
  void tweenIn();
  void tweenOut();
  void setButtonAlpha(float alpha);

  float restingScale() const { return m_toggle ? ACTIVE_SCALE : NORMAL_SCALE; }
  bool hasEntity() const;

  FSpriteEngine* spriteEngine = nullptr;
  int m_sprite1 = -1;
  int m_sprite2 = -1;
  std::string m_label1;
  std::string m_label2;
  TwistType m_type = TwistType::DEFAULT;
  Modes mode_type = Modes::EMPTY;
  bool m_toggle = false;
  float tweenSpeed = 0.3f;
  float tweenSpeed2 = 0.5f;
  bool activated = false;
  double lastPressed = 0;
  float pressDelay = 1;
  int m_entityGeneration = 0;

 private:
  void scaleTo(float from, float to, float duration);
};
