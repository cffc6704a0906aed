// The spawner on its own, in the lobby of a power-up game (nothing else runs the act's clock): what it
// places by the act's time left, the points it skips, the Shout that gives way, one spawner at a time.
#include <gtest/gtest.h>

#include <set>

#include "content/GameAssets.h"
#include "platform/core/Camera.h"
#include "platform/core/Physics.h"
#include "tests/playstyles_powerups/PowerupsSupport.h"
#include "tests/support/CountingAllocator.h"

namespace {

using namespace pu;

uint32_t pickupMask() { return plat::Layers::mask(game_assets::powerupsLayer()); }

// The pick-up lying within 0.1 of a point, or null.
PowerupItem* pickupNear(plat::Vector3 p) {
  for (plat::Collider* c : plat::Physics::overlapSphere(p, 0.1f, pickupMask()))
    if (auto* item = c->object().getComponent<PowerupItem>()) return item;
  return nullptr;
}

std::array<plat::Vector3, 4> scaledPoints() {
  std::array<plat::Vector3, 4> out{};
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = PowerupSpawner::kFixedPoints[i] * (BattleParams::STAGE_RADIUS / PowerupSpawner::kPointsStageRadius);
  return out;
}

class Spawner : public ::testing::Test {
 protected:
  Spawner() : game(Modes::Powerups) {
    spawner = PowerupSpawner::prepareSpawner();
    // Only the spawns a test asks for.
    spawner->spawnTimer()->resetClear();
    BS::m_roundLength = 60;
    BS::m_currentRoundTime = 0;
  }
  void clearStage() {
    PowerupItem::destroyAllItems();
    game.frames(1);
  }
  Game game;
  PowerupSpawner* spawner = nullptr;
};

TEST_F(Spawner, TheActsTimeLeftDecidesWhetherAndWhatItPlaces) {
  const struct {
    int left;  // whole seconds of the act
    bool places, bombs;
  } cases[] = {{30, true, true}, {11, true, true}, {10, true, false}, {9, true, false}, {8, false, false}, {0, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("left " + std::to_string(c.left));
    SpawnLog log;
    for (int i = 0; i < 80; ++i) {
      BS::m_currentRoundTime = BS::m_roundLength - c.left;
      spawner->spawn();
      clearStage();
    }
    if (!c.places) {
      EXPECT_TRUE(log.made.empty());
      continue;
    }
    EXPECT_EQ(log.made.size(), 80u);
    for (Powerups k : {Powerups::MegaSize, Powerups::MiniSize, Powerups::Shout})
      EXPECT_GT(log.count(k), 5) << PowerupItem::kindName(k);
    if (c.bombs)
      EXPECT_GT(log.count(Powerups::Bomb), 5);
    else
      EXPECT_EQ(log.count(Powerups::Bomb), 0);
  }
}

TEST_F(Spawner, SkipsTakenPointsAndPlacesNothingWhenAllAreTaken) {
  const auto points = scaledPoints();
  for (size_t free = 0; free < points.size(); ++free) {
    SCOPED_TRACE("free point " + std::to_string(free));
    for (size_t i = 0; i < points.size(); ++i)
      if (i != free) pickupAt(Powerups::MegaSize, points[i]);
    SpawnLog log;
    spawner->spawn();
    ASSERT_EQ(log.made.size(), 1u);
    EXPECT_NE(pickupNear(points[free]), nullptr) << "placed on the free point";
    clearStage();
  }
  // A pick-up a little off a point still takes it (within 1).
  for (size_t i = 0; i < points.size(); ++i)
    pickupAt(Powerups::MiniSize, points[i] + (i == 0 ? plat::Vector3{0.8f, 0, 0} : plat::Vector3{}));
  SpawnLog log;
  spawner->spawn();
  EXPECT_TRUE(log.made.empty());
  EXPECT_EQ(itemsOnStage(), 4);
}

TEST_F(Spawner, ASecondShoutTurnsTheFirstIntoAnotherKindOnItsSpot) {
  const auto points = scaledPoints();
  std::set<Powerups> turnedInto;
  for (int round = 0; round < 12; ++round) {
    pickupAt(Powerups::Shout, points[0]);
    game.frames(1);
    SpawnLog log;
    pickupAt(Powerups::Shout, points[1]);
    game.frames(1);
    // The new Shout and what the old one became (heard in the middle of the Shout's news).
    ASSERT_EQ(log.made.size(), 2u);
    EXPECT_EQ(log.count(Powerups::Shout), 1);
    EXPECT_EQ(itemsOnStage(), 2);
    PowerupItem* old = pickupNear(points[0]);
    PowerupItem* fresh = pickupNear(points[1]);
    ASSERT_TRUE(old && fresh);
    EXPECT_NE(old->effectWhenTriggered, Powerups::Shout);
    EXPECT_EQ(fresh->effectWhenTriggered, Powerups::Shout);
    turnedInto.insert(old->effectWhenTriggered);
    clearStage();
  }
  EXPECT_EQ(turnedInto.size(), 3u) << "grow, shrink and bomb alike";
  // A second pick-up of another kind leaves a Shout alone.
  pickupAt(Powerups::Shout, points[0]);
  pickupAt(Powerups::Bomb, points[1]);
  game.frames(1);
  ASSERT_NE(pickupNear(points[0]), nullptr);
  EXPECT_EQ(pickupNear(points[0])->effectWhenTriggered, Powerups::Shout);
}

// Each entry of the style makes a spawner and removes the one before; the cycle runs from its making.
TEST_F(Spawner, ANewSpawnerReplacesTheOldOneAndPlacesItsFirstPickupSevenSecondsLater) {
  PowerupSpawner* first = PowerupSpawner::prepareSpawner();
  const plat::SceneObject firstObject = first->object();
  game.seconds(3);
  SpawnLog log;
  const float made = BS::m_gameTime;
  PowerupSpawner* second = PowerupSpawner::prepareSpawner();
  game.frames(1);
  EXPECT_FALSE(firstObject.alive());
  EXPECT_EQ(PowerupSpawner::instance(), second);
  game.seconds(6.8);
  EXPECT_TRUE(log.made.empty()) << "the old cycle (4 s left) went with its spawner";
  game.seconds(0.4);
  ASSERT_EQ(log.made.size(), 1u);
  EXPECT_NEAR(log.made[0].gameTime - made, 7, 0.1);
}

// Every pick-up, bomb and size effect goes when the spawner stops, and its cycle with them.
TEST_F(Spawner, StoppingClearsTheStageAndTheCycle) {
  const auto points = scaledPoints();
  for (size_t i = 0; i < points.size(); ++i) pickupAt(static_cast<Powerups>(i), points[i]);
  game.frames(1);
  ASSERT_EQ(itemsOnStage(), 4);
  SpawnLog log;
  spawner->stopSpawning();
  game.frames(1);
  EXPECT_EQ(itemsOnStage(), 0);
  game.seconds(8);
  EXPECT_TRUE(log.made.empty());
}

// The pick-ups of a game come from the pool its spawner filled: placing them, taking them off the stage
// and a Shout's replacement make nothing new.
TEST_F(Spawner, PlacingPickupsFromThePoolAllocatesNothing) {
  for (Powerups k : {Powerups::MegaSize, Powerups::MiniSize, Powerups::Shout, Powerups::Bomb})
    EXPECT_EQ(PowerupItem::parkedCount(k), PowerupItem::kPoolPerKind);
  clearStage();
  testsupport::AllocationCounter allocations;
  for (int i = 0; i < 40; ++i) {
    spawner->spawn();
    if (i % 4 == 3) clearStage();  // every point taken in between
  }
  EXPECT_EQ(allocations.count(), 0);
  EXPECT_GT(itemsOnStage() + PowerupItem::parkedCount(Powerups::Shout), 0);
}

// The pool goes with the spawner, so a visit of the style leaves no object behind.
TEST_F(Spawner, ThePoolGoesWithTheSpawner) {
  const auto points = scaledPoints();
  PowerupItem* placed = PowerupItem::place(Powerups::Bomb, points[0], nullptr);
  ASSERT_NE(placed, nullptr);
  const plat::SceneObject lying = placed->object();
  PowerupSpawner::unloadSpawner();
  game.frames(1);
  for (Powerups k : {Powerups::MegaSize, Powerups::MiniSize, Powerups::Shout, Powerups::Bomb})
    EXPECT_EQ(PowerupItem::parkedCount(k), 0);
  EXPECT_TRUE(lying.alive()) << "a pick-up on the stage is the stop's to clear";
  PowerupItem::destroyAllItems();
  game.frames(1);
  EXPECT_FALSE(lying.alive()) << "with no pool to park in, it is removed";
}

}  // namespace
