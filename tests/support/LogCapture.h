#pragma once
// Keeps what the engine log writes while it is alive, and keeps it off stderr below errors:
//   testsupport::LogCapture errors(plat::LogLevel::Error);  // errors only
//   load("Broken");  EXPECT_EQ(errors.size(), 1u);
// Lines may come from any thread (the services log from their network thread). The log has one sink, so one
// capture listens at a time; when it goes the default sink (stderr) is back.
#include <algorithm>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace testsupport {

class LogCapture {
 public:
  struct Line {
    plat::LogLevel level;
    std::string text;
  };
  // Which lines are kept: those at or above the level, or those of that level alone.
  enum Match { AtLeast, Exactly };

  explicit LogCapture(plat::LogLevel level = plat::LogLevel::Info, Match match = AtLeast)
      : level_(level), match_(match) {
    plat::Log::setSink([this](plat::LogLevel l, std::string_view text) {
      if (match_ == Exactly ? l != level_ : l < level_) return;
      std::lock_guard lock(mutex_);
      lines_.push_back({l, std::string(text)});
    });
    plat::Log::setEchoLevel(plat::LogLevel::Error);
  }
  ~LogCapture() {
    plat::Log::setSink(nullptr);
    plat::Log::setEchoLevel(plat::LogLevel::Info);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The lines kept so far (a copy: more may arrive meanwhile).
  std::vector<Line> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  std::vector<std::string> texts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const Line& l : lines_) out.push_back(l.text);
    return out;
  }
  // Every kept text, one a line: for failure messages.
  std::string all() const {
    std::lock_guard lock(mutex_);
    std::string out;
    for (const Line& l : lines_) out += l.text + "\n";
    return out;
  }
  size_t size() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
  }
  bool empty() const { return size() == 0; }

  int count(plat::LogLevel level) const {
    return countIf([&](const Line& l) { return l.level == level; });
  }
  int warnings() const { return count(plat::LogLevel::Warning); }
  int errors() const { return count(plat::LogLevel::Error); }
  // Kept lines holding `part`, of any level or of `level`.
  int countContaining(std::string_view part) const {
    return countIf([&](const Line& l) { return l.text.find(part) != std::string::npos; });
  }
  int countContaining(plat::LogLevel level, std::string_view part) const {
    return countIf([&](const Line& l) { return l.level == level && l.text.find(part) != std::string::npos; });
  }

  void clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  template <typename Pred>
  int countIf(Pred pred) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), pred));
  }

  const plat::LogLevel level_;
  const Match match_;
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

}  // namespace testsupport
