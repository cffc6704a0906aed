/*
 * Configures the shared root by passing its traits row, then building five state types.
 */
#include "playstyles/deathmatch/InGame.h"

namespace GameMode::DeathMatch {

InGame::InGame() : Shared::InGame(StyleRows::DeathMatch) { buildStates<Play, Pause, RoundEnd, Countdown, GameEnd>(); }

}  // namespace GameMode::DeathMatch
