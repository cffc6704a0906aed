#pragma once
// The stage's single blast. Two things set it off: the fat lady's landing (a centre blast) and a tenor's
// Shout (a tenor blast). A blast slows the game to 0.6, flashes the audience, tosses the tenors away from
// its blast point and ends 0.5 game seconds later, at the first fixed step with the round on: the
// tossed tenors are released (Entity "reset TossedState"), the phantom style's light is told (Spotlight
// "shockwave over") and the game speed comes back.
//
// The battle scene makes the one blast object at its initialisation; it is a logic of an entity of the
// game entity engine (type LevelEntity, no physics), so its end is tested in the fixed step.
// The static operations act on that one object; without it they log and do nothing.
#include "engine2d/IEntityLogic.h"
#include "platform/core/Math.h"

class IScene;

class Shockwave : public BasicLogic {
 public:
  static constexpr float durationMax = 0.5f;
  static constexpr float superEffectHeight = 1.25f;
  static constexpr float centerEffectSeconds = 1.0f;
  static constexpr float tenorEffectSeconds = 0.9f;
  static constexpr float centerShakeSeconds = 0.7f;

  // The single instance (the last one made and still alive).
  static inline Shockwave* Instance = nullptr;
  // The point the last blast threw the tenors away from; kept between blasts.
  static inline plat::Vector3 shockwaveBlastPoint{};

  // Adds the blast's entity to BattleScene::m_gameEE (when there is one) and becomes the Instance.
  explicit Shockwave(IScene* scene = nullptr);
  ~Shockwave() override;
  Shockwave(const Shockwave&) = delete;
  Shockwave& operator=(const Shockwave&) = delete;

  // The centre blast of the lady's landing: every tenor is tossed away from the stage centre.
  static void centerShockwave();
  // The blast of a shouting tenor: every other tenor is tossed away from where the light was, and the
  // light moves halfway towards the shouter.
  static void tenorShockwave(int shockwavingTenorID);
  // Stops a running blast without its end events and restores the game speed.
  static void resetShockwave();

  // Every fixed step: ends a blast whose time is up, while the round is on.
  void update() override;
  void endShockwave();

  bool isShockwaving = false;
  float endTime = 0;

 private:
  // The part both blasts share: the flag, the slow-down (once per run of blasts), the audience flash.
  void begin();
  int m_generation = 0;
};
