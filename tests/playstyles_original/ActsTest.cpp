// Whole games: three acts, each ending (length - 1) s of game time after its play starts; the holder of
// the light earning 1000 a full second; the warnings of the act clock; the crown and the act-3 helmets.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/playstyles_original/OriginalSupport.h"

namespace {

using namespace orig;
using GameMode::Original::Countdown;
using GameMode::Original::GameEnd;
using GameMode::Original::Play;
using GameMode::Original::RoundEnd;

struct ActCase {
  const char* name;
  Modes mode;
  int length;
};

class Acts : public ::testing::TestWithParam<ActCase> {};

TEST_P(Acts, ThreeActsEndOnTheClockWithTheHolderScoringEverySecond) {
  const ActCase& c = GetParam();
  Game game(c.mode, {{0, 1}, {}}, 20);
  EventRecorder events({MkEventType::State});
  game.toGame();
  ASSERT_EQ(BS::m_roundLength, c.length);

  for (int act = 1; act <= 3; ++act) {
    SCOPED_TRACE(testing::Message() << "act " << act);
    ASSERT_TRUE(game.runUntil([] { return in<Play>(); }, 30));
    ASSERT_EQ(BS::m_roundNumber, act);
    const float start = BS::m_gameTime;
    const size_t effectsBefore = game.effects.plays.size();
    const int pointsBefore = Game::points(0);
    // The clock shows length - 1 at once: the first second is counted on play's first step.
    game.frames(1);
    EXPECT_EQ(BS::m_currentRoundTime, 1);
    // Seat 0 takes the light and keeps it for the whole act.
    MkEventManager::dispatchEvent(MkEventType::Scene, "spotlight taken", 0);
    const bool last = act == 3;
    ASSERT_TRUE(game.runUntil([&] { return last ? in<GameEnd>() : in<RoundEnd>(); }, c.length + 5));
    const EventRecorder::Seen* end = events.first(last ? "game ends" : "round ends");
    ASSERT_NE(end, nullptr);
    const float length = end->gameTime - start;
    EXPECT_GE(length, static_cast<float>(c.length - 1));
    EXPECT_LE(length, static_cast<float>(c.length - 1) + game.frameTime() + 1e-3f);
    events.seen.clear();

    const int gained = Game::points(0) - pointsBefore;
    EXPECT_LE(gained, (c.length - 1) * 1000);
    EXPECT_GE(gained, (c.length - 2) * 1000);
    EXPECT_EQ(gained % 1000, 0);
    EXPECT_EQ(Game::points(1), 0);
    EXPECT_EQ(BS::m_leadingPlayerID, 0);  // the counting-up crown
    // In the final act the one with fewest points (and no crown) wears the helmet.
    EXPECT_EQ(BS::m_players[1]->getHelmet(), act == 3);
    EXPECT_FALSE(BS::m_players[0]->getHelmet());

    // The warnings, by the seconds left when they sounded.
    std::map<int, std::string> warnings;
    for (size_t i = effectsBefore; i < game.effects.plays.size(); ++i) {
      const auto& p = game.effects.plays[i];
      if (p.name.rfind("timer", 0) != 0) continue;
      const int elapsed = static_cast<int>(p.gameTime - start);  // seconds counted minus one
      warnings[c.length - 1 - elapsed] = p.name;
    }
    std::map<int, std::string> want = {{20, "timer alarm2"}, {10, "timer alarm"}, {5, "timer count"},
                                       {4, "timer count"},   {3, "timer count"},  {2, "timer count"},
                                       {1, "timer count"},   {0, "timer end"}};
    if (c.length > 30) want[30] = "timer count";
    EXPECT_EQ(warnings, want);

    if (!last) {
      ASSERT_TRUE(game.runUntil([] { return root().roundEndState()->m_buttons.m_playButtonCluster &&
                                            root().roundEndState()->m_buttons.m_playButtonCluster->m_isVisible; },
                                8));
      game.tapCentre();
      ASSERT_TRUE(game.runUntil([] { return in<Countdown>(); }, 3));
    }
  }
  EXPECT_EQ(root().gameEndState()->m_results[0], 0);
}

INSTANTIATE_TEST_SUITE_P(Styles, Acts,
                         ::testing::Values(ActCase{"Original", Modes::Original, 90}, ActCase{"Rapido", Modes::Rapido, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ActClock, ALateFrameCountsOneSecondAndDropsTheRest) {
  Game game;
  ASSERT_TRUE(game.reachPlay());
  game.seconds(2.5);
  MkEventManager::dispatchEvent(MkEventType::Scene, "spotlight taken", 0);
  game.seconds(1.2);
  const int counted = BS::m_currentRoundTime;
  const int points = Game::points(0);
  // Three seconds of game time pass in one frame (as after a long stall).
  BS::m_gameTime += 3;
  game.frames(1);
  EXPECT_EQ(BS::m_currentRoundTime, counted + 1);
  EXPECT_EQ(Game::points(0), points + 1000);
  EXPECT_NEAR(root().playState()->m_intervalStamp, BS::m_gameTime, 0.1f);
  EXPECT_NEAR(BS::m_lastPointsAwarded, BS::m_gameTime, 0.1f);
}

TEST(ActClock, TheLadyOrNobodyHoldingTheLightScoresNothing) {
  Game game;
  ASSERT_TRUE(game.reachPlay());
  for (int holder : {-1, 4}) {
    BS::m_highlightedPlayer = holder;
    game.seconds(3);
    EXPECT_EQ(Game::points(0) + Game::points(1), 0);
  }
}

}  // namespace

namespace {

TEST(ComputerPlayers, FourComputerSeatsPlayAWholeQuickGameToTheLobby) {
  Game game(Modes::Rapido, {{}, {0, 1, 2, 3}}, 20);
  game.toGame();
  for (int act = 1; act <= 3; ++act) {
    SCOPED_TRACE(testing::Message() << "act " << act);
    ASSERT_TRUE(game.runUntil([] { return in<Play>(); }, 30));
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(controllerOf(seat)->m_activeControllerType, ControllerType::AIGAME);
    if (act < 3) {
      ASSERT_TRUE(game.runUntil([] { return in<RoundEnd>(); }, 35));
      ASSERT_TRUE(game.runUntil([] { return root().roundEndState()->m_buttons.m_quit1.has_value(); }, 8));
      game.seconds(0.6);
      game.tapCentre();
    }
  }
  ASSERT_TRUE(game.runUntil([] { return in<GameEnd>(); }, 35));
  ASSERT_TRUE(game.runUntil([] { return root().gameEndState()->m_buttons.m_quit1.has_value(); }, 16));
  game.seconds(0.6);
  game.tapCentre();
  ASSERT_TRUE(game.runUntil([] { return hub::HubRun::state() == static_cast<IState*>(BS::m_setupState); }, 2));
  EXPECT_FALSE(BS::m_paused);
}

}  // namespace
