#pragma once
// The lobby's explanation of the one-button controls: a card over the stage with three short lines,
// spoken over by the announcer, that goes away on a tap anywhere or on the device back key and then
// posts State "back from info". The lobby makes one per visit, shows it on "info" and destroys it when
// it leaves.
//
// Hidden (visual scale 0, touch circle 0) after construction; show() pops it in over 0.5 s, during which
// (until the UIEffect "infoTweenDone") it ignores touches and taps; shown, it catches touches all over
// the screen and the back key taps it; hide() shrinks it away. It holds one UIEffect registration from
// construction until destroy() (or its deletion) and the back-key subscription only while shown.
#include <array>

#include "engine2d/FFrame.h"
#include "engine2d/IEntityLogic.h"
#include "frame/MkEventManager.h"

class FEntityEngine;
class FSpriteEngine;
enum class Modes : int;

class InfoCard : public BasicLogic, public IListenerDispatcher {
 public:
  static constexpr float showTweenDuration = 0.5f;
  static constexpr float hideTweenDuration = 0.2f;
  static constexpr float kTouchRadius = 1024;
  static constexpr float kLineHeight = 33;
  static constexpr const char* kTweenDoneMessage = "infoTweenDone";

  // `mode` changes nothing.
  InfoCard(IScene* scene, FEntityEngine* entityEngine, FSpriteEngine* spriteEngine, Modes mode);
  ~InfoCard() override;

  void update() override {}
  // Removes the card sprite and the entity and ends the bus registration and the back-key subscription.
  void destroy() override;
  void handleTouch(TouchEventType eventType, bool touchStartedFromInside, int touchId) override;
  void handleEvent(int slot) override;

  void show();
  void hide();
  // The completed tap (and the back key while shown): hides the card and posts "back from info".
  void tapped();
  // Removes the three text lines; nothing when they are gone.
  void destroyTexts();

  bool hasEntity() const;
  bool isListening() const { return m_listening; }

  FSpriteEngine* p_menuSE = nullptr;
  int m_frame = -1;
  FFrame m_cardFront;
  bool m_isVisible = false;
  std::array<int, 3> infoTextMovementID{-1, -1, -1};
  float textSize = 0.95f;
  bool tweenUnderWay = false;
  bool m_exiting = false;
  int m_entityGeneration = 0;

 private:
  void subscribeBackKey();
  void unsubscribeBackKey();

  bool m_listening = false;
};
