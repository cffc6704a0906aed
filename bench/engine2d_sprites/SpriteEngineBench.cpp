// The sprite engine's per-step cost: update of a 200-sprite engine (40 anchors with 4 children each)
// with every root flagged and with one root flagged, and the re-sort of 1000 sprites. The allocation
// counter shows the steps allocate nothing ("allocs" per iteration, expected 0).
#include <benchmark/benchmark.h>

#include "bench/engine2d_sprites/SpriteBenchScenes.h"
#include "bench/support/EngineBench.h"

namespace {

void BM_Update200_AllRootsFlagged(benchmark::State& state) {
  benchsupport::EngineScope scope;
  auto e = spritebench::makeEngine(200);
  auto roots = spritebench::buildForest(*e, 40, 4);
  benchsupport::runSteps(state, [&](int f) { spritebench::stepAllRootsFlagged(*e, roots, f); });
}
BENCHMARK(BM_Update200_AllRootsFlagged);

void BM_Update200_OneRootFlagged(benchmark::State& state) {
  benchsupport::EngineScope scope;
  auto e = spritebench::makeEngine(200);
  auto roots = spritebench::buildForest(*e, 40, 4);
  benchsupport::runSteps(state, [&](int f) { spritebench::stepOneRootFlagged(*e, roots, f); });
}
BENCHMARK(BM_Update200_OneRootFlagged);

// Every anchor turning and pulsing by endless tweens: the tween pass plus every tree recomputed.
void BM_Update200_EveryRootTweened(benchmark::State& state) {
  benchsupport::EngineScope scope;
  auto e = spritebench::makeEngine(200);
  auto roots = spritebench::buildForest(*e, 40, 4);
  for (int root : roots) {
    int t = e->addTweenToSprite(root, TweenProperty::child_and_local_rot, TweenStyle::linear, plat::Vector3{},
                                plat::Vector3{0, 0, 360}, 2, 0);
    e->m_tweener->setTweenRepeatTimes(t, -1);
    t = e->addTweenToSprite(root, TweenProperty::scale, TweenStyle::in_out_quad, plat::Vector3{1, 0, 0},
                            plat::Vector3{1.2f, 0, 0}, 0.5f, 0);
    e->m_tweener->setTweenRepeatTimes(t, -1);
    e->m_tweener->setTweenMirror(t);
  }
  benchsupport::runSteps(state, [&](int) { e->update(); });
}
BENCHMARK(BM_Update200_EveryRootTweened);

// Keys out of `range(0)` values: 4 is a few layers (the usual case), 100000 nearly all distinct.
void BM_Resort1000(benchmark::State& state) {
  benchsupport::EngineScope scope;
  const int distinct = static_cast<int>(state.range(0));
  auto e = spritebench::makeEngine(1000);
  spritebench::buildSortScene(*e, 1000, distinct);
  benchsupport::runSteps(state, [&](int f) { spritebench::stepResort(*e, f, distinct); });
}
BENCHMARK(BM_Resort1000)->Arg(4)->Arg(100000);

}  // namespace
