#pragma once
// The always-active twist (slot DEFAULT): sizes the stage by the number of seats and sets each act's
// game speed and spin speeds.
#include "playstyles/twists/ActSpinSpeeds.h"
#include "playstyles/twists/IBattleTwist.h"

class DefaultTwist : public IBattleTwist, public ActSpinSpeeds {
 public:
  // Whatever `active`: the stage scaling, then the spotlight's path tables.
  void setupStage(bool active) override;
  // Whatever `active`: the game speed factor 0.7, then the act's spin speeds.
  void setupRound(bool active, int round) override;
  // The time-scale part of setupRound.
  void generalSetup();
};
