// The carousel under a finger: traces of touches placed frame by frame on a 1024 x 768 screen, and what
// the row, the current card and the screen make of them; the spring after the row slides in; the card
// kept across visits of the menu.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menu/MutatorSelectState.h"
#include "tests/support/CountingAllocator.h"
#include "tests/menu_carousel/CarouselSupport.h"

namespace {

using namespace carousel;
using V = plat::Vector2;

// One trace: the card current before it, the fingers frame by frame, then what should follow.
struct Trace {
  const char* name;
  int startIndex;
  std::function<void(Menu&)> fingers;
  int endIndex;
  int clicks;          // selection clicks heard
  bool opensCostumes;  // the tap reached the Original card: the costume screen is current
};

// A single frame of movement of `px` pixels, then the release there: the release sees a speed of
// px x 0.8 (a screen pixel in UI units) x 0.5 (the frame's decay).
void flick(Menu& m, float fromX, float px, bool cancelled = false) {
  m.down({fromX, 384});
  m.move({fromX + px, 384});
  if (cancelled)
    m.cancel();
  else
    m.up({fromX + px, 384});
}

const std::vector<Trace>& traces() {
  static const std::vector<Trace> t = {
      {"tap without moving", 1, [](Menu& m) { m.down(m.centre()); m.up(m.centre()); }, 1, 0, true},
      // 7.5 px are 5.9999 units: still a tap; 8 px are 6.4 units: a drag that snaps back.
      {"tap moved just inside the tap distance", 1,
       [](Menu& m) { m.down(m.centre()); m.move(m.centre() + V{7.5f, 0}); m.up(m.centre() + V{7.5f, 0}); }, 1, 0, true},
      {"tap moved just outside the tap distance", 1,
       [](Menu& m) { m.down(m.centre()); m.move(m.centre() + V{8, 0}); m.up(m.centre() + V{8, 0}); }, 1, 0, false},
      {"tap moved back inside after leaving the tap distance", 1,
       [](Menu& m) {
         m.down(m.centre());
         m.move(m.centre() + V{20, 0});
         m.move(m.centre());
         m.frames(10);
         m.up(m.centre());
       },
       1, 0, false},
      // On the card's picture but above the band (the top 22.5 % of the screen): neither tap nor drag.
      {"start above the band", 1,
       [](Menu& m) { m.down({512, 0.8f * 768}); m.move({812, 0.8f * 768}); m.up({812, 0.8f * 768}); }, 1, 0, false},
      {"start below the band", 3, [](Menu& m) { m.down({300, 10}); m.move({700, 10}); m.up({700, 10}); }, 3, 0, false},
      {"flick right just under one card", 3, [](Menu& m) { flick(m, 300, 29); }, 3, 0, false},
      {"flick right just over one card", 3, [](Menu& m) { flick(m, 300, 31); }, 2, 1, false},
      {"flick right just under two cards", 3, [](Menu& m) { flick(m, 300, 324); }, 2, 1, false},
      {"flick right just over two cards", 3, [](Menu& m) { flick(m, 300, 326); }, 1, 1, false},
      {"flick left just under one card", 3, [](Menu& m) { flick(m, 700, -29); }, 3, 0, false},
      {"flick left just over one card", 3, [](Menu& m) { flick(m, 700, -31); }, 4, 1, false},
      {"flick left just under two cards", 3, [](Menu& m) { flick(m, 700, -324); }, 4, 1, false},
      {"flick left just over two cards", 3, [](Menu& m) { flick(m, 700, -326); }, 5, 1, false},
      {"flick past the first card", 0, [](Menu& m) { flick(m, 300, 400); }, 0, 1, false},
      {"flick past the last card", 7, [](Menu& m) { flick(m, 700, -400); }, 7, 1, false},
      {"one card past the first", 0, [](Menu& m) { flick(m, 300, 100); }, 0, 1, false},
      // A slow drag of 640 units (1.28 cards): the release snaps to the nearest card, silently.
      {"slow drag to the nearest card", 3,
       [](Menu& m) {
         m.down({900, 384});
         for (int i = 1; i <= 80; ++i) m.move({900 - 10.0f * static_cast<float>(i), 384});
         m.frames(20);
         m.up({100, 384});
       },
       4, 0, false},
      // Only the frame's first touch counts: a second finger sweeping across neither drags nor flicks.
      {"second finger sweeps while the first taps", 1,
       [](Menu& m) {
         m.down(m.centre(), 0);
         m.down({100, 300}, 1);
         m.move({400, 300}, 1);
         m.move({700, 300}, 1);
         m.up({700, 300}, 1);
         m.up(m.centre(), 0);
       },
       1, 0, true},
      // The first finger lifts off the card's side; the second, now first in the list, never pressed
      // for the carousel: its sweep and release do nothing.
      {"second finger left alone after the first lifts", 3,
       [](Menu& m) {
         m.down({100, 384}, 0);
         m.down({200, 300}, 1);
         m.up({100, 384}, 0);
         m.move({500, 300}, 1);
         m.move({900, 300}, 1);
         m.up({900, 300}, 1);
       },
       3, 0, false},
      {"cancelled on the card", 1, [](Menu& m) { m.down(m.centre()); m.cancel(); }, 1, 0, false},
      {"cancelled mid-flick still flicks", 3, [](Menu& m) { flick(m, 300, 100, true); }, 2, 1, false},
  };
  return t;
}

class CarouselTraces : public ::testing::TestWithParam<Trace> {};

TEST_P(CarouselTraces, EndOnTheExpectedCard) {
  const Trace& t = GetParam();
  Menu m;
  m.settleOn(t.startIndex);
  ASSERT_TRUE(onCarousel());
  ASSERT_EQ(list().getCurrentItem(), t.startIndex);
  ASSERT_NEAR(rowX(), -500.0f * static_cast<float>(t.startIndex), 0.5f) << "settled before the trace";
  const int clicksBefore = m.clicks.starts;
  t.fingers(m);
  m.frames(2);
  if (t.opensCostumes) {
    ASSERT_EQ(screen(), static_cast<IState*>(menu().mutatorSelect())) << "the tap opened the costume screen";
    EXPECT_EQ(menu().mutatorSelect()->gameModeSelected, Modes::Original);
    EXPECT_EQ(BS::Instance->m_menuPosition, t.startIndex);
    return;
  }
  ASSERT_TRUE(onCarousel()) << "no tap: the carousel stays";
  EXPECT_EQ(list().getCurrentItem(), t.endIndex);
  EXPECT_EQ(BS::Instance->m_menuPosition, t.endIndex) << "the index is kept in the battle scene";
  EXPECT_EQ(m.clicks.starts - clicksBefore, t.clicks) << "selection clicks";
  if (t.clicks > 0) {
    EXPECT_FLOAT_EQ(m.clicks.lastVolume, ScrollableList::kSelectVolume);
  }
  m.frames(150);
  EXPECT_NEAR(rowX(), -500.0f * static_cast<float>(t.endIndex), 0.5f) << "the spring centres the card";
}

INSTANTIATE_TEST_SUITE_P(Touches, CarouselTraces, ::testing::ValuesIn(traces()),
                         [](const ::testing::TestParamInfo<Trace>& i) {
                           std::string n;
                           for (const char* c = i.param.name; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return n;
                         });

// A drag follows the finger at 0.8 units per pixel while it is down, and the row does not spring then.
TEST(CarouselDrag, TheRowFollowsTheFingerAndWaitsForTheRelease) {
  Menu m;
  m.settleOn(2);
  m.down({600, 384});
  m.move({500, 384});
  m.move({400, 384});
  const float held = rowX();
  EXPECT_NEAR(held, -1000.0f - 200 * 0.8f, 0.01f);
  m.frames(30);
  EXPECT_FLOAT_EQ(rowX(), held) << "no spring while the finger stays down";
  EXPECT_EQ(list().getCurrentItem(), 2) << "the index changes only at the release";
  m.up({400, 384});
  m.frames(150);
  EXPECT_EQ(list().getCurrentItem(), 2);
  EXPECT_NEAR(rowX(), -1000.0f, 0.5f);
}

// Dragging, flicking and springing run on fixed storage: the frames of a settled carousel allocate nothing.
TEST(CarouselDrag, TheFramesAllocateNothing) {
  Menu m;
  m.settleOn(3);
  const double t = m.run.driver.clock();
  plat::InputScript script;
  script.touchBegin(t + 0.01, 0, {700, 384});
  for (int i = 1; i <= 20; ++i) script.touchMove(t + 0.01 + i / 60.0, 0, {700.0f - 8.0f * static_cast<float>(i), 384});
  script.touchMove(t + 0.4, 0, {400, 384}).touchEnd(t + 0.42, 0, {400, 384});
  m.run.driver.setScript(script);  // made before the count: the driver's own list
  testsupport::AllocationCounter allocations;
  m.run.driver.runFrames(120);
  EXPECT_EQ(allocations.count(), 0);
  EXPECT_EQ(list().getCurrentItem(), 4) << "the trace ended in a flick one card on";
}

// Entering lays the row out from x = 1000 to the right; the first spring step moves it by a tenth of
// the way to its rest place, the speed halves every frame, and it settles on the kept card.
TEST(CarouselSpring, TheRowSlidesInOntoTheKeptCard) {
  Menu m;
  for (int index : {0, 3, 7}) {
    SCOPED_TRACE("card " + std::to_string(index));
    BS::Instance->m_menuPosition = index;
    MkEventManager::dispatchEvent(MkEventType::Scene, "exitMainMenuState");
    ASSERT_TRUE(onCarousel());
    for (int i = 0; i < SlidingMenuState::kCards; ++i)
      EXPECT_FLOAT_EQ(list().item(i)->m_position, 1000.0f + 500.0f * static_cast<float>(i)) << "slot " << i;
    const float start = rowX();
    const float rest = -500.0f * static_cast<float>(index);
    list().update();
    EXPECT_NEAR(rowX() - start, (rest - start) * 0.1f, 0.01f) << "first step";
    EXPECT_NEAR(list().m_cumulatedSpeed, (rest - start) * 0.1f * 0.5f, 0.01f) << "halved after the step";
    float worst = 0;
    for (int f = 0; f < 200; ++f) {
      m.frame();
      worst = std::max(worst, rest - rowX());
    }
    EXPECT_NEAR(rowX(), rest, 0.5f);
    EXPECT_LT(worst, 100.0f) << "the row does not swing far past its card";
    EXPECT_EQ(list().getCurrentItem(), index);
  }
}

// The menu reopens on the card chosen last, after a game's lobby and back.
TEST(CarouselIndex, KeptAcrossVisitsOfTheMenu) {
  Menu m;
  m.settleOn(1);
  flick(m, 700, -40);  // one card on: Phantom
  m.frames(100);
  ASSERT_EQ(list().getCurrentItem(), 2);
  m.down(m.centre());
  m.up(m.centre());
  ASSERT_EQ(screen(), static_cast<IState*>(menu().mutatorSelect()));
  menu().levelSelected(Modes::Phantom);
  ASSERT_TRUE(m.run.stepUntil([] { return hub::HubRun::state() == static_cast<IState*>(BS::m_setupState); }, 120));
  EXPECT_FALSE(sliding()->list()->isRunning());
  MkEventManager::dispatchEvent(MkEventType::Scene, "to menu");
  ASSERT_TRUE(m.run.stepUntil(onCarousel, 60));
  EXPECT_EQ(list().getCurrentItem(), 2);
  m.frames(150);
  EXPECT_NEAR(rowX(), -1000.0f, 0.5f) << "the row slid in onto the Phantom card";
}

}  // namespace
