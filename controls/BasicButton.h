#pragma once
// The round event button of the battle screens: the lobby's back and info buttons, the "quit" pairs of
// the pause and act-end screens and the "end" pair of the game-end screen. One Button entity with a
// touch circle of BattleParams::ROUND_BUTTON_RADIUS and one sprite. A completed tap never calls the
// owner: 0.2 s later the button's event name arrives on State, then Level, then Scene (int 1), and the
// click plays at once.
//
// Touch feedback: a press (or a finger that pressed it rolling back in) grows it to 1.2, rolling out or
// releasing outside brings it back to 1, a release inside taps; every event stops the running scale
// tween where it stands. While a show or hide tween is under way (until the UIEffect "uiTweenDone" with
// the button's entity id comes back) and while deactivated, the button ignores touches and taps.
//
// Lifetime: the button holds one UIEffect registration on the bus from construction until it is
// destroyed, and owners may subscribe tapped() to the back key. Both end in destroyButton(), when the
// entity engine drops the entity on its own, at the first UIEffect event after the owner removed the
// entity directly, and at the latest when the object is deleted; so screens entered again and again
// give their listener slots back.
#include <string>
#include <string_view>

#include "engine2d/FFrame.h"
#include "engine2d/FTweener.h"
#include "engine2d/IEntityLogic.h"
#include "frame/MkEventManager.h"

class FEntityEngine;
class FSpriteEngine;

class BasicButton : public BasicLogic, public IListenerDispatcher {
 public:
  static constexpr float SCALE_ENLARGED = 1.2f;
  static constexpr float SCALE_BLINK_ATTENTION = 2.0f;
  static constexpr float durationBetweenBlinks = 0.8f;
  static constexpr float blinkTweenDuration = 0.2f;
  static constexpr float kTapDelay = 0.2f;  // the three posts of a tap wait this long
  static constexpr const char* kTweenDoneMessage = "uiTweenDone";

  // The entity with its touch circle and sprite (from `frame`, at the entity's origin), physical scale
  // RvDeviceInfo::uiScale, and the UIEffect registration. A full entity table leaves the button without
  // an entity (id -1, a warning); it then does nothing.
  BasicButton(IScene* scene, FEntityEngine* entityEngine, FSpriteEngine* spriteEngine, const FFrame& frame,
              std::string_view eventName);
  ~BasicButton() override;

  void update() override;
  void handleTouch(TouchEventType eventType, bool touchStartedFromInside, int touchId) override;
  void handleEvent(int slot) override;
  void entityLost(int id) override;

  void activate(bool on) { activated = on; }
  bool isActivated() const { return activated; }

  // Pops in (0 to 1, out_bounce, 0.1 s after `delay`) and blocks until "uiTweenDone" arrives.
  void tweenIn(float delay = 0);
  // Shrinks away (1.1 to 0, out_quad, 0.1 s after `delay`), blocked likewise.
  void tweenOut(float delay = 0);
  // When activated: springs from `scale` back to 1 (out_elastic, 0.3 s).
  void pressButton(float scale);
  // The completed tap; owners also subscribe it to AndroidBackButton::pressedEvent.
  void tapped();
  // The entity's visual scale, 0 without an entity or visual.
  float getScale() const;

  // Shrinks the button away after 0.3 s; nothing for a null button or one without an entity.
  static void tweenOutButton(BasicButton* button);
  // Removes the button's entity (with its sprite) and ends its bus registration and back-key
  // subscriptions; nothing for a null button. Owners end their buttons through this.
  static void destroyButton(BasicButton* button);

  // The attention blink (the game's flows do not use it).
  void startBlinking();
  void blinkOnce();
  void stopBlinking() { isBlinking = false; }
  void tweenDone(int entityId);

  // Whether the button still has its own entity.
  bool hasEntity() const;
  // Whether the button still holds its bus registration.
  bool isListening() const { return m_listening; }

  FSpriteEngine* p_uiSE = nullptr;
  std::string eventName;
  bool activated = true;
  float hideShowTweenSpeed = 0.1f;
  bool tweenUnderWay = false;
  bool isBlinking = false;
  float nextBlinkTime = 0;
  int m_entityGeneration = 0;

 private:
  // Ends the bus registration and every back-key subscription of this button.
  void release();
  void hideShowTween(float from, float to, TweenStyle style, float delay);

  bool m_listening = false;
};
