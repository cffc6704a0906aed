// The costume screen: where it puts its title and buttons on each kind of screen, the quarter second in
// which it ignores everything, its one way back (button or back key), a costume tap on the way back,
// the host's message only for a new costume, and a visit after a game that was left paused.
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleParams.h"
#include "battle/BattleSetupState.h"
#include "engine2d/FEntity.h"
#include "frame/AndroidBackButton.h"
#include "frame/RvDeviceInfo.h"
#include "frame/Timer.h"
#include "platform/core/Device.h"
#include "menu/MutatorSelectState.h"
#include "playstyles/mutators/MutatorManager.h"
#include "tests/menu_scene/MenuSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using menutest::MenuRun;
using menutest::pixelOf;
using BS = BattleScene;
using M = GameModeMutator;

const FEntity& entity(int id) { return BS::m_menuScene->entityEngine()->m_entities[static_cast<size_t>(id)]; }
MutatorSelectState& screenOf(MenuRun& run) { return *run.menu().mutatorSelect(); }

// The carousel's costume screen for a card, drawn (its quarter second waited out).
MutatorSelectState& openDrawn(MenuRun& run, Modes mode = Modes::Original) {
  run.menu().mutatorStateSelected(mode);
  run.seconds(0.3);
  return screenOf(run);
}

// Touch areas are kept in screen pixels: UI units scaled up on screens wider than 1024.
float screenPixels(float ui) { return plat::Screen::width() > 1024 ? ui * RvDeviceInfo::screenScaleFactor : ui; }

bool near(plat::Vector3 a, plat::Vector3 b) { return (a - b).magnitude() < 0.01f; }

// --- geometry ------------------------------------------------------------------------------------------

struct ScreenCase {
  const char* name;
  int width, height;
  bool small, tall;
  float rowY;                 // -32 less the cards' row: -70, +20 small, else -25 tall
  plat::Vector3 title;        // (0, 218) + (-17, 10) tall, (-1, 15) small (wins)
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class CostumeScreenPlaces : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CostumeScreenPlaces, TheRowTheTitleAndTheBackButtonSitWhereTheLayoutSays) {
  const ScreenCase& c = GetParam();
  MenuRun run(menutest::returning(), road::config(c.width, c.height));
  ASSERT_TRUE(run.ready);
  ASSERT_EQ(BattleParams::IPHONE_ASPECT_RATIO, c.tall);
  if (c.small) {
    // A small screen's factor is fixed before the menu is built.
    BattleParams::SCREENSIZE_MULTIPLIER = 0.5f;
    BattleParams::SECONDARY_BUTTON_POSITION = RvDeviceInfo::screenWidthUIScaled * 0.5f - 30;
    run.toLobby();
    run.toMenu();
  }
  const float m = BattleParams::SCREENSIZE_MULTIPLIER;
  run.recorder.clear();
  MutatorSelectState& s = openDrawn(run);
  ASSERT_EQ(s.buttonCount(), 5);

  // Five pictures 0.7 x their turned width apart, centred on x = 0: 4 x 177.8 + 170.8 = 882 wide.
  const float xs[] = {-352.1f, -174.3f, 3.5f, 181.3f, 359.1f};
  EXPECT_NEAR(s.totalWidth, 882 * m, 0.01f);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    SpriteButton* b = s.button(i);
    ASSERT_NE(b, nullptr);
    const FEntity& e = entity(b->m_entityId);
    EXPECT_PRED2(near, e.position, (plat::Vector3{xs[i] * m, c.rowY, 0}));
    EXPECT_EQ(b->buttonData, static_cast<int>(MutatorManager::availableMutators[static_cast<size_t>(i)]));
    EXPECT_EQ(b->m_name, "mutatorSelected");
    const bool upright = i == 4;
    EXPECT_EQ(e.rotation, upright ? (plat::Vector3{0, 0, 0}) : (plat::Vector3{0, 0, -90}));
    // The touch area: (w x M, 2 x h), w the 0.7-scaled turned width and h the turned height, both x M.
    const float w = (upright ? 244 : 254) * 0.7f * m;
    const float h = (upright ? 355 : 355) * m;
    EXPECT_NEAR(e.touchData.dimensions.x, screenPixels(w * m), 0.01f);
    EXPECT_NEAR(e.touchData.dimensions.y, screenPixels(2 * h), 0.01f);
    EXPECT_FLOAT_EQ(e.scale, 1);
  }
  SpriteButton* back = s.backButton();
  ASSERT_NE(back, nullptr);
  EXPECT_PRED2(near, entity(back->m_entityId).position,
               (plat::Vector3{-(RvDeviceInfo::screenWidthUIScaled / 2 - 60 * m), RvDeviceInfo::screenHeightUIScaled / 2 - 60, 0}));
  EXPECT_EQ(entity(back->m_entityId).rotation, (plat::Vector3{0, 0, -90}));
  EXPECT_FLOAT_EQ(entity(back->m_entityId).touchData.radius, screenPixels(BattleParams::ROUND_BUTTON_RADIUS));

  ASSERT_GE(s.mainTextID, 0);
  EXPECT_PRED2(near, menutest::fontSprites().sprite(s.mainTextID).globalPos, c.title);
  EXPECT_EQ(menutest::glyphCount(s.mainTextID), menutest::glyphsOf("Select play style"));
  EXPECT_FLOAT_EQ(s.textSize, 2 * m);
  // The curtain top and the logo rise on tall screens only, and come back with the way back.
  EXPECT_EQ(run.recorder.count("hideTop"), c.tall ? 1 : 0) << testing::PrintToString(run.recorder.scene());
  MkEventManager::dispatchEvent(MkEventType::State, "backFromMutators");
  EXPECT_EQ(run.recorder.count("showTop"), c.tall ? 1 : 0);
  run.seconds(0.3);
  EXPECT_TRUE(run.on(run.menu().slidingState()));
  BattleParams::SCREENSIZE_MULTIPLIER = 1;
}

INSTANTIATE_TEST_SUITE_P(Screens, CostumeScreenPlaces,
                         ::testing::Values(ScreenCase{"fourByThree", 1024, 768, false, false, 38, {0, 218, 0}},
                                           ScreenCase{"wide16by9", 1280, 720, false, true, 63, {-17, 228, 0}},
                                           ScreenCase{"small3by2", 480, 320, true, true, 18, {-1, 233, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the quarter second --------------------------------------------------------------------------------

TEST(CostumeScreen, NothingIsDrawnOrHeardForAQuarterSecond) {
  MenuRun run;
  ASSERT_TRUE(run.ready);
  run.menu().mutatorStateSelected(Modes::Original);
  MutatorSelectState& s = screenOf(run);
  run.seconds(0.1);
  EXPECT_EQ(s.buttonCount(), 0);
  EXPECT_EQ(s.backButton(), nullptr);
  EXPECT_EQ(s.mainTextID, -1);
  // Early button events and an early back key change nothing.
  MkEventManager::dispatchEvent(MkEventType::State, "mutatorSelected", static_cast<int>(M::Santa));
  MkEventManager::dispatchEvent(MkEventType::State, "backFromMutators", -1);
  run.backKey();
  run.seconds(0.1);  // 0.2 s open
  EXPECT_EQ(s.buttonCount(), 0);
  EXPECT_EQ(MutatorManager::currentMutator(), M::None);
  EXPECT_TRUE(run.menu().isLoaded());
  EXPECT_FALSE(s.isExiting);
  EXPECT_TRUE(s.isBackKeyHooked());
  run.seconds(0.1);  // 0.3 s: drawn
  EXPECT_EQ(s.buttonCount(), 5);
  EXPECT_GE(s.mainTextID, 0);
  run.seconds(0.5);
  EXPECT_TRUE(run.on(&s)) << "the early back key was not kept for later";
  EXPECT_EQ(run.recorder.count("exitMainMenuState"), 0);
  // Now the back key works: the carousel 0.22 s later.
  run.backKey();
  run.seconds(0.1);
  EXPECT_TRUE(run.on(&s));
  run.seconds(0.2);
  EXPECT_TRUE(run.on(run.menu().slidingState()));
}

// --- the way back --------------------------------------------------------------------------------------

struct Way {
  const char* name;
  const char* first;   // "button" or "key"
  const char* second;  // what follows 0.1 s later, or "" for nothing
};
void PrintTo(const Way& w, std::ostream* os) { *os << w.name; }

class CostumeScreenBack : public ::testing::TestWithParam<Way> {};

TEST_P(CostumeScreenBack, ButtonAndKeyLeadToOneExitAndTheKeyIsLetGo) {
  const Way& w = GetParam();
  MenuRun run;
  ASSERT_TRUE(run.ready);
  MutatorSelectState& s = openDrawn(run);
  ASSERT_NE(s.backButton(), nullptr);
  const plat::Vector3 backAt = entity(s.backButton()->m_entityId).position;
  auto act = [&](std::string_view what) {
    if (what == "button")
      run.touch(pixelOf(backAt), 0.05);
    else if (what == "key")
      run.backKey();
  };
  act(w.first);
  run.seconds(0.1);
  act(w.second);
  run.seconds(0.6);
  EXPECT_EQ(run.recorder.count("exitMainMenuState"), 1);
  EXPECT_TRUE(run.on(run.menu().slidingState()));
  EXPECT_FALSE(s.isBackKeyHooked());
  EXPECT_EQ(s.buttonCount(), 0);
  EXPECT_EQ(s.backButton(), nullptr);
  EXPECT_EQ(s.mainTextID, -1);
}

INSTANTIATE_TEST_SUITE_P(Ways, CostumeScreenBack,
                         ::testing::Values(Way{"button", "button", ""}, Way{"key", "key", ""},
                                           Way{"buttonThenKey", "button", "key"}, Way{"keyThenButton", "key", "button"},
                                           Way{"buttonTwice", "button", "button"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A costume tapped while the screen is on its way back still starts the game; the carousel's message
// that follows finds the menu gone.
TEST(CostumeScreen, ACostumeTapOnTheWayBackStillStartsTheGame) {
  MenuRun run;
  ASSERT_TRUE(run.ready);
  testsupport::LogCapture problems(plat::LogLevel::Warning);
  MutatorSelectState& s = openDrawn(run, Modes::Phantom);
  const plat::Vector3 santaAt = entity(s.button(1)->m_entityId).position;
  MkEventManager::dispatchEvent(MkEventType::State, "backFromMutators", -1);
  ASSERT_TRUE(s.isExiting);
  run.seconds(0.05);
  run.touch(pixelOf(santaAt), 0.05);
  run.seconds(0.1);  // the tap is done before the 0.22 s are up
  EXPECT_EQ(MutatorManager::currentMutator(), M::Santa);
  EXPECT_FALSE(run.menu().isLoaded());
  EXPECT_EQ(BS::m_currentMode, Modes::Phantom);
  run.seconds(0.5);
  EXPECT_EQ(run.recorder.count("exitMainMenuState"), 1);
  EXPECT_EQ(run.recorder.count("to setup"), 1);
  EXPECT_EQ(MenuRun::state(), static_cast<IState*>(BS::m_setupState));
  EXPECT_EQ(run.menu().uiStateMachine().getCurrentState(), nullptr);
  EXPECT_EQ(problems.size(), 0u) << problems.all();
}

// A new costume is announced by the host before the hand-over; the costume already worn is not.
TEST(CostumeScreen, OnlyANewCostumeIsAnnounced) {
  for (bool same : {true, false}) {
    SCOPED_TRACE(same ? "the same costume" : "a new costume");
    MenuRun run;
    ASSERT_TRUE(run.ready);
    MutatorManager::setCurrentMutator(M::Penguin);
    MutatorSelectState& s = openDrawn(run);
    const M pick = same ? M::Penguin : M::WrestleRush;
    const plat::Vector3 at = entity(s.button(static_cast<int>(pick))->m_entityId).position;
    run.touch(pixelOf(at), 0.05);
    run.seconds(0.1);
    EXPECT_EQ(MutatorManager::currentMutator(), pick);
    EXPECT_EQ(run.menu().customBriefing()->m_message, same ? "" : "Current mutator: WrestleRush");
    EXPECT_FALSE(run.menu().isLoaded());
    EXPECT_EQ(BS::m_currentMode, Modes::Original);
    run.seconds(0.5);
    EXPECT_EQ(MenuRun::state(), static_cast<IState*>(BS::m_setupState));
    EXPECT_EQ(run.recorder.count("exitMainMenuState"), 0);
    MutatorManager::resetForTests();
  }
}

// A game left from its pause screen (with the timers' global pause on, as the power-up style's pause
// leaves it) brings the menu back with a costume screen that draws and starts the next game.
TEST(CostumeScreen, WorksAfterLeavingAPausedGame) {
  MenuRun run;
  ASSERT_TRUE(run.ready);
  run.toLobby(Modes::Original);
  MkEventManager::dispatchEvent(MkEventType::Scene, "to game");
  ASSERT_TRUE(run.stepUntil([] { return BS::isRoundOn(); }, 900));
  MkEventManager::dispatchEvent(MkEventType::Level, "pause");
  Timer::globalPause();
  run.seconds(0.5);
  MkEventManager::dispatchEvent(MkEventType::Level, "quit");
  ASSERT_TRUE(run.stepUntil([] { return BS::m_menuMode && BS::m_menuScene->isShowingFirstScreen(); }, 300));
  run.seconds(0.5);
  ASSERT_TRUE(run.on(run.menu().slidingState()));

  MutatorSelectState& s = openDrawn(run, Modes::Phantom);
  ASSERT_EQ(s.buttonCount(), 5);
  run.touch(pixelOf(entity(s.button(3)->m_entityId).position), 0.05);
  run.seconds(0.6);
  EXPECT_EQ(MutatorManager::currentMutator(), M::WrestleRush);
  EXPECT_EQ(BS::m_currentMode, Modes::Phantom);
  EXPECT_EQ(MenuRun::state(), static_cast<IState*>(BS::m_setupState));
  MutatorManager::resetForTests();
}

}  // namespace
