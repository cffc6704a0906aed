#pragma once
// A twist for a game of tag on a wide stage. The battle scene has no slot for it and never makes one,
// so no game runs it; it is kept working for a style that may want it.
#include "playstyles/twists/ActSpinSpeeds.h"
#include "playstyles/twists/IBattleTwist.h"

class TagTwist : public IBattleTwist, public ActSpinSpeeds {
 public:
  static constexpr float TAG_STAGE_RADIUS = 8;

  // When `active`, the wide stage (radius 8, with its scale and the spotlight's texture factor); in
  // every case the camera's range to twice the stage radius and "music2" at full volume.
  void setupStage(bool active) override;
  // When `active`: full game speed, the default friction, forces and sprint, then the act's spin speeds.
  void setupRound(bool active, int round) override;
};
