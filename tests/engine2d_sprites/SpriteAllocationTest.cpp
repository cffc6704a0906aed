// After start-up the sprite engine's steps allocate nothing: the benchmark scenes, and sprites and
// tweens coming and going in play.
#include <gtest/gtest.h>

#include "bench/engine2d_sprites/SpriteBenchScenes.h"
#include "tests/engine2d_sprites/SpriteTestSupport.h"
#include "tests/support/CountingAllocator.h"

namespace {

using plat::Vector3;

class SpriteAllocation : public spritetest::EngineFixture {};

TEST_F(SpriteAllocation, BenchmarkStepsAllocateNothing) {
  auto forest = spritebench::makeEngine(200);
  auto roots = spritebench::buildForest(*forest, 40, 4);
  auto table = spritebench::makeEngine(1000);
  spritebench::buildSortScene(*table, 1000, 100000);
  // The first steps run before counting starts, so the arrays can grow to their working size.
  spritebench::stepAllRootsFlagged(*forest, roots, 0);
  spritebench::stepResort(*table, 0, 100000);

  // Counting begins with this object, which leaves the scene building above out of the result.
  testsupport::AllocationCounter allocs;
  for (int f = 1; f < 20; ++f) {
    spritebench::stepAllRootsFlagged(*forest, roots, f);
    spritebench::stepOneRootFlagged(*forest, roots, f);
    spritebench::stepResort(*table, f, 100000);
  }
  EXPECT_EQ(allocs.count(), 0);
  // Forty roots with four children each make 200 sprites; flagging and sorting must not change
  // that.
  EXPECT_EQ(forest->m_aliveCount, 200);
}

TEST_F(SpriteAllocation, SpritesAndTweensComingAndGoingAllocateNothing) {
  auto e = spritebench::makeEngine(64);
  auto roots = spritebench::buildForest(*e, 4, 4);
  // One round first, so every array has reached its size.
  auto round = [&](int f) {
    const int anchor = e->addSprite(Vector3{1, 2, 0}, FFrame{0, 0, 16, 16});
    // With its anchor, each round adds six sprites to the 20 of the forest, well within the 64
    // slots.
    for (int c = 0; c < 5; ++c) e->addChildToSprite(anchor, e->addSprite(Vector3{3, 4, 0}, FFrame{0, 0, 8, 8}));
    const int fade = e->addTweenToSprite(anchor, TweenProperty::alpha, TweenStyle::out_quad, Vector3{1, 0, 0},
                                         Vector3{0, 0, 0}, 0.05f, 0, true);
    e->m_tweener->setTweenMirror(fade);
    // The turn moves on to another root each round, so tweens start on all four in the course of
    // the test.
    e->addTweenToSprite(roots[static_cast<size_t>(f % 4)], TweenProperty::child_rot, TweenStyle::out_elastic,
                        Vector3{}, Vector3{0, 0, 90}, 0.05f, 0);
    e->setSpriteOrder(anchor, f % 3, true);
    e->setSpriteColor(roots[0], plat::Color{1, 0, 0, 1}, false);
    for (int i = 0; i < 12; ++i) e->update();  // the fade ends and takes its anchor along
  };
  round(0);
  ASSERT_EQ(e->m_aliveCount, 20);
  testsupport::AllocationCounter allocs;
  for (int f = 1; f < 30; ++f) round(f);
  EXPECT_EQ(allocs.count(), 0);
  // The six sprites of each round must be gone again. If they stayed, the 44 spare slots would run
  // out in the eighth round.
  EXPECT_EQ(e->m_aliveCount, 20);
  // The root turns have to end within their round as well, not just the fades that remove their
  // sprite.
  EXPECT_EQ(e->m_tweener->m_tweensAlive, 0);
}

}  // namespace
