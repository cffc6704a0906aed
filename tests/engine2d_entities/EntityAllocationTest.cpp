// After start-up the entity engines' steps allocate nothing: the benchmark scenes, and entities with
// sprites, tweens, spheres and touch areas coming and going in play.
#include <gtest/gtest.h>

#include "bench/engine2d_entities/EntityBenchScenes.h"
#include "tests/engine2d_entities/EntityTestSupport.h"
#include "tests/support/CountingAllocator.h"

namespace {

using plat::Vector3;

// Each test runs some warm-up steps, then creates an AllocationCounter and expects a count of zero
// over the steps that follow. One drives the shared benchmark stage and panel; the other adds and
// removes one entity per round in an engine of its own. The closing checks show that the counted
// steps did real work or that nothing was left alive.
class EntityAllocation : public entitytest::EngineFixture {};

TEST_F(EntityAllocation, BenchmarkStepsAllocateNothing) {
  auto stage = entitybench::makeStage(100);
  auto panel = entitybench::makePanel(makeUiCamera());
  for (int f = 0; f < 30; ++f) {
    entitybench::stepStage(*stage, f);
    entitybench::stepPanel(*panel, f);
  }
  testsupport::AllocationCounter allocs;
  for (int f = 30; f < 90; ++f) {
    entitybench::stepStage(*stage, f);
    entitybench::stepPanel(*panel, f);
  }
  EXPECT_EQ(allocs.count(), 0);
  long contacts = 0, presses = 0;
  for (auto& l : stage->logics) contacts += l->collisions;
  for (auto& l : panel->logics) presses += l->touches[static_cast<int>(TouchEventType::press)];
  EXPECT_GT(contacts, 0);  // the crowd does collide
  EXPECT_GT(presses, 0);   // and the fingers do press
  // Gravity is set through a static call and so outlives this test; later tests expect this value.
  FEntityPhysics::setGravity(Vector3{0, -0.001f, 0});
}

TEST_F(EntityAllocation, EntitiesComingAndGoingInPlayAllocateNothing) {
  FEntityEngine& e = makeEngine(16, makeUiCamera());
  FSpriteEngine& sprites = makeSprites(64);
  // No journal is passed, because a growing one would allocate and spoil the count.
  entitytest::RecordingLogic logic(nullptr);
  auto round = [&](int f) {
    const int id = e.addEntity(EntityType::Item, Vector3{static_cast<float>(f % 5), 0, 0}, true);
    e.initEntityLogic(id, &logic);
    e.createEntitySprite(id, &sprites, Vector3{4, 0, 0}, FFrame{0, 0, 8, 8});
    e.createEntitySprite(id, &sprites, Vector3{0, 4, 0}, FFrame{0, 0, 8, 8});
    e.addEntityCollisionSphere(id, Vector3{}, 1);
    e.setEntityTouchCircle(id, 40, f % 2 == 0);
    e.addEntityTween(id, TweenProperty::scale, TweenStyle::ease_out_back, Vector3{0, 0, 0}, Vector3{1, 1, 1}, 0.5f, 0);
    e.addEntityTween(id, TweenProperty::alpha, TweenStyle::linear, Vector3{1, 0, 0}, Vector3{0, 0, 0}, 0.5f, 0.25f);
    e.setEntityRotation(id, Vector3{0, 0, static_cast<float>(f)});
    e.setEntityColor(id, plat::Color{1, 0.5f, 0.2f, 1}, false);
    // Without this reset the touches of earlier rounds would pile up.
    FTouchManager::m_touchAmount = 0;
    FTouchManager::addTouch(plat::Vector2{512, 384}, {}, 0, f % 2 ? plat::TouchPhase::Ended : plat::TouchPhase::Began);
    for (int i = 0; i < 4; ++i) {
      e.update();
      FEntityPhysics::tickPhysics(e, SortAxis::x, 1);
      sprites.update();
    }
    e.removeEntity(id);
  };
  // One even and one odd round warm up both touch phases and both values of the touch circle's
  // flag.
  round(0);
  round(1);
  testsupport::AllocationCounter allocs;
  for (int f = 2; f < 40; ++f) round(f);
  EXPECT_EQ(allocs.count(), 0);
  // removeEntity alone has to take the tweens, the sprites and their anchor with it.
  EXPECT_EQ(e.m_aliveCount, 0);
  EXPECT_EQ(e.m_tweener.m_tweensAlive, 0);
  EXPECT_EQ(sprites.m_aliveCount, 0);
}

}  // namespace
