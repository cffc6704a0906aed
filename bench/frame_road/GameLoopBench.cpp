// One rendered frame of the started game (touch manager, bus, root, the fixed steps due), and the
// one-shot pool's search when every source is busy.
#include <benchmark/benchmark.h>

#include "app/GameStart.h"
#include "frame/AudioManager.h"
#include "frame/Main.h"
#include "platform/core/Audio.h"
#include "platform/core/Log.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/services/Services.h"

namespace {

void BM_GameFrameAfterStartUp(benchmark::State& state) {
  plat::Log::setSink([](plat::LogLevel, std::string_view) {});
  {
    plat::Services services;  // a temporary data folder, as in a headless run of the game
    plat::HeadlessDriver driver;
    plat::Log::resetCounts();
    app::startGame(&services);
    driver.runSeconds(1);  // past the start-up
    // A start-up that missed its resources (or warned otherwise) does not run the real frame.
    const int warnings = plat::Log::count(plat::LogLevel::Warning) + plat::Log::count(plat::LogLevel::Error);
    for (auto _ : state) driver.step();
    state.SetItemsProcessed(state.iterations());
    state.counters["startup_warnings"] = warnings;
  }
  plat::Log::setSink(nullptr);
}
BENCHMARK(BM_GameFrameAfterStartUp);

void BM_OneShotWithThePoolBusy(benchmark::State& state) {
  plat::Log::setSink([](plat::LogLevel, std::string_view) {});
  {
    plat::HeadlessDriver driver;
    plat::SceneObject holder = plat::SceneObject::create("audio");
    AudioManager manager(holder);
    manager.initialize();
    const auto clip = plat::AudioClip::silence("long", 60);
    for (int i = 0; i < AudioManager::kEffectPoolSize; ++i) AudioManager::playEffect(clip, 1);
    for (auto _ : state) AudioManager::playEffect(clip, 1);  // dropped: all twelve busy
  }
  plat::Log::setSink(nullptr);
}
BENCHMARK(BM_OneShotWithThePoolBusy);

}  // namespace
