#pragma once
// The spotlight battle: three acts with a 3-2-1 countdown each, 1000 points a second for the holder of
// the light, bows after each act and the winner's aria at the end. The same classes run the phantom
// style (musical chairs, recognised by the current mode) and the quick play (30-second acts and a
// random costume, both set before the game starts).
//
// The style is the shared round states (playstyles/shared/) with the Original row of traits; these are
// the style's own names for them.
#include "playstyles/original/Params.h"
#include "playstyles/shared/Countdown.h"
#include "playstyles/shared/GameEnd.h"
#include "playstyles/shared/InGame.h"
#include "playstyles/shared/Pause.h"
#include "playstyles/shared/Play.h"
#include "playstyles/shared/RoundEnd.h"
#include "playstyles/shared/StyleState.h"

namespace GameMode::Original {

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

}  // namespace GameMode::Original
