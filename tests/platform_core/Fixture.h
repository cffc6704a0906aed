#pragma once
// A fresh engine per test, with the log captured.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "tests/support/LogCapture.h"

namespace coretest {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Resources::clearForTests();
    plat::Engine::init(config());
  }
  void TearDown() override {
    plat::Engine::shutdown();
    plat::Resources::clearForTests();
  }
  virtual plat::EngineConfig config() { return {}; }
  testsupport::LogCapture log;  // made before SetUp, gone after TearDown
};

}  // namespace coretest
