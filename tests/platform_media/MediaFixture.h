#pragma once
// A headless engine per test with the media systems installed and the log captured.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MediaSystems.h"
#include "platform/core/Resources.h"
#include "platform/headless/HeadlessDriver.h"

namespace mediatest {

struct LoggedLine {
  plat::LogLevel level;
  std::string text;
};

class MediaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Log::setSink([this](plat::LogLevel l, std::string_view t) { lines.push_back({l, std::string(t)}); });
    plat::Log::setEchoLevel(plat::LogLevel::Error);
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
    plat::Log::setSink(nullptr);
    plat::Log::setEchoLevel(plat::LogLevel::Info);
  }
  virtual double frameRate() { return 10; }
  virtual double fixedStep() { return 0.02; }

  void frames(int n) { driver->runFrames(n); }
  int count(plat::LogLevel level) const {
    int n = 0;
    for (const auto& l : lines) n += l.level == level;
    return n;
  }
  int countContaining(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines) n += l.text.find(text) != std::string::npos;
    return n;
  }

  std::unique_ptr<plat::HeadlessDriver> driver;
  std::vector<LoggedLine> lines;
};

}  // namespace mediatest
