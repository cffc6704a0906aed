// Joining and leaving, starting with and without computer players, and going back to the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "playstyles/original/InGame.h"
#include "tests/battle_lobby/LobbySupport.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace lobbytest;
constexpr double kFrameSlack = 0.03;

constexpr CT I = CT::IDLE, J = CT::JOINED;

// Taps in order; each row is what the lobby shows after the tap and the wait.
struct Tap {
  int seat;
  double waitAfter;
  std::array<CT, 4> phases;
  std::vector<int> active;
  bool cluster;
  const char* why;
};

TEST(LobbySeats, TapsJoinAndLeaveAndASwitchWhileTheCornerSlidesIsRefused) {
  LobbyRun l(laterVisit(false));
  ASSERT_TRUE(l.ok);
  ASSERT_TRUE(l.enterAndShow());
  const std::vector<Tap> taps = {
      {0, 1.0, {J, I, I, I}, {0}, false, "one player: no start without computer players"},
      {2, 0.0, {J, I, J, I}, {0, 2}, true, "two players: the start shows"},
      {2, 1.0, {J, I, J, I}, {0, 2}, true, "refused: seat 2 is still sliding in"},
      {2, 0.0, {J, I, I, I}, {0}, false, "a second tap leaves"},
      {2, 1.0, {J, I, I, I}, {0}, false, "refused: seat 2 is still sliding out"},
      {1, 1.0, {J, J, I, I}, {0, 1}, true, "joining order is kept"},
      {0, 1.0, {I, J, I, I}, {1}, false, "the first to join leaves"},
      {7, 0.0, {I, J, I, I}, {1}, false, "no such seat: nothing changes"},
      {1, 1.0, {I, I, I, I}, {}, false, "the last one leaves"},
  };
  testsupport::LogCapture warnings(plat::LogLevel::Warning);
  for (const Tap& t : taps) {
    SCOPED_TRACE(testing::Message() << "tap seat " << t.seat << ": " << t.why);
    l.toggle(t.seat);
    l.run.seconds(t.waitAfter);
    EXPECT_EQ(phases(), t.phases);
    EXPECT_EQ(seats(BS::m_activePlayers), t.active);
    EXPECT_EQ(lobby().m_playButtonCluster->m_isVisible, t.cluster);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(tenor(s).isShown(), t.phases[static_cast<size_t>(s)] == J) << "seat " << s;
    // The info button is offered only while nobody has joined; the twist panel only while someone has.
    const bool anyone = !t.active.empty();
    EXPECT_EQ(lobby().m_infoButton->isActivated(), !anyone);
    EXPECT_EQ(lobby().twistControlContainer->isContainerActive, anyone);
  }
  EXPECT_EQ(battleLines(warnings), "BattleSetupState: \"toggle player\" for seat 7, which does not exist\n");
  EXPECT_TRUE(BS::m_aiPlayers.empty());
}

// With computer players on, "play" fills every free seat. A seat that was left a moment before is
// still sliding out: it becomes a computer player once its controller has settled, and no seat is
// ever counted as a computer player while its corner does not show one.
TEST(LobbyPlay, WithComputerPlayersTheFreeSeatsFillAndTheGameFollowsIn1Point3Seconds) {
  LobbyRun l(laterVisit(true));
  ASSERT_TRUE(l.ok);
  ASSERT_TRUE(l.enterAndShow());
  Recorder rec;
  l.toggle(0);
  l.run.seconds(1);
  l.toggle(1);
  l.run.seconds(1);
  l.toggle(1);  // leaves; the corner slides for half a second
  l.run.frames(2);
  ASSERT_TRUE(controller(1).isControllerAnimating());
  ASSERT_TRUE(lobby().m_playButtonCluster->m_isVisible);

  l.tapCentre();
  const double play = rec.first("play", MkEventType::State);
  ASSERT_GE(play, 0);
  EXPECT_EQ(rec.count("fill with robots", MkEventType::State), 2);  // the cluster says "play" on State and Level
  EXPECT_TRUE(lobby().m_exiting);
  bool aiWithoutItsCorner = false;
  while (MkEventManager::now() < play + 1.25) {
    for (int s : BS::m_aiPlayers) aiWithoutItsCorner = aiWithoutItsCorner || controller(s).m_activeControllerType != CT::AI;
    l.run.frames(1);
  }
  EXPECT_FALSE(aiWithoutItsCorner);
  EXPECT_EQ(phases(), (std::array<CT, 4>{J, CT::AI, CT::AI, CT::AI}));
  EXPECT_EQ(seats(BS::m_activePlayers), (std::vector<int>{0, 2, 3, 1}));
  EXPECT_EQ(seats(BS::m_aiPlayers), (std::vector<int>{2, 3, 1}));
  for (int s = 1; s < 4; ++s) EXPECT_FALSE(tenor(s).isHuman()) << "seat " << s;
  for (int s = 0; s < 4; ++s) EXPECT_FALSE(controller(s).m_active) << "seat " << s;
  EXPECT_EQ(hub::HubRun::state(), static_cast<IState*>(BS::m_setupState));

  l.run.seconds(0.1);
  const double toGame = rec.first("to game", MkEventType::Scene);
  ASSERT_GE(toGame, 0);
  EXPECT_NEAR(toGame - play, 1.3, kFrameSlack);
  EXPECT_EQ(hub::HubRun::state(), static_cast<IState*>(BS::multiModeGameState));
  EXPECT_EQ(rec.count("to game", MkEventType::Scene), 1);
}

// Without computer players a game needs two seats; "play" with fewer is refused and the lobby goes on.
struct PlayCase {
  const char* name;
  std::vector<int> joined;
  bool starts;
  friend void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }
};

class LobbyPlayWithoutComputers : public testing::TestWithParam<PlayCase> {};

TEST_P(LobbyPlayWithoutComputers, StartsIn0Point3SecondsWithTwoSeatsAndIsRefusedWithFewer) {
  const PlayCase& c = GetParam();
  LobbyRun l(laterVisit(false));
  ASSERT_TRUE(l.ok);
  ASSERT_TRUE(l.enterAndShow());
  Recorder rec;
  for (int s : c.joined) {
    l.toggle(s);
    l.run.seconds(0.6);
  }
  // As the cluster says it (also when it is not shown, as a stray message would).
  MkEventManager::dispatchEvent(MkEventType::State, "play");
  MkEventManager::dispatchEvent(MkEventType::Level, "play");
  const double play = MkEventManager::now();
  EXPECT_EQ(rec.count("fill with robots", MkEventType::State), 0);
  EXPECT_EQ(lobby().m_exiting, c.starts);
  l.run.seconds(1.5);
  EXPECT_TRUE(BS::m_aiPlayers.empty());
  EXPECT_EQ(seats(BS::m_activePlayers), c.joined);
  if (c.starts) {
    EXPECT_NEAR(rec.first("to game", MkEventType::Scene) - play, 0.3, kFrameSlack);
    EXPECT_EQ(hub::HubRun::state(), static_cast<IState*>(BS::multiModeGameState));
  } else {
    EXPECT_EQ(rec.count("to game", MkEventType::Scene), 0);
    EXPECT_EQ(hub::HubRun::state(), static_cast<IState*>(BS::m_setupState));
    // The lobby goes on: a seat still joins, and a second player can start.
    const int next = c.joined.empty() ? 0 : 3;
    l.toggle(next);
    l.run.seconds(0.6);
    EXPECT_EQ(phases()[static_cast<size_t>(next)], J);
  }
}

INSTANTIATE_TEST_SUITE_P(Seats, LobbyPlayWithoutComputers,
                         testing::Values(PlayCase{"twoSeats", {0, 1}, true}, PlayCase{"threeSeats", {3, 0, 2}, true},
                                         PlayCase{"oneSeat", {2}, false}, PlayCase{"noSeat", {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Back (the back button or the device back key): "to menu" 0.6 s later, and nothing else is accepted
// meanwhile: no joins, no start, no fill, no second "to menu".
TEST(LobbyBack, TheBackKeyLeavesForTheMenuIn0Point6SecondsAndIgnoresEverythingAfter) {
  LobbyRun l(laterVisit(true));
  ASSERT_TRUE(l.ok);
  ASSERT_TRUE(l.enterAndShow());
  Recorder rec;
  l.toggle(0);
  l.run.seconds(1);
  l.backKey();
  l.run.seconds(0.25);
  const double back = rec.first("back", MkEventType::State);
  ASSERT_GE(back, 0);
  EXPECT_TRUE(lobby().m_exiting);
  EXPECT_FALSE(lobby().m_playButtonCluster->m_isVisible);
  // Once the corners have slid away, before "to menu".
  while (MkEventManager::now() < back + 0.55) l.run.frames(1);
  ASSERT_FALSE(controller(1).isControllerAnimating());

  l.toggle(1);
  l.toggle(0);
  MkEventManager::dispatchEvent(MkEventType::State, "play");
  MkEventManager::dispatchEvent(MkEventType::Level, "play");
  MkEventManager::dispatchEvent(MkEventType::State, "back");
  MkEventManager::dispatchEvent(MkEventType::State, "info", 1);
  EXPECT_EQ(phases()[1], I);
  EXPECT_EQ(phases()[0], J);
  EXPECT_EQ(seats(BS::m_activePlayers), (std::vector<int>{0}));
  EXPECT_TRUE(BS::m_aiPlayers.empty());
  EXPECT_FALSE(lobby().m_infoCard->m_isVisible);

  l.run.seconds(1);
  EXPECT_NEAR(rec.first("to menu", MkEventType::Scene) - back, 0.6, kFrameSlack);
  EXPECT_EQ(rec.count("to menu", MkEventType::Scene), 1);
  EXPECT_EQ(rec.count("to game", MkEventType::Scene), 0);
  EXPECT_EQ(hub::HubRun::state(), nullptr);
  EXPECT_TRUE(BS::m_menuMode);
}

}  // namespace
