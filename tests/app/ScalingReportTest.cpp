// The developer tools' scaling report on the started game: the live battle parameters and the game
// root's UI camera, drawn as a box every frame.
#include <gtest/gtest.h>

#include <string>

#include "app/GameStart.h"
#include "battle/BattleParams.h"
#include "frame/ScalingDebug.h"
#include "platform/core/Camera.h"
#include "platform/core/DebugGui.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/services/Services.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(AppScalingReport, ShowsTheStartedGamesFiguresOnA4By3Screen) {
  testsupport::LogCapture quiet(plat::LogLevel::Error);
  plat::Services services;
  plat::HeadlessConfig config;
  // 1024 / 768 is 4:3, about 1.33, the shape for which the report must say False on its
  // IPHONE_ASPECT_RATIO line.
  config.engine.screenWidth = 1024;
  config.engine.screenHeight = 768;
  {
    plat::HeadlessDriver driver(config);
    app::startGame(&services);
    plat::SceneObject::create("Scaling").addComponent<ScalingDebug>();
    // A second of frames draws the report many times over, so the count of one below also shows
    // that boxes don't pile up from frame to frame.
    driver.runSeconds(1);
    const plat::Camera* ui = plat::Camera::findByObjectName("UI Camera");
    ASSERT_NE(ui, nullptr) << "the game root made its UI camera";
    ASSERT_EQ(plat::DebugGui::boxCount(), 1) << "the report is drawn as one box";
    const std::string text(plat::DebugGui::boxText(0));
    // The newlines on both sides match a whole line, so 1024x7680 would not pass.
    EXPECT_NE(text.find("\nDevice resolution: 1024x768\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nIPHONE_ASPECT_RATIO: False\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nm_uiCamera.orthographicSize: " + plat::format("{0}", {ui->orthographicSize}) + "\n"),
              std::string::npos)
        << text;
    // Without this, a report and a camera that both held 0 would agree above.
    EXPECT_NE(ui->orthographicSize, 0);
  }
  // The driver's scope has closed by now, so the services outlive it.
  services.shutdown();
  BattleParams::restoreStartValues();
}

}  // namespace
