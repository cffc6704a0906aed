#include "battle/BattleMode.h"

#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "playstyles/fatlady/Params.h"
#include "playstyles/mutators/MutatorManager.h"

namespace {

// Act lengths in seconds; the debug length always follows the real one.
void setActLength(int seconds) {
  BattleParams::ROUND_LENGTH = seconds;
  BattleParams::ROUND_LENGTH_WITH_DEBUG = seconds;
}

void applyModeValues(Modes mode) {
  switch (mode) {
    case Modes::Original:
    case Modes::LastManStanding:
      setActLength(90);
      break;
    case Modes::Phantom:
      // Slipperier, and the fallen stay away longer while the light hops.
      BattleParams::FRICTION = 0.04f;
      BattleParams::DEAD_DURATION = 2;
      setActLength(90);
      break;
    case Modes::FatLady:
      BattleParams::MASS_FATLADY = 6900;
      GameMode::FatLady::Params::LADY_FRICTION_MODIFIER = 2.7f;
      setActLength(90);
      break;
    case Modes::RoyalRumble:
    case Modes::Powerups:
      setActLength(60);
      break;
    case Modes::Tutorial:
    case Modes::Rapido:
      setActLength(30);
      break;
    case Modes::EMPTY:
      break;
  }
}

void applyCostumeValues(GameModeMutator costume) {
  switch (costume) {
    case GameModeMutator::WrestleRush:
      // Heavier, harder-pushing wrestlers on a grippy floor, with shorter stuns; the lady too.
      BattleParams::MASS = 1000;
      BattleParams::MASS_WITH_HELMET = 4000;
      BattleParams::MAX_FORCE = 0.25f;
      BattleParams::MAX_FORCE_WITH_HELMET = 0.15f;
      BattleParams::MASS_FATLADY = 6900;
      GameMode::FatLady::Params::LADY_FRICTION_MODIFIER = 0.35f;
      BattleParams::FRICTION = 0.35f;
      BattleParams::STUNNED_DURATION = 0.15f;
      break;
    case GameModeMutator::Penguin:
      // The icy stage.
      BattleParams::FRICTION = 0;
      break;
    case GameModeMutator::None:
    case GameModeMutator::Santa:
    case GameModeMutator::SpringPlate:
      break;
  }
}

}  // namespace

void BattleMode::defaultAllValues() {
  BattleParams::ROUND_START = 1;
  BattleParams::ROUND_START_NUMBER_WITH_DEBUG = 1;
  setActLength(90);
  BattleParams::MASS = 1000;
  BattleParams::MASS_WITH_HELMET = 4000;
  BattleParams::MAX_FORCE = 0.015f;
  BattleParams::MAX_FORCE_WITH_HELMET = 0.015f;
  BattleParams::STUNNED_DURATION = 0.25f;
  BattleParams::FRICTION = 0.05f;
  BattleParams::DEAD_DURATION = 1;
  BattleParams::BRAKING_FORCE = 0.02f;
  BattleParams::BRAKING_FORCE_WITH_HELMET = 0.02f;
  BattleParams::NITRO_RESTORE = 0.0075f;
  BattleParams::MAX_NITRO = 0.12f;
}

void BattleMode::resetMode() {
  defaultAllValues();
  applyModeValues(BattleScene::m_currentMode);
  // The costume comes after the mode and wins over it.
  applyCostumeValues(MutatorManager::currentMutator());
  BattleScene::changeStage();
  BattleScene::resetScene(false);
}
