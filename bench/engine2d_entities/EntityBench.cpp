// The physics step of 10, 50 and 100 tenors crowded on the stage, and the routing of ten fingers over
// 40 touch areas. The allocation counter shows the steps allocate nothing ("allocs" per iteration,
// expected 0).
#include <benchmark/benchmark.h>

#include "bench/engine2d_entities/EntityBenchScenes.h"
#include "bench/support/EngineBench.h"

namespace {

void BM_PhysicsStep(benchmark::State& state) {
  benchsupport::EngineScope scope;
  auto stage = entitybench::makeStage(static_cast<int>(state.range(0)));
  benchsupport::runSteps(state, [&](int f) { entitybench::stepStage(*stage, f); }, 30);
  long contacts = 0;
  for (auto& l : stage->logics) contacts += l->collisions;
  state.counters["contacts/step"] =
      benchmark::Counter(static_cast<double>(contacts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep)->Arg(10)->Arg(50)->Arg(100);

void BM_TouchRouting10Over40(benchmark::State& state) {
  benchsupport::EngineScope scope;
  auto panel = entitybench::makePanel(entitybench::makeUiCamera());
  benchsupport::runSteps(state, [&](int f) { entitybench::stepPanel(*panel, f); }, 30);
  FTouchManager::reset();
}
BENCHMARK(BM_TouchRouting10Over40);

}  // namespace
