// A headless brawl: four tenors whose buttons are pressed and released at random, shoving each other
// off the stage and coming back, with the occasional blast. Whatever happens, the game entity engine
// and the bus's delayed events stay within fixed bounds. The default suite runs 40 seconds of play;
// GAME_SOAK=1 in the environment runs the half hour.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tests/actors_collisions/CollisionFixture.h"

namespace collisiontest {
namespace {

struct BrawlStats {
  int falls = 0, contacts = 0, maxEntities = 0, maxHeld = 0, respawns = 0;
};

class Brawl : public CollisionTest {
 protected:
  BrawlStats run(double minutes) {
    enterGame();
    BattleScene::m_activeTwists[1] = true;
    for (int seat = 0; seat < 4; ++seat) BattleScene::m_activePlayers.add(seat);
    const Vector3 spots[] = {{-2.2f, 0, -2.2f}, {2.2f, 0, -2.2f}, {-2.2f, 0, 2.2f}, {2.2f, 0, 2.2f}};
    for (int seat = 0; seat < 4; ++seat) playingTenor(spots[seat], 45.0f + 90.0f * static_cast<float>(seat), seat);
    makeShockwave();
    BrawlStats s;
    std::array<bool, 4> wasDead{};
    const int steps = static_cast<int>(minutes * 60 * 30);
    for (int i = 0; i < steps; ++i) {
      for (auto& t : tenors) {
        // Hold the button for a while, then let go for a while.
        if (plat::Random::range(0, 12) == 0)
          t->controller()->setState(t->controller()->getState() == ControllerStates::CHARGE ? ControllerStates::IDLE
                                                                                              : ControllerStates::CHARGE);
      }
      if (i % 900 == 450) Shockwave::centerShockwave();
      const int soundsBefore = sounds.total();
      tick();
      s.contacts += sounds.total() - soundsBefore;
      for (size_t seat = 0; seat < 4; ++seat) {
        const bool dead = tenors[seat]->isDead();
        if (dead && !wasDead[seat]) ++s.falls;
        if (!dead && wasDead[seat]) ++s.respawns;
        wasDead[seat] = dead;
      }
      s.maxEntities = std::max(s.maxEntities, gameEE->m_aliveCount);
      s.maxHeld = std::max(s.maxHeld, MkEventManager::heldEventCount());
    }
    return s;
  }
  void expectBounded(const BrawlStats& s) {
    EXPECT_GT(s.falls, 4);
    EXPECT_GT(s.contacts, 10);
    EXPECT_GE(s.respawns, s.falls - 4) << "everyone who fell came back (but those still falling)";
    // Four tenors and the blast's entity, and the bursts of the last second at most: two per contact
    // for 0.4 s, three puffs per fall for 0.9 s, a blast's burst for 1 s.
    EXPECT_LE(s.maxEntities, 40);
    EXPECT_LE(s.maxHeld, 40);
  }
};

TEST_F(Brawl, FortySecondsKeepTheEntityCountBounded) {
  const BrawlStats s = run(40.0 / 60);
  RecordProperty("falls", s.falls);
  std::printf("falls %d contacts %d respawns %d max entities %d max held %d\n", s.falls, s.contacts, s.respawns,
              s.maxEntities, s.maxHeld);
  expectBounded(s);
  // Three seconds later (a last fall's respawn included) the bursts are all gone again.
  for (auto& t : tenors) t->freeze();
  tick(90);
  EXPECT_EQ(effects(), 0);
  EXPECT_EQ(gameEE->m_aliveCount, 5);
}

TEST_F(Brawl, HalfAnHourKeepsTheEntityCountBounded) {
  if (!std::getenv("GAME_SOAK")) GTEST_SKIP() << "set GAME_SOAK=1 to run the half-hour brawl";
  expectBounded(run(30));
}

}  // namespace
}  // namespace collisiontest
