#pragma once
// The host's message screen: the briefing's host figure rises with one message, the multiplayer
// reminder or a text the caller gives. For 0.55 s it cannot be left; then "Tap to return to menu" shows
// under the figure, and a tap or the back key sends the figure away and Scene "exitMainMenuState"
// 0.22 s later takes the menu back to the carousel. The menu opens it through
// MenuScene::customBriefingSelected. One object for the whole run with one arming timer.
#include <memory>
#include <string>
#include <string_view>

#include "frame/CallbackList.h"
#include "frame/MkEventManager.h"
#include "frame/StateMachine.h"
#include "frame/Timer.h"
#include "menu/CustomBriefingOptions.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class InvisibleButton;
class MenuScene;

class CustomBriefingState : public IState, public IListenerDispatcher {
 public:
  static constexpr std::string_view TEXT_EXIT = "Tap to return to menu";
  static constexpr std::string_view TEXT_MULTIPLAYER_REMINDER =
      "\nAre you ready to party?\n\nPlay Encore Brawl with friends!\n\nGuaranteed fun!\n";
  static constexpr float TWEEN_MAIN_IN_DELAY = 0.35f;
  static constexpr float TWEEN_MAIN_IN_DURATION = 0.2f;
  static constexpr float TWEEN_MAIN_IN_TOTAL = 0.55f;  // the screen cannot be left before this
  static constexpr float TWEEN_MAIN_OUT_DELAY = 0;
  static constexpr float TWEEN_MAIN_OUT_DURATION = 0.1f;
  static constexpr float TWEEN_MAIN_OUT_TOTAL = 0.1f;
  static constexpr float kLineHeight = 34;
  static constexpr float kFigureTime = 0.12f, kSinkDelay = 0.1f;
  static constexpr float kExitTextSize = 0.5f;  // not scaled by the screen
  static constexpr double kExitDelay = 0.22;

  explicit CustomBriefingState(MenuScene* scene);
  ~CustomBriefingState() override;
  CustomBriefingState(const CustomBriefingState&) = delete;
  CustomBriefingState& operator=(const CustomBriefingState&) = delete;

  void enter(IStatedObject* owner) override { (void)owner; }
  void execute() override {}
  void exit() override;
  // Shows the message: the reminder, or `optionalMessage` for a custom one.
  void initialize(CustomBriefingOptions options, std::string_view optionalMessage);
  void handleEvent(int slot) override;

  // The screen can be left now (the arming time is over and no closing has begun).
  bool isArmed() const { return static_cast<bool>(tapAction); }
  Timer* countDownTimer() const { return m_countDownTimer.get(); }
  // Where the bottom line goes on this screen.
  plat::Vector3 exitTextPosition() const;

  static inline MenuScene* menuScene = nullptr;
  MenuScene* p_owner = nullptr;
  std::unique_ptr<InvisibleButton> m_continueButton;
  Callback<void()> tapAction;  // what a "continue" does; empty until the screen is armed
  int bossSpriteID = -1;       // the figure's entity
  int mainTextID = -1, waitTextID = -1;
  float textSize = 1;
  plat::Vector3 textPositionAdjustment{};
  plat::Vector3 bossPositionAdjustment{};
  float bossScaleModifier = 1;
  std::string m_message;  // the text shown

 private:
  void arm();            // the timer ran out: the exit is armed and the bottom line shows
  void closingAction();  // the tap that leaves
  void backButtonHandling();

  plat::ComponentHandle<Timer> m_countDownTimer;
};
