#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {
struct Parsed {
  bool ok;
  app::Options opt;
  std::string error;
};
Parsed parse(std::vector<const char*> args) {
  args.insert(args.begin(), "tenors");
  Parsed p{};
  p.ok = app::parseOptions(static_cast<int>(args.size()), args.data(), p.opt, p.error);
  return p;
}
}  // namespace

TEST(AppOptions, ParsesTheHeadlessRunOptions) {
  Parsed p = parse({"--headless", "--seed", "42", "--seconds", "2.5"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_TRUE(p.opt.headless);
  EXPECT_EQ(p.opt.seed, 42u);
  EXPECT_DOUBLE_EQ(p.opt.seconds, 2.5);
  EXPECT_EQ(p.opt.frames, -1);

  p = parse({"--frames=300", "--seed=7"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_FALSE(p.opt.headless);
  EXPECT_EQ(p.opt.frames, 300);
  EXPECT_EQ(p.opt.seed, 7u);
}

TEST(AppOptions, RefusesBadInputWithAReason) {
  struct Case {
    std::vector<const char*> args;
    const char* mentions;
  };
  const std::vector<Case> cases = {
      {{"--seed"}, "--seed"},          {{"--seed", "x"}, "x"},      {{"--seconds", "-1"}, "-1"},
      {{"--frames", "1.5"}, "1.5"},    {{"--window"}, "--window"},  {{"--seconds", "nan"}, "nan"},
  };
  for (const Case& c : cases) {
    Parsed p = parse(c.args);
    EXPECT_FALSE(p.ok) << c.mentions;
    EXPECT_NE(p.error.find(c.mentions), std::string::npos) << p.error;
  }
}
