#pragma once
// The menu's credits page: a heading, five section titles with what made the game under them and a
// closing line in small print, all fading in together. A tap or the back key fades the page out and
// Scene "exitMainMenuState" 0.22 s later takes the menu back to the carousel; the page closes once per
// opening (taps while it closes do nothing). One object for the whole run, entered anew each opening.
#include <array>
#include <memory>
#include <string_view>

#include "frame/MkEventManager.h"
#include "frame/StateMachine.h"
#include "platform/core/Math.h"

class InvisibleButton;
class MenuScene;

// The page's origin, in the UI's reference units, and its rise on tall screens.
class CreditsStateLayout {
 public:
  CreditsStateLayout() = delete;
  static inline const plat::Vector3 headingPosition{-290, 197, 0};
  static inline const plat::Vector3 headingPositionPlus{0, 75, 0};
};

class CreditsState : public IState, public IListenerDispatcher {
 public:
  static constexpr int kStrings = 12;
  static constexpr float kLineHeight = 33;
  static constexpr float kFadeInDelay = 0.65f, kFadeInTime = 0.2f, kFadeOutTime = 0.1f;
  static constexpr double kExitDelay = 0.22;

  explicit CreditsState(MenuScene* scene);
  ~CreditsState() override;
  CreditsState(const CreditsState&) = delete;
  CreditsState& operator=(const CreditsState&) = delete;

  void enter(IStatedObject* owner) override;
  void execute() override {}
  void exit() override;
  void handleEvent(int slot) override;

  // One string of the page: its slot in creditsID, text, offset from the page's origin and size.
  struct Line {
    int slot;
    std::string_view text;
    plat::Vector3 offset;
    float size;
  };
  // The page's strings in the order they are made.
  std::array<Line, kStrings> pageLines() const;
  // The page's origin on this screen.
  static plat::Vector3 pageOrigin();

  static inline int currentSlideIndex = 0;
  static constexpr int maxSlideIndex = 0;  // one page

  MenuScene* p_scene = nullptr;
  std::unique_ptr<InvisibleButton> m_continueButton;
  std::array<int, kStrings> creditsID{};
  float headingSize = 1.6f;
  float titleSize = 0.9f;
  float nameSize = 1.2f;
  float smallPrintSize = 0.8f;
  bool m_isClosing = false;  // the closing tap came; taps do nothing until the menu switches screens

 private:
  void buildPage();
  void removePage();
};
