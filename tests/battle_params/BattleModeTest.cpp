// The battle reset: defaults, then the play style's values, then the costume's, and what carries over
// into the next game.
#include <gtest/gtest.h>

#include "battle/BattleMode.h"
#include "tests/battle_params/ParamsFixture.h"

namespace battle_params {
namespace {

constexpr float kUntouched = -123;  // what the fat lady's values hold before a reset that leaves them

struct ResetCase {
  Modes mode;
  GameModeMutator costume;
  int act;
  float friction, dead, stun, mass, massHelmet, force, forceHelmet;
  float massFatLady, ladyFriction;  // kUntouched: the reset leaves them
};

const ResetCase kResetCases[] = {
    // mode                    costume                        act  fric   dead stun   mass  helmet force   forceH  lady-mass   lady-fric
    {Modes::Original, GameModeMutator::None, 90, 0.05f, 1, 0.25f, 1000, 4000, 0.015f, 0.015f, kUntouched, kUntouched},
    {Modes::Phantom, GameModeMutator::None, 90, 0.04f, 2, 0.25f, 1000, 4000, 0.015f, 0.015f, kUntouched, kUntouched},
    {Modes::FatLady, GameModeMutator::None, 90, 0.05f, 1, 0.25f, 1000, 4000, 0.015f, 0.015f, 6900, 2.7f},
    {Modes::RoyalRumble, GameModeMutator::None, 60, 0.05f, 1, 0.25f, 1000, 4000, 0.015f, 0.015f, kUntouched, kUntouched},
    {Modes::LastManStanding, GameModeMutator::None, 90, 0.05f, 1, 0.25f, 1000, 4000, 0.015f, 0.015f, kUntouched, kUntouched},
    {Modes::Powerups, GameModeMutator::None, 60, 0.05f, 1, 0.25f, 1000, 4000, 0.015f, 0.015f, kUntouched, kUntouched},
    {Modes::Tutorial, GameModeMutator::None, 30, 0.05f, 1, 0.25f, 1000, 4000, 0.015f, 0.015f, kUntouched, kUntouched},
    {Modes::Rapido, GameModeMutator::None, 30, 0.05f, 1, 0.25f, 1000, 4000, 0.015f, 0.015f, kUntouched, kUntouched},
    {Modes::EMPTY, GameModeMutator::None, 90, 0.05f, 1, 0.25f, 1000, 4000, 0.015f, 0.015f, kUntouched, kUntouched},
    // The costume comes after the style and wins over it.
    {Modes::FatLady, GameModeMutator::WrestleRush, 90, 0.35f, 1, 0.15f, 1000, 4000, 0.25f, 0.15f, 6900, 0.35f},
    {Modes::Original, GameModeMutator::WrestleRush, 90, 0.35f, 1, 0.15f, 1000, 4000, 0.25f, 0.15f, 6900, 0.35f},
    {Modes::Phantom, GameModeMutator::WrestleRush, 90, 0.35f, 2, 0.15f, 1000, 4000, 0.25f, 0.15f, 6900, 0.35f},
    {Modes::Phantom, GameModeMutator::Penguin, 90, 0.0f, 2, 0.25f, 1000, 4000, 0.015f, 0.015f, kUntouched, kUntouched},
    {Modes::Rapido, GameModeMutator::Penguin, 30, 0.0f, 1, 0.25f, 1000, 4000, 0.015f, 0.015f, kUntouched, kUntouched},
    {Modes::FatLady, GameModeMutator::Penguin, 90, 0.0f, 1, 0.25f, 1000, 4000, 0.015f, 0.015f, 6900, 2.7f},
    {Modes::Phantom, GameModeMutator::Santa, 90, 0.04f, 2, 0.25f, 1000, 4000, 0.015f, 0.015f, kUntouched, kUntouched},
    {Modes::RoyalRumble, GameModeMutator::SpringPlate, 60, 0.05f, 1, 0.25f, 1000, 4000, 0.015f, 0.015f, kUntouched, kUntouched},
};

using BattleModeTest = ParamsTest;

TEST_F(BattleModeTest, ResetGivesEachStyleAndCostumeItsValues) {
  BattleMode mode;
  for (const ResetCase& c : kResetCases) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << ", costume "
                                    << gameModeMutatorName(c.costume));
    BattleScene::m_currentMode = c.mode;
    MutatorManager::switchMutator(c.costume);
    BattleParams::MASS_FATLADY = kUntouched;
    GameMode::FatLady::Params::LADY_FRICTION_MODIFIER = kUntouched;

    mode.resetMode();

    EXPECT_EQ(BattleParams::ROUND_LENGTH, c.act);
    EXPECT_EQ(BattleParams::ROUND_LENGTH_WITH_DEBUG, c.act);
    EXPECT_FLOAT_EQ(BattleParams::FRICTION, c.friction);
    EXPECT_FLOAT_EQ(BattleParams::DEAD_DURATION, c.dead);
    EXPECT_FLOAT_EQ(BattleParams::STUNNED_DURATION, c.stun);
    EXPECT_FLOAT_EQ(BattleParams::MASS, c.mass);
    EXPECT_FLOAT_EQ(BattleParams::MASS_WITH_HELMET, c.massHelmet);
    EXPECT_FLOAT_EQ(BattleParams::MAX_FORCE, c.force);
    EXPECT_FLOAT_EQ(BattleParams::MAX_FORCE_WITH_HELMET, c.forceHelmet);
    EXPECT_FLOAT_EQ(BattleParams::MASS_FATLADY, c.massFatLady);
    EXPECT_FLOAT_EQ(GameMode::FatLady::Params::LADY_FRICTION_MODIFIER, c.ladyFriction);
  }
}

// Whatever the last game left in the tuning is put back by the next reset, except the fat lady's
// weight and friction factor, which wait for the fat-lady style or the wrestlers to set them again.
TEST_F(BattleModeTest, NextGameStartsFromTheDefaultsButTheLadyKeepsHerValues) {
  BattleMode mode;
  BattleScene::m_currentMode = Modes::FatLady;
  MutatorManager::switchMutator(GameModeMutator::WrestleRush);
  mode.resetMode();
  // The last game's tuning, as far as a game can change it.
  BattleParams::ROUND_START = BattleParams::ROUND_START_NUMBER_WITH_DEBUG = 3;
  BattleParams::BRAKING_FORCE = BattleParams::BRAKING_FORCE_WITH_HELMET = 9;
  BattleParams::NITRO_RESTORE = BattleParams::MAX_NITRO = 9;
  BattleParams::MASS_WITH_HELMET = 2000;  // the computer-player twist off with two seats

  BattleScene::m_currentMode = Modes::Original;
  MutatorManager::switchMutator(GameModeMutator::Santa);
  mode.resetMode();

  EXPECT_EQ(BattleParams::ROUND_START, 1);
  EXPECT_EQ(BattleParams::ROUND_START_NUMBER_WITH_DEBUG, 1);
  EXPECT_EQ(BattleParams::ROUND_LENGTH, 90);
  EXPECT_FLOAT_EQ(BattleParams::FRICTION, 0.05f);
  EXPECT_FLOAT_EQ(BattleParams::STUNNED_DURATION, 0.25f);
  EXPECT_FLOAT_EQ(BattleParams::MASS, 1000);
  EXPECT_FLOAT_EQ(BattleParams::MASS_WITH_HELMET, 4000);
  EXPECT_FLOAT_EQ(BattleParams::MAX_FORCE, 0.015f);
  EXPECT_FLOAT_EQ(BattleParams::MAX_FORCE_WITH_HELMET, 0.015f);
  EXPECT_FLOAT_EQ(BattleParams::BRAKING_FORCE, 0.02f);
  EXPECT_FLOAT_EQ(BattleParams::BRAKING_FORCE_WITH_HELMET, 0.02f);
  EXPECT_FLOAT_EQ(BattleParams::NITRO_RESTORE, 0.0075f);
  EXPECT_FLOAT_EQ(BattleParams::MAX_NITRO, 0.12f);
  EXPECT_FLOAT_EQ(BattleParams::DEAD_DURATION, 1);
  EXPECT_FLOAT_EQ(BattleParams::MASS_FATLADY, 6900);
  EXPECT_FLOAT_EQ(GameMode::FatLady::Params::LADY_FRICTION_MODIFIER, 0.35f);
}

// The reset is for tests only, and must bring back the class-start values, not the last reset's.
TEST_F(BattleModeTest, RestoringStartValuesUndoesResetsAndStartUp) {
  BattleScene::m_currentMode = Modes::Phantom;
  BattleMode().resetMode();
  BattleParams::LOW_END = true;
  BattleParams::ROUND_BUTTON_RADIUS = 70;
  BattleParams::TIMESCALE_ADJUSTMENT = 1;

  BattleParams::restoreStartValues();

  EXPECT_FALSE(BattleParams::LOW_END);
  EXPECT_FLOAT_EQ(BattleParams::ROUND_BUTTON_RADIUS, 40);
  EXPECT_FLOAT_EQ(BattleParams::TIMESCALE_ADJUSTMENT, 0);
  EXPECT_FLOAT_EQ(BattleParams::FRICTION, 0);
  EXPECT_FLOAT_EQ(BattleParams::DEAD_DURATION, 0);
  EXPECT_EQ(BattleParams::ROUND_LENGTH, 90);
  EXPECT_EQ(BattleParams::ROUND_LENGTH_WITH_DEBUG, 20);
  EXPECT_FALSE(BattleParams::is3GSDevice());
}

}  // namespace
}  // namespace battle_params
