// One frame of a stage with 12 animated models (3 blended clips each), 30 audio sources, 20 trigger
// colliders and 2 emitters; allocations per frame are reported and should stay 0.
#include <benchmark/benchmark.h>

#include "platform/core/Log.h"
#include "platform/core/MediaSystems.h"
#include "platform/headless/HeadlessDriver.h"
#include "tests/platform_media/MediaScene.h"
#include "tests/support/CountingAllocator.h"

namespace {

void BM_MediaFrame(benchmark::State& state) {
  plat::HeadlessConfig cfg;
  cfg.frameRate = 60;
  plat::HeadlessDriver driver(cfg);
  plat::installMediaSystems();
  mediascene::build();
  driver.runFrames(240);
  testsupport::AllocationCounter counter;
  for (auto _ : state) driver.step();
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(counter.count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MediaFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
