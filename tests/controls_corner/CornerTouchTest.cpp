// The controller under a thumb: lobby taps and their pause, the run button's press and release as the
// tenor reads them, a computer brain on the same button, a release that another widget swallows or
// that comes while touches are off, and a seat that is out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/AIPlayerLogic.h"
#include "controls/MiddleScreenPauseSensor.h"
#include "platform/core/Device.h"
#include "tests/support/LogCapture.h"
#include "tests/controls_corner/CornerFixture.h"

namespace {

using cornertest::CornerTest;
using cornertest::ToggleListener;
using plat::Vector2;

using CornerTouchTest = CornerTest;

TEST_F(CornerTouchTest, LobbyTapTogglesItsSeatOnceAndNotAgainWithinAQuarterSecond) {
  start();
  stage().enterLobby();
  settle();
  ToggleListener toggles;
  for (int s = 0; s < 4; ++s) {
    SCOPED_TRACE("seat " + std::to_string(s));
    const Vector2 at = stage().buttonOf(s);
    down(s, at);
    EXPECT_TRUE(shown(seat(s).m_lobbyButtonLit)) << "the press lights the button";
    up(s, at);
    EXPECT_FALSE(shown(seat(s).m_lobbyButtonLit));
    EXPECT_EQ(toggles.countFor(s), 1);
    // At once again: within 0.25 s even the press is ignored (the button does not light).
    down(s, at);
    EXPECT_FALSE(shown(seat(s).m_lobbyButtonLit));
    up(s, at);
    EXPECT_EQ(toggles.countFor(s), 1);
    run(0.25);
    tap(s, at);
    EXPECT_EQ(toggles.countFor(s), 2);
  }
  EXPECT_EQ(toggles.toggles.size(), 8u) << "no seat heard another's taps";
}

TEST_F(CornerTouchTest, LobbyPressThatLeavesTheCircleSendsNothing) {
  start();
  stage().enterLobby();
  settle();
  ToggleListener toggles;
  down(0, stage().buttonOf(0));
  move(0, {500, 400});  // far from the corner
  EXPECT_FALSE(shown(seat(0).m_lobbyButtonLit));
  up(0, {500, 400});
  EXPECT_EQ(toggles.toggles.size(), 0u);
  // A switched-off lobby seat ("play" was pressed) ignores taps.
  seat(1).deactivate();
  run(0.3);
  tap(1, stage().buttonOf(1));
  EXPECT_EQ(toggles.toggles.size(), 0u);
}

// One finger on one seat's run button; after each step the state the scripted tenor read.
enum class Where { Button, Away };
struct Step {
  enum Kind { Down, Move, Up } kind;
  Where where;
  ControllerStates read;
};
struct GameCase {
  const char* name;
  ControllerStates before;  // set on the controller first
  std::vector<Step> steps;
};

TEST_F(CornerTouchTest, RunButtonPressAndReleaseAsTheTenorReadsThem) {
  using C = ControllerStates;
  const std::vector<GameCase> cases = {
      {"tap", C::IDLE, {{Step::Down, Where::Button, C::CHARGE}, {Step::Up, Where::Button, C::IDLE}}},
      {"hold, slide off, come back",
       C::IDLE,
       {{Step::Down, Where::Button, C::CHARGE},
        {Step::Move, Where::Away, C::IDLE},
        {Step::Move, Where::Button, C::CHARGE},
        {Step::Up, Where::Button, C::IDLE}}},
      {"released away after sliding off", C::IDLE,
       {{Step::Down, Where::Button, C::CHARGE}, {Step::Move, Where::Away, C::IDLE}, {Step::Up, Where::Away, C::IDLE}}},
      {"a touch from outside does not press, but its release inside releases",
       C::CHARGE,
       {{Step::Down, Where::Away, C::CHARGE}, {Step::Move, Where::Button, C::CHARGE}, {Step::Up, Where::Button, C::IDLE}}},
  };
  start();
  for (int s = 0; s < 4; ++s) toGame(s);
  for (const GameCase& c : cases) {
    for (int s = 0; s < 4; ++s) {
      SCOPED_TRACE(std::string(c.name) + ", seat " + std::to_string(s));
      seat(s).setState(c.before);
      const Vector2 button = stage().buttonOf(s), away{512, 384};
      for (const Step& step : c.steps) {
        const Vector2 at = step.where == Where::Button ? button : away;
        if (step.kind == Step::Down) down(s, at);
        if (step.kind == Step::Move) move(s, at);
        if (step.kind == Step::Up) up(s, at);
        EXPECT_EQ(stage().tenor(s).m_lastRead, step.read);
        EXPECT_EQ(shown(seat(s).m_gameButtonLit), step.read == C::CHARGE && seat(s).m_pressed)
            << "the lit button while a finger holds it";
      }
    }
  }
}

TEST_F(CornerTouchTest, AFingerOnAnInactiveButtonChargesUnlitUntilActivated) {
  start();
  toGame(0);
  seat(0).deactivate();
  down(0, stage().buttonOf(0));
  EXPECT_EQ(stage().tenor(0).m_lastRead, ControllerStates::CHARGE);
  EXPECT_TRUE(seat(0).m_pressed);
  EXPECT_FALSE(shown(seat(0).m_gameButtonLit));
  seat(0).activate();
  EXPECT_TRUE(shown(seat(0).m_gameButtonLit)) << "activate shows the finger that is already down";
  seat(0).deactivate();
  EXPECT_EQ(seat(0).getState(), ControllerStates::CHARGE) << "switching off keeps the state";
  up(0, stage().buttonOf(0));
  EXPECT_EQ(stage().tenor(0).m_lastRead, ControllerStates::IDLE);
}

TEST_F(CornerTouchTest, AComputerBrainDrivesTheSameButton) {
  start();
  toAIGame(2);
  TouchControllerLogic& c = seat(2);
  IController& brainSide = c;
  ASSERT_TRUE(c.m_aiLogic->m_isActive);
  brainSide.aiPress();
  frames(3);
  EXPECT_EQ(stage().tenor(2).m_lastRead, ControllerStates::CHARGE);
  EXPECT_TRUE(shown(c.m_gameBaseLit));
  EXPECT_FLOAT_EQ(stage().sprites().sprite(c.m_gear).scale, 0.9f);
  brainSide.aiRelease();
  frames(3);
  EXPECT_EQ(stage().tenor(2).m_lastRead, ControllerStates::IDLE);
  EXPECT_TRUE(shown(c.m_gameBase));
  EXPECT_FLOAT_EQ(stage().sprites().sprite(c.m_gear).scale, 1.0f);
  // Fingers do not reach a computer seat (outside a debug build).
  down(2, stage().buttonOf(2));
  EXPECT_EQ(stage().tenor(2).m_lastRead, ControllerStates::IDLE);
  up(2, stage().buttonOf(2));

  // Stopping the brain always ends released; a trap freezes the state against the brain.
  brainSide.aiPress();
  brainSide.deactivateAI();
  EXPECT_FALSE(c.m_aiLogic->m_isActive);
  EXPECT_EQ(c.getState(), ControllerStates::IDLE);
  c.m_trapactivated = true;
  brainSide.aiPress();
  EXPECT_EQ(c.getState(), ControllerStates::IDLE);
  c.m_trapactivated = false;
  // A release by an inactive brain sets the state but leaves the look.
  brainSide.aiPress();
  brainSide.aiRelease();
  EXPECT_EQ(c.getState(), ControllerStates::IDLE);
  EXPECT_TRUE(shown(c.m_gameBaseLit));
}

TEST_F(CornerTouchTest, HumanAndBrainHandOverTheButton) {
  start();
  toGame(1);
  TouchControllerLogic& c = seat(1);
  c.activateAI();
  EXPECT_FALSE(c.m_active) << "the brain takes over from the human button";
  EXPECT_TRUE(c.m_aiLogic->m_isActive);
  c.aiPress();
  c.activate();
  EXPECT_FALSE(c.m_aiLogic->m_isActive) << "the human button stops the brain";
  EXPECT_EQ(c.getState(), ControllerStates::IDLE) << "and the brain's press ends with it";
  EXPECT_TRUE(c.m_active);
}

TEST_F(CornerTouchTest, AReleaseSwallowedByThePauseSensorStillEndsThePress) {
  // On 800 x 480 the corner circle (220) and the centre sensor (300) overlap.
  start(800, 480);
  toGame(0);
  MiddleScreenPauseSensor sensor(nullptr, &stage().entities(), "middleareahit");
  const Vector2 button = stage().buttonOf(0);
  const Vector2 overlap{150, 350};  // inside both circles
  down(0, button);
  EXPECT_EQ(stage().tenor(0).m_lastRead, ControllerStates::CHARGE);
  move(0, overlap);
  EXPECT_EQ(stage().tenor(0).m_lastRead, ControllerStates::CHARGE) << "still on the button";
  up(0, overlap);
  EXPECT_EQ(stage().tenor(0).m_lastRead, ControllerStates::IDLE) << "the sensor took the release";
  EXPECT_FALSE(seat(0).m_pressed);
  // And the circle is free again for the next press.
  tap(0, button);
  down(0, button);
  EXPECT_EQ(stage().tenor(0).m_lastRead, ControllerStates::CHARGE);
  up(0, button);
  sensor.destroy();
  if (sensor.m_entityId >= 0) stage().entities().removeEntity(sensor.m_entityId);
}

TEST_F(CornerTouchTest, AReleaseWhileTouchesAreOffStillEndsThePress) {
  start();
  toGame(3);
  const Vector2 button = stage().buttonOf(3);
  down(3, button);
  seat(3).disableTouches();
  up(3, button);
  EXPECT_EQ(stage().tenor(3).m_lastRead, ControllerStates::IDLE);
  // A press while off does nothing.
  down(3, button);
  EXPECT_EQ(stage().tenor(3).m_lastRead, ControllerStates::IDLE);
  up(3, button);
  seat(3).enableTouches();
  down(3, button);
  EXPECT_EQ(stage().tenor(3).m_lastRead, ControllerStates::CHARGE);
  up(3, button);
}

TEST_F(CornerTouchTest, ASeatThatIsOutNoLongerRuns) {
  start();
  toGame(0);
  const Vector2 button = stage().buttonOf(0);
  down(0, button);
  seat(0).setPlayerIsOut(0);
  frames(3);
  EXPECT_EQ(stage().tenor(0).m_lastRead, ControllerStates::IDLE) << "a finger still down lets go";
  up(0, button);
  down(0, button);
  EXPECT_EQ(stage().tenor(0).m_lastRead, ControllerStates::IDLE);
  up(0, button);
  // The next game resets the seat.
  ASSERT_TRUE(seat(0).showController(ControllerType::NONE));
  settle();
  toGame(0);
  down(0, button);
  EXPECT_EQ(stage().tenor(0).m_lastRead, ControllerStates::CHARGE);
  up(0, button);
}

TEST_F(CornerTouchTest, AControllerWithoutRoomOrCornerShowsLessButPlayGoesOn) {
  start();
  testsupport::LogCapture log(plat::LogLevel::Warning);
  // Room for a handful of sprites only, and a seat that is not 0 to 3.
  FSpriteEngine tiny("UI/UIMaterial", stage().camera(), 8, 6, 1024, 1024, false, true);
  tiny.set2dMode(true);
  auto c = std::make_unique<TouchControllerLogic>(nullptr, nullptr, &stage().entities(), -1, &tiny, nullptr,
                                                  plat::Color{1, 1, 1, 1}, 7);
  auto runTiny = [&](double seconds) {  // the stage's loop does not update this engine
    const double end = driver().clock() + seconds;
    while (driver().clock() < end) {
      frames(1);
      tiny.update();
    }
  };
  EXPECT_EQ(c->m_rotation, 0);
  EXPECT_EQ(c->getAllMySpriteIDs()[23], -1) << "no font engine: no label";
  EXPECT_EQ(log.countContaining("seat 7 is not 0 to 3"), 1) << "the seat without a corner is reported\n" << log.all();
  EXPECT_TRUE(c->showController(ControllerType::IDLE));
  c->activate();
  runTiny(1.0);
  EXPECT_TRUE(c->showController(ControllerType::JOINED));
  runTiny(1.0);
  EXPECT_TRUE(c->showController(ControllerType::GAME));
  c->press();
  EXPECT_EQ(c->getState(), ControllerStates::CHARGE);
  c->release();
  EXPECT_EQ(c->getState(), ControllerStates::IDLE);
  c->flash(2);
  c->changeLabel("&3  ");
  c->killTweens();
  c->hideController();
  runTiny(0.5);
  c->destroy();
  c->destroy();  // twice is harmless
  c.reset();
  run(0.1);
}

TEST_F(CornerTouchTest, InADebugBuildATapTakesAComputerSeatOver) {
  start();
  toAIGame(1);
  tap(1, stage().buttonOf(1));
  EXPECT_EQ(seat(1).m_activeControllerType, ControllerType::AIGAME) << "not outside a debug build";
  plat::Application::setDebugBuild(true);
  tap(1, stage().buttonOf(1));
  plat::Application::setDebugBuild(false);
  EXPECT_EQ(seat(1).m_activeControllerType, ControllerType::GAME);
  EXPECT_FALSE(seat(1).m_aiLogic->m_isActive);
  EXPECT_TRUE(shown(seat(1).m_attractButton)) << "the highlight flash greets the new player";
  down(1, stage().buttonOf(1));
  EXPECT_EQ(stage().tenor(1).m_lastRead, ControllerStates::CHARGE);
  up(1, stage().buttonOf(1));
}

}  // namespace
