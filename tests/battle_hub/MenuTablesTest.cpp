// The menu's frame table and layout values that the menu's construction fills and the lobby reads.
#include <gtest/gtest.h>

#include "battle/BattleParams.h"
#include "menu/MenuScene.h"
#include "menu/MenuUIFrames.h"
#include "tests/battle_hub/HubSupport.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(MenuUIFrames, TheMenuFillsTheTableWhenItIsMadeAndUnsetSlotsAreZero) {
  hub::HubGuard guard;
  // Read before any menu exists, so the BullToggleIcon frame found further down can only have come
  // from the menu's construction.
  EXPECT_EQ(MenuUIFrames::getFrame(MenuUIFrames::BullToggleIcon), FFrame{});
  { MenuScene menu(nullptr, nullptr); }
  struct Case {
    int id;
    FFrame frame;
  };
  for (const Case& c : {Case{MenuUIFrames::BackgroundCurtain, {0, 0, 1024, 768}},
                        Case{MenuUIFrames::ToggleControlContainer, {654, 2, 278, 112}},
                        Case{MenuUIFrames::SpeedToggleIcon, {646, 115, 93, 110}},
                        Case{MenuUIFrames::RobotToggleIcon, {742, 115, 93, 110}},
                        Case{MenuUIFrames::ToggleActiveBackground, {840, 115, 93, 110}},
                        Case{MenuUIFrames::GreyButtonCircle, {444, 246, 85, 86}},
                        Case{MenuUIFrames::BullToggleIcon, {557, 125, 78, 87}},
                        Case{MenuUIFrames::MutatorCardSpringPlate, {1800, 1166, 244, 355}},
                        Case{MenuUIFrames::RapidoCard, {1, 1480, 405, 496}}})
    EXPECT_EQ(MenuUIFrames::getFrame(c.id), c.frame) << c.id;
  // Ids 3 and 99 have no frame set and read back as all zeros. 99 is still a valid id: the next
  // test has 100 refused.
  EXPECT_EQ(MenuUIFrames::getFrame(3), FFrame{});
  EXPECT_EQ(MenuUIFrames::getFrame(99), FFrame{});
}

TEST(MenuUIFrames, ScaledSizesFollowTheUiFactorAndBadIdsAreRefusedWithALine) {
  hub::HubGuard guard;
  MenuUIFrames::loadMenuFrames();
  EXPECT_FLOAT_EQ(MenuUIFrames::getFrameWidthScaled(MenuUIFrames::BriefingIcon), 507);
  // The factor is applied on each read, not when the table is filled: with no reload in between,
  // the stored width 507 now reads as 507 * 0.5 = 253.5.
  BattleParams::SCREENSIZE_MULTIPLIER = 0.5f;
  EXPECT_FLOAT_EQ(MenuUIFrames::getFrameWidthScaled(MenuUIFrames::BriefingIcon), 253.5f);
  EXPECT_FLOAT_EQ(MenuUIFrames::getFrameHeightScaled(MenuUIFrames::BriefingIcon), 250);
  // The factor is a static, so it goes back to 1 before the checks that follow.
  BattleParams::SCREENSIZE_MULTIPLIER = 1;

  // Capturing starts only here, so the count below covers just the refused ids.
  testsupport::LogCapture log(plat::LogLevel::Warning);
  for (int id : {-1, 100, 1000}) {
    MenuUIFrames::setFrame(id, FFrame{1, 2, 3, 4});
    EXPECT_EQ(MenuUIFrames::getFrame(id), FFrame{});
  }
  // Three bad ids, each refused once by setFrame and once by getFrame with one line per call: 3 *
  // 2 = 6.
  EXPECT_EQ(log.warnings(), 6);
}

TEST(MenuTables, TheBattleFillsTheFramesBeforeItsFirstLobby) {
  hub::HubRun run({{"tutorial", 0}});  // the first run goes to the lobby without showing the menu
  ASSERT_TRUE(run.reachBattle());
  // The parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(MenuUIFrames::getFrame(MenuUIFrames::ToggleControlContainer), (FFrame{654, 2, 278, 112}));
}

}  // namespace
