// Last man standing: nine lives for every seat at the countdown, one act that the clock or the last
// life ends, "OUT" for a seat without lives (also after a pause), the crown counting down, the light
// first lit at the game end, and the winner by lives.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "playstyles/lastman/InGame.h"
#include "services/ExtraStatistics.h"
#include "tests/playstyles_original/OriginalSupport.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/StageFalls.h"

namespace {

using namespace orig;
namespace LM = GameMode::LastMan;
using testsupport::labelText;

LM::InGame& lastMan() { return *BS::lastManStandingGameState; }
template <class S>
bool inLastMan() {
  return dynamic_cast<S*>(lastMan().m_stateMachine.getCurrentState()) != nullptr;
}

struct Signals {
  static void start() { ++starts; }
  static void end() { ++ends; }
  static inline int starts = 0, ends = 0;
  Signals() {
    starts = ends = 0;
    ExtraStatistics::roundStartEvent.subscribe(&Signals::start);
    ExtraStatistics::roundEndEvent.subscribe(&Signals::end);
  }
  ~Signals() {
    ExtraStatistics::roundStartEvent.unsubscribe(&Signals::start);
    ExtraStatistics::roundEndEvent.unsubscribe(&Signals::end);
  }
};

ICharacter& tenor(int seat) { return *BS::m_players[static_cast<size_t>(seat)]; }

// Seat `seat` falls off the stage (on his own: there is no push credit here) and the fall is counted.
void fall(Game& game, int seat) {
  ASSERT_TRUE(testsupport::pushOffStage(seat, -1));
  ASSERT_TRUE(game.runUntil([&] { return tenor(seat).isDead(); }, 0.5));
}
// He is back on the stage after the dead time.
void backOnStage(Game& game, int seat) {
  ASSERT_TRUE(game.runUntil([&] { return !tenor(seat).isDead() && tenor(seat).isShown(); }, 2));
}

// Into play, the light's first showing watched from the countdown on.
struct LightWatch {
  const IState* seenIn = nullptr;
  std::function<void()> step() {
    return [this] {
      if (!seenIn && BS::m_mainSpotlight->m_currentState != SpotlightState::Off)
        seenIn = lastMan().m_stateMachine.getCurrentState();
    };
  }
};

bool reachPlay(Game& game) {
  game.toGame();
  return game.runUntil([] { return inLastMan<LM::Play>(); }, 20);
}

TEST(LastMan, TheCountdownGivesEachOfTheFourSeatsNineLivesOnce) {
  Game game(Modes::LastManStanding, {{0, 1}, {}});
  Signals signals;
  for (int seat = 0; seat < 4; ++seat) ASSERT_EQ(Game::points(seat), 0) << "the lobby's 0";
  game.toGame();
  ASSERT_TRUE(inLastMan<LM::Countdown>());
  // Playing or not: straight on the tenor, no crown or helmet decided.
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(Game::points(seat), 9000) << seat;
  EXPECT_EQ(BS::m_leadingPlayerID, -1);
  for (int seat = 0; seat < 4; ++seat) EXPECT_FALSE(tenor(seat).getHelmet());
  // The countdown's "show score" writes the lives.
  ASSERT_TRUE(game.runUntil([] { return lastMan().countdownState()->m_pause1.has_value(); }, 10));
  EXPECT_EQ(labelText(0), "&9");
  EXPECT_EQ(labelText(1), "&9");
  EXPECT_EQ(game.effects.timesOf("act start 1").size(), 1u);
  ASSERT_TRUE(game.runUntil([] { return inLastMan<LM::Play>(); }, 10));
  EXPECT_EQ(Game::points(0), 9000) << "the lives come once, at the countdown";
  EXPECT_EQ(signals.starts, 1);
}

TEST(LastMan, OneActOfNinetySecondsThatTheClockEndsWithTheGameAndTheLightLitOnlyThen) {
  Game game(Modes::LastManStanding, {{0, 1, 2}, {}}, 20);
  Signals signals;
  EventRecorder events({MkEventType::State});
  LightWatch light;
  game.each = light.step();
  ASSERT_TRUE(reachPlay(game));
  ASSERT_EQ(BS::m_roundLength, 90);
  const float start = BS::m_gameTime;
  ASSERT_TRUE(game.runUntil([] { return inLastMan<LM::GameEnd>(); }, 95));
  const EventRecorder::Seen* end = events.first("game ends");
  ASSERT_NE(end, nullptr);
  // Seen on the first frame past it; game time moves by whole fixed steps (0.02 s).
  EXPECT_GE(end->gameTime - start, 89.0f);
  EXPECT_LE(end->gameTime - start, 89.0f + game.frameTime() + 0.02f + 1e-3f);
  EXPECT_EQ(events.count("round ends"), 0);
  EXPECT_EQ(BS::m_roundNumber, 1);
  EXPECT_FALSE(LM::Params::ROUND_ON);
  EXPECT_EQ(game.effects.timesOf("timer end").size(), 1u);
  EXPECT_EQ(game.effects.timesOf("flicker").size(), 3u);
  EXPECT_TRUE(game.effects.timesOf("spotlight on").empty());
  EXPECT_EQ(light.seenIn, nullptr) << "no light during the countdown or the act";
  // Nobody fell: everyone keeps nine lives, nobody was crowned, the winner is drawn among them.
  for (int seat = 0; seat < 3; ++seat) EXPECT_EQ(Game::points(seat), 9000);
  EXPECT_EQ(BS::m_leadingPlayerID, -1);
  ASSERT_TRUE(game.runUntil([] { return BS::m_mainSpotlight->m_currentState == SpotlightState::On; }, 12));
  EXPECT_EQ(light.seenIn, static_cast<const IState*>(lastMan().gameEndState()));
  ASSERT_TRUE(game.runUntil([] { return lastMan().gameEndState()->m_buttons.m_quit1.has_value(); }, 6));
  EXPECT_EQ(signals.starts, 1);
  EXPECT_EQ(signals.ends, 0) << "a single act has no act end";
}

TEST(LastMan, AClockTapInTheCountdownLeavesForTheLobby) {
  Game game(Modes::LastManStanding);
  EventRecorder events({MkEventType::State});
  game.toGame();
  ASSERT_TRUE(game.runUntil([] { return lastMan().countdownState()->m_pause1.has_value(); }, 10));
  game.seconds(0.6);
  lastMan().countdownState()->m_pause1->tapped();
  ASSERT_TRUE(game.runUntil([] { return hub::HubRun::state() == static_cast<IState*>(BS::m_setupState); }, 1.5));
  EXPECT_EQ(events.count("exit game"), 1);
  EXPECT_EQ(events.count("pause game"), 0);
  EXPECT_EQ(events.count("start game"), 0);
}

// The game entities whose removal is waiting on the bus (the puffs), with their generations.
std::vector<std::pair<int, int>> puffsWaiting() {
  std::vector<std::pair<int, int>> puffs;
  for (int i = 0; i < MkEventManager::eventCount(); ++i) {
    const CEvent& e = MkEventManager::getEvent(i);
    if (e.m_held && e.m_type == MkEventType::Effect && e.m_message == "remove game entity")
      puffs.emplace_back(e.m_int, static_cast<int>(e.m_vector3.x));
  }
  return puffs;
}

// Two seats: the first fall crowns the other, the last life ends the game at once. The end drops the
// pending delayed events but delivers the removals of the puffs first; a fall on the game-end screen
// counts for nothing and the buttons still come; back in the lobby nothing of the game is left.
TEST(LastMan, TheLastLifeEndsTheGameAtOnceAndLeavesNothingBehind) {
  Game game(Modes::LastManStanding, {{0, 1}, {}}, 30);
  EventRecorder events({MkEventType::State});
  game.seconds(1);
  const hub::Counts lobby = hub::counts();
  ASSERT_TRUE(reachPlay(game));
  game.seconds(1);

  for (int lives = 8; lives >= 1; --lives) {
    SCOPED_TRACE(testing::Message() << lives << " lives left");
    fall(game, 1);
    EXPECT_EQ(Game::points(1), lives * 1000);
    EXPECT_EQ(labelText(1), "&" + std::to_string(lives));
    EXPECT_EQ(BS::m_leadingPlayerID, 0) << "the first fall crowned the other";
    backOnStage(game, 1);
  }
  // Off again at once: the puffs of his coming back are still waiting for their removal.
  const auto waiting = puffsWaiting();
  ASSERT_FALSE(waiting.empty());
  for (const auto& [id, generation] : waiting) ASSERT_EQ(BS::m_gameEE->generationOf(id), generation);
  const size_t timerEnds = game.effects.timesOf("timer end").size();
  fall(game, 1);
  EXPECT_EQ(events.count("game ends"), 1);
  EXPECT_TRUE(inLastMan<LM::GameEnd>()) << "ended at once";
  EXPECT_EQ(labelText(1), "OUT");
  for (const auto& [id, generation] : waiting)
    EXPECT_FALSE(BS::m_gameEE->isAlive(id) && BS::m_gameEE->generationOf(id) == generation) << "puff " << id;
  EXPECT_EQ(lastMan().gameEndState()->m_results[0], 0);
  game.frames(2);
  EXPECT_EQ(game.effects.timesOf("timer end").size(), timerEnds + 1);

  // The winner falls on the game-end screen: no life lost, no second end, the finale goes on.
  fall(game, 0);
  EXPECT_EQ(Game::points(0), 9000);
  EXPECT_EQ(events.count("game ends"), 1);
  game.seconds(2);
  EXPECT_TRUE(tenor(1).isDead()) << "without lives he stays down";
  EXPECT_FALSE(tenor(0).isDead()) << "the winner is back for his aria";
  ASSERT_TRUE(game.runUntil([] { return lastMan().gameEndState()->m_buttons.m_playButtonCluster &&
                                        lastMan().gameEndState()->m_buttons.m_playButtonCluster->m_isVisible; },
                            16));
  // "play": back to the lobby, with what the lobby had before the game.
  game.seconds(0.6);
  game.tapCentre();
  ASSERT_TRUE(game.runUntil([] { return hub::HubRun::state() == static_cast<IState*>(BS::m_setupState); }, 2));
  game.seconds(3);
  EXPECT_EQ(hub::counts(), lobby) << hub::heldEvents();
}

TEST(LastMan, AnOutSeatStaysOutAfterAPauseThoughItsControllerIsSwitchedOnAgain) {
  Game game(Modes::LastManStanding, {{0, 1, 2}, {}}, 30);
  ASSERT_TRUE(reachPlay(game));
  tenor(2).setPoints(1000);  // his last life
  fall(game, 2);
  EXPECT_EQ(Game::points(2), 0);
  EXPECT_EQ(labelText(2), "OUT");
  EXPECT_TRUE(controllerOf(2)->m_out);
  EXPECT_FALSE(controllerOf(2)->m_active);
  EXPECT_TRUE(inLastMan<LM::Play>()) << "two seats still have lives";

  lastMan().playState()->m_pause1->tapped();
  ASSERT_TRUE(game.runUntil([] { return inLastMan<LM::Pause>(); }, 1));
  game.seconds(1);
  lastMan().pauseState()->m_buttons.m_playButtonCluster->tapped();
  ASSERT_TRUE(game.runUntil([] { return inLastMan<LM::Play>(); }, 2));
  for (int seat = 0; seat < 3; ++seat) EXPECT_TRUE(controllerOf(seat)->m_active) << seat;
  game.seconds(4);
  EXPECT_TRUE(tenor(2).isDead()) << "his tenor does not come back";
  EXPECT_EQ(labelText(2), "OUT");
  EXPECT_TRUE(controllerOf(2)->m_out);
  EXPECT_EQ(Game::points(2), 0);
}

// Four seats: three fall once and the fourth, alone on nine, is crowned; he then falls behind the two
// tied on the most lives and keeps the crown; when he is out it passes to the seat with the fewest.
TEST(LastMan, TheCrownOfASeatGoingOutPassesToTheFewestLives) {
  Game game(Modes::LastManStanding, {{0, 1, 2, 3}, {}}, 30);
  ASSERT_TRUE(reachPlay(game));
  const int wearer = 3, fewest = 2;
  for (int seat : {0, 1})
    fall(game, seat);
  EXPECT_EQ(BS::m_leadingPlayerID, -1) << "a tie for the most crowns nobody";
  fall(game, fewest);
  EXPECT_EQ(BS::m_leadingPlayerID, wearer);
  backOnStage(game, fewest);
  fall(game, fewest);  // 7
  for (int lives = 8; lives >= 1; --lives) {
    fall(game, wearer);
    EXPECT_EQ(BS::m_leadingPlayerID, wearer) << lives << ": level with or behind a tie, he keeps it";
    backOnStage(game, wearer);
  }
  fall(game, wearer);
  EXPECT_EQ(labelText(wearer), "OUT");
  EXPECT_EQ(BS::m_leadingPlayerID, fewest);
  EXPECT_TRUE(tenor(fewest).getCrown());
  EXPECT_FALSE(tenor(wearer).getCrown());
  // Nobody else has fewer lives than seat 2, who wears the crown: no helmets.
  for (int seat = 0; seat < 4; ++seat) EXPECT_FALSE(tenor(seat).getHelmet()) << seat;
  EXPECT_TRUE(inLastMan<LM::Play>());
}

// The clock's end ranks by lives. A tie for the most goes to one of the tied seats, even when the crown
// rests on a seat that has fallen behind them.
TEST(LastMan, TheMostLivesWinAndATieForThemGoesToATiedSeat) {
  Game game(Modes::LastManStanding, {{0, 1, 2}, {}}, 30);
  ASSERT_TRUE(reachPlay(game));
  for (int seat : {0, 1}) fall(game, seat);
  fall(game, 2);  // 8, 8, 8: he was crowned at 9
  backOnStage(game, 2);
  fall(game, 2);  // 7: behind the tie, still crowned
  ASSERT_EQ(BS::m_leadingPlayerID, 2);
  BS::m_roundLength = BS::m_currentRoundTime + 2;  // the clock runs out soon
  ASSERT_TRUE(game.runUntil([] { return inLastMan<LM::GameEnd>(); }, 4));
  const SeatList& results = lastMan().gameEndState()->m_results;
  EXPECT_TRUE(results[0] == 0 || results[0] == 1) << "winner " << results[0];
  EXPECT_EQ(results[2], 2);
}

// The act with computer players running about allocates nothing, falls and a seat going out included.
TEST(LastMan, PlayWithFallsAndASeatGoingOutAllocatesNothing) {
  Game game(Modes::LastManStanding, {{}, {0, 1, 2, 3}}, 20);
  ASSERT_TRUE(reachPlay(game));
  fall(game, 0);  // the first of everything made once
  game.seconds(2);
  tenor(1).setPoints(1000);
  testsupport::AllocationCounter allocations;
  fall(game, 1);  // out
  fall(game, 2);
  game.seconds(20);
  EXPECT_EQ(allocations.count(), 0);
  EXPECT_EQ(labelText(1), "OUT");
  EXPECT_TRUE(inLastMan<LM::Play>());
}

}  // namespace
