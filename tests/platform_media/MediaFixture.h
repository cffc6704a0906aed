#pragma once
// A headless engine per test with the media systems installed and the log captured.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MediaSystems.h"
#include "platform/core/Resources.h"
#include "platform/headless/HeadlessDriver.h"
#include "tests/support/LogCapture.h"

namespace mediatest {

class MediaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Resources::clearForTests();
    plat::HeadlessConfig cfg;
    cfg.frameRate = frameRate();
    cfg.engine.fixedDeltaTime = fixedStep();
    driver = std::make_unique<plat::HeadlessDriver>(cfg);
    plat::installMediaSystems();
  }
  void TearDown() override {
    driver.reset();
    plat::Resources::clearForTests();
  }
  virtual double frameRate() { return 10; }
  virtual double fixedStep() { return 0.02; }

  void frames(int n) { driver->runFrames(n); }
  testsupport::LogCapture log;  // made before SetUp, gone after TearDown
  std::unique_ptr<plat::HeadlessDriver> driver;
};

}  // namespace mediatest
