// The act end's bows and buttons, the game end's finale, and where their buttons lead.
#include <gtest/gtest.h>

#include <vector>

#include "actors/CharacterLogic.h"
#include "battle/CameraLogic.h"
#include "engine2d/FSpriteEngine.h"
#include "services/ExtraStatistics.h"
#include "tests/playstyles_original/OriginalSupport.h"

namespace {

using namespace orig;
using GameMode::Original::Countdown;
using GameMode::Original::GameEnd;
using GameMode::Original::Play;
using GameMode::Original::RoundEnd;

struct Counter {
  static void bump() { ++n; }
  static inline int n = 0;
};

std::vector<int> firstSeats(int n) {
  std::vector<int> seats;
  for (int i = 0; i < n; ++i) seats.push_back(i);
  return seats;
}

// Seat i holds (i + 1) x 1000 points, so the results run from the last seat to seat 0.
void rankSeats(int n) {
  for (int i = 0; i < n; ++i) BS::m_players[static_cast<size_t>(i)]->setPoints((i + 1) * 1000);
}

struct Vanish {
  int seat;
  float at;  // game seconds after the state was entered
};

// Watches the seats' tenors and notes when each one stops being shown.
std::function<void()> vanishWatch(std::vector<Vanish>& out, int seats, const float& entered) {
  return [&out, seats, &entered] {
    for (int s = 0; s < seats; ++s) {
      bool noted = false;
      for (const Vanish& v : out) noted = noted || v.seat == s;
      if (!noted && !BS::m_players[static_cast<size_t>(s)]->isShown()) out.push_back({s, BS::m_gameTime - entered});
    }
  };
}

class Bows : public ::testing::TestWithParam<int> {};

TEST_P(Bows, TenorsVanishFromLastToFirstAndTheButtonsComeWithTheLastBow) {
  const int seats = GetParam();
  Game game(Modes::Original, {firstSeats(seats), {}});
  ASSERT_TRUE(game.reachPlay());
  rankSeats(seats);
  Counter::n = 0;
  ExtraStatistics::roundEndEvent.subscribe(&Counter::bump);
  MkEventManager::dispatchEvent(MkEventType::State, "round ends");
  ASSERT_TRUE(in<RoundEnd>());
  GameMode::Shared::RoundEnd& end = *root().roundEndState();
  EXPECT_EQ(BS::m_roundNumber, 2);
  std::vector<Vanish> vanished;
  float buttonsAt = -1;
  auto watch = vanishWatch(vanished, seats, end.m_stateEntered);
  game.each = [&] {
    watch();
    if (buttonsAt < 0 && end.m_buttons.m_quit1) buttonsAt = BS::m_gameTime - end.m_stateEntered;
  };
  game.seconds(6);
  game.each = nullptr;
  ExtraStatistics::roundEndEvent.unsubscribe(&Counter::bump);

  ASSERT_EQ(static_cast<int>(vanished.size()), seats);
  for (int i = 0; i < seats; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(vanished[static_cast<size_t>(i)].seat, i);  // last place (seat 0) first
    const float beat = 4.5f - 0.5f * static_cast<float>(seats - 1 - i);
    EXPECT_GT(vanished[static_cast<size_t>(i)].at, beat);
    EXPECT_LE(vanished[static_cast<size_t>(i)].at, beat + static_cast<float>(game.frameTime()) + 1e-3f);
  }
  EXPECT_FLOAT_EQ(buttonsAt, vanished.back().at);
  EXPECT_EQ(Counter::n, 1);
  EXPECT_TRUE(end.m_buttons.m_playButtonCluster->m_isVisible);
  // The vanish sounds take turns, and the turn carries on into the next act end.
  const size_t first = game.effects.timesOf("vanish 1").size(), second = game.effects.timesOf("vanish 2").size();
  EXPECT_EQ(first + second, static_cast<size_t>(seats));
  EXPECT_LE(first > second ? first - second : second - first, 1u);
  EXPECT_EQ(end.m_disappearLoop, seats % 2);
}

INSTANTIATE_TEST_SUITE_P(Seats, Bows, ::testing::Values(2, 3, 4));

struct FinaleCase {
  int seats;
  std::vector<float> clashes;
  std::vector<Vanish> vanish;  // seats by place: the results run from the last seat to seat 0
};

class Finale : public ::testing::TestWithParam<FinaleCase> {};

TEST_P(Finale, ClashesBowsTheWinnersAriaAndTheButtonsFallOnTheirBeats) {
  const FinaleCase& c = GetParam();
  Game game(Modes::Original, {firstSeats(c.seats), {}});
  ASSERT_TRUE(game.reachPlay());
  rankSeats(c.seats);
  MkEventManager::dispatchEvent(MkEventType::State, "game ends");
  ASSERT_TRUE(in<GameEnd>());
  GameMode::Shared::GameEnd& end = *root().gameEndState();
  const int winner = c.seats - 1;
  ASSERT_EQ(end.m_results[0], winner);

  std::vector<Vanish> vanished;
  float lightAt = -1, buttonsAt = -1;
  auto watch = vanishWatch(vanished, c.seats, end.m_stateEntered);
  game.each = [&] {
    watch();
    if (lightAt < 0 && BS::m_mainSpotlight->m_currentState != SpotlightState::Off)
      lightAt = BS::m_gameTime - end.m_stateEntered;
    if (buttonsAt < 0 && end.m_buttons.m_quit1) buttonsAt = BS::m_gameTime - end.m_stateEntered;
  };
  const size_t effectsBefore = game.effects.plays.size();
  game.seconds(15);
  game.each = nullptr;
  const float frame = static_cast<float>(game.frameTime()) + 1e-3f;

  std::vector<float> clashes;
  for (size_t i = effectsBefore; i < game.effects.plays.size(); ++i)
    if (game.effects.plays[i].name.rfind("clash", 0) == 0) clashes.push_back(game.effects.plays[i].gameTime - end.m_stateEntered);
  ASSERT_EQ(clashes.size(), c.clashes.size());
  for (size_t i = 0; i < clashes.size(); ++i) {
    EXPECT_GT(clashes[i], c.clashes[i]);
    EXPECT_LE(clashes[i], c.clashes[i] + frame);
  }
  ASSERT_EQ(vanished.size(), c.vanish.size());
  for (size_t i = 0; i < vanished.size(); ++i) {
    EXPECT_EQ(vanished[i].seat, c.vanish[i].seat);
    EXPECT_GT(vanished[i].at, c.vanish[i].at);
    EXPECT_LE(vanished[i].at, c.vanish[i].at + frame);
  }
  // The winner alone is lit, sings and stays; the buttons come 4 s after his moment.
  EXPECT_GT(lightAt, 9.641f);
  EXPECT_LE(lightAt, 9.641f + frame);
  EXPECT_TRUE(BS::m_players[static_cast<size_t>(winner)]->isShown());
  EXPECT_NEAR(buttonsAt, 13.641f, 2 * frame);
  EXPECT_EQ(BS::m_cameraLogic->m_cameraState, CameraState::ZoomedIntoWinner);
  EXPECT_FALSE(BS::m_cameraLogic->isSettingCameraTargetExternally);
}

INSTANTIATE_TEST_SUITE_P(
    Seats, Finale,
    ::testing::Values(FinaleCase{4, {6.372f, 7.674f, 9.325f}, {{0, 7.009f}, {1, 8.313f}, {2, 9.641f}}},
                      FinaleCase{3, {7.674f, 9.325f}, {{0, 8.313f}, {1, 9.641f}}},
                      FinaleCase{2, {7.674f, 9.325f}, {{0, 8.313f}}}),
    [](const auto& info) { return std::to_string(info.param.seats) + "seats"; });

// The game end made ready for its buttons, won by `winner`.
void reachGameEndButtons(Game& game, int winner) {
  ASSERT_TRUE(game.reachPlay());
  BS::m_players[static_cast<size_t>(winner)]->setPoints(5000);
  MkEventManager::dispatchEvent(MkEventType::State, "game ends");
  ASSERT_TRUE(game.runUntil([] { return root().gameEndState()->m_buttons.m_quit1.has_value(); }, 15));
  game.seconds(0.6);  // the buttons' pop-in
}

// The two end screens: the state event that opens each, and when its outro music is cut.
struct EndScreenCase {
  const char* name;
  const char* event;
  double cut;  // seconds after the screen was entered
};

void PrintTo(const EndScreenCase& c, std::ostream* os) { *os << c.name; }

class EndScreenEntry : public ::testing::TestWithParam<EndScreenCase> {};

TEST_P(EndScreenEntry, TheOutroMusicStopsAtItsCutAndNotBefore) {
  const EndScreenCase& c = GetParam();
  Game game(Modes::Original, {{0, 1}, {}});
  ASSERT_TRUE(game.reachPlay());
  // Outros far longer than the cut, so only the cut can stop them.
  BS::m_sound_music1_outro_short = plat::AudioClip::silence("outro short", 60);
  BS::m_sound_music1_outro_long = plat::AudioClip::silence("outro long", 60);
  // The cut is timed on the delayed events' clock (the game time moves in fixed steps of its own).
  const double entered = MkEventManager::now();
  MkEventManager::dispatchEvent(MkEventType::State, c.event);
  ASSERT_TRUE(in<RoundEnd>() || in<GameEnd>());
  ASSERT_TRUE(AudioManager::isPlaying("music1"));
  double stoppedAt = -1;
  game.each = [&] {
    if (stoppedAt < 0 && !AudioManager::isPlaying("music1")) stoppedAt = MkEventManager::now() - entered;
  };
  game.seconds(c.cut + 1);
  game.each = nullptr;
  EXPECT_GT(stoppedAt, c.cut);
  EXPECT_LE(stoppedAt, c.cut + game.frameTime() + 1e-6);
}

TEST_P(EndScreenEntry, EveryShownTenorStandsOnEntering) {
  const EndScreenCase& c = GetParam();
  const int seats = 3;  // the fourth tenor is not on the stage
  Game game(Modes::Original, {firstSeats(seats), {}});
  ASSERT_TRUE(game.reachPlay());
  game.seconds(1);
  rankSeats(seats);
  for (int s = 0; s < seats; ++s) {
    ASSERT_TRUE(BS::m_players[static_cast<size_t>(s)]->isShown());
    ASSERT_NE(BS::m_players[static_cast<size_t>(s)]->getState(), CharacterStates::PERFORM);
  }
  MkEventManager::dispatchEvent(MkEventType::State, c.event);
  ASSERT_TRUE(in<RoundEnd>() || in<GameEnd>());
  for (int s = 0; s < seats; ++s) {
    SCOPED_TRACE(s);
    auto* t = dynamic_cast<CharacterLogic*>(BS::m_players[static_cast<size_t>(s)]);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getState(), CharacterStates::PERFORM);
    EXPECT_EQ(t->m_performType, AnimationType::STANDING);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, EndScreenEntry,
                         ::testing::Values(EndScreenCase{"ActEnd", "round ends", 6.0},
                                           EndScreenCase{"GameEnd", "game ends", 11.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameEndButtons, TheClusterTakesTheWinnersColourAndPlayLeadsToTheLobby) {
  Game game(Modes::Original, {{0, 1}, {}});
  reachGameEndButtons(game, 1);
  const PlayButtonCluster& cluster = *root().gameEndState()->m_buttons.m_playButtonCluster;
  const plat::Color tint = BS::p_splashSE->sprite(cluster.background).color;
  EXPECT_NEAR(tint.r, 0, 1e-4f);
  EXPECT_NEAR(tint.g, 0.4f, 1e-4f);
  EXPECT_NEAR(tint.b, 1, 1e-4f);
  game.tapCentre();
  ASSERT_TRUE(game.runUntil([] { return hub::HubRun::state() == static_cast<IState*>(BS::m_setupState); }, 2));
  EXPECT_FALSE(BS::m_menuMode);
  EXPECT_EQ(inner(), nullptr);
  EXPECT_FALSE(GameMode::Original::Params::ROUND_ON);
}

TEST(GameEndButtons, TheBackKeyTapsEndAndTheMenuReturns) {
  Game game(Modes::Original, {{0, 1}, {}});
  reachGameEndButtons(game, 0);
  game.backKey();
  game.seconds(0.5);
  EXPECT_TRUE(in<GameEnd>());  // "end" arrives 0.2 s after the tap, the menu 0.5 s after that
  ASSERT_TRUE(game.runUntil([] { return BS::m_menuMode; }, 1));
  EXPECT_EQ(hub::HubRun::state(), nullptr);
  // A second tap after the first does nothing more.
  EXPECT_FALSE(root().gameEndState()->m_buttons.m_quit1.has_value());
}

TEST(ActEndButtons, AfterPlayTheOtherButtonDoesNothing) {
  Game game;
  ASSERT_TRUE(game.reachPlay());
  MkEventManager::dispatchEvent(MkEventType::State, "round ends");
  ASSERT_TRUE(game.runUntil([] { return root().roundEndState()->m_buttons.m_quit1.has_value(); }, 6));
  game.seconds(0.6);
  MkEventManager::dispatchEvent(MkEventType::Level, "play");
  MkEventManager::dispatchEvent(MkEventType::Level, "quit");
  ASSERT_TRUE(game.runUntil([] { return in<Countdown>(); }, 1));
  game.seconds(1);
  EXPECT_TRUE(in<Countdown>());
  EXPECT_FALSE(BS::m_menuMode);
}

}  // namespace
