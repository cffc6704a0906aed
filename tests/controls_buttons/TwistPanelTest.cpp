// The lobby's twist panel: the strip sliding in and out, the toggles popping in and shrinking, a tap's
// flip with its flag, look, click and Level message, the 0.2 s flip guard, and the panel's ending.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/TwistControlContainer.h"
#include "menu/MenuUIFrames.h"
#include "tests/controls_buttons/WidgetWorld.h"

namespace {

using plat::InputScript;
using widgets::kCentre;

// Owns the panel under test on top of the headless world. The panel is built on raw pointers to
// the world's UI entity and sprite engines, so it must be created after them and destroyed before
// them.
class Panel : public widgets::WidgetWorld {
 protected:
  void SetUp() override {
    // The base comes first: it creates ui and uiSE and sets the flags to {true, false, true,
    // true}. The toggles start from those flags, so robots (slot 2) and bulls (slot 3) begin on
    // and speed (slot 1) begins off.
    WidgetWorld::SetUp();
    MenuUIFrames::loadMenuFrames();
    panel = std::make_unique<TwistControlContainer>(nullptr, ui.get(), uiSE.get());
  }
  void TearDown() override {
    panel.reset();
    MenuUIFrames::clear();
    WidgetWorld::TearDown();
  }
  // Valid only while the panel has its entities: destroy() sets the id to -1, which the cast would
  // turn into a huge index.
  float stripX() const { return ui->m_entities[static_cast<size_t>(panel->containerBackgroundEntityID)].position.x; }
  // The screen point of a toggle's centre.
  plat::Vector2 screenOf(const TwistToggle& t) const {
    // Entity positions are offsets from the screen centre. The camera's half height of 384 on a
    // 768 pixel screen makes one unit one pixel, so an entity at x = 100 is tapped at 612.
    const plat::Vector3 p = ui->m_entities[static_cast<size_t>(t.m_entityId)].position;
    return plat::Vector2{kCentre.x + p.x, kCentre.y + p.y};
  }
  float physicalScale(const TwistToggle& t) const { return ui->m_entities[static_cast<size_t>(t.m_entityId)].scale; }
  bool shown(int sprite) const { return !uiSE->getSpriteInvisibility(sprite); }

  std::unique_ptr<TwistControlContainer> panel;
};

TEST_F(Panel, ActivateSlidesTheStripInAndPopsTheTogglesAfterTheirDelay) {
  const float hideX = TwistControlContainer::containerBGHidePosition.x;
  const float showX = TwistControlContainer::containerBGShowPosition.x;
  EXPECT_FLOAT_EQ(stripX(), hideX);
  panel->activate();
  panel->activate();  // a second activate changes nothing
  // Stops partway through the slide and before the toggles' delay is over, so the strip lies
  // between its two positions, hide being the one further right.
  run(0.15);
  EXPECT_GT(stripX(), showX);
  EXPECT_LT(stripX(), hideX);
  EXPECT_FLOAT_EQ(visualScale(panel->robotToggle->m_entityId), 0);  // waiting for its 0.3 s
  run(1.2);
  EXPECT_FLOAT_EQ(stripX(), showX);
  EXPECT_NEAR(visualScale(panel->robotToggle->m_entityId), 1, 1e-3);   // on
  EXPECT_NEAR(visualScale(panel->speedToggle->m_entityId), 0.8, 1e-3);  // off
  EXPECT_NEAR(visualScale(panel->bullToggle->m_entityId), 1, 1e-3);    // on
  EXPECT_NEAR(physicalScale(*panel->robotToggle), 0.9f, 1e-5);
  panel->activate();  // already in: nothing pops again
  EXPECT_EQ(ui->m_entities[static_cast<size_t>(panel->robotToggle->m_entityId)].tweenAmount, 0);
}

TEST_F(Panel, ATapFlipsTheToggleWritesTheFlagFirstAndRefusesASecondFlipWithinAFifth) {
  panel->activate();
  run(1.2);
  const plat::Vector2 robot = screenOf(*panel->robotToggle);
  const double t = now();
  // The second tap comes 0.1 s after the first, inside the guard, and the third 0.55 s after it,
  // outside. At t + 0.3 one message must have arrived although two taps have passed.
  script(InputScript().tap(t + 0.05, 0, robot, 0.03).tap(t + 0.15, 0, robot, 0.03).tap(t + 0.6, 0, robot, 0.03));
  run(0.3);
  ASSERT_EQ(recorder->of(MkEventType::Level), std::vector<std::string>{"noaitwist"});
  EXPECT_FALSE(recorder->first("noaitwist")->twists[2]);  // already written when the lobby hears it
  EXPECT_FALSE(BattleScene::m_activeTwists[2]);
  EXPECT_TRUE(clickPlaying());
  EXPECT_TRUE(shown(panel->robotToggle->buttonCircleID));
  EXPECT_FALSE(shown(panel->robotToggle->iconActivatedBackgroundSpriteID));
  EXPECT_TRUE(shown(panel->robotToggle->symbolIconSpriteID));
  run(0.3);
  EXPECT_NEAR(visualScale(panel->robotToggle->m_entityId), 0.8, 1e-3);
  run(0.6);
  EXPECT_EQ(recorder->of(MkEventType::Level), (std::vector<std::string>{"noaitwist", "aitwist"}));
  EXPECT_TRUE(BattleScene::m_activeTwists[2]);
  EXPECT_TRUE(shown(panel->robotToggle->iconActivatedBackgroundSpriteID));
  EXPECT_FALSE(shown(panel->robotToggle->buttonCircleID));
}

TEST_F(Panel, EachToggleSendsItsOwnMessages) {
  panel->activate();
  run(1.2);
  // The slot indexes m_activeTwists. The first message is the one for leaving the start state, so
  // speed, which starts off, begins with "fasttwist" and bulls, which start on, with
  // "disableBulls".
  struct Case {
    TwistToggle* toggle;
    int slot;
    std::string first, second;
  };
  for (const Case& c : {Case{panel->speedToggle.get(), 1, "fasttwist", "slowtwist"},
                        Case{panel->bullToggle.get(), 3, "disableBulls", "enableBulls"}}) {
    recorder->events.clear();
    const bool before = BattleScene::m_activeTwists[static_cast<size_t>(c.slot)];
    // The taps are 0.45 s apart, clear of the flip guard. The run of 0.3 s covers the first alone,
    // so the flag can be checked between the two flips.
    script(InputScript().tap(now() + 0.05, 0, screenOf(*c.toggle), 0.03).tap(now() + 0.5, 0, screenOf(*c.toggle), 0.03));
    run(0.3);
    EXPECT_EQ(BattleScene::m_activeTwists[static_cast<size_t>(c.slot)], !before);
    run(0.5);
    EXPECT_EQ(recorder->of(MkEventType::Level), (std::vector<std::string>{c.first, c.second}));
  }
}

TEST_F(Panel, TouchesOnAToggleThatIsNotActivatedAreIgnored) {
  panel->activate();
  run(1.2);
  panel->deactivate();
  // The tap lands 0.05 s into the shrink, while the toggle can still be seen, so it is the
  // deactivated state that refuses it and not a missing picture.
  script(InputScript().tap(now() + 0.05, 0, screenOf(*panel->robotToggle), 0.03));
  run(0.3);
  EXPECT_TRUE(recorder->of(MkEventType::Level).empty());
}

TEST_F(Panel, DeactivateShrinksTheTogglesThenSlidesTheStripOutAfterHalfASecond) {
  panel->activate();
  run(1.2);
  const float showX = TwistControlContainer::containerBGShowPosition.x;
  const float hideX = TwistControlContainer::containerBGHidePosition.x;
  panel->deactivate();
  run(0.2);
  EXPECT_FLOAT_EQ(stripX(), showX);
  // Still shrinking visibly: the picture keeps its physical scale until the shrink ends.
  EXPECT_GT(visualScale(panel->robotToggle->m_entityId), 0.01f);
  EXPECT_GT(physicalScale(*panel->robotToggle), 0);
  // Now 0.65 s after deactivate(): the strip is 0.15 s into its slide out and the shrink has
  // ended, which is when the physical scale drops to 0.
  run(0.45);
  EXPECT_GT(stripX(), showX);
  EXPECT_FLOAT_EQ(physicalScale(*panel->robotToggle), 0);
  run(0.3);
  EXPECT_FLOAT_EQ(stripX(), hideX);
}

TEST_F(Panel, AQuickDeactivateAfterActivateKeepsTheTogglesAway) {
  panel->activate();
  // Shorter than the 0.3 s pop delay, so the pop is still pending when deactivate() comes. The 1.5
  // s that follow would reveal a pop that had not been cancelled.
  run(0.1);
  panel->deactivate();
  run(1.5);
  for (TwistToggle* t : {panel->robotToggle.get(), panel->speedToggle.get(), panel->bullToggle.get()}) {
    EXPECT_NEAR(visualScale(t->m_entityId), 0, 1e-3);
    EXPECT_FLOAT_EQ(physicalScale(*t), 0);
  }
}

TEST_F(Panel, ActivateDuringTheSlideOutDelaySlidesInAgainFromTheHidePosition) {
  panel->activate();
  run(1.2);
  panel->deactivate();
  run(0.2);
  panel->activate();
  run(0.02);
  // The strip was still at its show position when activate() came, so a distance of over 100 units
  // shows that it jumped back to the hide position first.
  EXPECT_GT(stripX(), TwistControlContainer::containerBGShowPosition.x + 100);
  // The earlier slide out was due 0.3 s after the second activate(), within this run, so a strip
  // at rest in the show position also shows that it was dropped.
  run(0.5);
  EXPECT_FLOAT_EQ(stripX(), TwistControlContainer::containerBGShowPosition.x);
  run(1.0);
  EXPECT_NEAR(visualScale(panel->robotToggle->m_entityId), 1, 1e-3);  // popped in again
}

TEST_F(Panel, DestroyTwiceIsHarmlessAndForcingTheRobotsAfterwardsDoesNothing) {
  panel->activate();
  run(1.2);
  panel->forceToggleRobots();
  EXPECT_EQ(recorder->of(MkEventType::Level), std::vector<std::string>{"noaitwist"});
  panel->destroy();
  panel->destroy();
  EXPECT_EQ(panel->containerBackgroundEntityID, -1);
  EXPECT_EQ(ui->m_aliveCount, 0);
  panel->forceToggleRobots();
  EXPECT_EQ(recorder->of(MkEventType::Level).size(), 1u);
  // A new panel starts from the flags the old one left.
  TwistControlContainer next(nullptr, ui.get(), uiSE.get());
  EXPECT_FALSE(next.robotToggle->toggleState);
}

TEST_F(Panel, StripShowPositionHugsTheRightEdge) {
  RvDeviceInfo::screenWidthUIScaled = 1136;
  FFrame strip = MenuUIFrames::getFrame(MenuUIFrames::ToggleControlContainer);
  strip.width = 200;
  MenuUIFrames::setFrame(MenuUIFrames::ToggleControlContainer, strip);
  TwistControlContainer::computeContainerPositions();
  // Half the screen less half the strip: 1136 / 2 - 200 / 2 = 468, which puts the strip's right
  // edge at 568, the screen's edge measured from the centre.
  EXPECT_FLOAT_EQ(TwistControlContainer::containerBGShowPosition.x, 468);
  EXPECT_FLOAT_EQ(TwistControlContainer::containerBGHidePosition.x, 1136 + 300);
}

}  // namespace
