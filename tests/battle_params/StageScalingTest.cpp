// The stage's size follows the number of seats in the game.
#include <gtest/gtest.h>

#include "battle/CameraLogic.h"
#include "tests/battle_params/ParamsFixture.h"

namespace battle_params {
namespace {

struct ScalingCase {
  int seats;
  float radius, scale, textureOffset, cameraMax;
};

const ScalingCase kScalingCases[] = {
    // No or one seat is scaled as two.
    {0, 4.5f, 1.104545f, 0.067222f, 9},
    {1, 4.5f, 1.104545f, 0.067222f, 9},
    {2, 4.5f, 1.104545f, 0.067222f, 9},
    {3, 5.0f, 1.227273f, 0.0605f, 10},
    {4, 5.5f, 1.35f, 0.055f, 11},
};

using StageScalingTest = ParamsTest;
using StageScalingWithCamera = ParamsTestWithCamera;

TEST_F(StageScalingWithCamera, RadiusScaleTextureAndCameraFollowTheSeats) {
  for (const ScalingCase& c : kScalingCases) {
    SCOPED_TRACE(testing::Message() << c.seats << " seats");
    seatPlayers(c.seats);
    BattleScene::defaultStageScaling();
    EXPECT_FLOAT_EQ(BattleParams::STAGE_RADIUS, c.radius);
    EXPECT_NEAR(BattleParams::CURRENT_SCALE, c.scale, 1e-5f);
    EXPECT_NEAR(BattleParams::SPOTLIGHT_TEXTURE_OFFSET, c.textureOffset, 1e-5f);
    EXPECT_FLOAT_EQ(camera.m_cameraMax, c.cameraMax);
  }
}

// Without a camera (before the battle is built) the stage is still scaled.
TEST_F(StageScalingTest, ScalesWithoutACamera) {
  seatPlayers(3);
  BattleScene::defaultStageScaling();
  EXPECT_FLOAT_EQ(BattleParams::STAGE_RADIUS, 5.0f);
}

}  // namespace
}  // namespace battle_params
