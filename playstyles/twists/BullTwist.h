#pragma once
// The bull twist (slot BULL_ENABLED): helmeted tenors take their bull form (the helmet drawn, the bull's
// size and weight).
#include "playstyles/twists/IBattleTwist.h"

class BullTwist : public IBattleTwist {
 public:
  void setupStage(bool active) override;
  // The tenors' bull flag follows `active`.
  void setupRound(bool active, int round) override;
};
