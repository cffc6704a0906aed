// Whole games through the real screens by taps: the same seed plays the same game, another seed another
// one; a soak of games across the styles with the game paused, the back key pressed and the app left at
// random moments always comes back to the menu with nothing left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "battle/BattleScene.h"
#include "frame/Timer.h"
#include "menu/CustomBriefingState.h"
#include "playstyles/shared/InGame.h"
#include "playstyles/shared/Play.h"
#include "tests/battle_hub/HubSupport.h"
#include "tests/support/BattleInPlay.h"
#include "tests/support/CountingAllocator.h"

namespace {

using BS = BattleScene;

constexpr double kFps = 20;     // fewer frames than the game's 60 keep the suite quick
constexpr int kActSeconds = 10;  // and shorter acts than the styles' own

app::AutoplayOptions options(Modes style, uint64_t seed, bool disturb = false) {
  app::AutoplayOptions o;
  o.style = style;
  o.seed = seed;
  o.disturb = disturb;
  o.actSeconds = kActSeconds;
  o.stallSeconds = 60;
  o.maxSeconds = 100000;
  return o;
}

plat::HeadlessConfig seeded(uint64_t seed) {
  plat::HeadlessConfig c = road::config();
  c.engine.seed = seed;
  c.frameRate = kFps;
  return c;
}

struct Played {
  bool ok = false;
  std::string failure;
  std::vector<std::string> lines, events;
  std::array<int, 4> points{};
  int winner = -1;
};

Played playOne(Modes style, uint64_t seed) {
  const hub::StoredInts stored = style == Modes::Tutorial ? hub::StoredInts{} : hub::StoredInts{{"tutorial", 1}};
  hub::HubRun run(stored, seeded(seed));
  app::Autoplay autoplay(run.driver, options(style, seed));
  Played p;
  p.ok = autoplay.run();
  p.failure = autoplay.failure();
  p.lines = autoplay.lines();
  p.events = autoplay.events();
  p.points = autoplay.finalPoints();
  p.winner = autoplay.winner();
  return p;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

TEST(AutoplayDeterminism, TheSameSeedPlaysTheSameGameAndAnotherSeedAnotherOne) {
  const Played a = playOne(Modes::Rapido, 11);
  ASSERT_TRUE(a.ok) << a.failure << "\n" << joined(a.lines);
  const Played b = playOne(Modes::Rapido, 11);
  ASSERT_TRUE(b.ok) << b.failure;
  EXPECT_EQ(a.lines, b.lines);
  EXPECT_EQ(a.events, b.events) << "the flow's messages and their game times";
  EXPECT_EQ(a.points, b.points);
  EXPECT_EQ(a.winner, b.winner);
  int scored = 0;
  for (int p : a.points) scored += p;
  EXPECT_GT(scored, 0) << "the computer players played: " << joined(a.lines);

  const Played c = playOne(Modes::Rapido, 12);
  ASSERT_TRUE(c.ok) << c.failure;
  EXPECT_NE(a.events, c.events);
  EXPECT_NE(a.points, c.points) << joined(a.lines) << "--\n" << joined(c.lines);
}

// Every style from start-up: the tutorial on an empty store, the others as a returning player.
class AutoplayStyles : public ::testing::TestWithParam<Modes> {};

TEST_P(AutoplayStyles, AWholeGameFromStartUpBackToTheMenu) {
  const Played p = playOne(GetParam(), 5);
  ASSERT_TRUE(p.ok) << p.failure << "\n" << joined(p.lines);
  const std::string log = joined(p.lines);
  // The last man has a single act.
  const bool singleAct = GetParam() == Modes::LastManStanding;
  std::vector<const char*> expected = {"act 1: play", "act 1 ends", "winner: seat", "back at the menu"};
  if (!singleAct) expected.insert(expected.end(), {"act 2 ends", "act 3 ends"});
  for (const char* e : expected) EXPECT_NE(log.find(e), std::string::npos) << e << " in\n" << log;
  if (singleAct) {
    EXPECT_EQ(log.find("act 2"), std::string::npos) << log;
  }
  ASSERT_GE(p.winner, 0);
  EXPECT_EQ(p.points[static_cast<size_t>(p.winner)], *std::max_element(p.points.begin(), p.points.end()));
}

INSTANTIATE_TEST_SUITE_P(Styles, AutoplayStyles,
                         ::testing::Values(Modes::Tutorial, Modes::Original, Modes::Phantom, Modes::Rapido,
                                           Modes::Powerups, Modes::RoyalRumble, Modes::LastManStanding),
                         [](const ::testing::TestParamInfo<Modes>& i) { return std::string(app::autoplayStyleName(i.param)); });

// Play itself allocates nothing: not the game, not the autoplay's own logs of the flow's messages and
// the crown, not the taps on their way in.
TEST(AutoplayPlay, AStretchOfPlayAllocatesNothingWhileItsLogsGrow) {
  hub::HubRun run(hub::StoredInts{{"tutorial", 1}}, seeded(9));
  app::AutoplayOptions o = options(Modes::Original, 9);
  o.actSeconds = 100000;  // one act for the whole test
  app::Autoplay autoplay(run.driver, o);
  const auto inPlay = testsupport::battleInPlay;
  auto frames = [&](int n) {
    for (int i = 0; i < n && autoplay.frame(); ++i) run.driver.step();
  };
  for (int i = 0; i < 600 * static_cast<int>(kFps) && !inPlay() && autoplay.frame(); ++i) run.driver.step();
  ASSERT_TRUE(inPlay()) << joined(autoplay.lines());
  frames(5 * static_cast<int>(kFps));  // into the act, before the crown first changes hands
  const size_t events = autoplay.eventCount(), lines = autoplay.lineCount();
  testsupport::AllocationCounter allocations;
  frames(60 * static_cast<int>(kFps));
  EXPECT_EQ(allocations.count(), 0);
  EXPECT_TRUE(inPlay());
  EXPECT_GT(autoplay.eventCount(), events) << "tenors fell off the stage: the flow's messages were logged";
  EXPECT_GT(autoplay.lineCount(), lines) << "the crown changed hands: " << joined(autoplay.lines());
}

// What must be back where it was after every game: the hub's counts, and no timer left paused.
struct Baseline {
  hub::Counts counts;
  bool timerPaused = false;
  bool operator==(const Baseline&) const = default;
};

Baseline baseline() {
  Baseline b;
  b.counts = hub::counts();
  if (BS::m_menuScene && BS::m_menuScene->customBriefing())
    if (Timer* t = BS::m_menuScene->customBriefing()->countDownTimer()) b.timerPaused = t->paused();
  return b;
}

std::ostream& operator<<(std::ostream& os, const Baseline& b) {
  return os << b.counts << (b.timerPaused ? ", a timer paused" : ", no timer paused");
}

// Games one after another in one run, each disturbed at random moments; the watchdog of each game fails
// it when it stops moving on.
void soak(int games, uint64_t seed) {
  hub::HubRun run({}, seeded(seed));
  const Modes styles[] = {Modes::Original, Modes::Phantom, Modes::Rapido, Modes::RoyalRumble, Modes::LastManStanding};
  std::map<GameModeMutator, Baseline> atMenu;
  int disturbances = 0, pauses = 0, resumes = 0;
  for (int g = 0; g < games; ++g) {
    // The first game is the first run's tutorial.
    const Modes style = g == 0 ? Modes::Tutorial : styles[static_cast<size_t>(g - 1) % std::size(styles)];
    app::AutoplayOptions o = options(style, seed + static_cast<uint64_t>(g), g > 0);
    // The long soak dresses every costume in turn; the short one two, each twice, so each baseline is
    // compared at least once.
    o.costume = games > 10 ? g % 5 : (g >= 4 ? 1 : 0);
    app::Autoplay autoplay(run.driver, o);
    ASSERT_TRUE(autoplay.run()) << "game " << g << " (" << app::autoplayStyleName(style) << "): " << autoplay.failure()
                                << "\n" << joined(autoplay.lines());
    disturbances += autoplay.disturbances();
    for (const std::string& l : autoplay.lines()) {
      pauses += l.find(": paused") != std::string::npos;
      resumes += l.find("resume from the pause screen") != std::string::npos;
    }
    if (std::getenv("AUTOPLAY_LOG")) std::printf("%s", joined(autoplay.lines()).c_str());
    run.seconds(3);  // the carousel settles
    // A baseline per costume (the costume stays on at the menu, and its props with it), taken after a
    // game of the battle's own styles: the first such game makes a few objects once for the run (the
    // tutorial's game does not need them).
    const Baseline now = baseline();
    EXPECT_FALSE(now.timerPaused) << "after game " << g;
    if (g == 0) continue;
    const auto costume = MutatorManager::currentMutator();
    if (auto it = atMenu.find(costume); it == atMenu.end()) {
      atMenu.emplace(costume, now);
    } else {
      EXPECT_EQ(now, it->second) << "after game " << g << " (" << app::autoplayStyleName(style) << ", costume "
                                 << static_cast<int>(costume) << ")\n" << hub::heldEvents();
    }
  }
  // Each disturbance in play pauses the game, and the game is resumed from the pause screen.
  EXPECT_GT(disturbances, 0);
  EXPECT_GE(pauses, disturbances / 2);
  EXPECT_EQ(resumes, pauses);
}

TEST(AutoplaySoak, GamesAcrossTheStylesWithPausesBackKeysAndSuspensionsComeBackToBaseline) { soak(6, 101); }

// The long soak: GAME_SOAK=1 app_autoplay_tests --gtest_filter=AutoplaySoak.Long*
TEST(AutoplaySoak, LongManyGamesAcrossTheStyles) {
  const char* on = std::getenv("GAME_SOAK");
  if (!on || std::string(on) != "1") GTEST_SKIP() << "the long soak runs with GAME_SOAK=1";
  soak(31, 202);
}

}  // namespace
