#pragma once
// The speed twist (slot FAST): the game runs at full speed before a full house. It overrides the
// default twist's game speed (it runs after it) and writes the same spin speeds.
#include "playstyles/twists/ActSpinSpeeds.h"
#include "playstyles/twists/IBattleTwist.h"

class FastTwist : public IBattleTwist, public ActSpinSpeeds {
 public:
  // Unless the device is low-end, a full auditorium on the audience rays when `active`, an empty one
  // otherwise (the phantom pair in the phantom style or in the penguin costume); then "music2" at full
  // volume in every case.
  void setupStage(bool active) override;
  // Only when `active`: the game speed factor 1, then the act's spin speeds.
  void setupRound(bool active, int round) override;
  // The time-scale part of setupRound.
  void generalSetup();
};
