#pragma once
// Scaffolding of the engine benchmarks: the engine started for one run, and a timed loop that reports what
// its steps allocate.
#include <benchmark/benchmark.h>

#include <type_traits>

#include "platform/core/Engine.h"
#include "tests/support/CountingAllocator.h"

namespace benchsupport {

// The engine started for one benchmark run and shut down after it.
class EngineScope {
 public:
  EngineScope() { plat::Engine::init(plat::EngineConfig{}); }
  ~EngineScope() { plat::Engine::shutdown(); }
  EngineScope(const EngineScope&) = delete;
  EngineScope& operator=(const EngineScope&) = delete;
};

// Runs `step` `warmUp` times untimed (so every array has its size), then once per iteration; a step that
// takes an int is given the frame number, counting up from 0. "allocs" is what the timed steps allocated
// per iteration, expected 0.
template <class Step>
void runSteps(benchmark::State& state, Step step, int warmUp = 1) {
  int frame = 0;
  auto once = [&] {
    if constexpr (std::is_invocable_v<Step&, int>) {
      step(frame++);
    } else {
      step();
    }
  };
  for (int i = 0; i < warmUp; ++i) once();
  testsupport::AllocationCounter allocs;
  for (auto _ : state) once();
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocs.count()), benchmark::Counter::kAvgIterations);
}

}  // namespace benchsupport
