// Switching the current costume: the list index follows, a repeated choice is ignored, a value
// outside the list falls back to None.
#include <gtest/gtest.h>

#include <string>

#include "playstyles/mutators/MutatorManager.h"
#include "tests/playstyles_mutators/CostumeFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class MutatorManagerTest : public costumetest::CostumeSets {};

TEST_F(MutatorManagerTest, SwitchingKeepsTheIndexAndAnnouncesOnlyChanges) {
  testsupport::LogCapture log{plat::LogLevel::Info};
  // The manager is used through static calls with one current costume, so starting from None makes
  // the first row, WrestleRush, a real change.
  MutatorManager::switchMutator(GameModeMutator::None);
  struct Step {
    GameModeMutator selected;
    GameModeMutator current;
    int index;
    bool announced;
  };
  // Row order matters: each row starts from the costume the row above left. The 9 is announced
  // because it moves from Santa to None.
  const Step steps[] = {
      {GameModeMutator::WrestleRush, GameModeMutator::WrestleRush, 3, true},
      {GameModeMutator::WrestleRush, GameModeMutator::WrestleRush, 3, false},
      {GameModeMutator::Santa, GameModeMutator::Santa, 1, true},
      {static_cast<GameModeMutator>(9), GameModeMutator::None, 0, true},
      {GameModeMutator::SpringPlate, GameModeMutator::SpringPlate, 4, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(static_cast<int>(s.selected));
    // Without this, the repeated WrestleRush row would still find the first row's message and
    // count 1 instead of 0.
    log.clear();
    MutatorManager::switchMutator(s.selected);
    EXPECT_EQ(MutatorManager::currentMutator(), s.current);
    EXPECT_EQ(MutatorManager::currentIndex(), s.index);
    // Built from the resulting costume, not the selected one, so the row with 9 looks for None's
    // name.
    const std::string expected = "Current mutator: " + std::string(gameModeMutatorName(s.current));
    EXPECT_EQ(log.countContaining(expected), s.announced ? 1 : 0);
  }
  // Stepping wraps from the last costume to the first.
  MutatorManager::switchMutator();
  // The table ended on SpringPlate at index 4, so this step lands on index 0 and the next on index
  // 1.
  EXPECT_EQ(MutatorManager::currentMutator(), GameModeMutator::None);
  MutatorManager::switchMutator();
  EXPECT_EQ(MutatorManager::currentMutator(), GameModeMutator::Santa);
  MutatorManager::switchMutator(GameModeMutator::None);
}

}  // namespace
