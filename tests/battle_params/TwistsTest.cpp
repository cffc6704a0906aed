// The twists: each act's spin speeds and game speed, the helmet's weight without computer players, the
// bull flag, the audience texture, and the slots run in order.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "actors/LevelEntityLogic.h"
#include "battle/CameraLogic.h"
#include "platform/core/Render.h"
#include "playstyles/twists/AITwist.h"
#include "playstyles/twists/BullTwist.h"
#include "playstyles/twists/DefaultTwist.h"
#include "playstyles/twists/FastTwist.h"
#include "playstyles/twists/TagTwist.h"
#include "playstyles/twists/TwistType.h"
#include "tests/battle_params/ParamsFixture.h"

namespace battle_params {
namespace {

// Runs the twist objects straight against the static tuning in BattleParams, the scene's statics
// and the bull flag, then reads those statics back, since the set-up calls have no result to
// check. The fixture restores the statics around each test, but the loops inside a test share
// them, so every pass first writes markers or start values of its own. The marker here is a value
// that no table expects from a real write, so a field that still holds it was left alone.
constexpr float kUntouched = -7;

// Needed before every set-up call: act 4 of one row leaves 10 in the helmet target, and act 1 of
// the next row expects that field unwritten. Without the marker the old 10 would look like a
// write.
void markSpinUntouched() {
  BattleParams::TARGET_ANGULAR_VELOCITY = BattleParams::INITIAL_ANGULAR_VELOCITY = kUntouched;
  BattleParams::ANGULAR_VELOCITY_EQUILIBRIUM_TIME = BattleParams::INITIAL_ANGULAR_VELOCITY_DURATION = kUntouched;
  BattleParams::TARGET_ANGULAR_VELOCITY_WITH_HELMET = BattleParams::INITIAL_ANGULAR_VELOCITY_WITH_HELMET = kUntouched;
  BattleParams::ANGULAR_VELOCITY_EQUILIBRIUM_TIME_WITH_HELMET = kUntouched;
  BattleParams::INITIAL_ANGULAR_VELOCITY_DURATION_WITH_HELMET = kUntouched;
  BattleParams::TIMESCALE_ADJUSTMENT = kUntouched;
}

struct SpinCase {
  int round;
  float target, initial, equilibrium, duration;
  // The helmet set: kUntouched where the act does not write it.
  float helmetTarget, helmetInitial, helmetEquilibrium, helmetDuration;
};

// Shared by every row of the speed table that writes at all, so the default, speed and tag twists
// must agree on these numbers. In acts 1 and 2 the helmet columns hold the marker, so a helmet
// write there fails the test.
const SpinCase kSpinCases[] = {
    {1, 6, 10, 0.75f, 0.6f, kUntouched, kUntouched, kUntouched, kUntouched},
    {2, 8, 12, 0.6f, 0.5f, kUntouched, kUntouched, kUntouched, kUntouched},
    {3, 8, 12, 0.6f, 0.5f, 10, 10, 0.6f, 0.6f},
    // Any act past the third is set up as the third.
    {4, 8, 12, 0.6f, 0.5f, 10, 10, 0.6f, 0.6f},
};

struct SpeedCase {
  const char* twist;
  // A plain function pointer, which the captureless lambdas below convert to. Each row builds its
  // own twist, and that one object then goes through all four acts.
  std::unique_ptr<IBattleTwist> (*make)();
  bool active;
  float timeScale;  // kUntouched: the twist leaves the act alone
};

// The default twist gives 0.7 whether its flag is on or off. The other two write only when on, so
// an inactive one keeps what an earlier slot set.
const SpeedCase kSpeedCases[] = {
    {"default on", [] { return std::unique_ptr<IBattleTwist>(new DefaultTwist); }, true, 0.7f},
    {"default off", [] { return std::unique_ptr<IBattleTwist>(new DefaultTwist); }, false, 0.7f},
    {"speed on", [] { return std::unique_ptr<IBattleTwist>(new FastTwist); }, true, 1.0f},
    {"speed off", [] { return std::unique_ptr<IBattleTwist>(new FastTwist); }, false, kUntouched},
    {"tag on", [] { return std::unique_ptr<IBattleTwist>(new TagTwist); }, true, 1.0f},
    {"tag off", [] { return std::unique_ptr<IBattleTwist>(new TagTwist); }, false, kUntouched},
};

using TwistsTest = ParamsTest;
using TwistsWithCamera = ParamsTestWithCamera;

TEST_F(TwistsTest, EachActGetsItsSpinSpeedsAndGameSpeed) {
  for (const SpeedCase& s : kSpeedCases) {
    const auto twist = s.make();
    for (const SpinCase& c : kSpinCases) {
      SCOPED_TRACE(testing::Message() << s.twist << ", act " << c.round);
      markSpinUntouched();
      twist->setupRound(s.active, c.round);
      EXPECT_FLOAT_EQ(BattleParams::TIMESCALE_ADJUSTMENT, s.timeScale);
      // Exact comparison works because the table holds the same constant, with no arithmetic in
      // between. A twist that leaves the act alone has no spin values to compare, so one field of
      // each set stands for the rest.
      if (s.timeScale == kUntouched) {
        EXPECT_FLOAT_EQ(BattleParams::TARGET_ANGULAR_VELOCITY, kUntouched);
        EXPECT_FLOAT_EQ(BattleParams::TARGET_ANGULAR_VELOCITY_WITH_HELMET, kUntouched);
        continue;
      }
      EXPECT_FLOAT_EQ(BattleParams::TARGET_ANGULAR_VELOCITY, c.target);
      EXPECT_FLOAT_EQ(BattleParams::INITIAL_ANGULAR_VELOCITY, c.initial);
      EXPECT_FLOAT_EQ(BattleParams::ANGULAR_VELOCITY_EQUILIBRIUM_TIME, c.equilibrium);
      EXPECT_FLOAT_EQ(BattleParams::INITIAL_ANGULAR_VELOCITY_DURATION, c.duration);
      EXPECT_FLOAT_EQ(BattleParams::TARGET_ANGULAR_VELOCITY_WITH_HELMET, c.helmetTarget);
      EXPECT_FLOAT_EQ(BattleParams::INITIAL_ANGULAR_VELOCITY_WITH_HELMET, c.helmetInitial);
      EXPECT_FLOAT_EQ(BattleParams::ANGULAR_VELOCITY_EQUILIBRIUM_TIME_WITH_HELMET, c.helmetEquilibrium);
      EXPECT_FLOAT_EQ(BattleParams::INITIAL_ANGULAR_VELOCITY_DURATION_WITH_HELMET, c.helmetDuration);
    }
  }
}

// The play state runs the four slots in order with their flags: the speed twist, after the default,
// decides the game speed; the computer-player twist, off, lightens the helmet; the bull flag follows.
TEST_F(TwistsTest, SlotsRunInOrderWithTheirFlags) {
  struct OrderCase {
    bool fast, ai, bull;
    int seats;
    float timeScale, helmetMass;
    bool bullTenors;
  };
  // With the computer-player flag off, the helmet mass comes to 1000 per seat: 2000 for two, 3000
  // for three. At four seats that equals the starting 4000.
  const OrderCase cases[] = {
      {false, true, true, 2, 0.7f, 4000, true},
      {true, true, false, 2, 1.0f, 4000, false},
      {false, false, true, 3, 0.7f, 3000, true},
      {true, false, false, 2, 1.0f, 2000, false},
      {false, false, true, 4, 0.7f, 4000, true},
  };
  DefaultTwist defaultTwist;
  FastTwist fastTwist;
  AITwist aiTwist;
  BullTwist bullTwist;
  // The index is the slot, and the flags array below uses the same order. The default and the
  // speed twist both write the game speed, so the later one wins: with both on, 0.7 is replaced by
  // 1.0, and the reverse order would end at 0.7.
  const std::array<IBattleTwist*, kTwistSlots> twists{&defaultTwist, &fastTwist, &aiTwist, &bullTwist};
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "fast " << c.fast << " ai " << c.ai << " bull " << c.bull << ", "
                                    << c.seats << " seats");
    // Put back for each row, because an earlier row may have left 2000 or 3000 and rows with the
    // flag on expect 4000 to stay.
    BattleParams::MASS_WITH_HELMET = 4000;
    // Starts as the opposite of the expected value, so the check passes only if the bull twist
    // writes the flag.
    CharacterLogic::useBullTenor = !c.bullTenors;
    seatPlayers(c.seats);
    const std::array<bool, kTwistSlots> flags{true, c.fast, c.ai, c.bull};
    // The mass is checked after all three acts, so repeated set-up must not add up: two seats
    // still give 2000 after the third.
    for (int round = 1; round <= 3; ++round) {
      for (int slot = 0; slot < kTwistSlots; ++slot) twists[slot]->setupRound(flags[slot], round);
      EXPECT_FLOAT_EQ(BattleParams::TIMESCALE_ADJUSTMENT, c.timeScale);
      EXPECT_FLOAT_EQ(BattleParams::INITIAL_ANGULAR_VELOCITY, round == 1 ? 10 : 12);
    }
    EXPECT_FLOAT_EQ(BattleParams::MASS_WITH_HELMET, c.helmetMass);
    EXPECT_EQ(CharacterLogic::useBullTenor, c.bullTenors);
  }
}

// The stage set-up: the default twist scales the stage; the speed twist fills or empties the house
// unless the device is low-end; the others leave the stage alone.
TEST_F(TwistsTest, StageSetUpScalesTheStageAndDressesTheAudience) {
  // The path doubles as a label, by which the check below tells which texture reached the rays.
  const auto tex = [](const char* path) { return std::make_shared<plat::Texture>(path, 4, 4); };
  BattleScene::m_auditorium_full = tex("full");
  BattleScene::m_auditorium_empty = tex("empty");
  BattleScene::m_auditorium_full_phantom = tex("full_phantom");
  BattleScene::m_auditorium_empty_phantom = tex("empty_phantom");
  LevelEntityLogic rays;
  // The scene holds only this address, so rays has to live through all the set-up calls below. The
  // fixture sets the pointer back to null.
  BattleScene::m_rays = &rays;

  struct HouseCase {
    bool lowEnd;
    Modes mode;
    GameModeMutator costume;
    bool active;
    const char* texture;  // "none": left as it was
  };
  // The phantom pair is used for the phantom style and also for the penguin costume in another
  // style; Santa keeps the ordinary pair.
  const HouseCase cases[] = {
      {false, Modes::Original, GameModeMutator::None, true, "full"},
      {false, Modes::Original, GameModeMutator::None, false, "empty"},
      {false, Modes::Phantom, GameModeMutator::None, true, "full_phantom"},
      {false, Modes::Phantom, GameModeMutator::None, false, "empty_phantom"},
      {false, Modes::FatLady, GameModeMutator::Penguin, true, "full_phantom"},
      {false, Modes::Rapido, GameModeMutator::Santa, false, "empty"},
      {true, Modes::Original, GameModeMutator::None, true, "none"},
  };
  for (const HouseCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " costume "
                                    << gameModeMutatorName(c.costume) << " active " << c.active);
    BattleParams::LOW_END = c.lowEnd;
    BattleScene::m_currentMode = c.mode;
    MutatorManager::switchMutator(c.costume);
    // A fresh texture for each row, so a result from the row before cannot pass for this one.
    rays.setMainTexture(tex("none"));
    FastTwist().setupStage(c.active);
    EXPECT_EQ(rays.mainTexture()->path(), c.texture);
  }

  // Filling the seats also drops the four house textures, so this has to follow the cases above.
  seatPlayers(3);
  AITwist().setupStage(false);
  BullTwist().setupStage(false);
  // Still the start value, which also shows that the speed twist's calls above did not scale the
  // stage.
  EXPECT_FLOAT_EQ(BattleParams::STAGE_RADIUS, 0);
  // Scales even with its flag off: three seats give a radius of 5.
  DefaultTwist().setupStage(false);
  EXPECT_FLOAT_EQ(BattleParams::STAGE_RADIUS, 5.0f);
}

// The unused tag twist: the wide stage and the default tuning when on; only the camera's range when off.
TEST_F(TwistsWithCamera, TagTwistWidensTheStage) {
  // The camera's range is twice the radius: 11 here, and 16 once the stage is widened to 8.
  BattleParams::STAGE_RADIUS = 5.5f;
  TagTwist tag;

  tag.setupStage(false);
  EXPECT_FLOAT_EQ(BattleParams::STAGE_RADIUS, 5.5f);
  EXPECT_FLOAT_EQ(camera.m_cameraMax, 11);

  tag.setupStage(true);
  EXPECT_FLOAT_EQ(BattleParams::STAGE_RADIUS, 8);
  // The scale grows with the radius and the texture offset shrinks with it. From 1.35 and 0.055 at
  // radius 5.5, radius 8 gives 1.35 * 8 / 5.5 = 1.963636 and 0.055 * 5.5 / 8 = 0.0378125.
  EXPECT_NEAR(BattleParams::CURRENT_SCALE, 1.963636f, 1e-5f);
  EXPECT_NEAR(BattleParams::SPOTLIGHT_TEXTURE_OFFSET, 0.0378125f, 1e-6f);
  EXPECT_FLOAT_EQ(camera.m_cameraMax, 16);

  // Nines match none of the defaults, so each field checked below must have been written by the
  // act's set-up.
  BattleParams::FRICTION = BattleParams::MAX_FORCE_WITH_HELMET = BattleParams::BRAKING_FORCE = 9;
  BattleParams::NITRO_RESTORE = BattleParams::MAX_NITRO = 9;
  tag.setupRound(true, 2);
  EXPECT_FLOAT_EQ(BattleParams::FRICTION, 0.05f);
  EXPECT_FLOAT_EQ(BattleParams::MAX_FORCE_WITH_HELMET, 0.015f);
  EXPECT_FLOAT_EQ(BattleParams::BRAKING_FORCE, 0.02f);
  EXPECT_FLOAT_EQ(BattleParams::NITRO_RESTORE, 0.0075f);
  EXPECT_FLOAT_EQ(BattleParams::MAX_NITRO, 0.12f);
}

}  // namespace
}  // namespace battle_params
