#pragma once
// Shared by the periphery tests: a headless engine with clean resources and services, and the log capture.
#include <gtest/gtest.h>

#include "frame/FrameServices.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/headless/HeadlessDriver.h"
#include "tests/support/LogCapture.h"

namespace periphery {

// A headless engine per test; resources and attached services are put back afterwards.
class EngineTest : public ::testing::Test {
 protected:
  explicit EngineTest(plat::HeadlessConfig config = {}) : driver(config) {}
  ~EngineTest() override {
    plat::Resources::clearForTests();
    FrameServices::detach();
  }
  plat::HeadlessDriver driver;
};

}  // namespace periphery
