// The tenor's movement law at time scale 1: running from the centre with a full boost, the terminal
// speed, braking, the counter-drift factor, the spin curve and the direction reversal at every press.
#include <cmath>

#include "TenorFixture.h"
#include "platform/core/Animation.h"
#include "tests/support/CountingAllocator.h"

namespace tenortest {
namespace {

using plat::Vector3;

class TenorMovement : public TenorTest {};

TEST_F(TenorMovement, HoldingFromTheCentreFollowsTheLawAndCrossesTheEdgeWhenItSays) {
  CharacterLogic& t = playingTenor({0, 0, 0}, 0);
  t.record().m_nitro = BattleParams::MAX_NITRO;
  t.controller()->aiPress();

  // The law at time scale 1: the boost (the full store, 0.12) on the first held step; then each step
  // friction (x 0.95) and the running force (+0.015) along the heading (+z).
  float v = 0, z = 0;
  int crossing = -1;
  for (int k = 1; crossing < 0 && k <= 60; ++k) {
    step();
    ASSERT_FALSE(t.isDead()) << "step " << k;
    v = k == 1 ? 0.12f : v * 0.95f + 0.015f;
    z += v;
    ASSERT_NEAR(velocityOf(t).z, v, 1e-5f) << "step " << k;
    ASSERT_NEAR(entityOf(t).position.z, z, 1e-4f) << "step " << k;
    ASSERT_NEAR(entityOf(t).position.x, 0, 1e-5f);
    if (z > BattleParams::STAGE_RADIUS) crossing = k;
  }
  // The edge test reads the position from the start of the step: he drops at the step after.
  step();
  EXPECT_TRUE(t.isDead());
  EXPECT_EQ(t.getState(), CharacterStates::FALLING);
  EXPECT_EQ(crossing, 28);
}

TEST_F(TenorMovement, TerminalSpeedIsForceOverFriction) {
  BattleParams::STAGE_RADIUS = 1000;
  CharacterLogic& t = playingTenor();
  t.controller()->aiPress();
  steps(300);
  EXPECT_NEAR(velocityOf(t).z, 0.015f / 0.05f, 1e-4f);
  EXPECT_EQ(t.getState(), CharacterStates::CHARGE);
}

TEST_F(TenorMovement, ReleasingBrakesByFrictionAndBrakingForceUntilBelowTheStopSpeed) {
  BattleParams::STAGE_RADIUS = 1000;
  CharacterLogic& t = playingTenor();
  t.controller()->aiPress();
  steps(30);
  float v = velocityOf(t).z;
  t.controller()->aiRelease();
  step();  // Charge sees the release and turns to Idle: only friction this step
  v *= 0.95f;
  ASSERT_NEAR(velocityOf(t).z, v, 1e-5f);
  EXPECT_EQ(t.getState(), CharacterStates::IDLE);
  EXPECT_TRUE(t.record().nitroAvailable);
  int k = 0;
  while (v > 0 && k < 60) {
    step();
    ++k;
    v *= 0.95f;
    v = v * v > 0.0025f ? v - 0.02f : 0;
    ASSERT_NEAR(velocityOf(t).z, v, 1e-5f) << "braking step " << k;
  }
  EXPECT_EQ(v, 0);
  EXPECT_EQ(velocityOf(t), Vector3{});
}

TEST_F(TenorMovement, RunningAgainstTheDriftPushesUpToOnePointEightTimes) {
  BattleParams::STAGE_RADIUS = 1000;
  struct Case {
    Vector3 drift;
    float factor;
  };
  // Facing +z; the push is along +z.
  const Case cases[] = {
      {{0, 0, 0.2f}, 1},      // along the motion
      {{0.2f, 0, 0}, 1},      // sideways
      {{0, 0, -0.2f}, 1.8f},  // against it
      {{0.2f, 0, -0.2f}, 1 + 0.8f * std::sqrt(0.5f)},
  };
  for (const Case& c : cases) {
    for (auto& x : tenors) x->hide();
    tenors.clear();
    CharacterLogic& t = playingTenor();
    t.controller()->aiPress();
    step();  // into Charge (the store is empty: no boost)
    ASSERT_EQ(t.getState(), CharacterStates::CHARGE);
    entityOf(t).simplePhysicsData.velocity = c.drift;
    step();
    const Vector3 expected = c.drift * 0.95f + Vector3{0, 0, 0.015f * c.factor};
    EXPECT_NEAR(velocityOf(t).x, expected.x, 1e-5f) << c.factor;
    EXPECT_NEAR(velocityOf(t).z, expected.z, 1e-5f) << c.factor;
  }
}

TEST_F(TenorMovement, QuickTapsGiveWeakBoosts) {
  BattleParams::STAGE_RADIUS = 1000;
  CharacterLogic& t = playingTenor();
  t.record().m_nitro = BattleParams::MAX_NITRO;
  t.controller()->aiPress();
  step();  // the full boost: 0.12, the store spent to 0
  EXPECT_NEAR(velocityOf(t).z, 0.12f, 1e-6f);
  t.controller()->aiRelease();
  step();  // re-armed, refilled to 0.0075; Charge turns to Idle: friction only
  EXPECT_NEAR(velocityOf(t).z, 0.114f, 1e-6f);
  t.controller()->aiPress();
  step();  // refilled to 0.015; Idle brakes (0.1083 - 0.02), then the boost is the 0.015 in store
  EXPECT_NEAR(velocityOf(t).z, 0.0883f + 0.015f, 1e-5f);
  EXPECT_NEAR(t.record().m_nitro, 0.015f - 0.12f, 1e-6f);
}

TEST_F(TenorMovement, SpinCurveTable) {
  CharacterNetworkState r;
  struct Case {
    bool helmet;
    float t, w;
  };
  const Case cases[] = {
      {false, 0, 10},   {false, 0.6f, 10},  {false, 0.975f, 8}, {false, 1.35f, 6},
      {false, 5, 6},    {true, 0, 5},       {true, 0.45f, 4}, {true, 0.8f, 3},
  };
  for (const Case& c : cases) {
    r.hasHelmet = c.helmet;
    EXPECT_NEAR(r.angularVelocity(c.t), c.w, 1e-4f) << "helmet " << c.helmet << " t " << c.t;
  }
}

TEST_F(TenorMovement, ReleaseSpinsAlongTheCurveOnceTheSpinPauseIsOver) {
  CharacterLogic& t = playingTenor();
  // The spin pause: no turn for 0.4 s after Alive begins, whatever the curve says.
  for (int k = 1; k <= 11; ++k) {
    step();
    ASSERT_EQ(headingOf(t), 0) << "step " << k;
  }
  steps(10);
  ASSERT_NE(headingOf(t), 0);

  // A press and a release: the spin follows the curve from the release.
  t.controller()->aiPress();
  step();
  t.controller()->aiRelease();
  step();  // Charge turns to Idle
  const float start = headingOf(t);
  const float dir = static_cast<float>(t.m_rotateDirection);
  steps(18);  // 0.6 s at 10 degrees per step: half a turn
  EXPECT_NEAR((headingOf(t) - start) * dir, 180, 6);
  steps(23);  // 0.75 s slowing from 10 to 6: another half turn
  EXPECT_NEAR((headingOf(t) - start) * dir, 360, 8);
  steps(5);
  const float before = headingOf(t);
  step();
  EXPECT_NEAR((headingOf(t) - before) * dir, 6, 1e-3f);
}

TEST_F(TenorMovement, EveryPressTurnsTheNextSpinTheOtherWay) {
  CharacterLogic& t = playingTenor();
  steps(15);
  float lastDirection = 0;
  for (int press = 0; press < 4; ++press) {
    t.controller()->aiPress();
    step();
    t.controller()->aiRelease();
    steps(2);
    const float before = headingOf(t);
    step();
    const float turn = headingOf(t) - before;
    ASSERT_NE(turn, 0);
    if (press > 0) {
      EXPECT_LT(turn * lastDirection, 0) << "press " << press;
    }
    lastDirection = turn;
  }
}

TEST_F(TenorMovement, APressAndReleaseBetweenTwoStepsIsNotSeen) {
  CharacterLogic& t = playingTenor();
  steps(15);
  const int direction = t.m_lastRotateDirection;
  t.controller()->aiPress();
  t.controller()->aiRelease();
  step();
  EXPECT_EQ(t.getState(), CharacterStates::IDLE);
  EXPECT_EQ(t.m_lastRotateDirection, direction);
  EXPECT_EQ(velocityOf(t), Vector3{});
  // The same press held over a step is seen.
  t.controller()->aiPress();
  step();
  EXPECT_EQ(t.getState(), CharacterStates::CHARGE);
  EXPECT_EQ(t.m_lastRotateDirection, -direction);
}

TEST_F(TenorMovement, StunIgnoresTheButtonThenGoesToIdle) {
  CharacterLogic& t = playingTenor();
  t.controller()->aiPress();
  t.setState(CharacterStates::STUNNED);
  // 0.25 s at time scale 1: the state ends at the first step strictly after it.
  int k = 0;
  while (t.getState() == CharacterStates::STUNNED && k < 30) {
    step();
    ++k;
  }
  EXPECT_EQ(k, 8);
  EXPECT_EQ(t.getState(), CharacterStates::IDLE);
  step();
  EXPECT_EQ(t.getState(), CharacterStates::CHARGE);
}

// The song after a Shout or a catch: the button cuts it short only once 70 % of the clip is over;
// without a press it lasts the whole clip. Times are fractions of the clip's length.
TEST_F(TenorMovement, ThePhantomSongCanBeCutShortOnlyPastSeventyPercent) {
  struct Case {
    const char* name;
    double pressAt;  // -1: never pressed
    double leavesAt;
    CharacterStates to;
  };
  const Case cases[] = {{"held throughout", 0, 0.7, CharacterStates::CHARGE},
                        {"pressed at 60 %", 0.6, 0.7, CharacterStates::CHARGE},
                        {"pressed at 85 %", 0.85, 0.85, CharacterStates::CHARGE},
                        {"never pressed", -1, 1.0, CharacterStates::IDLE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tenors.clear();
    CharacterLogic& t = playingTenor();
    const float length = t.animation() ? t.animation()->clipLength("Singing2") : 0;
    ASSERT_GT(length, 0.5f);
    const float start = BattleScene::m_gameTime;
    t.setState(CharacterStates::SINGINGINPHANTOM);
    ASSERT_TRUE(t.m_frozen);
    double left = -1;
    while (BattleScene::m_gameTime < start + 1.2f * length) {
      if (c.pressAt >= 0 && BattleScene::m_gameTime >= start + c.pressAt * length) t.controller()->aiPress();
      step();
      if (t.getState() != CharacterStates::SINGINGINPHANTOM) {
        left = (BattleScene::m_gameTime - start) / length;
        break;
      }
    }
    // Within two steps of the due fraction.
    EXPECT_NEAR(left, c.leavesAt, 2 * kStep / length);
    EXPECT_EQ(t.getState(), c.to);
    EXPECT_FALSE(t.m_frozen);
    t.controller()->aiRelease();
  }
}

// The phantom style overrides the button: a tenor held in the musical-chairs light stops running and
// spins (his controller reads IDLE while the finger stays), and runs again as soon as he is out of it
// with the finger still down.
TEST_F(TenorMovement, InThePhantomStyleTheLightHoldsAHeldTenorAndLeavingItRunsHimAgain) {
  BattleScene::m_currentMode = Modes::Phantom;
  CharacterLogic& t = playingTenor();
  struct Phase {
    const char* name;
    bool inLight;
    bool held;
    ControllerStates controller;
    CharacterStates tenor;
  };
  const Phase phases[] = {{"held, out of the light", false, true, ControllerStates::CHARGE, CharacterStates::CHARGE},
                          {"held, in the light", true, true, ControllerStates::IDLE, CharacterStates::IDLE},
                          {"held, out again", false, true, ControllerStates::CHARGE, CharacterStates::CHARGE},
                          {"released, out", false, false, ControllerStates::IDLE, CharacterStates::IDLE},
                          {"released, in the light", true, false, ControllerStates::IDLE, CharacterStates::IDLE}};
  t.controller()->press();
  for (const Phase& p : phases) {
    SCOPED_TRACE(p.name);
    if (!p.held && t.controller()->m_pressed) t.controller()->release();
    for (int i = 0; i < 3; ++i) {
      // The battle scene marks the seat in every step the tenor touches the light; his step clears it.
      BattleScene::m_highlightedArray[0] = p.inLight;
      step();
    }
    EXPECT_EQ(t.controller()->getState(), p.controller);
    EXPECT_EQ(t.getState(), p.tenor);
    EXPECT_FALSE(BattleScene::m_highlightedArray[0]);
  }
}

}  // namespace
}  // namespace tenortest

namespace tenortest {
namespace {

TEST_F(TenorMovement, PlayingStepsAllocateNothing) {
  BattleParams::STAGE_RADIUS = 1000;
  // The contacts' bursts too, from the pool the battle's loading makes.
  BattleScene::m_hurtEffectTemplate = plat::Resources::load<plat::Template>("Effects/Particles/Hurt");
  ParticleBurst::preparePool(BattleScene::m_hurtEffectTemplate);
  CharacterLogic& runner = playingTenor({-3, 0, 0}, 90, 0);
  playingTenor({3, 0, 0}, 0, 1);
  CharacterLogic& crowned = playingTenor({0, 0, 3}, 0, 2);
  crowned.setCrown(true, false);
  runner.controller()->aiPress();
  steps(30);  // every clip the steps use has played once
  ASSERT_EQ(ParticleBurst::lentCopies(BattleScene::m_hurtEffectTemplate), 0) << "the runner has not hit yet";
  testsupport::AllocationCounter counter;
  for (int k = 0; k < 30; ++k) {
    BattleScene::m_gameTime += static_cast<float>(kStep);
    gameEE->update();
    FEntityPhysics::tickPhysics(*gameEE, SortAxis::x, BattleParams::TIMESCALE);
  }
  EXPECT_EQ(counter.count(), 0);
  EXPECT_GT(ParticleBurst::lentCopies(BattleScene::m_hurtEffectTemplate), 0) << "his contact's bursts came meanwhile";
}

}  // namespace
}  // namespace tenortest
