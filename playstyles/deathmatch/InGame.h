#pragma once
// The royal rumble: the spotlight battle without a spotlight. Three 60-second acts (the battle's reset
// sets the act length); a tenor scores 1000 by knocking another off the stage and loses 1000 by falling
// off on his own while he holds at least that much. The falls are the tenors' to judge and the battle's
// scoring keeps the labels, the crown (up and down) and the helmets; the style itself never awards a
// point. The light stays hidden from the first countdown until the game end puts it on the winner.
//
// The style is the shared round states (playstyles/shared/) with the DeathMatch row of traits (no
// spotlight: the counts only flicker the sound, play lights nothing and starts no chants, the holder's
// scoring is gone); these are the style's own names for them.
#include "playstyles/deathmatch/Params.h"
#include "playstyles/shared/Countdown.h"
#include "playstyles/shared/GameEnd.h"
#include "playstyles/shared/InGame.h"
#include "playstyles/shared/Pause.h"
#include "playstyles/shared/Play.h"
#include "playstyles/shared/RoundEnd.h"
#include "playstyles/shared/StyleState.h"

namespace GameMode::DeathMatch {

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
};

}  // namespace GameMode::DeathMatch
