// Whole games of every play style through the real screens by taps: the same seed plays the same game,
// another seed another one; a soak of games across the styles and the costumes, with the game paused, the
// back key pressed, the app left and the act clock tapped at random moments, always comes back to the
// menu with nothing left behind. A style of the table that is not built yet is skipped and says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/StyleNames.h"
#include "battle/BattleScene.h"
#include "frame/Timer.h"
#include "menu/MutatorSelectState.h"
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

plat::HeadlessConfig seeded(uint64_t seed, int width = 0, int height = 0) {
  plat::HeadlessConfig c = road::config();
  c.engine.seed = seed;
  c.frameRate = kFps;
  if (width > 0) {
    c.engine.screenWidth = width;
    c.engine.screenHeight = height;
  }
  return c;
}

struct Played {
  bool ok = false;
  std::string failure;
  std::vector<std::string> lines, events;
  std::array<int, 4> points{};
  int winner = -1;
  GameModeMutator costume = GameModeMutator::None;  // at the menu after the game
};

Played playOne(Modes style, uint64_t seed, int costume = 0, int actSeconds = kActSeconds, int width = 0, int height = 0) {
  const hub::StoredInts stored = style == Modes::Tutorial ? hub::StoredInts{} : hub::StoredInts{{"tutorial", 1}};
  hub::HubRun run(stored, seeded(seed, width, height));
  app::AutoplayOptions o = options(style, seed);
  o.costume = costume;
  o.actSeconds = actSeconds;
  app::Autoplay autoplay(run.driver, o);
  Played p;
  p.ok = autoplay.run();
  p.failure = autoplay.failure();
  p.lines = autoplay.lines();
  p.events = autoplay.events();
  p.points = autoplay.finalPoints();
  p.winner = autoplay.winner();
  p.costume = MutatorManager::currentMutator();
  return p;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// Every style of the game's table, by name in the tests' names.
std::vector<Modes> everyStyle() {
  std::vector<Modes> out;
  for (const app::StyleName& s : app::kStyleNames) out.push_back(s.mode);
  return out;
}
std::string styleLabel(const ::testing::TestParamInfo<Modes>& i) { return app::autoplayStyleName(i.param); }

#define SKIP_UNLESS_BUILT(style)                                                                      \
  if (!app::autoplayStyleBuilt(style))                                                                \
  GTEST_SKIP() << "the " << app::autoplayStyleName(style) << " style is not built yet: its root state " \
               << "has no states of its own"

class AutoplayDeterminism : public ::testing::TestWithParam<Modes> {};

// Acts long enough for tenors to fall in the styles without a light, so that their games show the seed.
constexpr int kDeterminismActSeconds = 30;

TEST_P(AutoplayDeterminism, TheSameSeedPlaysTheSameGameAndAnotherSeedAnotherOne) {
  const Modes style = GetParam();
  SKIP_UNLESS_BUILT(style);
  const Played a = playOne(style, 11, 0, kDeterminismActSeconds);
  ASSERT_TRUE(a.ok) << a.failure << "\n" << joined(a.lines);
  const Played b = playOne(style, 11, 0, kDeterminismActSeconds);
  ASSERT_TRUE(b.ok) << b.failure;
  EXPECT_EQ(a.lines, b.lines);
  EXPECT_EQ(a.events, b.events) << "the flow's messages and their game times";
  EXPECT_EQ(a.points, b.points);
  EXPECT_EQ(a.winner, b.winner);
  EXPECT_GT(a.events.size(), 10u) << "the game's flow was heard: " << joined(a.lines);

  const Played c = playOne(style, 12, 0, kDeterminismActSeconds);
  ASSERT_TRUE(c.ok) << c.failure;
  // Another game: its flow or its scores differ (the styles without a light run the same flow of
  // messages, act by act on the clock, whatever happens on the stage)...
  EXPECT_TRUE(a.events != c.events || a.points != c.points) << joined(a.lines) << "--\n" << joined(c.lines);
  // ... and so does its log past the first line, which names the seed.
  EXPECT_NE(std::vector(a.lines.begin() + 1, a.lines.end()), std::vector(c.lines.begin() + 1, c.lines.end()))
      << joined(a.lines) << "--\n" << joined(c.lines);
}

INSTANTIATE_TEST_SUITE_P(Styles, AutoplayDeterminism, ::testing::ValuesIn(everyStyle()), styleLabel);

// The scores of a game of the spotlight battle: the computer players played.
TEST(AutoplayDeterminism, TheComputerPlayersScoreAndSeedsPartTheScores) {
  const Played a = playOne(Modes::Rapido, 11), c = playOne(Modes::Rapido, 12);
  ASSERT_TRUE(a.ok && c.ok) << a.failure << c.failure;
  int scored = 0;
  for (int p : a.points) scored += p;
  EXPECT_GT(scored, 0) << "the computer players played: " << joined(a.lines);
  EXPECT_NE(a.points, c.points) << joined(a.lines) << "--\n" << joined(c.lines);
}

// A style the table names but that is not built yet says so at once instead of waiting for the watchdog.
TEST(AutoplayStyleTable, AStyleNotBuiltYetFailsAtOnceAndSaysSo) {
  const std::vector<Modes> built = app::autoplayBuiltStyles();
  for (Modes m : {Modes::Tutorial, Modes::Original, Modes::Phantom, Modes::Rapido})
    EXPECT_NE(std::find(built.begin(), built.end(), m), built.end()) << app::autoplayStyleName(m);
  hub::HubRun run(hub::StoredInts{{"tutorial", 1}}, seeded(1));
  for (const app::StyleName& s : app::kStyleNames) {
    if (app::autoplayStyleBuilt(s.mode)) continue;
    app::Autoplay autoplay(run.driver, options(s.mode, 1));
    EXPECT_EQ(autoplay.phase(), app::Autoplay::Phase::Failed) << s.name;
    EXPECT_NE(autoplay.failure().find("not built yet"), std::string::npos) << autoplay.failure();
    EXPECT_NE(autoplay.failure().find("Original"), std::string::npos) << "the styles that play: " << autoplay.failure();
    EXPECT_FALSE(autoplay.run());
  }
  app::Autoplay unknown(run.driver, options(Modes::EMPTY, 1));
  EXPECT_EQ(unknown.phase(), app::Autoplay::Phase::Failed);
  EXPECT_NE(unknown.failure().find(app::styleNameList()), std::string::npos) << unknown.failure();
}

// The time bound is the autoplay's own: a game begun late in a long run (the long soak's thousandth) has
// all of it, and one that overruns it fails.
TEST(AutoplayStyleTable, TheTimeBoundCountsFromTheAutoplaysStart) {
  double clock = 5000;
  app::AutoplayOptions o = options(Modes::Original, 1);
  o.maxSeconds = 100;
  o.stallSeconds = 1000;
  app::Autoplay autoplay([](const plat::ScriptEvent&) {}, [&clock] { return clock; }, o);
  EXPECT_TRUE(autoplay.frame()) << autoplay.failure();  // no game here: it waits for the start-up
  clock += 99;
  EXPECT_TRUE(autoplay.frame()) << autoplay.failure();
  clock += 2;
  EXPECT_FALSE(autoplay.frame());
  EXPECT_NE(autoplay.failure().find("longer than 100 s"), std::string::npos) << autoplay.failure();
}

// Every style from start-up in a costume of its own: the tutorial on an empty store (no costume screen),
// the others as a returning player; quick play dresses a costume of its own choosing.
struct WholeGame {
  Modes style;
  int costume;  // the costume screen's button
};

class AutoplayStyles : public ::testing::TestWithParam<WholeGame> {};

TEST_P(AutoplayStyles, AWholeGameFromStartUpBackToTheMenu) {
  const WholeGame c = GetParam();
  SKIP_UNLESS_BUILT(c.style);
  const Played p = playOne(c.style, 5, c.costume);
  ASSERT_TRUE(p.ok) << p.failure << "\n" << joined(p.lines);
  const std::string log = joined(p.lines);
  // The last man has a single act.
  const bool singleAct = c.style == Modes::LastManStanding;
  std::vector<const char*> expected = {"act 1: play", "act 1 ends", "winner: seat", "back at the menu"};
  if (!singleAct) expected.insert(expected.end(), {"act 2 ends", "act 3 ends"});
  for (const char* e : expected) EXPECT_NE(log.find(e), std::string::npos) << e << " in\n" << log;
  if (singleAct) {
    EXPECT_EQ(log.find("act 2"), std::string::npos) << log;
  }
  ASSERT_GE(p.winner, 0);
  EXPECT_EQ(p.points[static_cast<size_t>(p.winner)], *std::max_element(p.points.begin(), p.points.end()));
  if (c.style != Modes::Tutorial && c.style != Modes::Rapido) {
    EXPECT_EQ(p.costume, MutatorManager::availableMutators[static_cast<size_t>(c.costume)]) << log;
  }
}

const WholeGame kWholeGames[] = {
    {Modes::Tutorial, 0}, {Modes::Original, 1}, {Modes::Phantom, 2},     {Modes::Rapido, 0},
    {Modes::Powerups, 3}, {Modes::FatLady, 4},  {Modes::RoyalRumble, 0}, {Modes::LastManStanding, 1},
};

INSTANTIATE_TEST_SUITE_P(Styles, AutoplayStyles, ::testing::ValuesIn(kWholeGames),
                         [](const ::testing::TestParamInfo<WholeGame>& i) {
                           return std::string(app::autoplayStyleName(i.param.style)) + "_" +
                                  std::string(gameModeMutatorName(
                                      MutatorManager::availableMutators[static_cast<size_t>(i.param.costume)]));
                         });

// The whole games take in every style of the table and every costume.
TEST(AutoplayStyleTable, TheWholeGamesCoverEveryStyleAndCostume) {
  std::set<Modes> styles;
  std::set<int> costumes;
  for (const WholeGame& c : kWholeGames) {
    styles.insert(c.style);
    if (c.style != Modes::Tutorial && c.style != Modes::Rapido) costumes.insert(c.costume);
  }
  EXPECT_EQ(styles.size(), app::kStyleNames.size());
  EXPECT_EQ(costumes.size(), MutatorManager::availableMutators.size());
}

// The autoplay's swipes and taps are in the layout's units: a game plays on a 4K screen and on the
// narrowest screen the command line lets through, the carousel swiped to the quick-play card as on any.
TEST(AutoplayScreens, AWholeGameOnAHugeAndOnANarrowScreen) {
  struct Screen {
    int width, height;
  };
  for (const Screen s : {Screen{3840, 2160}, Screen{320, 640}}) {
    SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
    const Played p = playOne(Modes::Rapido, 5, 0, kActSeconds, s.width, s.height);
    EXPECT_TRUE(p.ok) << p.failure << "\n" << joined(p.lines);
    EXPECT_GE(p.winner, 0);
  }
}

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

// What must be back where it was after every game: the hub's counts (entities, sprites, listeners, held
// events, objects) and the live timers.
struct Baseline {
  hub::Counts counts;
  int timers = 0;
  bool operator==(const Baseline&) const = default;
};

Baseline baseline() { return {hub::counts(), Timer::liveCount()}; }

std::ostream& operator<<(std::ostream& os, const Baseline& b) { return os << b.counts << ", timers " << b.timers; }

// What a soak counts: the long soak's figures are the game's reliability figure.
struct SoakFigures {
  int games = 0;
  int stuck = 0;             // games the watchdog (or the run's time bound) ended
  int grown = 0;             // games after which the menu held more (or less) than its costume's baseline
  int compared = 0;          // games compared with a baseline
  int timersLeftPaused = 0;  // games after which a timer was still paused at the menu
  int missingResources = 0;  // "Resource not found" lines
  int disturbances = 0, pauses = 0, resumes = 0;
  BattleLoadCounts loaded;  // what the battle's loading asked for and found
  std::map<std::string, int> perStyle;
  std::vector<std::string> faults;  // the first few, with the game's log
  void fault(std::string what) {
    if (faults.size() < 5) faults.push_back(std::move(what));
  }
};

std::ostream& operator<<(std::ostream& os, const SoakFigures& f) {
  os << f.games << " games (";
  for (auto it = f.perStyle.begin(); it != f.perStyle.end(); ++it)
    os << (it == f.perStyle.begin() ? "" : ", ") << it->first << " " << it->second;
  return os << "), " << f.disturbances << " disturbances (" << f.pauses << " pauses, " << f.resumes << " resumed), "
            << f.stuck << " stuck, " << f.grown << " grown of " << f.compared << " compared with their costume's baseline, "
            << f.timersLeftPaused << " with a timer left paused, " << f.missingResources << " \"Resource not found\" lines; "
            << "the loading found " << f.loaded.texturesFound << " of " << f.loaded.texturesAsked << " pictures and "
            << f.loaded.clipsFound << " of " << f.loaded.clipsAsked << " sounds";
}

// Games one after another in one run, each disturbed at random moments (pause, back key, the app left, the
// act clock tapped); the watchdog of each game fails it when it stops moving on, and the soak goes on in a
// fresh run. The first game is the first run's tutorial; then come laps of the styles that play, each lap
// in the next costume (`gamesPerCostume` games a costume). With `realAssets` the battle reads the game's
// own pictures and sounds (a few seconds at start-up) instead of the quick stand-ins, so a missing file
// shows as a "Resource not found" line.
SoakFigures soak(int games, uint64_t seed, int gamesPerCostume, bool realAssets) {
  // Run by hand (the long soak), the test finds the assets of its own tree.
  if (const char* env = std::getenv("GAME_RESOURCE_DIR"); !env || !*env) plat::Resources::setRoot(GAME_RESOURCE_DIR);
  std::vector<Modes> styles = app::autoplayBuiltStyles();
  std::erase(styles, Modes::Tutorial);
  SoakFigures f;
  plat::Log::setSink([&f](plat::LogLevel, std::string_view text) {
    if (text.find("Resource not found") == std::string_view::npos) return;
    ++f.missingResources;
    f.fault(std::string(text));
  });
  const std::function<void()> assets = [realAssets] {
    if (realAssets) BattleLoadState::setAssetSource(nullptr);
  };
  auto run = std::make_unique<hub::HubRun>(hub::StoredInts{}, seeded(seed), assets);
  // A baseline per costume (the costume stays on at the menu, and its props with it). A style's first
  // game in the run makes a few objects once for the run (the tutorial's game needs none of them), so the
  // baselines are taken again after it.
  std::map<GameModeMutator, Baseline> atMenu;
  std::set<Modes> visited;
  for (int g = 0; g < games; ++g) {
    const Modes style = g == 0 ? Modes::Tutorial : styles[static_cast<size_t>(g - 1) % styles.size()];
    app::AutoplayOptions o = options(style, seed + static_cast<uint64_t>(g), g > 0);
    o.costume = g == 0 ? 0 : ((g - 1) / gamesPerCostume) % MutatorSelectState::kCostumes;
    const std::string name = app::autoplayStyleName(style);
    ++f.games;
    ++f.perStyle[name];
    bool ok = false;
    {
      app::Autoplay autoplay(run->driver, o);
      ok = autoplay.run();
      f.disturbances += autoplay.disturbances();
      for (const std::string& l : autoplay.lines()) {
        f.pauses += l.find(": paused") != std::string::npos;
        f.resumes += l.find("resume from the pause screen") != std::string::npos;
      }
      if (std::getenv("AUTOPLAY_LOG")) std::printf("%s", joined(autoplay.lines()).c_str());
      if (!ok) {
        ++f.stuck;
        f.fault(plat::format("game {0} ({1}, costume {2}): {3}\n{4}", {g, name, o.costume, autoplay.failure(), joined(autoplay.lines())}));
      }
    }
    if (!ok) {
      // The rest of the soak in a fresh run, as a returning player.
      run.reset();
      run = std::make_unique<hub::HubRun>(hub::StoredInts{{"tutorial", 1}}, seeded(seed + 7919 * static_cast<uint64_t>(g)),
                                          assets);
      atMenu.clear();
      visited.clear();
      continue;
    }
    run->seconds(3);  // the carousel settles
    if (Timer::pausedCount() > 0) {
      ++f.timersLeftPaused;
      f.fault(plat::format("game {0} ({1}): {2} timers left paused at the menu", {g, name, Timer::pausedCount()}));
    }
    if (g == 0) {
      f.loaded = BattleLoadState::counts();
      continue;
    }
    const Baseline now = baseline();
    if (visited.insert(style).second) atMenu.clear();
    const auto costume = MutatorManager::currentMutator();
    if (auto it = atMenu.find(costume); it == atMenu.end()) {
      atMenu.emplace(costume, now);
    } else {
      ++f.compared;
      if (!(now == it->second)) {
        ++f.grown;
        std::ostringstream os;
        os << "game " << g << " (" << name << ", costume " << gameModeMutatorName(costume) << "): " << now
           << " against " << it->second << "\n" << hub::heldEvents();
        f.fault(os.str());
        it->second = now;
      }
    }
  }
  run.reset();
  BattleLoadState::setAssetSource(nullptr);
  plat::Log::setSink(nullptr);
  return f;
}

void expectClean(const SoakFigures& f) {
  std::string faults;
  for (const std::string& s : f.faults) faults += s + "\n";
  EXPECT_EQ(f.stuck, 0) << f << "\n" << faults;
  EXPECT_EQ(f.grown, 0) << f << "\n" << faults;
  EXPECT_EQ(f.timersLeftPaused, 0) << f << "\n" << faults;
  EXPECT_EQ(f.missingResources, 0) << f << "\n" << faults;
  EXPECT_GT(f.compared, 0) << f;
  // Each disturbance in play pauses the game, and the game is resumed from the pause screen.
  EXPECT_GT(f.disturbances, 0) << f;
  EXPECT_GE(f.pauses, f.disturbances / 2) << f;
  EXPECT_EQ(f.resumes, f.pauses) << f;
}

int builtStyles() { return static_cast<int>(app::autoplayBuiltStyles().size()) - 1; }

// The short form: the tutorial, a lap of the styles in no costume, and three more games in the next.
TEST(AutoplaySoak, GamesAcrossTheStylesWithPausesBackKeysAndSuspensionsComeBackToBaseline) {
  const SoakFigures f = soak(1 + builtStyles() + 3, 101, builtStyles(), false);
  expectClean(f);
  std::printf("soak: %s\n", (std::ostringstream() << f).str().c_str());
}

// The long soak, the reliability figure (GAME_SOAK_GAMES games, 1000 unless given; GAME_SOAK_SEED gives
// another run of them, so that shards can run side by side):
//   GAME_SOAK=1 <tree>/tests/app_autoplay/app_autoplay_tests --gtest_filter=AutoplaySoak.Long*
TEST(AutoplaySoak, LongManyGamesAcrossTheStylesAndCostumes) {
  const char* on = std::getenv("GAME_SOAK");
  if (!on || std::string(on) != "1") GTEST_SKIP() << "the long soak runs with GAME_SOAK=1";
  const char* n = std::getenv("GAME_SOAK_GAMES");
  const int games = n && std::atoi(n) > 0 ? std::atoi(n) : 1000;
  const auto t0 = std::chrono::steady_clock::now();
  const char* seed = std::getenv("GAME_SOAK_SEED");
  const SoakFigures f = soak(games, seed ? std::strtoull(seed, nullptr, 10) : 202, builtStyles(), true);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("long soak: %s; %.0f s of wall time\n", (std::ostringstream() << f).str().c_str(), wall);
  expectClean(f);
  // The game's own pictures and sounds, every one of them.
  EXPECT_GT(f.loaded.clipsAsked, 0);
  EXPECT_EQ(f.loaded.clipsFound, f.loaded.clipsAsked) << f;
  EXPECT_EQ(f.loaded.texturesFound, f.loaded.texturesAsked) << f;
}

}  // namespace
