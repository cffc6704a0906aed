// The stage camera, step by step on the battle's game clock: the lobby's descent and its snap, the hold,
// the blast zoom and what follows it, the framing of the tenors, the shake, and a long attract run.
#include <gtest/gtest.h>

#include <cmath>

#include "actors/Shockwave.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "battle/BattleSetupState.h"
#include "battle/CameraLogic.h"
#include "frame/StateMachine.h"
#include "platform/core/Random.h"
#include "playstyles/fatlady/InGame.h"
#include "playstyles/original/InGame.h"
#include "tests/battle_hub/HubSupport.h"
#include "tests/battle_stage/StageSupport.h"
#include "tests/support/ExpectNear.h"

namespace {

using plat::Vector3;
using BS = BattleScene;

// A step of 1/32 s keeps the game clock exact, so the zoom's ends fall on known steps.
constexpr float kStep = 1.0f / 32;

bool finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The camera alone, with the battle's clock and a battle state machine whose states the test sets.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BS::m_paused = false;
    BS::m_gameTime = 10;
    BS::m_currentMode = Modes::Original;
    BS::m_stateMachine = &battleMachine;
    BS::m_setupState = &lobby;
    BS::multiModeGameState = &original;
    BS::fatLadyGameState = &fatLady;
    Shockwave::shockwaveBlastPoint = Vector3{};
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      BS::m_gameTime += kStep;
      camera.update();
    }
  }
  // The sway the camera adds at the phase it has now.
  Vector3 sway() const { return Vector3{0.05f * std::sin(camera.iterator), 0, 0.05f * std::sin(2 * camera.iterator)}; }

  hub::HubGuard guard;
  StateMachine battleMachine;
  BattleSetupState lobby;
  GameMode::Original::InGame original;
  GameMode::FatLady::InGame fatLady;
  CameraLogic camera;
};

TEST_F(CameraTest, StartsInAttractAboveTheStage) {
  EXPECT_EQ(camera.m_cameraState, CameraState::Attract);
  EXPECT_EQ(camera.m_cameraPosition, Vector3(0, 7, 0));
  EXPECT_EQ(camera.m_cameraTargetPosition, Vector3(0, 7, 0));
  EXPECT_EQ(camera.m_cameraMax, 13.5f);
  EXPECT_EQ(camera.m_cameraMin, 13.5f);
  EXPECT_EQ(camera.m_cameraSpeedFactor, 1);
}

// The lobby puts the camera at height 27 and lets it sink to 6.5 on the spring (velocity x 0.8 plus
// 0.02 of the distance, applied x 0.15), with the sway on x and z.
TEST_F(CameraTest, SetupSinksFrom27To6Point5AndSnapsWithinOneHundredth) {
  camera.m_cameraState = CameraState::Setup;
  camera.m_cameraPosition = CameraLogic::setupStartPosition;
  step();
  // First step: speed -0.41, height 27 - 0.0615.
  EXPECT_NEAR(camera.m_cameraSpeed.y, -0.41f, 1e-6f);
  EXPECT_NEAR(camera.m_cameraPosition.y, 26.9385f, 1e-5f);
  EXPECT_EQ(camera.m_cameraSpeedFactor, 0.15f);
  step();
  EXPECT_NEAR(camera.m_cameraSpeed.y, -0.41f * 0.8f + (6.5f - 26.9385f) * 0.02f, 1e-5f);
  EXPECT_NEAR(camera.m_cameraPosition.y, 26.9385f + 0.15f * camera.m_cameraSpeed.y, 1e-5f);
  testsupport::expectNear(camera.placedPosition(), camera.m_cameraPosition + sway(), 1e-6f, "placed with the sway");

  // On down: never far below 6.5, and within 0.01 after some seconds.
  float lowest = 99;
  int snapStep = -1;
  for (int i = 0; i < 32 * 20 && snapStep < 0; ++i) {
    const Vector3 before = camera.m_cameraPosition;
    const Vector3 speedBefore = camera.m_cameraSpeed;
    step();
    lowest = std::fmin(lowest, camera.m_cameraPosition.y);
    const Vector3 d = CameraLogic::setupEndPosition - before;
    if (d == Vector3{}) continue;
    const Vector3 speed = speedBefore * 0.8f + d * 0.02f;
    if (d.sqrMagnitude() < 0.0001f) {
      snapStep = i;
      // The snap lands on the target, and the speed left over still moves it.
      testsupport::expectNear(camera.m_cameraPosition, CameraLogic::setupEndPosition + speed * 0.15f, 1e-6f, "snap");
    } else {
      ASSERT_NEAR(camera.m_cameraPosition.y, before.y + speed.y * 0.15f, 1e-5f) << "step " << i << ": no snap yet";
    }
  }
  ASSERT_GE(snapStep, 0) << "the camera never came within 0.01";
  EXPECT_LT(snapStep, 32 * 15);
  EXPECT_GT(lowest, 6.0f);
  EXPECT_EQ(camera.m_cameraPosition.x, 0);
  EXPECT_EQ(camera.m_cameraPosition.z, 0);
}

TEST_F(CameraTest, AHoldFreezesTheCameraAndThenGoesOnInTheHeldState) {
  camera.m_cameraState = CameraState::Setup;
  camera.m_cameraPosition = CameraLogic::setupStartPosition;
  step();
  camera.pauseCameraState(1);
  EXPECT_EQ(camera.m_cameraState, CameraState::PausedState);
  const Vector3 placed = camera.placedPosition(), position = camera.m_cameraPosition;
  const float phase = camera.iterator;
  step(31);  // 31/32 s: still held
  EXPECT_EQ(camera.placedPosition(), placed);
  EXPECT_EQ(camera.m_cameraPosition, position);
  EXPECT_EQ(camera.iterator, phase);  // no sway either
  EXPECT_EQ(camera.m_cameraState, CameraState::PausedState);
  step();  // 1 s
  EXPECT_EQ(camera.m_cameraState, CameraState::Setup);
  EXPECT_LT(camera.m_cameraPosition.y, position.y);

  // A second hold during a hold comes back to the state before the first.
  camera.pauseCameraState(0.5f);
  camera.pauseCameraState(0.5f);
  step(16);
  EXPECT_EQ(camera.m_cameraState, CameraState::Setup);

  // While the battle is paused the game clock stands still and nothing moves.
  BS::m_paused = true;
  const Vector3 still = camera.placedPosition();
  camera.update();
  EXPECT_EQ(camera.placedPosition(), still);
}

// During play a blast zooms in for 0.5 s (towards the blast point, 6.7 up) and out for 0.8 s (towards
// the play centre), then the camera follows the play style's current state.
TEST_F(CameraTest, ABlastZoomRunsHalfASecondInAndPointEightOutThenFollowsThePlayState) {
  battleMachine.setCurrentState(&original);
  original.m_stateMachine.setCurrentState(original.playState());
  camera.m_cameraState = CameraState::Ingame;
  camera.m_cameraPosition = CameraLogic::gamePlayCenterPosition;
  Shockwave::shockwaveBlastPoint = Vector3{2, 0, -1};

  for (int zoom = 0; zoom < 2; ++zoom) {  // and the next catch zooms again
    SCOPED_TRACE(zoom);
    camera.startBlastZoomIn();
    ASSERT_EQ(camera.m_cameraState, CameraState::BlastZoomingIn);
    EXPECT_TRUE(camera.zoomInUnderway);
    int in = 0, out = 0;
    while (camera.m_cameraState == CameraState::BlastZoomingIn && in < 100) {
      const float phase = camera.iterator;
      step();
      ++in;
      if (camera.m_cameraState == CameraState::BlastZoomingIn) {
        EXPECT_EQ(camera.m_cameraTargetPosition, Vector3(2, 6.7f, -1));
        EXPECT_EQ(camera.m_cameraSpeedFactor, 0.6f);
        EXPECT_NEAR(camera.iterator - phase, 0.05f, 1e-5f);  // the zoom moves the camera twice a step
      }
    }
    EXPECT_EQ(in, 16);  // 0.5 s
    EXPECT_LT((camera.m_cameraPosition - Vector3(2, 6.7f, -1)).magnitude(),
              (CameraLogic::gamePlayCenterPosition - Vector3(2, 6.7f, -1)).magnitude());
    ASSERT_EQ(camera.m_cameraState, CameraState::BlastZoomingOut);
    while (camera.m_cameraState == CameraState::BlastZoomingOut && out < 100) {
      step();
      ++out;
      if (camera.m_cameraState == CameraState::BlastZoomingOut) {
        EXPECT_EQ(camera.m_cameraTargetPosition, CameraLogic::gamePlayCenterPosition);
        EXPECT_EQ(camera.m_cameraSpeedFactor, 0.2f);
      }
    }
    EXPECT_EQ(out, 26);  // 0.8 s, to the step
    EXPECT_EQ(camera.m_cameraState, CameraState::Ingame);
    EXPECT_FALSE(camera.zoomInUnderway || camera.zoomOutUnderway);
    step();
    EXPECT_EQ(camera.m_cameraTargetPosition, CameraLogic::gamePlayCenterPosition);
  }
}

TEST_F(CameraTest, AfterABlastZoomTheCameraPicksTheStateOfTheGame) {
  struct Case {
    const char* what;
    IState* battleState;
    StateMachine* inner;
    IState* innerState;
    Modes mode;
    CameraState expected;
  };
  const Case cases[] = {
      {"lobby", &lobby, nullptr, nullptr, Modes::Original, CameraState::Setup},
      {"countdown", &original, &original.m_stateMachine, original.countdownState(), Modes::Original, CameraState::Countdown},
      {"play (phantom)", &original, &original.m_stateMachine, original.playState(), Modes::Phantom, CameraState::Ingame},
      {"pause (quick play)", &original, &original.m_stateMachine, original.pauseState(), Modes::Rapido, CameraState::Pause},
      {"act end", &original, &original.m_stateMachine, original.roundEndState(), Modes::Original, CameraState::RoundEnd},
      {"game end", &original, &original.m_stateMachine, original.gameEndState(), Modes::Original, CameraState::GameEnd},
      {"no inner state", &original, &original.m_stateMachine, nullptr, Modes::Original, CameraState::BlastZoomingOut},
      {"another style", &fatLady, &fatLady.m_stateMachine, original.playState(), Modes::FatLady, CameraState::BlastZoomingOut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    battleMachine.setCurrentState(c.battleState);
    if (c.inner) c.inner->setCurrentState(c.innerState);
    BS::m_currentMode = c.mode;
    camera.m_cameraState = CameraState::BlastZoomingOut;
    camera.setCameraStateByGameState();
    EXPECT_EQ(camera.m_cameraState, c.expected);
  }
}

TEST_F(CameraTest, ABlastZoomStartsOnlyDuringPlay) {
  for (CameraState s : {CameraState::Attract, CameraState::Setup, CameraState::Countdown, CameraState::RoundEnd,
                        CameraState::Pause, CameraState::GameEnd, CameraState::ZoomedIntoWinner,
                        CameraState::BlastZoomingIn, CameraState::BlastZoomingOut, CameraState::PausedState}) {
    SCOPED_TRACE(static_cast<int>(s));
    camera.m_cameraState = s;
    camera.zoomInUnderway = camera.zoomOutUnderway = false;
    camera.zoomStateEndTime = 3;
    camera.startBlastZoomIn();
    EXPECT_EQ(camera.m_cameraState, s);
    EXPECT_FALSE(camera.zoomInUnderway);
    EXPECT_EQ(camera.zoomStateEndTime, 3);
  }
}

TEST_F(CameraTest, EachPhaseHasItsTargetAndSpeed) {
  struct Case {
    CameraState state;
    Vector3 target;
    float speedFactor;
  };
  const Case cases[] = {{CameraState::Setup, {0, 6.5f, 0}, 0.15f},     {CameraState::Countdown, {0, 7.5f, 0}, 0.15f},
                        {CameraState::Ingame, {0, 7.5f, 0}, 0.33f},    {CameraState::RoundEnd, {0, 7.5f, 0}, 0.33f},
                        {CameraState::Pause, {0, 7.5f, 0}, 0.33f},     {CameraState::GameEnd, {0, 9, 0}, 0.15f},
                        {CameraState::ZoomedIntoWinner, {1, 2, 3}, 0.33f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    camera.m_cameraState = c.state;
    camera.m_cameraTargetPosition = Vector3{1, 2, 3};
    camera.m_cameraSpeedFactor = 0.33f;  // left alone where the phase sets none
    step();
    EXPECT_EQ(camera.m_cameraTargetPosition, c.target);
    EXPECT_EQ(camera.m_cameraSpeedFactor, c.speedFactor);
  }
  // The game end keeps a target set from outside (the winner).
  camera.m_cameraState = CameraState::GameEnd;
  camera.isSettingCameraTargetExternally = true;
  camera.m_cameraTargetPosition = Vector3{1, 5, 2};
  step();
  EXPECT_EQ(camera.m_cameraTargetPosition, Vector3(1, 5, 2));
}

// The shake is added where the camera is placed: the spring's own position goes on untouched, and
// after the shake the camera is back on it.
TEST_F(CameraTest, TheShakeRidesOnTopOfTheSpring) {
  CameraLogic twin;
  for (CameraLogic* c : {&camera, &twin}) {
    c->m_cameraState = CameraState::Ingame;
    c->m_cameraPosition = Vector3{0, 12, 0};
  }
  camera.shake(0.7f);
  float largest = 0;
  for (int i = 0; i < 22; ++i) {  // 0.69 s
    BS::m_gameTime += kStep;
    camera.update();
    twin.update();
    EXPECT_EQ(camera.m_cameraPosition, twin.m_cameraPosition);
    const Vector3 offset = camera.placedPosition() - twin.placedPosition();
    EXPECT_LE(std::fabs(offset.x), 0.25f);
    EXPECT_LE(std::fabs(offset.y), 0.25f);
    EXPECT_LE(std::fabs(offset.z), 0.25f);
    largest = std::fmax(largest, offset.magnitude());
  }
  EXPECT_GT(largest, 0.02f);
  step();
  twin.update();
  EXPECT_EQ(camera.placedPosition(), twin.placedPosition());
}

// ---------------------------------------------------------------------------------------------------
// with the game's battle: its tenors, light and the main camera

TEST(CameraFraming, TheFramingTargetFollowsTheSeatsInPlay) {
  stagetest::LobbyRun lobby;
  ASSERT_TRUE(lobby.ok);
  CameraLogic& camera = *BS::m_cameraLogic;
  for (int s = 0; s < 4; ++s) BS::resetPlayer(s);
  BS::m_mainSpotlight->setPosition(Vector3{1, 0, 1});

  struct Case {
    int seats;
    float cameraMax;
    float height;
  };
  // The box starts at half-size 13.5, so the tenors and the light inside it leave it as it is.
  const Case cases[] = {{4, 11, 27 * 0.2075f + 2}, {3, 10, 27 * 0.2075f + 1.5f}, {2, 9, 27 * 0.2075f + 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seats);
    BS::m_activePlayers.clear();
    for (int s = 0; s < c.seats; ++s) BS::m_activePlayers.add(s);
    camera.m_cameraMax = c.cameraMax;
    camera.calculateCameraPosition();
    testsupport::expectNear(camera.m_cameraTargetPosition, Vector3(0, c.height, 0), 1e-5f);
  }
  EXPECT_NEAR(camera.m_cameraTargetPosition.y + 1, 7.6025f, 1e-5f);

  // A coordinate beyond the box is held to the camera's range, which here pulls the box in.
  stagetest::tenor(0).setPosition(Vector3{-20, 0, 16});
  camera.m_cameraMax = 11;
  camera.calculateCameraPosition();
  EXPECT_EQ(camera.m_cameraInterestArea[0], -11);  // min x
  EXPECT_EQ(camera.m_cameraInterestArea[3], 11);   // max z
  testsupport::expectNear(camera.m_cameraTargetPosition,
                          Vector3((-11 + 13.5f) * 0.3f, (11 + 13.5f) * 0.2075f + 2 - 1, (-13.5f + 11) * 0.3f), 1e-5f);

  // A fallen tenor counts at the rim in his direction; one fallen at the very centre counts there.
  stagetest::tenor(0).setPosition(Vector3{-30, -2, 0});
  stagetest::tenor(0).fallOffStage();
  ASSERT_TRUE(stagetest::tenor(0).isDead());
  camera.calculateCameraPosition();
  EXPECT_EQ(camera.m_cameraInterestArea[0], -13.5f);
  stagetest::tenor(0).setPosition(Vector3{});
  camera.calculateCameraPosition();
  EXPECT_TRUE(finite(camera.m_cameraTargetPosition));
}

TEST(CameraAttract, ALongAttractRunStaysFiniteAndLooksDown) {
  stagetest::LobbyRun lobby;
  ASSERT_TRUE(lobby.ok);
  CameraLogic& camera = *BS::m_cameraLogic;
  ASSERT_NE(camera.camera(), nullptr);
  camera.m_cameraState = CameraState::Attract;
  for (int s = 0; s < 4; ++s) BS::resetPlayer(s);
  stagetest::tenor(2).setPosition(Vector3{});
  stagetest::tenor(2).fallOffStage();  // a fallen tenor at the centre
  for (int i = 0; i < 20000; ++i) {
    BS::m_gameTime += kStep;
    if (i % 500 == 0) camera.calculateCameraPosition();
    camera.update();
    const plat::Transform t = camera.camera()->transform();
    const plat::Quaternion q = t.rotation();
    ASSERT_TRUE(finite(t.position()) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
                std::isfinite(q.w))
        << "step " << i;
  }
  EXPECT_EQ(camera.m_cameraSpeedFactor, 0.5f);
  const Vector3 forward = camera.camera()->transform().rotation() * Vector3::forward();
  testsupport::expectNear(forward, Vector3(0, -1, 0), 1e-5f, "looking down");
}

}  // namespace
