/*
 * Builds the shared root state with the Original row of traits.
 */
#include "playstyles/original/InGame.h"

namespace GameMode::Original {

InGame::InGame() : Shared::InGame(StyleRows::Original) { buildStates<Play, Pause, RoundEnd, Countdown, GameEnd>(); }

}  // namespace GameMode::Original
