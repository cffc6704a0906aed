#pragma once
// The tutorial: the first game a new player meets, before the menu has ever been shown. It is the
// spotlight battle in three 30-second acts (the battle's reset sets the act length), with the announcer
// speaking when the next act's button comes and at the end, and with the end screens reduced to the
// central button: between acts the only way on is the next act, and at the end the only way out is the
// menu (the game-end button sends "end" in this style). The pause screen is the battle's own, its
// "quit" buttons lead to the menu.
//
// The style is the shared round states (playstyles/shared/) with the Tutorial row of traits (no side
// buttons on the end screens, no achievement trackers); these are the style's own names for them.
#include "playstyles/shared/Countdown.h"
#include "playstyles/shared/GameEnd.h"
#include "playstyles/shared/InGame.h"
#include "playstyles/shared/Pause.h"
#include "playstyles/shared/Play.h"
#include "playstyles/shared/RoundEnd.h"
#include "playstyles/shared/StyleState.h"
#include "playstyles/tutorial/Params.h"

namespace GameMode::Tutorial {

class InGame;

using Countdown = Shared::StyleState<Shared::Countdown, InGame>;
using Play = Shared::StyleState<Shared::Play, InGame>;
// The style's pause screen.
using Pause = Shared::StyleState<Shared::Pause, InGame>;

// Between acts: when the next act's button comes, the announcer readies the players for act two, or
// for the final act with the bull tenors. No "quit" buttons, and the back key is left alone.
class RoundEnd final : public Shared::RoundEnd {
 public:
  using Shared::RoundEnd::RoundEnd;

  void onCreateButtons() override;
};

// The end: the announcer congratulates when the button comes; its tap ("end") leads to the menu. No
// "end" buttons at the sides, and the back key is left alone.
class GameEnd final : public Shared::GameEnd {
 public:
  using Shared::GameEnd::GameEnd;

  void onCreateButtons() override;
};

// The root state: its own state machine over the five states above.
class InGame final : public Shared::InGame {
 public:
  InGame();
};

}  // namespace GameMode::Tutorial
