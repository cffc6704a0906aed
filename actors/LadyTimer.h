#pragma once
// When the next fat lady is due. A logic of its own entity in the game entity engine, so it is stepped
// in the fixed step (and stands still while the battle is paused). While an act runs and no lady is in
// play or on the stage, the first step at or after its time re-arms it (12 to 16 s later) and sends
// Level "LadySpawnTimer" at once; the fat-lady style's play state decides whether she comes. The
// style's root state makes it once and keeps it for the whole run; its entity is never removed, so the
// announcement goes out in every style (only the fat-lady style listens).
#include "engine2d/IEntityLogic.h"

class FEntityEngine;
class IScene;

class LadyTimer : public BasicLogic {
 public:
  static constexpr float minimumLadySpawnTime = 12;
  static constexpr float maximumLadySpawnTime = 16;

  // Adds its LevelEntity at the stage centre (no physics) to `entityEngine`.
  LadyTimer(IScene* scene, FEntityEngine* entityEngine);
  ~LadyTimer() override;
  LadyTimer(const LadyTimer&) = delete;
  LadyTimer& operator=(const LadyTimer&) = delete;

  void update() override;
  // The next announcement 12 to 16 s from now.
  void resetTimer();

  float ladySpawnTime = 0;
};
