// The royal rumble: three 60-second acts in which no light is shown until the winner's aria, and the
// points that come from falls only: the credit of a push, the penalty of a fall of one's own, the crown
// going up and down with them.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "playstyles/deathmatch/InGame.h"
#include "tests/playstyles_original/OriginalSupport.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/StageFalls.h"

namespace {

using namespace orig;
namespace DM = GameMode::DeathMatch;

DM::InGame& rumble() { return *BS::deathMatchGameState; }
template <class S>
bool inRumble() {
  return dynamic_cast<S*>(rumble().m_stateMachine.getCurrentState()) != nullptr;
}

bool chantsPlaying() {
  for (const char* channel : {"effect1", "effect2", "effect3", "effect4"})
    if (AudioManager::isPlaying(channel)) return true;
  return false;
}

TEST(RoyalRumble, ThreeActsOfSixtySecondsWithNoLightUntilTheWinnersAria) {
  Game game(Modes::RoyalRumble, {{0, 1}, {}}, 20);
  EventRecorder events({MkEventType::State}), items({MkEventType::Item});
  // Every frame: whether the light showed, and in which state; whether a chant played.
  const IState* lightSeenIn = nullptr;
  bool chanted = false;
  game.each = [&] {
    if (!lightSeenIn && BS::m_mainSpotlight->m_currentState != SpotlightState::Off)
      lightSeenIn = rumble().m_stateMachine.getCurrentState();
    chanted = chanted || chantsPlaying();
  };
  game.toGame();
  ASSERT_EQ(BS::m_roundLength, 60);

  for (int act = 1; act <= 3; ++act) {
    SCOPED_TRACE(testing::Message() << "act " << act);
    const size_t effectsBefore = game.effects.plays.size();
    ASSERT_TRUE(game.runUntil([] { return inRumble<DM::Play>(); }, 30));
    EXPECT_TRUE(DM::Params::ROUND_ON);
    EXPECT_EQ(BS::m_roundNumber, act);
    const float start = BS::m_gameTime;
    const bool last = act == 3;
    ASSERT_TRUE(game.runUntil([&] { return last ? inRumble<DM::GameEnd>() : inRumble<DM::RoundEnd>(); }, 65));
    EXPECT_FALSE(DM::Params::ROUND_ON);
    const EventRecorder::Seen* end = events.first(last ? "game ends" : "round ends");
    ASSERT_NE(end, nullptr);
    // Seen on the first frame past it; game time moves by whole fixed steps (0.02 s).
    EXPECT_GE(end->gameTime - start, 59.0f);
    EXPECT_LE(end->gameTime - start, 59.0f + game.frameTime() + 0.02f + 1e-3f);
    events.seen.clear();
    // The counts flickered the sound three times; the light's own sound never came.
    int flickers = 0, lightOn = 0;
    for (size_t i = effectsBefore; i < game.effects.plays.size(); ++i) {
      flickers += game.effects.plays[i].name == "flicker";
      lightOn += game.effects.plays[i].name == "spotlight on";
    }
    EXPECT_EQ(flickers, 3);
    EXPECT_EQ(lightOn, 0);
    EXPECT_EQ(lightSeenIn, nullptr) << "no light during the countdown, the act or the act end";
    if (!last) {
      ASSERT_TRUE(game.runUntil([] { return rumble().roundEndState()->m_buttons.m_playButtonCluster &&
                                            rumble().roundEndState()->m_buttons.m_playButtonCluster->m_isVisible; },
                                8));
      game.tapCentre();
      ASSERT_TRUE(game.runUntil([] { return inRumble<DM::Countdown>(); }, 3));
    }
  }
  EXPECT_EQ(items.count("show item"), 0);
  EXPECT_FALSE(chanted) << "no chants in a game without a light";

  // The winner's aria lights it for the first time, where he stands, and it stays there.
  const int winner = rumble().gameEndState()->m_results[0];
  ASSERT_TRUE(game.runUntil([] { return BS::m_mainSpotlight->m_currentState == SpotlightState::On; }, 12));
  EXPECT_EQ(lightSeenIn, static_cast<const IState*>(rumble().gameEndState()));
  const plat::Vector3 light = BS::m_mainSpotlight->getPosition();
  const plat::Vector3 at = BS::m_players[static_cast<size_t>(winner)]->getPosition();
  EXPECT_NEAR(light.x, at.x, 1e-3f);
  EXPECT_NEAR(light.z, at.z, 1e-3f);
  ASSERT_TRUE(game.runUntil([] { return rumble().gameEndState()->m_buttons.m_quit1.has_value(); }, 6));
}

// One scripted fall and the points and crown after it.
struct Fall {
  const char* what;
  int faller;
  int pusher;  // -1: off on his own
  std::array<int, 3> points;
  std::set<int> crown;  // the seats that may wear it afterwards
};

TEST(RoyalRumble, FallsCreditThePusherOrChargeTheFallerAndTheCrownGoesUpAndDown) {
  Game game(Modes::RoyalRumble, {{0, 1, 2}, {}}, 30);
  game.toGame();
  ASSERT_TRUE(game.runUntil([] { return inRumble<DM::Play>(); }, 20));
  const Fall falls[] = {
      {"a push credits the pusher, who takes the free crown", 1, 0, {1000, 0, 0}, {0}},
      {"a fall of his own below 1000 costs nothing", 2, -1, {1000, 0, 0}, {0}},
      {"level with the wearer: the crown stays", 0, 1, {1000, 1000, 0}, {0}},
      {"above the wearer: the crown moves at once", 2, 1, {1000, 2000, 0}, {1}},
      {"the wearer falls on his own: 1000 off, nobody above him, he keeps it", 1, -1, {1000, 1000, 0}, {1}},
      {"a third level seat", 0, 2, {1000, 1000, 1000}, {1}},
      {"seat 0 above the rest", 1, 0, {2000, 1000, 1000}, {0}},
      {"seat 1 level again", 2, 1, {2000, 2000, 1000}, {0}},
      {"all three level", 1, 2, {2000, 2000, 2000}, {0}},
      {"the wearer drops below two tied seats: one of them, drawn", 0, -1, {1000, 2000, 2000}, {1, 2}},
  };
  for (const Fall& f : falls) {
    SCOPED_TRACE(f.what);
    ASSERT_TRUE(testsupport::pushOffStage(f.faller, f.pusher));
    ASSERT_TRUE(game.runUntil([&] { return BS::m_players[static_cast<size_t>(f.faller)]->isDead(); }, 0.5));
    for (int seat = 0; seat < 3; ++seat) EXPECT_EQ(Game::points(seat), f.points[static_cast<size_t>(seat)]) << seat;
    EXPECT_TRUE(f.crown.count(BS::m_leadingPlayerID)) << "the crown on seat " << BS::m_leadingPlayerID;
    EXPECT_TRUE(BS::m_players[static_cast<size_t>(BS::m_leadingPlayerID)]->getCrown());
    // He comes back after the dead time: a fall never puts a seat out in this style.
    ASSERT_TRUE(game.runUntil([&] { return !BS::m_players[static_cast<size_t>(f.faller)]->isDead(); }, 2));
  }
  // The act's end ranks the two tied leaders with the crown's wearer first.
  const int wearer = BS::m_leadingPlayerID;
  MkEventManager::dispatchEvent(MkEventType::State, "round ends");
  ASSERT_TRUE(inRumble<DM::RoundEnd>());
  EXPECT_EQ(rumble().roundEndState()->m_results[0], wearer);
  EXPECT_EQ(rumble().roundEndState()->m_results[2], 0);
}

// An act with computer players running about allocates nothing, credits and penalties included.
TEST(RoyalRumble, PlayWithPushesAndFallsAllocatesNothing) {
  Game game(Modes::RoyalRumble, {{}, {0, 1, 2, 3}}, 20);
  game.toGame();
  ASSERT_TRUE(game.runUntil([] { return inRumble<DM::Play>(); }, 20));
  game.seconds(2);
  testsupport::AllocationCounter allocations;
  for (const auto& [faller, pusher] : {std::pair{0, 1}, std::pair{2, -1}, std::pair{3, 1}}) {
    ASSERT_TRUE(testsupport::pushOffStage(faller, pusher));
    game.seconds(1.5);
  }
  game.seconds(20);
  EXPECT_EQ(allocations.count(), 0);
  int points = 0;
  for (int seat = 0; seat < 4; ++seat) points += Game::points(seat);
  EXPECT_GT(points, 0) << "the pushes were credited";
  EXPECT_TRUE(inRumble<DM::Play>());
}

}  // namespace
