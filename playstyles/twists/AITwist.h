#pragma once
// The computer-player twist (slot AI). While it is on the lobby fills the empty seats with computer
// players; while it is off a game of only two or three humans gets a lighter bull helmet.
#include "playstyles/twists/IBattleTwist.h"

class AITwist : public IBattleTwist {
 public:
  void setupStage(bool active) override;
  // Only when not `active`: the helmet weighs 3000 with three seats in the game, 2000 with two, and
  // keeps the reset's value with four.
  void setupRound(bool active, int round) override;
};
