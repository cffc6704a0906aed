// The lobby's own clock: when the info card, the controllers and the blinking come, on the headless
// driver's virtual clock.
#include <gtest/gtest.h>

#include "tests/battle_lobby/LobbySupport.h"

namespace {

using namespace lobbytest;
constexpr double kFrameSlack = 0.03;  // delayed events arrive in the first frame past their time

TEST(LobbyTimeline, TheFirstVisitOpensTheInfoCardAt3Point7AndTheControllersComeOnlyOnceItIsTapped) {
  LobbyRun l({{"tutorial", 1}});
  ASSERT_TRUE(l.ok);
  Recorder rec;
  ASSERT_TRUE(l.enter());
  EXPECT_EQ(hub::HubRun::store().getInt("InfoShownBefore"), 1);

  l.until(3.6);
  EXPECT_FALSE(lobby().m_infoCard->m_isVisible);
  l.until(3.8);
  const double info = rec.first("info", MkEventType::State);
  ASSERT_GE(info, 0);
  EXPECT_NEAR(info - l.entered, 3.7, kFrameSlack);
  EXPECT_TRUE(lobby().m_infoCard->m_isVisible);
  EXPECT_EQ(rec.count("show UI", MkEventType::State), 0);

  // The controllers wait for the card, however long it stays.
  l.until(12);
  EXPECT_EQ(phases(), (std::array<CT, 4>{CT::NONE, CT::NONE, CT::NONE, CT::NONE}));
  EXPECT_FALSE(lobby().m_infoButton->isActivated());

  lobby().m_infoCard->tapped();
  l.run.seconds(1.5);
  EXPECT_EQ(rec.count("back from info", MkEventType::State), 1);
  EXPECT_EQ(phases(), (std::array<CT, 4>{CT::IDLE, CT::IDLE, CT::IDLE, CT::IDLE}));
  for (int s = 0; s < 4; ++s) EXPECT_TRUE(controller(s).m_active) << "seat " << s;
  EXPECT_TRUE(lobby().m_infoButton->isActivated());
  EXPECT_NEAR(lobby().m_backButton->getScale(), 1, 0.01);
  EXPECT_NEAR(lobby().m_infoButton->getScale(), 1, 0.01);
}

struct LaterVisit {
  const char* name;
  Modes mode;
  double showUI;
  bool backButton;
  friend void PrintTo(const LaterVisit& c, std::ostream* os) { *os << c.name; }
};

class LobbyLaterVisits : public testing::TestWithParam<LaterVisit> {};

TEST_P(LobbyLaterVisits, ShowTheControllersAfterTheStylesDelayAndNoCard) {
  const LaterVisit& c = GetParam();
  LobbyRun l;
  ASSERT_TRUE(l.ok);
  Recorder rec;
  ASSERT_TRUE(l.enter(c.mode));
  l.until(c.showUI - 0.1);
  EXPECT_EQ(phases(), (std::array<CT, 4>{CT::NONE, CT::NONE, CT::NONE, CT::NONE}));
  l.until(c.showUI + 1.0);
  const double shown = rec.first("show UI", MkEventType::State);
  ASSERT_GE(shown, 0);
  EXPECT_NEAR(shown - l.entered, c.showUI, kFrameSlack);
  EXPECT_EQ(phases(), (std::array<CT, 4>{CT::IDLE, CT::IDLE, CT::IDLE, CT::IDLE}));
  EXPECT_EQ(rec.count("info", MkEventType::State), 0);
  EXPECT_FALSE(lobby().m_infoCard->m_isVisible);
  EXPECT_EQ(lobby().m_backButton != nullptr, c.backButton);
  if (c.backButton) {
    EXPECT_NEAR(lobby().m_backButton->getScale(), 1, 0.01);
  }
  EXPECT_TRUE(lobby().m_infoButton->isActivated());
}

INSTANTIATE_TEST_SUITE_P(Styles, LobbyLaterVisits,
                         testing::Values(LaterVisit{"original", Modes::Original, 3.7, true},
                                         LaterVisit{"fatLady", Modes::FatLady, 4.7, true},
                                         LaterVisit{"phantom", Modes::Phantom, 3.7, true},
                                         LaterVisit{"tutorial", Modes::Tutorial, 3.7, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// While nobody has joined the free corners blink for 1 s every 8 s, the first time 9 s after entering;
// a join stops the blinking, and once the last player has left it comes back 7 s later.
TEST(LobbyTimeline, TheFreeCornersBlinkOnTheirScheduleUntilSomeoneJoins) {
  LobbyRun l(laterVisit(false));
  ASSERT_TRUE(l.ok);
  ASSERT_TRUE(l.enter());
  auto at = [&](float t) {
    while (BS::m_gameTime < l.enteredGameTime + t) l.run.frames(1);
    l.run.frames(1);  // the lobby's step runs in the rendered frame after the fixed step
    return lobby().isBlinkingButtons;
  };
  struct Sample {
    float t;
    bool blinking;
  };
  for (const Sample& s : {Sample{8.9f, false}, Sample{9.1f, true}, Sample{9.95f, true}, Sample{10.1f, false},
                          Sample{16.9f, false}, Sample{17.1f, true}}) {
    EXPECT_EQ(at(s.t), s.blinking) << "at " << s.t << " s";
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(controller(seat).isBlinking, s.blinking) << "seat " << seat << " at " << s.t;
  }

  // A join in the middle of a blink ends it at once, and nobody blinks while a seat is taken.
  l.toggle(2);
  EXPECT_FALSE(lobby().isBlinkingButtons);
  for (int seat = 0; seat < 4; ++seat) EXPECT_FALSE(controller(seat).isBlinking) << "seat " << seat;
  bool blinked = false;
  for (float t = 17.5f; t < 40; t += 0.5f) blinked = blinked || at(t);
  EXPECT_FALSE(blinked);

  l.toggle(2);
  ASSERT_EQ(phases()[2], CT::IDLE);
  const float left = BS::m_gameTime - l.enteredGameTime;
  EXPECT_FALSE(at(left + 6.9f));
  EXPECT_TRUE(at(left + 7.1f));
}

// A lobby left in the middle of a blink, by its back key or by the battle leaving it directly: the
// corners stop blinking at once, stay still in the menu, and the next visit keeps its own schedule.
struct LeftDuringBlink {
  const char* name;
  bool backKey;  // else Scene "to menu" at once, without the lobby's back
  friend void PrintTo(const LeftDuringBlink& c, std::ostream* os) { *os << c.name; }
};

class LobbyLeftDuringABlink : public testing::TestWithParam<LeftDuringBlink> {};

TEST_P(LobbyLeftDuringABlink, StopsTheBlinkingOfEveryCorner) {
  LobbyRun l(laterVisit(false));
  ASSERT_TRUE(l.ok);
  ASSERT_TRUE(l.enterAndShow());
  auto anyBlinking = [] {
    for (int seat = 0; seat < 4; ++seat)
      if (controller(seat).isBlinking) return true;
    return false;
  };
  ASSERT_TRUE(l.run.stepUntil([] { return lobby().isBlinkingButtons; }, 900));
  ASSERT_TRUE(anyBlinking());

  if (GetParam().backKey) {
    l.backKey();
    l.run.seconds(0.3);  // the back arrives 0.2 s after the key
    EXPECT_TRUE(lobby().m_exiting);
    EXPECT_FALSE(lobby().isBlinkingButtons);
    EXPECT_FALSE(anyBlinking()) << "stopped by the back itself";
  } else {
    MkEventManager::dispatchEvent(MkEventType::Scene, "to menu");
  }
  ASSERT_TRUE(l.run.stepUntil([] { return BS::m_menuMode; }, 180));
  EXPECT_FALSE(anyBlinking());
  bool blinkedInMenu = false;
  for (int i = 0; i < 30; ++i) {
    l.run.seconds(0.5);
    blinkedInMenu = blinkedInMenu || anyBlinking();
  }
  EXPECT_FALSE(blinkedInMenu);

  ASSERT_TRUE(l.enter());
  bool early = false;
  while (BS::m_gameTime < l.enteredGameTime + 8.9f) {
    l.run.frames(1);
    early = early || anyBlinking();
  }
  EXPECT_FALSE(early) << "the next visit blinks first 9 s after entering";
  ASSERT_TRUE(l.run.stepUntil([] { return lobby().isBlinkingButtons; }, 120));
  EXPECT_TRUE(anyBlinking());
}

INSTANTIATE_TEST_SUITE_P(Ways, LobbyLeftDuringABlink,
                         testing::Values(LeftDuringBlink{"backKey", true}, LeftDuringBlink{"leftByTheBattle", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
