// The bus's share of a frame: one update with 100 listeners and 50 held delayed events (about one falls
// due per frame and is posted again), and one immediate dispatch to 20 listeners. Both report the
// allocations they made, which must be 0.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "frame/MkEventManager.h"
#include "tests/frame_core/BusScenario.h"
#include "tests/support/CountingAllocator.h"

namespace {

void BM_BusFrame100Listeners50Held(benchmark::State& state) {
  busscenario::Frame scenario;
  testsupport::AllocationCounter counter;
  for (auto _ : state) scenario.step();
  state.counters["allocations"] = static_cast<double>(counter.count());
  state.counters["held"] = MkEventManager::heldEventCount();
}
BENCHMARK(BM_BusFrame100Listeners50Held);

class Counter : public IListenerDispatcher {
 public:
  void handleEvent(int slot) override {
    const CEvent& e = MkEventManager::getEvent(slot);
    if (e.m_message == "spotlight taken") sum += e.m_int;
  }
  int64_t sum = 0;
};

void BM_ImmediateDispatchTo20Listeners(benchmark::State& state) {
  MkEventManager::shutdown();
  std::vector<std::unique_ptr<Counter>> listeners;
  for (int i = 0; i < 20; ++i) {
    listeners.push_back(std::make_unique<Counter>());
    MkEventManager::addEventListener(listeners.back().get(), MkEventType::Scene);
  }
  testsupport::AllocationCounter counter;
  int k = 0;
  for (auto _ : state) MkEventManager::dispatchEvent(MkEventType::Scene, "spotlight taken", ++k & 3, 1.0f);
  state.counters["allocations"] = static_cast<double>(counter.count());
  benchmark::DoNotOptimize(listeners[19]->sum);
  listeners.clear();
  MkEventManager::shutdown();
}
BENCHMARK(BM_ImmediateDispatchTo20Listeners);

}  // namespace
