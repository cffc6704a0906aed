#pragma once
// The fat-lady style: the spotlight battle with an enemy diva. Every 12 to 16 s of play (while more
// than 5 s of the act are left) a fat lady drops onto the stage, takes the light and sings until the
// tenors push her off; while she holds the light nobody scores.
//
// The style is the shared round states (playstyles/shared/) with the FatLady row of traits (the clocks
// show the seconds before the count, 90 down to 1; play's entry leaves the light's phantom modes alone;
// a quit from the pause screen leaves the light as it is) and these hooks:
//   countdown entry, act end, game end, quit from the pause screen: the lady, her pending entrance and
//     every crack are removed and spawning is enabled again (the quit also ends a landing's slow motion)
//   play's entry: the lady's timer is re-armed, except on a return from the pause screen
//   play's Level "LadySpawnTimer": her entrance starts when more than 5 s of the act are left
//   "pause game" / "resume game": her clips stop, and her song loops again when play resumes
//
// The root state owns the lady, her entrance and her timer for the whole run; the battle keeps it in
// BattleScene::fatLadyGameState, through which the light, the computer players and the lady's own
// logic reach her.
#include <memory>

#include "actors/FatLadyLogic.h"
#include "actors/LadyFallLogic.h"
#include "actors/LadyTimer.h"
#include "playstyles/fatlady/Params.h"
#include "playstyles/shared/Countdown.h"
#include "playstyles/shared/GameEnd.h"
#include "playstyles/shared/InGame.h"
#include "playstyles/shared/Pause.h"
#include "playstyles/shared/Play.h"
#include "playstyles/shared/RoundEnd.h"

namespace GameMode::FatLady {

class InGame;

// Her removal comes before the round-start signal.
class Countdown final : public Shared::Countdown {
 public:
  using Shared::Countdown::Countdown;
  void onEnteredBeforeSignal() override;
};

class Play final : public Shared::Play {
 public:
  // Seconds of the act that must be left for a lady to come.
  static constexpr int minimumRoundTimeToSpawnLady = 5;

  explicit Play(Shared::InGame& root);
  void onEntered() override;
  void onLevelEvent(const CEvent& e) override;

  InGame& parentState;
};

// The style's pause screen.
class Pause final : public Shared::Pause {
 public:
  using Shared::Pause::Pause;
  void onQuit() override;
};

// The lady in place of the dormant items.
class RoundEnd final : public Shared::RoundEnd {
 public:
  using Shared::RoundEnd::RoundEnd;
  void clearStageExtras() override;
};

class GameEnd final : public Shared::GameEnd {
 public:
  using Shared::GameEnd::GameEnd;
  void afterLightHidden() override;
};

class InGame final : public Shared::InGame {
 public:
  InGame();
  ~InGame() override;

  void afterPause() override;
  void afterResume(bool intoPlay) override;

  // Every crack fades, a pending entrance is cancelled, the lady goes, and spawning is enabled again.
  void removeFatLady();
  // The next lady is due 12 to 16 s from now; none counts as in play.
  void enableLadySpawning();
  // An entrance started: a lady counts as in play until spawning is enabled again.
  void disableLadySpawning() { ladyIsInPlay = true; }
  bool isLadyAlive() const { return ladyIsInPlay; }
  // Her model exists (from her spawn until her entity is removed).
  bool isLadyObjectAlive() const { return lady && lady->hasModel(); }

  FatLadyLogic& getLady() { return *lady; }
  LadyFallLogic& getLadyFall() { return *ladyFall; }
  LadyTimer& getLadySpawnTimer() { return *ladySpawnTimer; }

  std::unique_ptr<FatLadyLogic> lady;
  std::unique_ptr<LadyFallLogic> ladyFall;
  std::unique_ptr<LadyTimer> ladySpawnTimer;
  bool ladyIsInPlay = false;
};

}  // namespace GameMode::FatLady
