/*
 * Checks the text formatter and the path from log calls to the sink. A helper runs one format call
 * and keeps its input, result and success flag together, so a table of cases can be checked in one
 * loop. Malformed formats must come back as their own text with the flag cleared. The log test
 * captures messages through a temporary sink.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

using plat::format;

namespace {
struct Formatted {
  std::string fmt, text;
  bool ok;
};
Formatted fmt(const char* f, std::initializer_list<plat::FormatArg> args) {
  // Starts false, so a format call that never set the flag fails the table.
  bool ok = false;
  std::string text = format(f, args, &ok);
  return {f, text, ok};
}
}  // namespace

TEST(CoreLogFormat, CompositeItems) {
  struct Case {
    Formatted got;
    const char* want;
  };
  const Case cases[] = {
      {fmt("{0}", {42}), "42"},
      {fmt("{0} and {1}", {"a", std::string("b")}), "a and b"},
      {fmt("{1}{0}{1}", {1, 2}), "212"},
      {fmt("{0:F1}", {2.25}), "2.3"},
      {fmt("{0:F1}", {-0.04}), "0.0"},
      {fmt("{0:F2}", {3}), "3.00"},
      {fmt("{0:D2}", {7}), "07"},
      {fmt("{0:D2}", {123}), "123"},
      {fmt("{0:D3}", {-5}), "-005"},
      {fmt("{0:#.####}", {3.14159265}), "3.1416"},
      {fmt("{0:#.####}", {2.5}), "2.5"},
      {fmt("{0:#.####}", {0.5625}), ".5625"},
      {fmt("{0:#.####}", {0.0}), ""},
      {fmt("{0:0.##}", {0.0}), "0"},
      {fmt("{0:0.00}", {1.5f}), "1.50"},
      {fmt("{0,5}|{1,-3}|", {"ab", 1}), "   ab|1  |"},
      {fmt("{0}", {true}), "True"},
      {fmt("{{0}} {0}", {9}), "{0} 9"},
      {fmt("{0}", {0.1f}), "0.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.got.fmt);
    EXPECT_TRUE(c.got.ok);
    EXPECT_EQ(c.got.text, c.want);
  }
}

TEST(CoreLogFormat, MalformedFormatsGiveTheRawText) {
  const char* cases[] = {"{0", "{1}", "{x}", "{0:D2", "}", "{0:D2}", "{0:Q}", "{0,x}", "{}", "a {-1} b"};
  for (const char* fmt : cases) {
    SCOPED_TRACE(fmt);
    // Starts true, so the check below passes only if format clears it.
    bool ok = true;
    // One argument, a double, so D2 (integers only) and the out-of-range index fail.
    EXPECT_EQ(format(fmt, {1.5}, &ok), fmt);
    EXPECT_FALSE(ok);
  }
}

TEST(CoreLog, LevelsReachTheSinkAndOutsideTextIsNeverAFormat) {
  std::vector<std::pair<plat::LogLevel, std::string>> got;
  plat::Log::setSink([&](plat::LogLevel l, std::string_view t) { got.emplace_back(l, std::string(t)); });
  plat::Log::resetCounts();
  plat::Log::info("plain {0} text");
  // The first argument looks like a format itself; it must arrive unexpanded.
  plat::Log::warningF("player {0} has {1:F1} points", {"{0}{1}", 2.0});
  plat::Log::errorF("broken {", {1});
  // The sink holds a reference to the local vector, so it must go before the test returns.
  plat::Log::setSink(nullptr);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].second, "plain {0} text");
  EXPECT_EQ(got[1].second, "player {0}{1} has 2.0 points");
  EXPECT_EQ(got[1].first, plat::LogLevel::Warning);
  EXPECT_EQ(got[2].second, "broken {");
  EXPECT_EQ(plat::Log::count(plat::LogLevel::Error), 1);
}
