#pragma once
// A play-style card of the carousel: the style's picture; a release on it opens costume selection for
// the style. It takes input only from 0.1 s after it was made, and then at most one release per 0.25 s
// (a release that fails either test changes nothing, so it does not start the 0.25 s lock either).
//
// Styles that cannot be played yet show their card too; a tap on one says so in the log and opens
// nothing.
#include "battle/Modes.h"
#include "menu/ScrollableItem.h"

enum class CardState : int { Enabled = 0 };

class LevelCard : public ScrollableItem {
 public:
  static constexpr double kWaitBeforeAllowingInput = 0.1;  // seconds after creation
  static constexpr double kRepeatLock = 0.25;              // seconds between accepted releases

  // The picture by mode (frame -1).
  LevelCard(ScrollableList* list, Modes mode, CardState cardState);
  LevelCard(ScrollableList* list, Modes mode, int atlasFrameID, CardState cardState);

  // Stores the mode, state and frame (-1: the mode's picture), draws, and notes the creation time.
  void initialize(Modes mode, CardState state, int frameId);
  void draw() override;
  void tapped() override;
  void handleTouch(TouchEventType type, bool started, int touchId, const FTouch& touch) override;
  plat::Vector2 getItemDimensions() const override;

  // The picture of a mode: Phantom 27, FatLady 28, RoyalRumble 71, LastManStanding 72, Powerups 73,
  // Rapido 89, any other 26.
  static int frameForMode(Modes mode);
  // Whether the style's rounds exist in this build; a card of any other style opens nothing.
  static bool isStyleBuilt(Modes mode);

  Modes gameMode = Modes::EMPTY;
  CardState cardState = CardState::Enabled;
  int atlasFrameID = -1;
  double m_initializedTime = 0;
  double m_waitBeforeAllowingInput = kWaitBeforeAllowingInput;
  double m_lastPressed = 0;
};
