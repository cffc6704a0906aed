#pragma once
// The power-up style: the spotlight battle (without its phantom branches) in three 60-second acts, with
// pick-ups on the stage (actors/PowerupSpawner.h). The style is the shared round states with the
// Powerups row of traits (no "show item", no achievement trackers) and the spawner's hooks:
//
//   entry          a new spawner, its cycle running through act 1's countdown
//   "start game"   the cycle rearmed: a pick-up 7 s into the act and every 7 s after; the tenors'
//                  models get their size effects and room for a bomb, so pick-ups in play make
//                  nothing new
//   an act's end, the game's end, leaving   the cycle stopped, the stage cleared of pick-ups, bombs
//                  and size effects before the bows
//   "pause game"   every timer paused (the cycle, the bomb's fuse, the size effects' ten seconds)
//   "resume game"  every timer resumed, after play has resumed
//
// However the game is left, the spawner goes with it (the next game makes a new one) and a pause still
// standing is lifted, so no timer of another screen stays frozen.
#include "playstyles/powerups/Params.h"
#include "playstyles/shared/Countdown.h"
#include "playstyles/shared/GameEnd.h"
#include "playstyles/shared/InGame.h"
#include "playstyles/shared/Pause.h"
#include "playstyles/shared/Play.h"
#include "playstyles/shared/RoundEnd.h"
#include "playstyles/shared/StyleState.h"

namespace GameMode::Powerups {

class InGame;

using Countdown = Shared::StyleState<Shared::Countdown, InGame>;
using Play = Shared::StyleState<Shared::Play, InGame>;
// The style's pause screen.
using Pause = Shared::StyleState<Shared::Pause, InGame>;
using RoundEnd = Shared::StyleState<Shared::RoundEnd, InGame>;
using GameEnd = Shared::StyleState<Shared::GameEnd, InGame>;

// The root state: its own state machine over the five states above.
class InGame final : public Shared::InGame {
 public:
  InGame();

  // However the game is left: the stage cleared, the spawner removed, a standing pause lifted.
  void exit() override;

  void onEntered() override;
  void onGameStarted() override;
  void beforeActLeft() override;
  void beforePause() override;
  void afterResume(bool intoPlay) override;

  // Whether this style's global timer pause is standing.
  bool timersPaused() const { return m_timersPaused; }

 private:
  void resumeTimers();
  bool m_timersPaused = false;
};

}  // namespace GameMode::Powerups
