#include <benchmark/benchmark.h>

#include "platform/headless/HeadlessDriver.h"
#include "tests/platform_core/BusyScene.h"
#include "tests/support/CountingAllocator.h"

// One rendered frame of 100 behaviours on 500 objects in a hierarchy, with routines and scripted input.
static void BM_CoreFrameWith100BehavioursAnd500Objects(benchmark::State& state) {
  plat::HeadlessConfig cfg;
  plat::HeadlessDriver driver(cfg);
  driver.setScript(coretest::busyScript(1e4));
  coretest::buildBusyScene();
  driver.runFrames(10);
  testsupport::AllocationCounter counter;
  for (auto _ : state) driver.step();
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(counter.count()) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CoreFrameWith100BehavioursAnd500Objects);

// Creating and destroying a 10-object tree with two behaviours, through the end-of-frame destruction.
static void BM_CoreCreateAndDestroyTree(benchmark::State& state) {
  plat::HeadlessDriver driver;
  for (auto _ : state) {
    plat::SceneObject root = plat::SceneObject::create("root");
    for (int i = 0; i < 9; ++i) plat::SceneObject::create("c").transform().setParent(root.transform());
    root.addComponent<coretest::Mover>();
    root.transform().child(3).object().addComponent<coretest::Mover>();
    plat::SceneObject::destroy(root);
    driver.step();
  }
}
BENCHMARK(BM_CoreCreateAndDestroyTree);
