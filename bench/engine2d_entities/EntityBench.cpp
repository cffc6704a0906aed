// The physics step of 10, 50 and 100 tenors crowded on the stage, and the routing of ten fingers over
// 40 touch areas. The allocation counter shows the steps allocate nothing ("allocs" per iteration,
// expected 0).
#include <benchmark/benchmark.h>

#include "bench/engine2d_entities/EntityBenchScenes.h"
#include "platform/core/Engine.h"
#include "tests/support/CountingAllocator.h"

namespace {

class EngineScope {
 public:
  EngineScope() { plat::Engine::init(plat::EngineConfig{}); }
  ~EngineScope() { plat::Engine::shutdown(); }
};

template <class Step>
void run(benchmark::State& state, Step step) {
  int frame = 0;
  for (int i = 0; i < 30; ++i) step(frame++);  // the crowd settles, every array has its size
  testsupport::AllocationCounter allocs;
  for (auto _ : state) step(frame++);
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs.count()), benchmark::Counter::kAvgIterations);
}

void BM_PhysicsStep(benchmark::State& state) {
  EngineScope scope;
  auto stage = entitybench::makeStage(static_cast<int>(state.range(0)));
  run(state, [&](int f) { entitybench::stepStage(*stage, f); });
  long contacts = 0;
  for (auto& l : stage->logics) contacts += l->collisions;
  state.counters["contacts/step"] =
      benchmark::Counter(static_cast<double>(contacts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep)->Arg(10)->Arg(50)->Arg(100);

void BM_TouchRouting10Over40(benchmark::State& state) {
  EngineScope scope;
  auto panel = entitybench::makePanel(entitybench::makeUiCamera());
  run(state, [&](int f) { entitybench::stepPanel(*panel, f); });
  FTouchManager::reset();
}
BENCHMARK(BM_TouchRouting10Over40);

}  // namespace
