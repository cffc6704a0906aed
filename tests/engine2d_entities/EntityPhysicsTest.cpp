// The physics step: pushes and impulses by weight, immovable, sensor and disabled entities, the
// contact tests at their limits, the one-way mask, gravity, and handlers that remove entities.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine2d/FEntityEngine.h"
#include "engine2d/FEntityPhysics.h"
#include "tests/engine2d_entities/EntityTestSupport.h"

namespace {

using entitytest::Call;
using entitytest::RecordingLogic;
using plat::Vector3;

// Places bodies at chosen points, runs the physics and compares positions, velocities and
// journalled collision calls with values worked out by hand. Contact tests call the pair solver
// directly, which pushes bodies apart but does not move them by their velocity; tests of motion or
// sweep order run the whole step. Gravity is a static setting, so it is zeroed after the base
// set-up and put back before the base tear-down, or later tests would inherit the zero.
class EntityPhysics : public entitytest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    FEntityPhysics::setGravity(Vector3{0, 0, 0});
  }
  void TearDown() override {
    FEntityPhysics::setGravity(Vector3{0, -0.001f, 0});
    EngineFixture::TearDown();
  }

  // A body with one sphere at its centre and a recording logic, gravity off.
  int body(FEntityEngine& e, Vector3 pos, float radius, CollisionResponse response = CollisionResponse::full,
           float weight = 1, Vector3 velocity = {}) {
    const int id = e.addEntity(EntityType::PlayerCharacter, pos, true);
    e.initEntityLogic(id, &makeLogic());
    FEntity& r = e.m_entities[static_cast<size_t>(id)];
    r.simplePhysicsData.affectedByGravity = false;
    r.simplePhysicsData.weight = weight;
    r.simplePhysicsData.velocity = velocity;
    // The zone sits at the entity's own position, so the distance between two bodies is also the
    // distance between their zones.
    e.addEntityCollisionSphere(id, Vector3{}, radius);
    e.setEntityCollisionResponse(id, response);
    return id;
  }
  static FEntity& rec(FEntityEngine& e, int id) { return e.m_entities[static_cast<size_t>(id)]; }
  // Keeps the journal's order but drops the init calls that body() causes, so tests can index the
  // collision calls directly.
  std::vector<Call> collisions() const {
    std::vector<Call> out;
    for (const Call& c : journal_)
      if (c.kind == Call::Kind::collision) out.push_back(c);
    return out;
  }
  // The cast holds for entities made by body(), which attaches a RecordingLogic to each.
  RecordingLogic& logicOf(FEntityEngine& e, int id) { return static_cast<RecordingLogic&>(*rec(e, id).logicObject); }
};

TEST_F(EntityPhysics, WeightsOneAndThreeSplitThePushAndMatchTheirNormalSpeeds) {
  FEntityEngine& e = makeEngine(8);
  const int light = body(e, Vector3{0, 0, 0}, 1, CollisionResponse::full, 1, Vector3{1, 0, 0});
  const int heavy = body(e, Vector3{1.6f, 0, 0}, 1, CollisionResponse::full, 3, Vector3{-1, 0, 0});
  FEntityPhysics::solveEntityEntityCollisions(e);

  // The radii add up to 2 and the centres are 1.6 apart, so the overlap is 0.4. It is shared by
  // inverse weight: the light body takes 3/4, or 0.3, and the heavy one 1/4, or 0.1.
  entitytest::expectNear(rec(e, light).position, Vector3{-0.3f, 0, 0}, 1e-6f, "light moves 0.3");
  entitytest::expectNear(rec(e, heavy).position, Vector3{1.7f, 0, 0}, 1e-6f, "heavy moves 0.1");
  // The bodies approach at speed 2, which is shared in the same way: 1 - 1.5 = -0.5 and -1 + 0.5 =
  // -0.5. Equal speeds along the normal mean no bounce.
  EXPECT_NEAR(rec(e, light).simplePhysicsData.velocity.x, -0.5f, 1e-6f);
  EXPECT_NEAR(rec(e, heavy).simplePhysicsData.velocity.x, -0.5f, 1e-6f);

  const auto calls = collisions();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].entity, light);
  // The separator is 1 for the first body of the pair and 2 for the second.
  EXPECT_EQ(calls[0].separator, 1);
  EXPECT_EQ(calls[0].collision.collidedWithId, heavy);
  EXPECT_NEAR(calls[0].collision.impulse, 1.5f, 1e-6f);
  entitytest::expectNear(calls[0].collision.normal, Vector3{-1, 0, 0}, 1e-6f, "towards the light one");
  // The point is taken before the push: centre 0 plus radius 1. From the pushed centre it would be
  // 0.7.
  entitytest::expectNear(calls[0].collision.position, Vector3{1, 0, 0}, 1e-6f, "its surface facing the other");
  EXPECT_EQ(calls[1].entity, heavy);
  EXPECT_EQ(calls[1].separator, 2);
  EXPECT_NEAR(calls[1].collision.impulse, 0.5f, 1e-6f);
  entitytest::expectNear(calls[1].collision.normal, Vector3{1, 0, 0}, 1e-6f, "towards the heavy one");
  // Each also reads what the other took.
  EXPECT_NEAR(calls[0].collision.partnerImpulse, 0.5f, 1e-6f);
  EXPECT_NEAR(calls[1].collision.partnerImpulse, 1.5f, 1e-6f);
}

TEST_F(EntityPhysics, SeparatingPairsArePushedApartSilently) {
  FEntityEngine& e = makeEngine(8);
  const int a = body(e, Vector3{0, 0, 0}, 1, CollisionResponse::full, 1, Vector3{-1, 0, 0});
  const int b = body(e, Vector3{1.6f, 0, 0}, 1, CollisionResponse::full, 1, Vector3{1, 0, 0});
  FEntityPhysics::solveEntityEntityCollisions(e);
  // The overlap of 0.4 is still removed, 0.2 for each at equal weight. As the bodies are already
  // moving apart, their velocities stay as they are and no handler is called.
  entitytest::expectNear(rec(e, a).position, Vector3{-0.2f, 0, 0}, 1e-6f);
  entitytest::expectNear(rec(e, b).position, Vector3{1.8f, 0, 0}, 1e-6f);
  EXPECT_EQ(rec(e, a).simplePhysicsData.velocity, (Vector3{-1, 0, 0}));
  EXPECT_TRUE(collisions().empty());
}

TEST_F(EntityPhysics, ImmovableEntitiesTakeNothingAndNeverGiveNaN) {
  struct Case {
    const char* what;
    CollisionResponse r1;
    float w1;
    CollisionResponse r2;
    float w2;
    Vector3 p1after;        // the first stays at 0 unless it is movable
    float v1after;          // its velocity along x
    bool secondGetsTiny;    // the second's impulse is about 2^-128 x j (subnormal, not flushed to 0)
  };
  // Against something that cannot move, the movable body takes the whole overlap of 0.4 and loses
  // its whole speed of 5. When neither can move, a plain split by inverse weight would be 0/0, so
  // these cases guard against NaN; positions and speeds stay, yet both handlers are still called.
  const Case cases[] = {
      {"full against immovable", CollisionResponse::full, 1, CollisionResponse::immovable, 1, {-0.4f, 0, 0}, 0, true},
      {"full against weight 0", CollisionResponse::full, 1, CollisionResponse::full, 0, {-0.4f, 0, 0}, 0, true},
      {"two immovable", CollisionResponse::immovable, 1, CollisionResponse::immovable, 1, {0, 0, 0}, 5, false},
      {"two of weight 0", CollisionResponse::full, 0, CollisionResponse::full, 0, {0, 0, 0}, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    journal_.clear();
    FEntityEngine& e = makeEngine(8);
    const int a = body(e, Vector3{0, 0, 0}, 1, c.r1, c.w1, Vector3{5, 0, 0});
    const int b = body(e, Vector3{1.6f, 0, 0}, 1, c.r2, c.w2, Vector3{0, 0, 0});
    FEntityPhysics::solveEntityEntityCollisions(e);
    entitytest::expectNear(rec(e, a).position, c.p1after, 1e-6f);
    // Exact comparison is intended: the immovable body must not creep even by a rounding error,
    // although its reported impulse can be slightly above zero.
    EXPECT_EQ(rec(e, b).position, (Vector3{1.6f, 0, 0}));
    EXPECT_EQ(rec(e, b).simplePhysicsData.velocity, (Vector3{0, 0, 0}));
    EXPECT_NEAR(rec(e, a).simplePhysicsData.velocity.x, c.v1after, 1e-6f);
    const auto calls = collisions();
    ASSERT_EQ(calls.size(), 2u);
    for (const Call& call : calls) {
      EXPECT_TRUE(std::isfinite(call.collision.impulse));
      EXPECT_TRUE(std::isfinite(call.collision.normal.x));
    }
    if (c.secondGetsTiny) {
      EXPECT_NEAR(calls[0].collision.impulse, 5, 1e-5f);
      EXPECT_GT(calls[1].collision.impulse, 0);
      // 5 times 2^-128 is about 1.5e-38, which is positive and under this bound.
      EXPECT_LT(calls[1].collision.impulse, 1e-37f);
      EXPECT_NEAR(calls[1].collision.partnerImpulse, 5, 1e-5f) << "the immovable one reads what the other took";
    } else {
      EXPECT_NEAR(calls[0].collision.impulse, 2.5f, 1e-5f);  // an even split of the approach speed
      EXPECT_NEAR(calls[1].collision.impulse, 2.5f, 1e-5f);
    }
  }
}

TEST_F(EntityPhysics, ASensorPairMovesNothingAndTellsBothOnceWithTheSameNormal) {
  FEntityEngine& e = makeEngine(8);
  const int tenor = body(e, Vector3{0, 0, 0}, 1, CollisionResponse::full, 1, Vector3{1, 0, 0});
  // One sensor is enough to make the pair a sensor pair, though the other body responds fully.
  const int light = body(e, Vector3{1.5f, 0, 0}, 1, CollisionResponse::sensor);
  e.addEntityCollisionSphere(light, Vector3{0.1f, 0, 0}, 1);  // a second overlapping zone changes nothing
  FEntityPhysics::solveEntityEntityCollisions(e);
  EXPECT_EQ(rec(e, tenor).position, (Vector3{0, 0, 0}));
  EXPECT_EQ(rec(e, light).position, (Vector3{1.5f, 0, 0}));
  EXPECT_EQ(rec(e, tenor).simplePhysicsData.velocity, (Vector3{1, 0, 0}));
  const auto calls = collisions();
  // Two zones of the sensor overlap the other body, but each side is told once per pair and not
  // once per zone.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].entity, tenor);
  EXPECT_EQ(calls[1].entity, light);
  for (const Call& c : calls) {
    EXPECT_EQ(c.collision.impulse, 0);
    // Both handlers get the same vector, unlike a solid pair, where each gets a normal pointing
    // towards itself.
    entitytest::expectNear(c.collision.normal, Vector3{-1, 0, 0}, 1e-6f, "from the second's zone to the first's");
  }
}

TEST_F(EntityPhysics, DisabledEntitiesAreIgnoredWhereverTheyStand) {
  // The disabled body is tried on both sides of the pair, since a check on just one side would
  // miss the other case. At 0.5 apart with radii of 1 the two would otherwise surely collide.
  for (bool disabledFirst : {true, false}) {
    SCOPED_TRACE(disabledFirst);
    journal_.clear();
    FEntityEngine& e = makeEngine(8);
    const int a = body(e, Vector3{0, 0, 0}, 1, disabledFirst ? CollisionResponse::disabled : CollisionResponse::full);
    const int b = body(e, Vector3{0.5f, 0, 0}, 1, disabledFirst ? CollisionResponse::full : CollisionResponse::disabled);
    FEntityPhysics::solveEntityEntityCollisions(e);
    EXPECT_EQ(rec(e, a).position, (Vector3{0, 0, 0}));
    EXPECT_EQ(rec(e, b).position, (Vector3{0.5f, 0, 0}));
    EXPECT_TRUE(collisions().empty());
  }
}

TEST_F(EntityPhysics, ConcentricZonesAreReportedWithAZeroNormalAndStayPut) {
  FEntityEngine& e = makeEngine(8);
  // With both centres at one point there is no direction to push in, and normalising the zero
  // distance would divide by zero. The contact is still reported, with zero normal and zero
  // impulse.
  const int a = body(e, Vector3{2, 0, 0}, 1);
  const int b = body(e, Vector3{2, 0, 0}, 1);
  FEntityPhysics::solveEntityEntityCollisions(e);
  EXPECT_EQ(rec(e, a).position, (Vector3{2, 0, 0}));
  EXPECT_EQ(rec(e, b).position, (Vector3{2, 0, 0}));
  const auto calls = collisions();
  ASSERT_EQ(calls.size(), 2u);
  for (const Call& c : calls) {
    EXPECT_EQ(c.collision.impulse, 0);
    EXPECT_EQ(c.collision.normal, (Vector3{0, 0, 0}));
  }
}

TEST_F(EntityPhysics, ExactTouchingIsNoCollision) {
  FEntityEngine& e = makeEngine(8);
  // Bounding spheres touching exactly.
  body(e, Vector3{0, 0, 0}, 1);
  body(e, Vector3{2, 0, 0}, 1);
  // Bounding spheres overlapping, zones touching exactly: a zone at the centre and one off it.
  const int wide = body(e, Vector3{10, 0, 0}, 1);
  e.addEntityCollisionSphere(wide, Vector3{0, 2, 0}, 0.5f);
  // The bounding radius reaches to the far edge of the outer zone: offset 2 plus radius 0.5.
  ASSERT_EQ(rec(e, wide).collisionData.bbRad, 2.5f);
  // At distance 2 the bounding spheres, 2.5 + 1 = 3.5, overlap, so the zones get tested. The
  // centre zones touch at exactly 1 + 1 = 2, and the outer zone is about 2.83 away against radii
  // of 1.5, so neither counts as a hit.
  body(e, Vector3{12, 0, 0}, 1);
  FEntityPhysics::solveEntityEntityCollisions(e);
  EXPECT_TRUE(collisions().empty());
}

TEST_F(EntityPhysics, TheMaskIsTestedOneWay) {
  // The basic entity's mask leaves out environment; the obstacle's keeps everything.
  struct Case {
    float basicX, obstacleX;
    bool collides;
  };
  // The body with the smaller x comes first in the sweep, and its mask alone decides. With the
  // basic entity at 0 its mask rejects the obstacle; with the obstacle at 0 the same pair
  // collides. Creation order is the same in both cases, so it plays no part.
  const Case cases[] = {{0, 1, false}, {1, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.basicX);
    journal_.clear();
    FEntityEngine& e = makeEngine(8);
    const int basic = body(e, Vector3{c.basicX, 0, 0}, 1);
    e.removeEntityCollisionMaskType(basic, ColType::environment);
    const int obstacle = body(e, Vector3{c.obstacleX, 0, 0}, 1, CollisionResponse::immovable);
    e.setEntityCollisionType(obstacle, ColType::environment);
    FEntityPhysics::solveEntityEntityCollisions(e);
    EXPECT_EQ(collisions().size(), c.collides ? 2u : 0u);
  }
}

TEST_F(EntityPhysics, GravityAndDampingDoNotScaleWithTheTimeScale) {
  FEntityEngine& e = makeEngine(8);
  FEntityPhysics::setGravity(Vector3{0, -0.005f, 0});
  const int id = e.addEntity(EntityType::Item, Vector3{0, 0, 0}, true);
  FEntityPhysics::tickPhysics(e, SortAxis::x, 2);
  EXPECT_NEAR(rec(e, id).simplePhysicsData.velocity.y, -0.005f, 1e-7f);
  // Velocity changes first and gains -0.005 per step whatever the time scale, while the position
  // moves by velocity times 2. That gives -0.01 after one step and -0.01 - 0.02 = -0.03 after two.
  EXPECT_NEAR(rec(e, id).position.y, -0.01f, 1e-7f);
  FEntityPhysics::tickPhysics(e, SortAxis::x, 2);
  EXPECT_NEAR(rec(e, id).simplePhysicsData.velocity.y, -0.010f, 1e-7f);
  EXPECT_NEAR(rec(e, id).position.y, -0.03f, 1e-7f);
}

TEST_F(EntityPhysics, TheStepLeavesTheLiveListInSweepOrder) {
  FEntityEngine& e = makeEngine(8);
  const int right = body(e, Vector3{9, 0, 0}, 1);
  const int left = body(e, Vector3{-9, 0, 0}, 1);
  const int mid = body(e, Vector3{0, 0, 0}, 3);
  FEntityPhysics::tickPhysics(e, SortAxis::x, 1);
  // The bodies were added as right, left, mid, so the step has reordered the engine's own live
  // list and not a copy. Code that relies on creation order in that list cannot do so after a
  // physics step.
  EXPECT_EQ((std::vector<int>{e.m_aliveList[0], e.m_aliveList[1], e.m_aliveList[2]}), (std::vector<int>{left, mid, right}));
}

TEST_F(EntityPhysics, AnEntityRemovedByAHandlerTakesNoFurtherPart) {
  // A, B, C in sweep order, every pair overlapping (radius 2, one apart, weight 1, at rest). The first
  // pair's handler of A acts; the journal lists (receiver, other, separator).
  enum Action { removeB, removeSelf, replaceB };
  struct Case {
    const char* what;
    Action action;
    std::vector<std::array<int, 3>> expected;  // by letter: 0 A, 1 B, 2 C
  };
  // The pairs are AB, AC and BC. When A removes B, B's own call for AB is dropped and so is BC.
  // When A removes itself, B still hears of that contact, AC is dropped and BC goes on. In the
  // last case the newcomer overlaps too and has B's id, so an id check alone would wrongly let it
  // take B's place.
  const Case cases[] = {
      {"A removes B", removeB, {{0, 1, 1}, {0, 2, 1}, {2, 0, 2}}},
      {"A removes itself", removeSelf, {{0, 1, 1}, {1, 0, 2}, {1, 2, 1}, {2, 1, 2}}},
      {"A removes B and a newcomer takes its slot", replaceB, {{0, 1, 1}, {0, 2, 1}, {2, 0, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    journal_.clear();
    FEntityEngine& e = makeEngine(8);
    // A braced list is evaluated from left to right, so A, B and C are created in that order.
    const int ids[3] = {body(e, Vector3{0, 0, 0}, 2), body(e, Vector3{1, 0, 0}, 2), body(e, Vector3{2, 0, 0}, 2)};
    bool acted = false;
    logicOf(e, ids[0]).onCollision = [&](RecordingLogic& self, const FCollision&) {
      // A may be called again for the pair AC, and the removal must happen just once.
      if (acted) return;
      acted = true;
      if (c.action == removeSelf) {
        e.removeEntity(self.m_entityId);
        return;
      }
      e.removeEntity(ids[1]);
      if (c.action == replaceB) {
        const int newcomer = body(e, Vector3{1, 0, 0}, 2);
        // ASSERT_EQ needs a function returning void and leaves only this lambda, not the whole
        // test.
        ASSERT_EQ(newcomer, ids[1]);
      }
    };
    FEntityPhysics::solveEntityEntityCollisions(e);
    std::vector<std::array<int, 3>> got;
    // Turns an id back into its index in ids; an id not found there would give 3 and fail the
    // comparison.
    auto letter = [&](int id) { return static_cast<int>(std::find(ids, ids + 3, id) - ids); };
    for (const Call& call : collisions())
      got.push_back({letter(call.entity), letter(call.collision.collidedWithId), call.separator});
    EXPECT_EQ(got, c.expected);
  }
}

TEST_F(EntityPhysics, PhysicsWithoutSpheresMovesButNeverCollides) {
  FEntityEngine& e = makeEngine(8);
  const int ghost = e.addEntity(EntityType::Effect, Vector3{0, 0, 0}, true);
  // This entity gets no logic and no sphere. Its velocity of 0.5 at time scale 1 should move it by
  // 0.5.
  e.m_entities[static_cast<size_t>(ghost)].simplePhysicsData.velocity = Vector3{0.5f, 0, 0};
  // A radius of 50 would easily reach the body one unit away, so the solver has to go by the
  // absence of spheres and not by this leftover value.
  e.m_entities[static_cast<size_t>(ghost)].collisionData.bbRad = 50;  // what a former occupant might have left
  body(e, Vector3{1, 0, 0}, 1);
  FEntityPhysics::tickPhysics(e, SortAxis::x, 1);
  EXPECT_NEAR(e.m_entities[static_cast<size_t>(ghost)].position.x, 0.5f, 1e-6f);
  EXPECT_TRUE(collisions().empty());
}

}  // namespace
