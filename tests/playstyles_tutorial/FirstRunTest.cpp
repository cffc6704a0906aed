// The first run from an empty store, played with touches and the back key: the tutorial's lobby before
// any menu, three 30-second acts with the announcer at each change of act and at the end, end screens
// with nothing but the central button, and the way out that leads only to the menu.
#include <gtest/gtest.h>

#include "battle/BattleParams.h"
#include "controls/TwistControlContainer.h"
#include "tests/playstyles_tutorial/TutorialSupport.h"

namespace {

using namespace tut;
using ST = SpeechID;

// The menu's first screen after the tutorial is the host's briefing; taps on it lead to the carousel.
bool tapIntoTheCarousel(TutorialRun& r) {
  for (int i = 0; i < 12 && !SlidingMenuState::isActiveState; ++i) {
    r.seconds(1.5);
    if (!SlidingMenuState::isActiveState) r.tapCentre();
  }
  return r.runUntil([] { return SlidingMenuState::isActiveState; }, 3);
}

// The stored ints the next start of the game would find.
hub::StoredInts keptKeys() {
  hub::StoredInts out;
  for (const char* key : {"tutorial", "EverLaunchedVersion15", "InfoShownBefore", "aiTwistState", "speedTwistState"})
    if (hub::HubRun::store().hasKey(key)) out.emplace_back(key, hub::HubRun::store().getInt(key));
  return out;
}

// The messages that may come while a screen waits for its button: the outro's cut, nothing else.
std::vector<std::string> flowMessagesBesidesTheOutroCut(const TutorialRun& r, double from) {
  std::vector<std::string> out;
  for (const Arrival& a : r.since(from))
    if (a.message != "stop outro music") out.push_back(a.message);
  return out;
}

TEST(TutorialFirstRun, StartUpOpensTheTutorialsLobbyWithoutTheMenuAndWithoutAWayBack) {
  TutorialRun r;
  ASSERT_TRUE(r.reachLobby());
  EXPECT_EQ(BS::m_currentMode, Modes::Tutorial);
  EXPECT_EQ(hub::HubRun::store().getInt("tutorial", -1), 0);
  EXPECT_EQ(BS::m_setupState->m_backButton, nullptr);
  ASSERT_TRUE(r.closeInfoCard());
  ASSERT_TRUE(r.join(0));
  EXPECT_FALSE(BS::m_setupState->twistControlContainer && BS::m_setupState->twistControlContainer->isContainerActive);

  // The back key leads nowhere from here.
  r.backKey();
  r.seconds(1.5);
  EXPECT_TRUE(inLobby());
  EXPECT_EQ(r.count("to menu", MkEventType::Scene), 0);
  EXPECT_EQ(r.count("back", MkEventType::State), 0);
  EXPECT_FALSE(r.menuModeSeen);
}

// Computer players stored off (or never stored) do not leave a lone new player stuck: the empty seats
// fill and the game comes 1.3 s after the tap, and what was stored stays as it was.
class TutorialLonePlayer : public ::testing::TestWithParam<int> {};

TEST_P(TutorialLonePlayer, StartsWithTheEmptySeatsFilledWhateverComputerPlayersAreStored) {
  const int stored = GetParam();
  hub::StoredInts keys;
  if (stored >= 0) keys.emplace_back("aiTwistState", stored);
  TutorialRun r(keys);
  ASSERT_TRUE(r.reachLobby());
  ASSERT_TRUE(r.closeInfoCard());
  ASSERT_TRUE(r.join(0));
  ASSERT_TRUE(r.start());
  EXPECT_EQ(BS::m_activePlayers.count(), 4);
  EXPECT_EQ(BS::m_aiPlayers.count(), 3);
  EXPECT_TRUE(BS::m_activeTwists[2]);
  const std::optional<Arrival> toGame = r.first("to game", MkEventType::Scene);
  ASSERT_TRUE(toGame.has_value());
  EXPECT_NEAR(toGame->clock - r.startTapped, 1.3, r.frameTime() + 0.01);
  if (stored >= 0) {
    EXPECT_EQ(hub::HubRun::store().getInt("aiTwistState", -1), stored);
  } else {
    EXPECT_FALSE(hub::HubRun::store().hasKey("aiTwistState"));
  }
}

INSTANTIATE_TEST_SUITE_P(Stored, TutorialLonePlayer, ::testing::Values(-1, 0, 1), [](const auto& info) {
  return info.param < 0 ? std::string("Absent") : info.param == 0 ? std::string("Off") : std::string("On");
});

TEST(TutorialFirstRun, ThreeShortActsTheAnnouncerAndOnlyTheCentralButtonLeadToTheMenu) {
  TutorialRun r;
  ASSERT_TRUE(r.reachGame());
  EXPECT_EQ(BS::m_roundLength, 30);
  EXPECT_TRUE(in<GameMode::Tutorial::Countdown>());

  for (int act = 1; act <= 3; ++act) {
    SCOPED_TRACE("act " + std::to_string(act));
    const double from = r.now();
    ASSERT_TRUE(r.runUntil([] { return in<GameMode::Tutorial::Play>(); }, 15));
    EXPECT_TRUE(GameMode::Tutorial::Params::ROUND_ON);
    EXPECT_TRUE(BS::isRoundOn());
    const std::optional<Arrival> started = r.first("start game", MkEventType::State, from);
    ASSERT_TRUE(started.has_value());
    const char* ending = act < 3 ? "round ends" : "game ends";
    ASSERT_TRUE(r.runUntil([&] { return r.first(ending, MkEventType::State, from).has_value(); }, 35));
    const std::optional<Arrival> ended = r.first(ending, MkEventType::State, from);
    EXPECT_GE(ended->gameTime - started->gameTime, 29 - 0.021);
    EXPECT_LE(ended->gameTime - started->gameTime, 29 + r.frameTime() + 0.021);
    EXPECT_FALSE(GameMode::Tutorial::Params::ROUND_ON);
    if (act == 3) break;

    // Between acts: the cluster alone; the back key does nothing; a tap on the cluster goes on.
    ASSERT_TRUE(in<GameMode::Tutorial::RoundEnd>());
    ASSERT_TRUE(r.runUntil([] { return settled(roundEnd().m_buttons.m_playButtonCluster ? &*roundEnd().m_buttons.m_playButtonCluster
                                                                                        : nullptr); },
                           8));
    EXPECT_FALSE(roundEnd().m_buttons.m_quit1.has_value());
    EXPECT_FALSE(roundEnd().m_buttons.m_quit2.has_value());
    const double back = r.now();
    r.backKey();
    r.seconds(1);
    EXPECT_TRUE(in<GameMode::Tutorial::RoundEnd>());
    EXPECT_FALSE(roundEnd().m_exiting);
    EXPECT_TRUE(clusterShown(roundEnd().m_buttons));
    EXPECT_EQ(flowMessagesBesidesTheOutroCut(r, back), std::vector<std::string>{});
    const double tapped = r.tapCentre();
    ASSERT_TRUE(r.runUntil([&] { return r.first("continue game", MkEventType::State, tapped).has_value(); }, 2));
    const std::optional<Arrival> next = r.first("continue game", MkEventType::State, tapped);
    EXPECT_NEAR(next->clock - tapped, 0.5, r.frameTime() + 0.01);
    EXPECT_EQ(BS::m_roundNumber, act + 1);
  }

  // The end: the winner sings, then the cluster alone; the back key does nothing.
  ASSERT_TRUE(in<GameMode::Tutorial::GameEnd>());
  ASSERT_TRUE(r.runUntil([] { return settled(gameEnd().m_buttons.m_playButtonCluster ? &*gameEnd().m_buttons.m_playButtonCluster
                                                                                      : nullptr); },
                         20));
  EXPECT_FALSE(gameEnd().m_buttons.m_quit1.has_value());
  EXPECT_FALSE(gameEnd().m_buttons.m_quit2.has_value());
  const double back = r.now();
  r.backKey();
  r.seconds(1);
  EXPECT_TRUE(in<GameMode::Tutorial::GameEnd>());
  EXPECT_FALSE(gameEnd().m_exiting);
  EXPECT_EQ(flowMessagesBesidesTheOutroCut(r, back), std::vector<std::string>{});

  // Its tap: "end" 0.2 s later, the menu 0.5 s after that, never the lobby.
  const double tapped = r.tapCentre();
  ASSERT_TRUE(r.runUntil([&] { return r.first("to menu", MkEventType::Scene, tapped).has_value(); }, 3));
  const std::optional<Arrival> end = r.first("end", MkEventType::Level, tapped);
  ASSERT_TRUE(end.has_value());
  EXPECT_NEAR(end->clock - tapped, 0.2, r.frameTime() + 0.01);
  const std::optional<Arrival> toMenu = r.first("to menu", MkEventType::Scene, tapped);
  // Each of the two delayed hops is delivered by the first frame at or past its time.
  EXPECT_NEAR(toMenu->clock - end->clock, 0.5, r.frameTime() + 0.01);
  EXPECT_NEAR(toMenu->clock - tapped, 0.7, 2 * r.frameTime() + 0.01);
  EXPECT_FALSE(r.first("to setup", MkEventType::Scene, r.startTapped).has_value());
  EXPECT_EQ(r.count("exit game", MkEventType::State), 0);
  r.seconds(0.5);
  EXPECT_TRUE(BS::m_menuMode);
  EXPECT_EQ(inner(), nullptr);

  // The announcer's lines of a first run, each once, in the order the player meets them; the three of
  // the end screens in the frame their cluster came.
  std::vector<ST> heard;
  for (const Line& l : r.lines)
    if (l.clock < toMenu->clock) heard.push_back(l.id);
  EXPECT_EQ(heard, (std::vector<ST>{ST::Controls, ST::PickTenorColor, ST::StealSpotlight, ST::ReadyForActTwo,
                                    ST::ReadyForActThreeBull, ST::Congratulations}));
  for (const Line& l : r.lines) {
    if (l.id == ST::ReadyForActTwo || l.id == ST::ReadyForActThreeBull) {
      EXPECT_TRUE(l.actEndClusterShown);
    }
    if (l.id == ST::Congratulations) {
      EXPECT_TRUE(l.gameEndClusterShown);
    }
  }

  // Not completed until the carousel comes: a run that stopped here would play the tutorial again.
  EXPECT_EQ(hub::HubRun::store().getInt("tutorial", -1), 0);
  ASSERT_TRUE(tapIntoTheCarousel(r)) << "the carousel did not come after the briefing";
  EXPECT_EQ(hub::HubRun::store().getInt("tutorial", -1), 1);
}

// The pause screen's "quit" (the back key taps it) leads to the menu, and once the carousel has been
// entered the next start opens the menu.
TEST(TutorialFirstRun, LeavingFromThePauseScreenGoesToTheMenuAndTheNextStartToo) {
  hub::StoredInts kept;
  {
    TutorialRun r;
    ASSERT_TRUE(r.reachGame());
    ASSERT_TRUE(r.runUntil([] { return in<GameMode::Tutorial::Play>(); }, 15));
    r.seconds(2);
    r.backKey();  // play: pause
    ASSERT_TRUE(r.runUntil([] { return in<GameMode::Tutorial::Pause>(); }, 2));
    r.seconds(1);
    const double quit = r.now();
    r.backKey();  // the pause screen: its first "quit"
    ASSERT_TRUE(r.runUntil([&] { return r.first("to menu", MkEventType::Scene, quit).has_value(); }, 3));
    EXPECT_NEAR(r.first("to menu", MkEventType::Scene, quit)->clock - quit, 0.7, 2 * r.frameTime() + 0.01);
    EXPECT_FALSE(GameMode::Tutorial::Params::ROUND_ON);
    r.seconds(0.5);
    EXPECT_TRUE(BS::m_menuMode);
    ASSERT_TRUE(tapIntoTheCarousel(r)) << "the carousel did not come after the briefing";
    EXPECT_EQ(hub::HubRun::store().getInt("tutorial", -1), 1);
    kept = keptKeys();
  }
  TutorialData::resetForTests();
  TutorialRun next(kept);
  ASSERT_TRUE(next.run.reachBattle());
  ASSERT_TRUE(next.runUntil([] { return BS::m_menuMode; }, 3));
  next.seconds(1);
  EXPECT_FALSE(inLobby());
  EXPECT_EQ(next.count("to setup", MkEventType::Scene), 0);
}

}  // namespace
