// The button family under scripted touches: the feedback of a finger (press, drag out, drag back in,
// release inside and outside, a second finger), the completed taps and their posts, the show and hide
// block, the back key, and the bus registrations that every way of ending a button gives back.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls/BasicButton.h"
#include "controls/ClockButton.h"
#include "controls/InvisibleButton.h"
#include "controls/MiddleScreenPauseSensor.h"
#include "controls/SpriteButton.h"
#include "controls/TwistButton.h"
#include "controls/VirtualControllerLogic.h"
#include "actors/FatLadyAILogic.h"
#include "tests/controls_buttons/WidgetWorld.h"

namespace {

using plat::InputScript;
using widgets::at;
using widgets::kCentre;
using Buttons = widgets::WidgetWorld;

const plat::Vector2 kInside = at(20, 0);
const plat::Vector2 kOutside = at(150, 0);

struct TouchCase {
  const char* name;
  InputScript script;
  bool taps;         // the three posts arrive
  float restScale;   // the visual scale once every tween has settled
};

std::vector<TouchCase> touchCases() {
  return {
      {"press and release inside", InputScript().touchBegin(0.05, 0, kCentre).touchEnd(0.15, 0, kCentre), true, 1},
      {"drag out, release outside",
       InputScript().touchBegin(0.05, 0, kCentre).touchMove(0.1, 0, kOutside).touchEnd(0.2, 0, kOutside), false, 1},
      {"drag out and back in, release inside",
       InputScript()
           .touchBegin(0.05, 0, kCentre)
           .touchMove(0.1, 0, kOutside)
           .touchMove(0.2, 0, kInside)
           .touchEnd(0.3, 0, kInside),
       true, 1},
      {"pressed elsewhere and slid on",
       InputScript().touchBegin(0.05, 0, kOutside).touchMove(0.1, 0, kInside).touchEnd(0.2, 0, kInside), false, 1},
      {"a second finger comes and goes",
       InputScript()
           .touchBegin(0.05, 0, kCentre)
           .touchBegin(0.1, 1, kInside)
           .touchEnd(0.15, 1, kInside)
           .touchEnd(0.3, 0, kCentre),
       true, 1},
      // Last: the finger stays down.
      {"held down", InputScript().touchBegin(0.05, 0, kCentre), false, BasicButton::SCALE_ENLARGED},
  };
}

TEST_F(Buttons, BasicButtonFeedbackAndTapsUnderTouchScripts) {
  for (const TouchCase& c : touchCases()) {
    SCOPED_TRACE(c.name);
    recorder->events.clear();
    auto button = std::make_unique<BasicButton>(nullptr, ui.get(), uiSE.get(), Frames::getFrame(Frames::UIBackButton),
                                                "back");
    const double start = now();
    InputScript s;
    for (plat::ScriptEvent e : c.script.events()) {
      e.time += start;
      s.add(e);
    }
    script(s);
    run(1.5);
    const int taps = c.taps ? 1 : 0;
    EXPECT_EQ(recorder->of(MkEventType::State), std::vector<std::string>(taps, "back"));
    EXPECT_EQ(recorder->of(MkEventType::Level), std::vector<std::string>(taps, "back"));
    EXPECT_EQ(recorder->of(MkEventType::Scene), std::vector<std::string>(taps, "back"));
    EXPECT_NEAR(visualScale(button->m_entityId), c.restScale, 1e-3);
    if (c.taps) {
      EXPECT_EQ(recorder->first("back")->value, 1);
    }
    BasicButton::destroyButton(button.get());
    driver->setScript(InputScript());
    run(0.1);
  }
}

TEST_F(Buttons, BasicButtonTapPostsStateLevelSceneAfterAFifthAndClicksAtOnce) {
  BasicButton button(nullptr, ui.get(), uiSE.get(), Frames::getFrame(Frames::UIBackButton), "quit");
  script(InputScript().touchBegin(0.05, 0, kCentre).touchEnd(0.15, 0, kCentre));
  run(0.2);
  EXPECT_TRUE(clickPlaying());
  EXPECT_EQ(recorder->count("quit"), 0);
  const double released = now() - 0.05;
  run(0.3);
  ASSERT_EQ(recorder->count("quit"), 3);
  EXPECT_EQ(recorder->events[0].type, MkEventType::State);
  EXPECT_EQ(recorder->events[1].type, MkEventType::Level);
  EXPECT_EQ(recorder->events[2].type, MkEventType::Scene);
  EXPECT_GE(recorder->events[0].time, released + 0.2 - 0.02);
  BasicButton::destroyButton(&button);
}

TEST_F(Buttons, AMoveStopsTheEnlargingTweenWhereItStands) {
  BasicButton button(nullptr, ui.get(), uiSE.get(), Frames::getFrame(Frames::UIBackButton), "back");
  script(InputScript().touchBegin(0.05, 0, kCentre).touchMove(0.12, 0, at(3, 0)));
  run(0.2);
  const float frozen = visualScale(button.m_entityId);
  run(0.5);
  EXPECT_NE(frozen, 1.0f);
  EXPECT_FLOAT_EQ(visualScale(button.m_entityId), frozen);
  BasicButton::destroyButton(&button);
}

TEST_F(Buttons, ShownButtonIsBlockedUntilItsTweenDoneArrives) {
  BasicButton button(nullptr, ui.get(), uiSE.get(), Frames::getFrame(Frames::UIInfoButton), "info");
  button.tweenIn(0.5f);
  const double t0 = now();
  script(InputScript().tap(t0 + 0.3, 0, kCentre, 0.05).tap(t0 + 0.75, 0, kCentre, 0.05));
  run(0.5);
  EXPECT_TRUE(button.tweenUnderWay);
  run(0.8);
  EXPECT_FALSE(button.tweenUnderWay);
  EXPECT_EQ(recorder->count("info"), 3);  // the second tap only
  const widgets::Posted* first = recorder->first("info");
  ASSERT_NE(first, nullptr);
  EXPECT_GT(first->time, t0 + 0.75);
  BasicButton::destroyButton(&button);
}

TEST_F(Buttons, BackKeyTapsAnActivatedButtonOnlyAndGoesWithIt) {
  for (bool activated : {true, false}) {
    SCOPED_TRACE(activated);
    recorder->events.clear();
    auto button = std::make_unique<BasicButton>(nullptr, ui.get(), uiSE.get(), Frames::getFrame(Frames::UIBackButton),
                                                "back");
    button->activate(activated);
    AndroidBackButton::pressedEvent.subscribe(button.get(), &BasicButton::tapped);
    AndroidBackButton::pressedEvent.invoke();
    EXPECT_EQ(clickPlaying(), activated);
    run(0.5);
    EXPECT_EQ(recorder->count("back"), activated ? 3 : 0);
    BasicButton::destroyButton(button.get());
    EXPECT_EQ(AndroidBackButton::pressedEvent.size(), 0);
    run(0.6);  // the click ends
  }
}

// A button whose entity could not be made (no engine, or a full table) has nothing to tween: showing
// or hiding it must not block it, and another button's tween notice must not take its back key away.
TEST_F(Buttons, AButtonWithoutAnEntityStillTakesTheBackKey) {
  for (bool fullTable : {false, true}) {
    SCOPED_TRACE(fullTable ? "full entity table" : "no entity engine");
    recorder->events.clear();
    std::vector<int> filler;
    if (fullTable)
      for (int id = ui->addEntity(EntityType::Button); id >= 0; id = ui->addEntity(EntityType::Button)) filler.push_back(id);
    BasicButton button(nullptr, fullTable ? ui.get() : nullptr, uiSE.get(), Frames::getFrame(Frames::UIBackButton), "back");
    ASSERT_FALSE(button.hasEntity());
    for (int id : filler) ui->removeEntity(id);
    BasicButton other(nullptr, ui.get(), uiSE.get(), Frames::getFrame(Frames::UIInfoButton), "info");
    AndroidBackButton::pressedEvent.subscribe(&button, &BasicButton::tapped);

    // As the lobby shows its buttons; the other one's tween notice comes 0.6 s later.
    button.tweenIn(0.5f);
    other.tweenIn(0.5f);
    EXPECT_FALSE(button.tweenUnderWay);
    run(1.0);
    ASSERT_EQ(recorder->count(BasicButton::kTweenDoneMessage), 1);
    button.tweenOut(0.3f);
    AndroidBackButton::pressedEvent.invoke();
    run(0.5);
    EXPECT_EQ(recorder->count("back"), 3);
    BasicButton::destroyButton(&button);
    BasicButton::destroyButton(&other);
    EXPECT_EQ(AndroidBackButton::pressedEvent.size(), 0);
    run(0.6);
  }
}

// Every way an owner can end a button gives its listener slot and its back-key subscription back.
TEST_F(Buttons, EndedButtonsGiveTheirBusSlotsBack) {
  enum class Ending { destroyButton, removeEntityThenDelete, removeEntityThenBusTraffic, engineClear };
  for (Ending ending : {Ending::destroyButton, Ending::removeEntityThenDelete, Ending::removeEntityThenBusTraffic,
                        Ending::engineClear}) {
    SCOPED_TRACE(static_cast<int>(ending));
    std::vector<std::unique_ptr<BasicButton>> kept;
    for (int cycle = 0; cycle < 20; ++cycle) {
      auto b = std::make_unique<BasicButton>(nullptr, ui.get(), uiSE.get(), Frames::getFrame(Frames::UIHomeButton),
                                             "quit");
      AndroidBackButton::pressedEvent.subscribe(b.get(), &BasicButton::tapped);
      b->tweenIn(0);
      run(0.05);
      switch (ending) {
        case Ending::destroyButton:
          BasicButton::destroyButton(b.get());
          break;
        case Ending::removeEntityThenDelete:
          ui->removeEntity(b->m_entityId);
          b.reset();
          break;
        case Ending::removeEntityThenBusTraffic:
          ui->removeEntity(b->m_entityId);
          MkEventManager::dispatchEvent(MkEventType::UIEffect, "uiTweenDone", 99);
          kept.push_back(std::move(b));  // the owner forgot it
          break;
        case Ending::engineClear:
          ui->clear();
          break;
      }
      EXPECT_EQ(listenersInUse(), baselineListeners);
      EXPECT_EQ(AndroidBackButton::pressedEvent.size(), 0);
    }
    run(0.3);
  }
}

// A button whose entity its owner removed never touches the entity that takes the slot next.
TEST_F(Buttons, StaleButtonLeavesTheSlotsNextOccupantAlone) {
  BasicButton old(nullptr, ui.get(), uiSE.get(), Frames::getFrame(Frames::UIBackButton), "old");
  const int id = old.m_entityId;
  ui->removeEntity(id);
  BasicButton fresh(nullptr, ui.get(), uiSE.get(), Frames::getFrame(Frames::UIBackButton), "fresh");
  ASSERT_EQ(fresh.m_entityId, id);
  BasicButton::tweenOutButton(&old);
  old.tweenIn(0);
  BasicButton::destroyButton(&old);
  EXPECT_TRUE(ui->isAlive(id));
  EXPECT_EQ(ui->m_entities[static_cast<size_t>(id)].tweenAmount, 0);
  BasicButton::destroyButton(&fresh);
}

TEST_F(Buttons, ClockTapPausesAtOnceAndKeepsItsEnlargedSize) {
  ClockButton clock(nullptr, ui.get(), uiSE.get(), font.get(), Frames::getFrame(Frames::ButtonRing));
  clock.tapped();
  EXPECT_EQ(recorder->of(MkEventType::Level), std::vector<std::string>{"pause"});
  EXPECT_TRUE(clickPlaying());
  script(InputScript().tap(now() + 0.7, 0, kCentre, 0.2));
  run(2);
  EXPECT_EQ(recorder->count("pause"), 2);
  EXPECT_GT(visualScale(clock.m_entityId), 1.1f);
  ui->removeEntity(clock.m_entityId);
  clock.tapped();  // no entity: nothing
  EXPECT_EQ(recorder->count("pause"), 2);
}

TEST_F(Buttons, ClockCaptionFollowsTheModeAndTheAct) {
  struct Case {
    Modes mode;
    int round;
    std::string_view caption;
  };
  for (const Case& c : {Case{Modes::Original, 1, "Act I"}, Case{Modes::Original, 2, "Act II"},
                        Case{Modes::Phantom, 3, "Final Act"}, Case{Modes::Original, 4, ""},
                        Case{Modes::LastManStanding, 1, "Final Act"}}) {
    BattleScene::m_currentMode = c.mode;
    BattleScene::m_roundNumber = c.round;
    EXPECT_EQ(ClockButton::actCaption(), c.caption) << static_cast<int>(c.mode) << " act " << c.round;
  }
}

TEST_F(Buttons, SpriteButtonPostsItsPayloadOnStateThenLevel) {
  SpriteButton costume(nullptr, ui.get(), uiSE.get(), Frames::getFrame(Frames::UIHomeButton), "mutatorSelected", 3);
  EXPECT_FLOAT_EQ(visualScale(costume.m_entityId), 0);
  costume.tweenIn();
  script(InputScript().tap(now() + 0.8, 0, kCentre, 0.1).tap(now() + 1.2, 0, kOutside, 0.1));
  run(1.6);
  std::vector<std::pair<MkEventType, int>> got;
  for (const widgets::Posted& p : recorder->events)
    if (p.message == "mutatorSelected") got.emplace_back(p.type, p.value);
  EXPECT_EQ(got, (std::vector<std::pair<MkEventType, int>>{{MkEventType::State, 3}, {MkEventType::Level, 3}}));
  EXPECT_FALSE(clickPlaying());
  costume.destroy();
  costume.destroy();
  EXPECT_EQ(ui->m_aliveCount, 0);
}

TEST_F(Buttons, InvisibleButtonPostsContinueOnARelease) {
  InvisibleButton prompt(nullptr, ui.get(), "continue");
  script(InputScript().touchBegin(0.1, 0, at(-400, 300)).touchEnd(0.2, 0, at(-400, 300)));
  run(0.4);
  EXPECT_EQ(recorder->of(MkEventType::State), std::vector<std::string>{"continue"});
}

// A press counts only after two seconds in which no touch event reached the sensor.
TEST_F(Buttons, PauseSensorWantsTwoQuietSeconds) {
  MiddleScreenPauseSensor sensor(nullptr, ui.get(), "middleareahit");
  const double t = now();
  script(InputScript()
             .tap(t + 0.5, 0, kCentre)     // within 2 s of the run's start: nothing
             .tap(t + 2.8, 0, kCentre)     // posts
             .tap(t + 5.4, 0, kCentre)     // 2.5 s after the last release: posts
             .tap(t + 6.5, 0, kCentre)     // 1 s later: nothing, restarts the wait
             .tap(t + 8.0, 0, kCentre)     // 1.4 s after that one's release: nothing
             .tap(t + 10.5, 0, kCentre));  // posts
  run(11.5);
  std::vector<double> posts;
  for (const widgets::Posted& p : recorder->events)
    if (p.message == "middleareahit") {
      EXPECT_EQ(p.type, MkEventType::Level);
      posts.push_back(p.time - t);
    }
  ASSERT_EQ(posts.size(), 3u);
  EXPECT_NEAR(posts[0], 2.8, 0.05);
  EXPECT_NEAR(posts[1], 5.4, 0.05);
  EXPECT_NEAR(posts[2], 10.5, 0.05);
}

}  // namespace

namespace {

using Spare = widgets::WidgetWorld;

TEST_F(Spare, OlderTwistButtonFlipsOncePerSecondAndFollowsTheOtherDirectionsMessage) {
  TwistButton robots(nullptr, ui.get(), uiSE.get(), TwistType::AI, Frames::getFrame(Frames::UIHomeButton), "noaitwist",
                     Frames::getFrame(Frames::UIInfoButton), "aitwist", true);
  robots.activate(true);
  ui->setEntityVisualScale(robots.m_entityId, 1);
  const double t = now() + 1.1;  // more than its 1 s guard after the start
  script(InputScript().tap(t, 0, kCentre, 0.05).tap(t + 0.5, 0, kCentre, 0.05));
  run(2.5);  // and more than a second after the flip
  EXPECT_EQ(recorder->of(MkEventType::Level), std::vector<std::string>{"noaitwist"});
  EXPECT_FALSE(robots.m_toggle);
  EXPECT_FALSE(BattleScene::m_activeTwists[2]);
  // Another widget turning the robots on flips it back, and its own post does not flip it again.
  MkEventManager::dispatchEvent(MkEventType::Level, "aitwist");
  EXPECT_TRUE(robots.m_toggle);
  EXPECT_EQ(recorder->count("aitwist"), 2);  // the outside post and its own
  robots.destroy();
  EXPECT_EQ(listenersInUse(), baselineListeners);
  ui->removeEntity(robots.m_entityId);
}

TEST_F(Spare, VirtualControllerStartsReleasedAndFollowsItsBrain) {
  VirtualControllerLogic virt(nullptr, nullptr, 0);
  EXPECT_EQ(virt.getState(), ControllerStates::IDLE);
  virt.aiPress();
  EXPECT_EQ(virt.getState(), ControllerStates::CHARGE);
  virt.activateAI();
  EXPECT_TRUE(virt.m_aiLogic->m_isActive);
  virt.deactivateAI();  // the brain lets go of the button
  EXPECT_FALSE(virt.m_aiLogic->m_isActive);
  EXPECT_EQ(virt.getState(), ControllerStates::IDLE);
}

}  // namespace
