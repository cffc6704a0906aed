#pragma once
// Shared by the periphery tests: a log capture and a headless engine with clean resources and services.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "frame/FrameServices.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/headless/HeadlessDriver.h"

namespace periphery {

class LogCapture {
 public:
  struct Line {
    plat::LogLevel level;
    std::string text;
  };
  LogCapture() {
    plat::Log::setSink([this](plat::LogLevel level, std::string_view text) { lines.push_back({level, std::string(text)}); });
    plat::Log::setEchoLevel(plat::LogLevel::Error);
  }
  ~LogCapture() {
    plat::Log::setSink(nullptr);
    plat::Log::setEchoLevel(plat::LogLevel::Info);
  }
  int count(plat::LogLevel level) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.level == level; }));
  }
  // Lines of the level holding `part`.
  int countContaining(plat::LogLevel level, std::string_view part) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const Line& l) {
      return l.level == level && l.text.find(part) != std::string::npos;
    }));
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const Line& l : lines) out.push_back(l.text);
    return out;
  }
  void clear() { lines.clear(); }
  std::vector<Line> lines;
};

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
