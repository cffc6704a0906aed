// The carousel screen: quitting with the back key exactly while it is current, the top buttons sliding
// out and in, the multiplayer reminder's conditions (at most once a day), and the carousel on screens
// 800, 1024 and 1920 pixels wide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/SoundBites.h"
#include "frame/QuitConfirmation.h"
#include "frame/RvDeviceInfo.h"
#include "menu/BriefingState.h"
#include "menu/CreditsState.h"
#include "menu/CustomBriefingState.h"
#include "platform/services/WallClock.h"
#include "services/ExtraStatistics.h"
#include "tests/menu_carousel/CarouselSupport.h"

namespace {

using namespace carousel;

int quitDialogs(Menu& m) {
  int n = 0;
  for (const auto& d : m.run.services.scriptedDialogs()->shown) n += d.title == "Quit the game" ? 1 : 0;
  return n;
}

TEST(CarouselScreen, QuittingWithTheBackKeyIsOnExactlyWhileTheCarouselIsCurrent) {
  Menu m;
  struct Step {
    const char* what;
    std::function<void()> act;
    bool carousel;
    bool pressBack = true;  // false: the last quit dialog is still up, so the back key is not armed
  };
  const std::vector<Step> steps = {
      {"entered", [] {}, true},
      {"credits", [] { MkEventManager::dispatchEvent(MkEventType::Scene, "Credits"); }, false},
      {"back", [] { MkEventManager::dispatchEvent(MkEventType::Scene, "exitMainMenuState"); }, true},
      {"briefing", [] { menu().briefingStateSelected(); }, false},
      {"back", [] { MkEventManager::dispatchEvent(MkEventType::Scene, "exitMainMenuState"); }, true},
      {"costumes", [] { menu().mutatorStateSelected(Modes::Original); }, false},
      {"back", [] { MkEventManager::dispatchEvent(MkEventType::Scene, "exitMainMenuState"); }, true},
      {"host message", [] { menu().customBriefingSelected(CustomBriefingOptions::CustomMessage, "hello"); }, false},
      {"back", [] { MkEventManager::dispatchEvent(MkEventType::Scene, "exitMainMenuState"); }, true},
      {"the top buttons' own State messages", [] {
         MkEventManager::dispatchEvent(MkEventType::State, "Facebook");
         MkEventManager::dispatchEvent(MkEventType::State, "Credits");
       }, true, false},
      {"a play style", [] { menu().levelSelected(Modes::Original); }, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(onCarousel(), s.carousel);
    EXPECT_EQ(QuitConfirmation::isQuittingEnabled(), s.carousel);
    if (menu().isLoaded()) {
      EXPECT_EQ(menu().areMenuTopButtonsShown, s.carousel) << "top buttons in while current";
    }
    EXPECT_EQ(sliding()->list()->isRunning(), s.carousel);
    m.frames(40);  // past the back key's cooldown
    if (!s.pressBack) continue;
    const int before = quitDialogs(m);
    m.run.driver.inject(plat::ScriptEvent{0, Kind::BackKey, 0, {}, false});
    m.frames(2);
    EXPECT_EQ(quitDialogs(m) - before, s.carousel ? 1 : 0) << "the back key asks to quit";
    if (s.carousel) {
      EXPECT_TRUE(onCarousel()) << "the dialog is up; the carousel stays";
    }
  }
}

// The wall clock the statistics read, set by the test.
struct ClockGuard {
  ClockGuard() { ExtraStatistics::attachClock(&clock); }
  ~ClockGuard() { ExtraStatistics::attachClock(nullptr); }
  plat::ManualWallClock clock;
};

struct ReminderCase {
  int maxHumans;
  int returns;
  double secondsSinceShown;
  bool shown;
};

class Reminder : public ::testing::TestWithParam<ReminderCase> {};

TEST_P(Reminder, ShowsForThePlayerAloneOnTheSecondReturnOnceADay) {
  const ReminderCase& c = GetParam();
  Menu m;
  ClockGuard time;
  ExtraStatistics::maxHumanPlayersUsed = c.maxHumans;
  ExtraStatistics::returnsToGameTotal = c.returns;
  ExtraStatistics::lastMultiplayerReminderShownDate = time.clock.now().plusSeconds(-c.secondsSinceShown);
  SoundBites::resetRequests();
  MkEventManager::dispatchEvent(MkEventType::Scene, "exitMainMenuState");
  EXPECT_EQ(screen() == static_cast<IState*>(menu().customBriefing()), c.shown);
  EXPECT_EQ(onCarousel(), !c.shown);
  EXPECT_EQ(SoundBites::requestCount(), c.shown ? 1 : 0);
  if (!c.shown) return;
  EXPECT_EQ(SoundBites::lastRequested(), SpeechID::PlayWithFriends);
  EXPECT_EQ(ExtraStatistics::lastMultiplayerReminderShownDate, time.clock.now()) << "marked as shown now";
  EXPECT_FALSE(QuitConfirmation::isQuittingEnabled()) << "the carousel was left at once";
  EXPECT_FALSE(sliding()->list()->isRunning());
  EXPECT_EQ(menu().customBriefing()->m_message, CustomBriefingState::TEXT_MULTIPLAYER_REMINDER);

  // Closed with a tap, the message takes the menu back to the carousel, which shows no reminder now.
  m.frames(60);
  m.down(m.centre());
  m.up(m.centre());
  ASSERT_TRUE(m.run.stepUntil(onCarousel, 60));
  EXPECT_EQ(SoundBites::requestCount(), 1);
  // A day less a second later: still not; a day later: again.
  time.clock.advanceSeconds(86399);
  MkEventManager::dispatchEvent(MkEventType::Scene, "exitMainMenuState");
  EXPECT_TRUE(onCarousel());
  time.clock.advanceSeconds(1);
  MkEventManager::dispatchEvent(MkEventType::Scene, "exitMainMenuState");
  EXPECT_EQ(screen(), static_cast<IState*>(menu().customBriefing()));
  EXPECT_EQ(SoundBites::requestCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Conditions, Reminder,
                         ::testing::Values(ReminderCase{1, 2, 86400, true}, ReminderCase{0, 7, 200000, true},
                                           ReminderCase{2, 7, 200000, false}, ReminderCase{1, 1, 200000, false},
                                           ReminderCase{1, 2, 86399, false}));

// The same carousel on three screens: the press's hit rectangle is scaled by the screen factor except
// at exactly 1024 pixels, a drag moves the row 0.8 units per pixel (less the factor above 1024), and
// the row sits higher on the wider screens.
struct Width {
  int w, h;
  bool tall;
};

class Widths : public ::testing::TestWithParam<Width> {};

TEST_P(Widths, HitRectangleDragAndRow) {
  const Width& s = GetParam();
  Menu m(s.w, s.h);
  const float factor = RvDeviceInfo::screenScaleFactor;
  const float half = 444 * 0.95f / 2 * (s.w == 1024 ? 1.0f : factor);  // the Original card's picture
  m.settleOn(1);
  EXPECT_EQ(BattleParams::IPHONE_ASPECT_RATIO, s.tall);
  const ScrollableItem& card = *list().item(1);
  EXPECT_FLOAT_EQ(menu().entityEngine()->m_entities[static_cast<size_t>(card.m_entityId)].position.y, s.tall ? 15.0f : -20.0f);

  // Just outside the hit rectangle's edge: no tap.
  m.down(m.centre() + plat::Vector2{half + 2, 0});
  m.up(m.centre() + plat::Vector2{half + 2, 0});
  m.frames(2);
  EXPECT_TRUE(onCarousel());
  // A drag of 40 pixels.
  const float before = rowX();
  m.down({m.w / 2 - 100, m.h / 2});
  m.move({m.w / 2 - 60, m.h / 2});
  EXPECT_NEAR(rowX() - before, 40 * 0.8f / (s.w > 1024 ? factor : 1.0f), 0.01f);
  m.frames(20);  // held still: the release is no flick
  m.up({m.w / 2 - 60, m.h / 2});
  m.frames(150);
  EXPECT_EQ(list().getCurrentItem(), 1);
  EXPECT_NEAR(rowX(), -500.0f, 0.5f);
  // Just inside the edge: a tap on the Original card.
  m.down(m.centre() + plat::Vector2{half - 2, 0});
  m.up(m.centre() + plat::Vector2{half - 2, 0});
  m.frames(2);
  EXPECT_EQ(screen(), static_cast<IState*>(menu().mutatorSelect()));
}

INSTANTIATE_TEST_SUITE_P(Screens, Widths,
                         ::testing::Values(Width{800, 480, true}, Width{1024, 768, false}, Width{1920, 1080, true}),
                         [](const ::testing::TestParamInfo<Width>& i) { return std::to_string(i.param.w); });

}  // namespace
