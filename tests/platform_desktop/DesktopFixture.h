#pragma once
// Opens the desktop app on SDL's offscreen video driver (Mesa's software GL through EGL, no display
// needed), so the tests run on a server. GAME_TEST_VIDEO_DRIVER picks another driver, e.g. "x11" under
// xvfb-run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/desktop/DesktopApp.h"

namespace desktoptest {

inline plat::DesktopOptions offscreenOptions(int width = 320, int height = 240) {
  plat::DesktopOptions o;
  o.width = width;
  o.height = height;
  const char* driver = std::getenv("GAME_TEST_VIDEO_DRIVER");
  o.videoDriver = driver && *driver ? driver : "offscreen";
  o.audio = false;
  o.vsync = false;
  return o;
}

class DesktopTest : public ::testing::Test {
 protected:
  void openApp(int width = 320, int height = 240) {
    app_ = std::make_unique<plat::DesktopApp>();
    ASSERT_TRUE(app_->open(offscreenOptions(width, height)))
        << "the offscreen SDL driver with software GL should open here";
  }
  void TearDown() override {
    if (app_) app_->close();
    app_.reset();
  }
  plat::DesktopApp& app() { return *app_; }

  std::unique_ptr<plat::DesktopApp> app_;
};

}  // namespace desktoptest
