// Every State message of a game against every inner state: the root state acts on it wherever it is.
#include <gtest/gtest.h>

#include <string>

#include "tests/playstyles_original/OriginalSupport.h"

namespace {

using namespace orig;
namespace O = GameMode::Original;

enum class Inner { Countdown, Play, Pause, RoundEnd, GameEnd, Lobby, Menu };

const char* name(Inner s) {
  switch (s) {
    case Inner::Countdown: return "Countdown";
    case Inner::Play: return "Play";
    case Inner::Pause: return "Pause";
    case Inner::RoundEnd: return "RoundEnd";
    case Inner::GameEnd: return "GameEnd";
    case Inner::Lobby: return "Lobby";
    case Inner::Menu: return "Menu";
  }
  return "?";
}

Inner where() {
  if (BS::m_menuMode) return Inner::Menu;
  if (hub::HubRun::state() == static_cast<IState*>(BS::m_setupState)) return Inner::Lobby;
  if (in<O::Countdown>()) return Inner::Countdown;
  if (in<O::Play>()) return Inner::Play;
  if (in<O::Pause>()) return Inner::Pause;
  if (in<O::RoundEnd>()) return Inner::RoundEnd;
  return Inner::GameEnd;
}

void state(const char* message) { MkEventManager::dispatchEvent(MkEventType::State, message); }

// From play (with the pause screen once visited and left, so play is the state to come back to).
void reach(Inner s) {
  switch (s) {
    case Inner::Countdown: state("continue game"); break;
    case Inner::Pause: state("pause game"); break;
    case Inner::RoundEnd: state("round ends"); break;
    case Inner::GameEnd: state("game ends"); break;
    default: break;
  }
}

struct Row {
  const char* message;
  Inner to;          // Lobby and Menu: the game was left
  int roundOn;       // 1 set, 0 cleared, -1 as it was
};

class RootMessages : public ::testing::TestWithParam<std::tuple<Row, Inner>> {};

TEST_P(RootMessages, EveryMessageTakesEffectInEveryInnerState) {
  const auto& [row, from] = GetParam();
  Game game;
  ASSERT_TRUE(game.reachPlay());
  state("pause game");
  state("resume game");
  ASSERT_EQ(where(), Inner::Play);
  reach(from);
  ASSERT_EQ(where(), from);
  const bool roundOnBefore = GameMode::Original::Params::ROUND_ON;
  state(row.message);
  game.seconds(0.1);
  EXPECT_EQ(where(), row.to) << name(where());
  EXPECT_EQ(GameMode::Original::Params::ROUND_ON, row.roundOn < 0 ? roundOnBefore : row.roundOn == 1);
  if (row.to == Inner::Lobby || row.to == Inner::Menu) {
    EXPECT_EQ(inner(), nullptr);
  }
  // Only the current inner state keeps widgets on screen.
  EXPECT_EQ(root().playState()->m_pause1.has_value(), where() == Inner::Play);
  EXPECT_EQ(root().pauseState()->m_buttons.m_quit1.has_value(), where() == Inner::Pause);
  EXPECT_EQ(root().roundEndState()->m_buttons.m_playButtonCluster.has_value(), where() == Inner::RoundEnd);
  EXPECT_EQ(root().gameEndState()->m_buttons.m_playButtonCluster.has_value(), where() == Inner::GameEnd);
  // The pause screen never leaves the battle paused once it is gone.
  if (where() != Inner::Pause && where() != Inner::Menu) {
    EXPECT_FALSE(BS::m_paused);
  }
}

const Row kRows[] = {
    {"start game", Inner::Play, 1},        {"round ends", Inner::RoundEnd, 0},
    {"game ends", Inner::GameEnd, 0},      {"continue game", Inner::Countdown, -1},
    {"pause game", Inner::Pause, -1},      {"resume game", Inner::Play, -1},
    {"exit game", Inner::Lobby, 0},        {"exit game to menu", Inner::Menu, 0},
};

INSTANTIATE_TEST_SUITE_P(
    Table, RootMessages,
    ::testing::Combine(::testing::ValuesIn(kRows), ::testing::Values(Inner::Countdown, Inner::Play, Inner::Pause,
                                                                      Inner::RoundEnd, Inner::GameEnd)),
    [](const auto& info) {
      std::string n = std::string(std::get<0>(info.param).message) + "_in_" + name(std::get<1>(info.param));
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST(RootMessagesOthers, MessagesTheRootDoesNotKnowChangeNothing) {
  Game game;
  ASSERT_TRUE(game.reachPlay());
  for (const char* m : {"play", "quit", "end", "to setup"}) state(m);
  game.seconds(0.5);
  EXPECT_TRUE(in<O::Play>());
  EXPECT_TRUE(GameMode::Original::Params::ROUND_ON);
}

TEST(RootMessagesOthers, LeavingAGameBringsTheBattleBackToWhereItWas) {
  Game game;
  hub::Counts lobby;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(game.reachPlay());
    state("pause game");
    game.seconds(1);
    state("exit game");
    game.seconds(1);
    ASSERT_EQ(where(), Inner::Lobby);
    game.seconds(8);  // every delayed notice runs out
    // The lobby's first visit differs (its info card); from then on every visit looks the same.
    if (i == 0)
      lobby = hub::counts();
    else
      EXPECT_EQ(hub::counts(), lobby);
  }
}

}  // namespace
