// The countdown: the cascade waits for the corner controllers, then runs on its fixed delays with four
// spots that keep apart; the act's light comes to rest on the fourth.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Random.h"

#include "services/ExtraStatistics.h"
#include "tests/playstyles_original/OriginalSupport.h"

namespace {

using namespace orig;
using GameMode::Original::Countdown;
using GameMode::Original::Play;

struct Counter {
  static void bump() { ++n; }
  static inline int n = 0;
};

TEST(Countdown, CascadeWaitsForTheControllersThenFollowsItsTable) {
  Game game;
  EventRecorder events({MkEventType::Level, MkEventType::State});
  game.toGame();
  ASSERT_TRUE(in<Countdown>());
  // The lobby's join animations are still running: the cascade waits for them.
  ASSERT_TRUE(Countdown::isControllerStillAnimating());
  ASSERT_TRUE(game.runUntil([] { return root().countdownState()->isCountdownStartedAlready; }, 5));
  const double queued = MkEventManager::now();
  EXPECT_FALSE(Countdown::isControllerStillAnimating());
  ASSERT_TRUE(game.runUntil([] { return in<Play>(); }, 10));

  struct Row {
    MkEventType type;
    const char* message;
    int value;
    double delay;
  };
  const Row table[] = {
      {MkEventType::Level, "highlight controllers", 3, 1}, {MkEventType::Level, "show score", 3, 2},
      {MkEventType::Level, "show clock", 3, 2},            {MkEventType::Level, "count", 3, 4},
      {MkEventType::Level, "count", 2, 5},                 {MkEventType::Level, "count", 1, 6},
      {MkEventType::State, "start game", -1, 7},
  };
  std::vector<EventRecorder::Seen> cascade;
  for (const auto& s : events.seen)
    if (s.message != "uiTweenDone") cascade.push_back(s);
  ASSERT_EQ(cascade.size(), std::size(table));
  for (size_t i = 0; i < std::size(table); ++i) {
    SCOPED_TRACE(table[i].message);
    EXPECT_EQ(cascade[i].type, table[i].type);
    EXPECT_EQ(cascade[i].message, table[i].message);
    EXPECT_EQ(cascade[i].value, table[i].value);
    // Delivered on the first frame past the due time.
    EXPECT_GE(cascade[i].clock - queued, table[i].delay);
    EXPECT_LE(cascade[i].clock - queued, table[i].delay + game.frameTime() + 1e-6);
  }

  // Spots 1 to 4: in the square, each at least 0.5 from the one before (the first from the centre).
  plat::Vector3 previous{};
  for (size_t i = 3; i < 7; ++i) {
    const plat::Vector3 spot = cascade[i].vector;
    EXPECT_LE(std::fabs(spot.x), 0.7f);
    EXPECT_LE(std::fabs(spot.z), 0.7f);
    EXPECT_EQ(spot.y, 0);
    EXPECT_GE((spot - previous).sqrMagnitude(), 0.25f - 1e-6f);
    previous = spot;
  }
  const plat::Vector3 light = BS::m_mainSpotlight->getPosition();
  EXPECT_NEAR(light.x, previous.x, 1e-4f);
  EXPECT_NEAR(light.z, previous.z, 1e-4f);
  EXPECT_TRUE(GameMode::Original::Params::ROUND_ON);

  // The clocks of the countdown went with it; play has its own two, and the seats their game look.
  EXPECT_FALSE(root().countdownState()->m_pause1.has_value());
  EXPECT_TRUE(root().playState()->m_pause1.has_value());
  EXPECT_EQ(controllerOf(0)->m_activeControllerType, ControllerType::GAME);
  EXPECT_EQ(controllerOf(2)->m_activeControllerType, ControllerType::NONE);
}

TEST(Countdown, SpotsKeepApartOverManyDraws) {
  plat::Random::initState(7);
  plat::Vector3 previous{};
  for (int i = 0; i < 2000; ++i) {
    const plat::Vector3 spot = Countdown::getSpotLocation(previous);
    ASSERT_LE(std::fabs(spot.x), 0.7f);
    ASSERT_LE(std::fabs(spot.z), 0.7f);
    ASSERT_GE((spot - previous).sqrMagnitude(), 0.25f);
    previous = spot;
  }
}

TEST(Countdown, AClockTapInActOneDropsTheCascadeAndLeavesForTheLobby) {
  Game game;
  game.toGame();
  ASSERT_TRUE(game.runUntil([] { return root().countdownState()->m_pause1.has_value(); }, 10));
  game.seconds(0.6);
  root().countdownState()->m_pause1->tapped();
  EventRecorder events({MkEventType::Level, MkEventType::State});
  game.seconds(0.9);
  EXPECT_TRUE(in<Countdown>());
  game.seconds(0.3);
  EXPECT_EQ(hub::HubRun::state(), static_cast<IState*>(BS::m_setupState));
  EXPECT_EQ(events.count("count"), 0);
  EXPECT_EQ(events.count("start game"), 0);
  EXPECT_EQ(events.count("exit game"), 1);
}

// The battle leaving a countdown half-way takes the rest of the cascade with it, and only that: other
// parties' delayed events of the same types and ints still come.
TEST(Countdown, LeftHalfWayItDropsItsOwnEventsOnly) {
  Game game;
  game.toGame();
  ASSERT_TRUE(game.runUntil([] { return root().countdownState()->m_cascadeRunning; }, 5));
  game.seconds(1.5);  // "highlight controllers" has come, the rest is queued
  MkEventManager::dispatchDelayedEvent(MkEventType::State, "someone else's", -1, 3.0);
  MkEventManager::dispatchDelayedEvent(MkEventType::Level, "another's", 3, 3.0);
  MkEventManager::dispatchDelayedEvent(MkEventType::Level, "a third's", 1, 3.0);
  EventRecorder events({MkEventType::Level, MkEventType::State});
  MkEventManager::dispatchEvent(MkEventType::Scene, "to menu");
  ASSERT_TRUE(game.runUntil([] { return BS::m_menuMode; }, 2));
  EXPECT_FALSE(root().countdownState()->m_cascadeRunning);
  game.seconds(7);
  for (const char* own : {"show score", "show clock", "count", "start game"}) EXPECT_EQ(events.count(own), 0) << own;
  EXPECT_EQ(events.count("someone else's"), 1);
  EXPECT_EQ(events.count("another's"), 1);
  EXPECT_EQ(events.count("a third's"), 1);
}

TEST(Countdown, APauseInActTwoOpensThePauseScreenAndPlayStartsTheCountdownAgain) {
  Game game;
  Counter::n = 0;
  ExtraStatistics::roundStartEvent.subscribe(&Counter::bump);
  ASSERT_TRUE(game.reachPlay());
  MkEventManager::dispatchEvent(MkEventType::State, "round ends");
  MkEventManager::dispatchEvent(MkEventType::State, "continue game");
  ASSERT_TRUE(in<Countdown>());
  EXPECT_EQ(BS::m_roundNumber, 2);
  EXPECT_EQ(Counter::n, 2);
  ASSERT_TRUE(game.runUntil([] { return root().countdownState()->m_pause1.has_value(); }, 10));
  game.seconds(0.6);
  root().countdownState()->m_pause1->tapped();
  ASSERT_TRUE(game.runUntil([] { return in<GameMode::Original::Pause>(); }, 1.2));
  EXPECT_FALSE(BS::m_paused);  // a countdown's pause never stops the game time
  root().pauseState()->m_buttons.m_playButtonCluster->tapped();
  ASSERT_TRUE(game.runUntil([] { return in<Countdown>(); }, 2));
  // The countdown starts over for the same act: the round-start signal comes once more.
  EXPECT_EQ(BS::m_roundNumber, 2);
  EXPECT_EQ(Counter::n, 3);
  ASSERT_TRUE(game.runUntil([] { return in<Play>(); }, 10));
  ExtraStatistics::roundStartEvent.unsubscribe(&Counter::bump);
}

}  // namespace
