// What the lobby stores, and that leaving it gives back everything it took.
#include <gtest/gtest.h>

#include <string>

#include "frame/AndroidBackButton.h"
#include "frame/AudioManager.h"
#include "platform/core/Audio.h"
#include "tests/battle_lobby/LobbySupport.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace lobbytest;

// Each toggle of the twist panel, flipped as a finger would, then flipped back: the flag, the message
// and the stored key follow. The speed and the bull toggles share one key.
struct Flip {
  const char* name;
  TwistType twist;
  const char* onMessage;
  const char* offMessage;
  const char* key;
  friend void PrintTo(const Flip& c, std::ostream* os) { *os << c.name; }
};

class LobbyStoredToggles : public testing::TestWithParam<Flip> {};

TEST_P(LobbyStoredToggles, EachFlipStoresItsKey) {
  const Flip& f = GetParam();
  LobbyRun l(laterVisit(true));
  ASSERT_TRUE(l.ok);
  ASSERT_TRUE(l.enterAndShow());
  l.toggle(0);
  l.run.seconds(1.5);  // the panel slides in with its toggles
  TwistControlContainer& panel = *lobby().twistControlContainer;
  TwistToggle* toggle = f.twist == TwistType::AI ? panel.robotToggle.get()
                        : f.twist == TwistType::FAST ? panel.speedToggle.get()
                                                     : panel.bullToggle.get();
  ASSERT_NE(toggle, nullptr);
  Recorder rec;
  const size_t slot = static_cast<size_t>(twistSlot(f.twist));
  for (int flip = 0; flip < 2; ++flip) {
    const bool was = BS::m_activeTwists[slot];
    toggle->toggleButton();
    SCOPED_TRACE(testing::Message() << "flip " << flip << " to " << !was);
    ASSERT_EQ(BS::m_activeTwists[slot], !was);
    EXPECT_EQ(rec.count(!was ? f.onMessage : f.offMessage, MkEventType::Level), 1);
    EXPECT_EQ(hub::HubRun::store().getInt(f.key, -1), !was ? 1 : 0);
    EXPECT_TRUE(lobby().m_resetStage);
    l.run.frames(1);
    EXPECT_FALSE(lobby().m_resetStage) << "the stage is rebuilt in the next frame";
    if (f.twist == TwistType::BULL_ENABLED) {
      EXPECT_EQ(CharacterLogic::useBullTenor, !was);
    }
    rec.clear();
    l.run.seconds(0.5);
  }
}

INSTANTIATE_TEST_SUITE_P(Toggles, LobbyStoredToggles,
                         testing::Values(Flip{"computerPlayers", TwistType::AI, "aitwist", "noaitwist", "aiTwistState"},
                                         Flip{"speed", TwistType::FAST, "fasttwist", "slowtwist", "speedTwistState"},
                                         Flip{"bulls", TwistType::BULL_ENABLED, "enableBulls", "disableBulls",
                                              "speedTwistState"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Turning computer players off removes every computer seat, with one leave sound and one puff.
TEST(LobbyStoredToggles, ComputerPlayersOffEmptiesTheComputerSeats) {
  LobbyRun l(laterVisit(true));
  ASSERT_TRUE(l.ok);
  ASSERT_TRUE(l.enterAndShow());
  l.toggle(0);
  l.run.seconds(1);
  l.toggle(1);
  l.run.seconds(1);
  // Two seats as computer players, as the fill leaves them.
  lobby().handleFillWithRobotsEvent();
  l.run.seconds(1.5);  // the corners turn to their computer look
  ASSERT_EQ(phases(), (std::array<CT, 4>{CT::JOINED, CT::JOINED, CT::AI, CT::AI}));
  BS::m_activeTwists[2] = false;
  MkEventManager::dispatchEvent(MkEventType::Level, "noaitwist");
  EXPECT_EQ(phases(), (std::array<CT, 4>{CT::JOINED, CT::JOINED, CT::IDLE, CT::IDLE}));
  EXPECT_EQ(seats(BS::m_activePlayers), (std::vector<int>{0, 1}));
  EXPECT_FALSE(tenor(2).isShown());
  EXPECT_TRUE(lobby().m_playButtonCluster->m_isVisible) << "two humans can still start";
  EXPECT_EQ(hub::HubRun::store().getInt("aiTwistState", -1), 0);
}

// Every visit adds one to "GameStartTotal", also one left with back.
TEST(LobbyStore, EveryVisitCountsAGameStart) {
  hub::StoredInts stored = laterVisit(false);
  stored.push_back({"GameStartTotal", 5});
  LobbyRun l(stored);
  ASSERT_TRUE(l.ok);
  ASSERT_TRUE(l.enter());
  EXPECT_EQ(hub::HubRun::store().getInt("GameStartTotal"), 6);
  MkEventManager::dispatchEvent(MkEventType::State, "back");
  l.run.seconds(1.5);
  ASSERT_TRUE(BS::m_menuMode);
  ASSERT_TRUE(l.enter(Modes::RoyalRumble));
  EXPECT_EQ(hub::HubRun::store().getInt("GameStartTotal"), 7);
}

struct Taken {
  int listeners, backKey, uiEntities, heldEvents;
  bool operator==(const Taken&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Taken& t) {
  return os << "{listeners " << t.listeners << ", back key " << t.backKey << ", ui entities " << t.uiEntities
            << ", held events " << t.heldEvents << "}";
}
Taken taken() {
  return {MkEventManager::stats().listenersInUse, AndroidBackButton::pressedEvent.size(), BS::m_uiEE->m_aliveCount,
          MkEventManager::heldEventCount()};
}

// Leaving gives back the bus slots, the back key, the widgets' entities and the lobby's own timers:
// after a busy visit left with back, and after one left before its controllers came.
TEST(LobbyExit, LeavingReleasesEveryRegistrationAndCancelsTheLobbysTimers) {
  LobbyRun l(laterVisit(false));
  ASSERT_TRUE(l.ok);
  l.run.seconds(2);
  const Taken baseline = taken();
  testsupport::LogCapture problems(plat::LogLevel::Warning);

  // A busy visit: joins, the twist panel, the info card, then back.
  ASSERT_TRUE(l.enterAndShow());
  EXPECT_GT(taken().listeners, baseline.listeners);
  EXPECT_TRUE(AndroidBackButton::pressedEvent.contains({lobby().m_backButton.get(), &BasicButton::tapped}));
  MkEventManager::dispatchEvent(MkEventType::State, "info", 1);
  l.run.seconds(1);
  lobby().m_infoCard->tapped();
  l.run.seconds(1.5);
  l.toggle(0);
  l.run.seconds(1);
  l.toggle(3);
  l.run.seconds(1);
  lobby().m_backButton->tapped();
  l.run.seconds(2);
  ASSERT_TRUE(BS::m_menuMode);
  EXPECT_EQ(taken(), baseline);
  EXPECT_EQ(lobby().m_backButton, nullptr);
  EXPECT_EQ(lobby().m_infoButton, nullptr);
  EXPECT_EQ(lobby().m_playButtonCluster, nullptr);
  EXPECT_EQ(lobby().m_infoCard, nullptr);
  EXPECT_EQ(lobby().twistControlContainer, nullptr);

  // A visit left at once: its "show UI" must not reach the next visit, which gets its own at 3.7 s.
  Recorder rec;
  ASSERT_TRUE(l.enter());
  l.run.seconds(1);
  MkEventManager::dispatchEvent(MkEventType::Scene, "to menu");
  l.run.seconds(1);
  ASSERT_TRUE(l.enter());
  l.until(4.5);
  EXPECT_EQ(rec.count("show UI", MkEventType::State), 1);
  EXPECT_NEAR(rec.first("show UI", MkEventType::State) - l.entered, 3.7, 0.03);
  MkEventManager::dispatchEvent(MkEventType::Scene, "to menu");
  l.run.seconds(2);
  EXPECT_EQ(battleLines(problems), "");
}

// The first visit's delayed card is cancelled too when the lobby is left before it opens.
TEST(LobbyExit, AFirstVisitLeftEarlyOpensNoCardInTheNextVisit) {
  LobbyRun l({{"tutorial", 1}});
  ASSERT_TRUE(l.ok);
  Recorder rec;
  ASSERT_TRUE(l.enter());
  l.run.seconds(1);
  MkEventManager::dispatchEvent(MkEventType::Scene, "to menu");
  l.run.seconds(1);
  ASSERT_TRUE(l.enter());
  l.until(5);
  EXPECT_EQ(rec.count("info", MkEventType::State), 0);
  EXPECT_FALSE(lobby().m_infoCard->m_isVisible);
  EXPECT_EQ(rec.count("show UI", MkEventType::State), 1) << "the second visit counts as a later one";
  EXPECT_EQ(phases(), (std::array<CT, 4>{CT::IDLE, CT::IDLE, CT::IDLE, CT::IDLE}));
}

}  // namespace
