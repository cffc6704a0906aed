#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/StyleNames.h"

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
      {{"--style"}, "--style"},        {{"--style", "Opera"}, "Opera"},
      // Numbers out of range: a float that no frame count holds, a run longer than a day.
      {{"--seconds", "1e19"}, "1e19"}, {{"--seconds", "86400.5"}, "86400"},
      {{"--frames", "99999999999"}, "99999999999"}, {{"--frames", "-3"}, "-3"},
      {{"--seed", "-1"}, "-1"},        {{"--seed", "18446744073709551616"}, "18446744073709551616"},
      // A style game lasts as long as the game: a length is refused, whichever comes first.
      {{"--style", "Rapido", "--frames", "10"}, "--frames"}, {{"--seconds", "3", "--style", "Original"}, "--seconds"},
  };
  for (const Case& c : cases) {
    Parsed p = parse(c.args);
    EXPECT_FALSE(p.ok) << c.mentions;
    EXPECT_NE(p.error.find(c.mentions), std::string::npos) << p.error;
  }
}

TEST(AppOptions, ReadsTheScreenSizeAndVerbosity) {
  Parsed p = parse({"--headless", "--size", "800x600", "--verbose"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.opt.width, 800);
  EXPECT_EQ(p.opt.height, 600);
  EXPECT_TRUE(p.opt.verbose);
  p = parse({"--headless"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.opt.width, 0);
  EXPECT_FALSE(p.opt.verbose);
  for (const char* bad : {"800", "800x", "x600", "800x600x2"}) {
    p = parse({"--size", bad});
    EXPECT_FALSE(p.ok) << bad;
    EXPECT_NE(p.error.find(bad), std::string::npos) << p.error;
  }
  // Screens the layout cannot serve: too small a side, too big, too narrow or too wide. The message names
  // the limits.
  for (const char* bad : {"64x64", "319x240", "320x239", "1000x100", "100x1000", "320x641", "961x240", "20000x600"}) {
    p = parse({"--size", bad});
    EXPECT_FALSE(p.ok) << bad;
    EXPECT_NE(p.error.find(bad), std::string::npos) << p.error;
    EXPECT_NE(p.error.find("320x240"), std::string::npos) << p.error;
    EXPECT_NE(p.error.find("16384"), std::string::npos) << p.error;
  }
  for (const char* good : {"320x240", "320x640", "960x240", "3840x2160", "16384x16384"}) {
    p = parse({"--size", good});
    EXPECT_TRUE(p.ok) << good << ": " << p.error;
  }
}

TEST(AppOptions, AWindowedGameDrawsItsSeedFromTheClockUnlessOneIsGiven) {
  Parsed none = parse({});
  Parsed given = parse({"--seed", "42"});
  ASSERT_TRUE(none.ok && given.ok);
  // Headless runs repeat: seed 1 unless one is given.
  EXPECT_EQ(app::runSeed(none.opt, false, 123456789), 1u);
  EXPECT_EQ(app::runSeed(given.opt, false, 123456789), 42u);
  // --seed replays, windowed too.
  EXPECT_EQ(app::runSeed(given.opt, true, 123456789), 42u);
  // Without it, two evenings (even a nanosecond apart) get different seeds, neither of them 1.
  const uint64_t a = app::runSeed(none.opt, true, 1'700'000'000'000'000'000ull);
  const uint64_t b = app::runSeed(none.opt, true, 1'700'000'000'000'000'001ull);
  EXPECT_NE(a, b);
  EXPECT_NE(a, 1u);
  EXPECT_NE(b, 1u);
  // An explicit --seed 1 is a replay of seed 1, not a request for a fresh one.
  Parsed one = parse({"--seed", "1"});
  EXPECT_EQ(app::runSeed(one.opt, true, 99), 1u);
}

// The autoplay's style: every style of the table, in any case; the name is kept as given. An unknown name
// is refused with the list of the valid ones, and the usage names them all.
TEST(AppOptions, ReadsTheAutoplayStyle) {
  for (const app::StyleName& s : app::kStyleNames) {
    std::string lower = s.name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string& name : {std::string(s.name), lower}) {
      Parsed p = parse({"--headless", "--style", name.c_str(), "--seed", "3"});
      ASSERT_TRUE(p.ok) << name << ": " << p.error;
      EXPECT_EQ(p.opt.style, name);
      EXPECT_EQ(p.opt.seed, 3u);
      EXPECT_EQ(app::styleNamed(name), s.mode);
    }
    EXPECT_STREQ(app::styleName(s.mode), s.name);
    EXPECT_NE(std::string(app::usage()).find(s.name), std::string::npos) << s.name;
  }
  EXPECT_TRUE(parse({"--headless"}).opt.style.empty());
  for (const char* bad : {"Opera", "Fat", "LastManStandingX", ""}) {
    const Parsed p = parse({"--headless", "--style", bad});
    EXPECT_FALSE(p.ok) << bad;
    EXPECT_NE(p.error.find(app::styleNameList()), std::string::npos) << p.error;
    EXPECT_EQ(app::styleNamed(bad), Modes::EMPTY);
  }
  // The style's game is a headless run even without --headless (a window would not play it).
  EXPECT_TRUE(parse({"--style", "Rapido"}).opt.headless);
}
