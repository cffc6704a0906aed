#pragma once
// The menu screen on which the host introduces the game: his figure rises with a title banner, a slide
// of text fades in, and each tap (or the back key) shows the next slide; after the last one the figure
// sinks away and Scene "exitMainMenuState" 0.22 s later takes the menu back to the carousel. Opened on
// the very first visit and by the carousel's briefing card. One object for the whole run, entered anew
// at every opening.
#include <memory>
#include <string_view>

#include "frame/MkEventManager.h"
#include "frame/StateMachine.h"
#include "frame/TextStrings.h"
#include "platform/core/Math.h"

class InvisibleButton;
class MenuScene;

class BriefingState : public IState, public IListenerDispatcher {
 public:
  static constexpr float kLineHeight = 34;
  static constexpr float kRiseTime = 0.16f;        // the figure and the first banner coming in
  static constexpr float kSecondBannerTime = 0.01f;
  static constexpr float kTextFadeInDelay = 0.65f, kTextFadeInTime = 0.2f;
  static constexpr float kTextFadeOutTime = 0.1f;
  static constexpr float kSinkDelay = 0.1f;
  static constexpr double kExitDelay = 0.22;       // the closing tap to Scene "exitMainMenuState"

  explicit BriefingState(MenuScene* scene);
  ~BriefingState() override;
  BriefingState(const BriefingState&) = delete;
  BriefingState& operator=(const BriefingState&) = delete;

  void enter(IStatedObject* owner) override;
  void execute() override {}
  void exit() override;
  void handleEvent(int slot) override;

  // The slide counter: the index of the next slide to show; back at 0 after the closing tap and exit.
  static inline int currentSlideIndex = 0;
  static constexpr int maxSlideIndex = static_cast<int>(TextStrings::briefingSlides.size()) - 1;

  MenuScene* p_scene = nullptr;
  std::unique_ptr<InvisibleButton> m_continueButton;
  int bossId = -1, banderoll1 = -1, banderoll2 = -1;  // entities
  int briefingId = -1;                                // the slide text's anchor in the menu's font
  int bossSprite = -1, banderoll1Sprite = -1, banderoll2Sprite = -1;
  std::string_view briefing;                          // the text of the current slide
  plat::Vector3 bossPositionAdjustment{};
  bool disableHelper = false;                         // taps are accepted
  float textSize = 1;

 private:
  void onContinue();
  void showSlideText();
  void removeSlideText();
  void bringInSecondBanner();
  void removeEntity(int& id);
};
