// A power-up game in play makes nothing new for its pick-ups once it has started: tenors growing and
// shrinking (the other size, a repeat), the Shout, bombs handed out, passed on, beeping faster and going
// off, and the cycle's own pick-ups placed while the computer players run about.
#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "tests/battle_hub/HubSupport.h"
#include "tests/playstyles_powerups/PowerupsSupport.h"
#include "tests/support/BattleInPlay.h"
#include "tests/support/CountingAllocator.h"

namespace {

using namespace pu;

// A pick-up from the pool at a tenor's feet, placed as the spawner places one; his model takes it in
// the next steps.
void dropAt(Powerups kind, int seat) {
  PowerupItem::place(kind, tenor(seat).getPosition(), PowerupSpawner::templates[static_cast<size_t>(kind)]);
}

// What the stretch saw, counted without allocating.
struct Seen {
  int grown = 0, shrunk = 0, repeats = 0, carried = 0, passed = 0, blown = 0, shouts = 0;
};

// Two rounds of every pick-up event (the cycle held back meanwhile), then the cycle with the computer
// players running about.
void pickupRounds(Game& game, Seen& seen) {
  PowerupSpawner::instance()->stopSpawning();
  for (int round = 0; round < 2; ++round) {
    dropAt(Powerups::MegaSize, 0);
    dropAt(Powerups::MiniSize, 1);
    game.frames(3);
    seen.grown += tenor(0).sizeItemState() == PowerItemState::Positive;
    seen.shrunk += tenor(1).sizeItemState() == PowerItemState::Negative;
    dropAt(Powerups::MiniSize, 0);  // the other size ends the growth
    dropAt(Powerups::MiniSize, 1);  // a repeat
    game.frames(3);
    seen.repeats += tenor(0).sizeItemState() == PowerItemState::Negative && SmallGuyEffect::runningOn(model(1));
    dropAt(Powerups::Bomb, 0);
    game.frames(3);
    seen.carried += bombOf(0) != nullptr;
    game.seconds(0.3);  // past the grace period
    tenor(1).setPosition(tenor(0).getPosition() + plat::Vector3{1, 0, 0});  // touching him
    tenor(1).zeroVelocity();
    game.frames(2);
    seen.passed += bombOf(1) != nullptr;
    for (int f = 0; f < 300 && liveBombs() > 0; ++f) game.frames(1);  // the beeps quicken; it goes off
    bool someoneDied = false;
    for (int seat = 0; seat < 4; ++seat) someoneDied = someoneDied || tenor(seat).isDead();
    seen.blown += someoneDied;
    dropAt(Powerups::Shout, 2);  // it blows the others away, maybe off the stage
    game.frames(3);
    seen.shouts += itemsOnStage() == 0;
    game.seconds(6);  // the size effects run out; the fallen are back
  }
  PowerupSpawner::instance()->startSpawnCycle();
  game.seconds(20);
}

TEST(PowerupsAllocations, PickupsInPlayAllocateNothing) {
  Game game(Modes::Powerups, {{0, 1}, {2, 3}}, 30);
  ASSERT_TRUE(reachPlay(game));
  game.seconds(1.5);  // out of the act's first shove
  Seen seen;
  testsupport::AllocationCounter allocations;
  pickupRounds(game, seen);
  const int64_t allocated = allocations.count();
  EXPECT_EQ(allocated, 0);
  EXPECT_EQ(seen.grown, 2);
  EXPECT_EQ(seen.shrunk, 2);
  EXPECT_EQ(seen.repeats, 2);
  EXPECT_EQ(seen.carried, 2);
  EXPECT_EQ(seen.passed, 2);
  EXPECT_EQ(seen.blown, 2);
  EXPECT_EQ(seen.shouts, 2);
  EXPECT_TRUE(in<P::Play>());
}

// A whole game through the screens: the frames of play allocate nothing in any of the three acts, the
// pick-ups the computer players take included (an act's start and end are the game's own business).
TEST(PowerupsAllocations, AWholeGamesPlayAllocatesNothing) {
  pu::WholeGame game;
  hub::HubRun& run = game.run;
  app::Autoplay& autoplay = game.autoplay;
  int64_t playAllocations = 0, playFrames = 0;
  bool grown = false, shrunk = false, bombCarried = false;
  while (true) {
    const bool wasInPlay = testsupport::battleInPlay();
    const int64_t before = testsupport::allocationsOnThisThread();
    if (!autoplay.frame() || !run.driver.step()) break;
    if (!wasInPlay || !testsupport::battleInPlay()) continue;
    playAllocations += testsupport::allocationsOnThisThread() - before;
    ++playFrames;
    for (int seat : BS::m_activePlayers) {
      grown = grown || tenor(seat).sizeItemState() == PowerItemState::Positive;
      shrunk = shrunk || tenor(seat).sizeItemState() == PowerItemState::Negative;
    }
    bombCarried = bombCarried || liveBombs() > 0;
  }
  ASSERT_TRUE(autoplay.reachedEnd()) << autoplay.failure();
  EXPECT_EQ(playAllocations, 0);
  EXPECT_GT(playFrames, 3 * 50 * 20) << "three acts of play";
  EXPECT_TRUE(grown);
  EXPECT_TRUE(shrunk);
  EXPECT_TRUE(bombCarried);
}

}  // namespace
