#pragma once
// The fat lady's entrance: a shadow grows at the stage centre while her falling cry sounds, she is
// spawned 1.8 s after the start and the shadow shrinks away until 3.2 s after it (its visual scale is
// 4 sin(pi x remaining / 3.2) every step, so at its largest it is as big as her own shadow). While its
// shadow entity exists the fall logic is that entity's logic in the game entity engine, so it runs in
// the fixed step; otherwise it is idle. Cancelling removes the shadow at once, and a cancelled entrance
// never spawns her.
#include "engine2d/IEntityLogic.h"

class FatLadyLogic;
class FEntityEngine;
class IScene;

class LadyFallLogic : public BasicLogic {
 public:
  static constexpr float SPAWN_FALL_DURATION = 1.8f;
  static constexpr float SPAWN_FALL_ANIMATION_DURATION = 1.4f;
  // The sum as floats give it (3.1999998).
  static constexpr float SHADOW_EXISTENCE_DURATION = SPAWN_FALL_DURATION + SPAWN_FALL_ANIMATION_DURATION;
  static constexpr float SHADOW_SCALE = 4;
  static constexpr float SHADOW_HEIGHT = 0.2f;

  LadyFallLogic(IScene* scene, FEntityEngine* entityEngine, FatLadyLogic* ladyLogic);
  ~LadyFallLogic() override;
  LadyFallLogic(const LadyFallLogic&) = delete;
  LadyFallLogic& operator=(const LadyFallLogic&) = delete;

  // Nothing while a lady is in play or on the stage; otherwise the style counts her in play and the
  // shadow and her cry start.
  void startLadyEntrance();
  void cancelSpawning();
  void update() override;

  void createFallShadow();
  void scaleFallShadow();
  void spawnLady();
  void removeFallShadow();
  bool hasShadow() const;

  float spawnLadyTime = 0;
  float destroyFallShadowTime = 0;
  bool isGoingToSpawn = false;
  FatLadyLogic* ladyLogic = nullptr;

 private:
  int m_shadowGeneration = 0;
};
