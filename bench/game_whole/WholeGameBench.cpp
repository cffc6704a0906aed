// Whole games headless through the real screens, as `tenors --headless --style NAME` plays them, for
// every style of the table (the argument is its row; a style not built yet is skipped and says so):
//   BM_WholeGame/N   start-up, menu, lobby, the style's acts of four tenors at its own act length, back
//                    to the menu; wall time against the game's own play time (goal: under 1/1000 of it)
//                    and what the frames in play allocate (goal: nothing); in the power-up style also
//                    the pick-ups a game places (tenors growing and shrinking, shouts, bombs going round)
//   BM_PlayFrame/N   one frame in the middle of an act: four tenors (three computer players and a thumb
//                    on seat 0), the style's light or pick-ups or diva, and the UI; the game logic's cost
//                    per frame (goal: under 16 us) and what a frame allocates after start-up (goal:
//                    nothing)
#include <benchmark/benchmark.h>

#include <chrono>

#include "actors/PowerupItem.h"
#include "app/Autoplay.h"
#include "app/StyleNames.h"
#include "app/GameStart.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "platform/core/Log.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/services/Services.h"
#include "playstyles/shared/InGame.h"
#include "playstyles/shared/Play.h"
#include "tests/support/BattleInPlay.h"
#include "tests/support/CountingAllocator.h"

namespace {

// The figures are Release figures; a sanitizer build (CTest runs every benchmark once) plays short acts
// and warms up briefly, so it only shows that the benchmarks still run.
#ifdef NDEBUG
constexpr int kActSeconds = 0;  // the style's own
constexpr int kWarmUpFrames = 1200;
constexpr int kGames = 3;
#else
constexpr int kActSeconds = 5;
constexpr int kWarmUpFrames = 60;
constexpr int kGames = 1;
#endif

// A whole game of a style (the table's row `state.range(0)`): the tutorial from an empty store, the others
// as a returning player. Besides the wall time against the play time, the allocations of the frames in
// play (those of one act's stretch, from its first frame of play to its last), per frame.
int g_pickupsPlaced = 0;
void countPickup(Powerups) { ++g_pickupsPlaced; }

void BM_WholeGame(benchmark::State& state) {
  const Modes style = app::kStyleNames[static_cast<size_t>(state.range(0))].mode;
  state.SetLabel(app::autoplayStyleName(style));
  if (!app::autoplayStyleBuilt(style)) {
    state.SkipWithError("the style is not built yet");
    return;
  }
  plat::Log::setSink([](plat::LogLevel, std::string_view) {});
  PowerupItem::itemSpawned.subscribe(&countPickup);
  g_pickupsPlaced = 0;
  double play = 0, wall = 0;
  int64_t frames = 0, games = 0, ended = 0, playFrames = 0, playAllocations = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    {
      // As a fresh start of the executable: the battle's statics (its cached tutorial flag, the act
      // length an earlier game set) back to their start values.
      BattleScene::resetStatics();
      BattleParams::restoreStartValues();
      plat::Services services;
      plat::HeadlessDriver driver;
      if (style != Modes::Tutorial) services.store().set("tutorial", 1);
      app::startGame(&services);
      app::AutoplayOptions o;
      o.style = style;
      o.seed = 7;
      o.actSeconds = kActSeconds;
      app::Autoplay autoplay(driver, o);
      // Frames in play one after another: what each one allocated since the one before.
      testsupport::AllocationCounter allocations;
      int64_t lastPlayFrame = -2;
      autoplay.onPlayFrame = [&] {
        const int64_t f = driver.framesRun();
        if (f == lastPlayFrame + 1) {
          playAllocations += allocations.count();
          ++playFrames;
        }
        allocations.reset();
        lastPlayFrame = f;
      };
      ended += autoplay.run();
      play += driver.clock();
      frames += driver.framesRun();
      plat::Engine::notifyQuit();
      services.shutdown();
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++games;
  }
  state.counters["play_s_per_game"] = play / static_cast<double>(games);
  state.counters["wall_per_play"] = wall / play;  // goal: below 0.001
  state.counters["us_per_frame"] = wall * 1e6 / static_cast<double>(frames);
  state.counters["play_allocs_per_frame"] = playFrames ? static_cast<double>(playAllocations) / static_cast<double>(playFrames) : -1;
  state.counters["games_that_ended"] = static_cast<double>(ended) / static_cast<double>(games);
  PowerupItem::itemSpawned.unsubscribeAll(&countPickup);
  if (style == Modes::Powerups) state.counters["pickups_per_game"] = g_pickupsPlaced / static_cast<double>(games);
  plat::Log::setSink(nullptr);
}
BENCHMARK(BM_WholeGame)->DenseRange(0, static_cast<int>(app::kStyleNames.size()) - 1)->Unit(benchmark::kMillisecond)->Iterations(kGames)->UseRealTime();


void BM_PlayFrame(benchmark::State& state) {
  const Modes style = app::kStyleNames[static_cast<size_t>(state.range(0))].mode;
  state.SetLabel(app::autoplayStyleName(style));
  if (!app::autoplayStyleBuilt(style)) {
    state.SkipWithError("the style is not built yet");
    return;
  }
  plat::Log::setSink([](plat::LogLevel, std::string_view) {});
  {
    BattleScene::resetStatics();
    BattleParams::restoreStartValues();
    plat::Services services;
    plat::HeadlessDriver driver;
    if (style != Modes::Tutorial) services.store().set("tutorial", 1);
    app::startGame(&services);
    app::AutoplayOptions o;
    o.style = style;
    o.seed = 9;
    o.actSeconds = 1000000;  // one act that lasts as long as the benchmark
    o.maxSeconds = 1e12;     // and a run that does too (long --benchmark_min_time runs)
    app::Autoplay autoplay(driver, o);
    const auto inPlay = testsupport::battleInPlay;
    // Into play, then 20 s of it: every pool has met its largest use of the act's opening.
    while (!inPlay() && autoplay.frame() && driver.step()) {
    }
    for (int i = 0; i < kWarmUpFrames && autoplay.frame(); ++i) driver.step();
    const bool playing = inPlay();
    const int holders = BattleScene::m_highlightedPlayer;
    testsupport::AllocationCounter allocations;
    int64_t frames = 0;
    for (auto _ : state) {
      autoplay.frame();
      driver.step();
      ++frames;
    }
    const int64_t allocated = allocations.count();  // before the counters: writing one allocates
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    state.counters["in_play"] = playing && inPlay();
    state.counters["light_held_by"] = holders;
    plat::Engine::notifyQuit();
    services.shutdown();
  }
  plat::Log::setSink(nullptr);
}
// The last man's game ends once one tenor is left, so its frames are measured over a stretch of play that
// ends before (20 s of warm-up and 50 s measured), the others for as long as the benchmark likes.
const bool kPlayFramesRegistered = [] {
  for (size_t i = 0; i < app::kStyleNames.size(); ++i) {
    auto* b = benchmark::RegisterBenchmark("BM_PlayFrame", BM_PlayFrame)->Arg(static_cast<int>(i))->Unit(benchmark::kMicrosecond);
    if (app::kStyleNames[i].mode == Modes::LastManStanding) b->Iterations(3000);
  }
  return true;
}();

}  // namespace
