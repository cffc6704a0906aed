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

namespace GameMode::Original {

class Countdown final : public Shared::Countdown {
 public:
  using Shared::Countdown::Countdown;
};

class Play final : public Shared::Play {
 public:
  using Shared::Play::Play;
};

// The style's pause screen.
class Pause final : public Shared::Pause {
 public:
  using Shared::Pause::Pause;
};

class RoundEnd final : public Shared::RoundEnd {
 public:
  using Shared::RoundEnd::RoundEnd;
};

class GameEnd final : public Shared::GameEnd {
 public:
  using Shared::GameEnd::GameEnd;
};

// The root state: its own state machine over the five states above.
class InGame final : public Shared::InGame {
 public:
  InGame();
};

}  // namespace GameMode::Original
