#pragma once
// A rule the players switch on or off in the lobby that tunes the battle. The twists hold no state of
// their own: they write the battle's static tuning values, the stage's audience texture and the tenors'
// bull flag.
class IBattleTwist {
 public:
  virtual ~IBattleTwist() = default;
  // Run whenever the lobby's stage is (re)built, with the slot's on/off flag.
  virtual void setupStage(bool active) = 0;
  // Run at the start of every act (round 1 to 3), for the slots in order, with the slot's flag.
  virtual void setupRound(bool active, int round) = 0;
};
