#pragma once
// A fresh engine per test, with the log captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace coretest {

struct LoggedLine {
  plat::LogLevel level;
  std::string text;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Log::setSink([this](plat::LogLevel l, std::string_view t) { lines.push_back({l, std::string(t)}); });
    plat::Log::setEchoLevel(plat::LogLevel::Error);
    plat::Resources::clearForTests();
    plat::Engine::init(config());
  }
  void TearDown() override {
    plat::Engine::shutdown();
    plat::Resources::clearForTests();
    plat::Log::setSink(nullptr);
    plat::Log::setEchoLevel(plat::LogLevel::Info);
  }
  virtual plat::EngineConfig config() { return {}; }
  int count(plat::LogLevel level) const {
    int n = 0;
    for (const auto& l : lines) n += l.level == level;
    return n;
  }
  std::vector<LoggedLine> lines;
};

}  // namespace coretest
