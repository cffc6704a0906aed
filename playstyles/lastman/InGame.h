#pragma once
// Last man standing: one 90-second act without a spotlight (the battle's reset sets the act length; the
// act number stays 1). The countdown hands every seat its lives, held as points (1000 a life); each fall
// off the stage costs one, a tenor without lives stays down and his seat reads "OUT". The game ends when
// at most one playing seat has lives left (the falling tenor sends "game ends") or when the clock runs
// out; the most lives win. Nobody gains points during the act. The light stays hidden from the countdown
// until the game end puts it on the winner.
//
// The style is the shared round states (playstyles/shared/) with the LastMan row of traits (no
// spotlight, a single act whose time-up ends the game, a countdown pause that always leaves for the
// lobby); the countdown's lives are its one hook. The act end is built with the root state but nothing
// sends the "round ends" that would enter it.
#include "playstyles/lastman/Params.h"
#include "playstyles/shared/Countdown.h"
#include "playstyles/shared/GameEnd.h"
#include "playstyles/shared/InGame.h"
#include "playstyles/shared/Pause.h"
#include "playstyles/shared/Play.h"
#include "playstyles/shared/RoundEnd.h"
#include "playstyles/shared/StyleState.h"

namespace GameMode::LastMan {

class InGame;

using Play = Shared::StyleState<Shared::Play, InGame>;
// The style's pause screen.
using Pause = Shared::StyleState<Shared::Pause, InGame>;
using RoundEnd = Shared::StyleState<Shared::RoundEnd, InGame>;
using GameEnd = Shared::StyleState<Shared::GameEnd, InGame>;

// The countdown, once a game: after the controllers were switched off each of the four seats' tenors,
// playing or not, gets LIVES_AMOUNT lives on top of the lobby's 0, straight on the tenor (no label,
// crown or helmet changes; the countdown's "show score" writes the labels).
class Countdown final : public Shared::Countdown {
 public:
  using Shared::Countdown::Countdown;

  void onEnteredBeforeSignal() override;
};

// The root state: its own state machine over the five states above.
class InGame final : public Shared::InGame {
 public:
  InGame();
};

}  // namespace GameMode::LastMan
