// The tackle dummies: where they stand and which way they face, how the round signals and the costume
// bring and take them (never more than four), and how a tenor who runs into one is thrown back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "actors/ObstacleLogic.h"
#include "engine2d/FEntityPhysics.h"
#include "platform/core/Animation.h"
#include "tests/actors_props/PropsFixture.h"
#include "tests/support/CountingAllocator.h"

namespace {

using plat::Vector3;

// The helpers reach the dummies through the manager and the entity engine instead of keeping
// pointers, so they also hold after dummies were taken away and brought again.
class ObstacleTest : public propstest::PropsTest {
 protected:
  // The order matters: enabling the costume before the manager exists does nothing, and enabling
  // it alone puts nobody on stage; the round start does. The closing step lets the floor bring the
  // dummies from height 0.5 down to 0, so positions read afterwards are the resting ones.
  void bringDummies() {
    ObstacleManager::initialize();
    ObstacleManager::enableObstacles();
    ExtraStatistics::signalCommonRoundStart();
    step();
  }
  FEntity& entityOfDummy(int i) {
    return gameEE->m_entities[static_cast<size_t>(manager().obstacle(i)->entityId())];
  }
  // Models stay on as inactive children of the manager when their dummies leave, so the number of
  // children alone would not tell how many are standing; only the active ones count.
  int activeModels() const {
    int n = 0;
    plat::Transform t = ObstacleManager::instance.get()->transform();
    for (int i = 0; i < t.childCount(); ++i) n += t.child(i).object().activeSelf();
    return n;
  }
};

TEST_F(ObstacleTest, FourDummiesStandInsideTheRimFacingTheCentre) {
  for (float radius : {5.5f, 4.5f}) {
    SCOPED_TRACE(radius);
    BattleParams::STAGE_RADIUS = radius;
    // The rim distance is 5.25 for radius 5.5 and 4.25 for 4.5. Each dummy also stands 0.5 to the
    // side of its axis, so its heading is not a plain quarter turn.
    const float a = radius - 0.25f;
    const Vector3 expected[] = {{a, 0, -0.5f}, {-a, 0, 0.5f}, {0.5f, 0, a}, {-0.5f, 0, -a}};
    ObstacleManager::initialize();
    ObstacleManager::enableObstacles();
    ExtraStatistics::signalCommonRoundStart();
    ASSERT_EQ(manager().obstacleCount(), 4);
    // This has to be read before the first step, because the step below already brings the height
    // to 0.
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(entityOfDummy(i).position.y, 0.5f) << "dropped in, dummy " << i;
    step();  // the floor puts them down
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      const FEntity& e = entityOfDummy(i);
      const Vector3 p = expected[i];
      EXPECT_NEAR(e.position.x, p.x, 1e-5f);
      EXPECT_FLOAT_EQ(e.position.y, 0);
      EXPECT_NEAR(e.position.z, p.z, 1e-5f);
      EXPECT_EQ(e.type, EntityType::LevelEntity);
      EXPECT_EQ(e.collisionData.collisionResponse, CollisionResponse::immovable);
      EXPECT_EQ(e.collisionData.collisionType, ColType::environment);
      ASSERT_EQ(e.collisionData.collisionZoneCount, 1);
      EXPECT_FLOAT_EQ(e.collisionData.collisionZones[0].radius, 0.7f);
      // Heading h faces (sin h, 0, cos h): towards the centre.
      const float h = e.rotation.y * plat::kDeg2Rad;
      // For dummy 0 at (5.25, 0, -0.5) this is about (-0.995, 0, 0.095), a heading near -84.6
      // degrees. Comparing sine and cosine instead of the angle accepts 275.4 as the same heading.
      const Vector3 toCentre = Vector3{-p.x, 0, -p.z}.normalized();
      EXPECT_NEAR(std::sin(h), toCentre.x, 1e-4f);
      EXPECT_NEAR(std::cos(h), toCentre.z, 1e-4f);
      // The model stands there at 0.6 and listens to this dummy.
      plat::SceneObject model = manager().obstacle(i)->sceneObject();
      ASSERT_TRUE(model);
      EXPECT_TRUE(model.activeSelf());
      EXPECT_NEAR(model.transform().position().x, p.x, 1e-5f);
      EXPECT_NEAR(model.transform().lossyScale().x, 0.6f, 1e-5f);
      auto* bounce = model.getComponent<ObstacleBounceAnimator>();
      ASSERT_NE(bounce, nullptr);
      EXPECT_EQ(bounce->myObstacle, manager().obstacle(i));
    }
    // The second radius must start with a manager of its own; otherwise dummies placed for the
    // first radius could be measured against the second.
    ObstacleManager::resetForTests();
  }
}

TEST_F(ObstacleTest, TheRoundSignalsBringAndTakeThemAndTheStageNeverHoldsMoreThanFour) {
  // The rows that leave the game dispatch plain State events. The observer passes them on as
  // exitGameEvent, which is what destroyAll is subscribed to, so without it those rows would keep
  // their four dummies.
  CommonObserver observer;
  observer.initialize();
  const auto start = [] { ExtraStatistics::signalCommonRoundStart(); };
  // Nothing before the manager exists.
  ObstacleManager::enableObstacles();
  start();
  ObstacleManager::destroyAll();
  ObstacleManager::disableObstacles();
  EXPECT_EQ(levelEntities(), 0);

  ObstacleManager::initialize();
  struct Case {
    const char* what;
    std::function<void()> act;
    int dummies;
  };
  // The rows form one running story: each starts from the state the row before left behind, so
  // they can't be reordered or dropped singly. A start that follows a start without an end between
  // them must give 4 again, not 8.
  const Case cases[] = {
      {"a round starts while the costume is off", start, 0},
      {"the costume goes on", ObstacleManager::enableObstacles, 0},
      {"it goes on again", ObstacleManager::enableObstacles, 0},
      {"a round starts", start, 4},
      {"the act ends", ExtraStatistics::signalCommonRoundEnd, 0},
      {"the next round starts", start, 4},
      {"its countdown is paused and starts over", start, 4},
      {"and once more", start, 4},
      {"the game is left", [] { MkEventManager::dispatchEvent(MkEventType::State, "exit game"); }, 0},
      {"a new game's round starts", start, 4},
      {"left for the menu", [] { MkEventManager::dispatchEvent(MkEventType::State, "exit game to menu"); }, 0},
      {"a round starts", start, 4},
      {"the costume comes off while they stand", ObstacleManager::disableObstacles, 0},
      {"a round starts without the costume", start, 0},
      {"the costume goes on once more", ObstacleManager::enableObstacles, 0},
      {"a round starts", start, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    step();
    EXPECT_EQ(manager().obstacleCount(), c.dummies);
    EXPECT_EQ(levelEntities(), c.dummies);
    EXPECT_EQ(activeModels(), c.dummies);
    // Each signal is heard once, however often the costume went on.
    const int subscribed = ObstacleManager::obstaclesEnabled() ? 1 : 0;
    // A second subscription would run the handler twice for one signal. After the costume went on
    // twice in a row the count must still be 1, and after it comes off 0.
    EXPECT_EQ(ExtraStatistics::roundStartEvent.count(&ObstacleManager::spawnAll), subscribed);
    EXPECT_EQ(ExtraStatistics::roundEndEvent.count(&ObstacleManager::destroyAll), subscribed);
    EXPECT_EQ(CommonObserver::exitGameEvent.count(&ObstacleManager::destroyAll), subscribed);
  }
  observer.destroy();
}

// One act is played before the counting begins, so the models and whatever storage they need
// already exist. From then on an act may only reuse them.
TEST_F(ObstacleTest, ActsComeAndGoOnTheSameFourModelsWithoutAllocating) {
  bringDummies();
  ExtraStatistics::signalCommonRoundEnd();
  step();
  const int objects = plat::Engine::stats().liveObjects;
  // Created after the warm-up act and the object count, so that neither is part of what it
  // measures.
  testsupport::AllocationCounter allocations;
  for (int act = 0; act < 5; ++act) {
    ExtraStatistics::signalCommonRoundStart();
    ExtraStatistics::signalCommonRoundStart();  // a countdown that starts over
    step();
    ExtraStatistics::signalCommonRoundEnd();
    step();
  }
  EXPECT_EQ(allocations.count(), 0);
  EXPECT_EQ(plat::Engine::stats().liveObjects, objects);

  // A model that the entity engine destroyed with its entity is made again.
  ExtraStatistics::signalCommonRoundStart();
  // Clearing the engine takes the models along with the entities, so the next round start can't
  // simply switch old models on again and has to fill the four places anew.
  gameEE->clear();
  step();
  ExtraStatistics::signalCommonRoundStart();
  step();
  EXPECT_EQ(levelEntities(), 4);
  EXPECT_EQ(activeModels(), 4);
}

TEST_F(ObstacleTest, ATenorWhoRunsIntoADummyIsThrownBackTowardsTheCentre) {
  // Without gravity the vertical velocity stays 0, and what is left after the tick comes from the
  // collision alone.
  FEntityPhysics::setGravity(Vector3{});
  bringDummies();
  const Vector3 dummy = entityOfDummy(0).position;  // (5.25, 0, -0.5)
  // About (0.995, 0, -0.095); the direction along the rim is this vector turned by a right angle,
  // about (0.095, 0, 0.995).
  const Vector3 outward = Vector3{dummy.x, 0, dummy.z}.normalized();
  const Vector3 along{-outward.z, 0, outward.x};  // along the rim
  CharacterLogic& tenor = playingTenor();
  FEntity& t = entityOf(tenor);
  struct Case {
    const char* what;
    Vector3 from;    // where the tenor starts, from the dummy
    Vector3 moving;  // his velocity, straight at the dummy
    float speed;     // how fast he leaves
  };
  // The three speeds fit twice the incoming speed with a floor of 0.35: 0.3 gives 0.6 and 0.25
  // gives 0.5, while 0.05 would give only 0.1 and is lifted to 0.35.
  const Case cases[] = {
      {"a slow one from the centre side", outward * -1.42f, outward * 0.05f, 0.35f},
      {"a fast one from the centre side", outward * -1.45f, outward * 0.3f, 0.6f},
      {"one running along the rim", along * 1.45f, along * -0.25f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sounds.asked = {};
    t.position = dummy + c.from;
    t.simplePhysicsData.velocity = c.moving;
    FEntityPhysics::tickPhysics(*gameEE, SortAxis::x, 1);
    // Taken from where the tenor is after the tick, not from the dummy. The runner along the rim
    // is therefore expected to turn towards the centre, not to go back the way he came.
    const Vector3 toCentre = Vector3{-t.position.x, 0, -t.position.z}.normalized();
    const Vector3 v = t.simplePhysicsData.velocity;
    EXPECT_NEAR(v.x, toCentre.x * c.speed, 1e-4f);
    EXPECT_NEAR(v.y, 0, 1e-6f);
    EXPECT_NEAR(v.z, toCentre.z * c.speed, 1e-4f);
    // The model bounces and one collision sound of category 1 to 3 plays.
    auto* animator = manager().obstacle(0)->sceneObject().getComponent<plat::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->isSet("Bounce"));
    // The trigger stays set until it is cleared. Left alone, it would let the next case pass
    // without a bounce and would fail the item check at the end.
    animator->resetTrigger("Bounce");
    // Any of the three categories may be picked, so the sum is checked; it also rules out two
    // sounds for one hit.
    EXPECT_EQ(sounds.asked[1] + sounds.asked[2] + sounds.asked[3], 1);
    EXPECT_EQ(sounds.asked[0] + sounds.asked[4], 0);
  }

  // Anything else that runs into a dummy is only stopped by it.
  tenor.hide();
  // Same approach as the fast tenor. Two spheres of 0.7 touch at 1.4, and the item would get from
  // 1.45 to 1.15 in one tick, so it surely meets the dummy. The tenor is hidden first to keep him
  // out of it.
  const int item = gameEE->addEntity(EntityType::Item, dummy + outward * -1.45f, true);
  gameEE->addEntityCollisionSphere(item, Vector3{}, 0.7f);
  gameEE->m_entities[static_cast<size_t>(item)].simplePhysicsData.velocity = outward * 0.3f;
  sounds.asked = {};
  FEntityPhysics::tickPhysics(*gameEE, SortAxis::x, 1);
  EXPECT_NEAR(gameEE->m_entities[static_cast<size_t>(item)].simplePhysicsData.velocity.magnitude(), 0, 1e-4f);
  EXPECT_FALSE(manager().obstacle(0)->sceneObject().getComponent<plat::Animator>()->isSet("Bounce"));
  EXPECT_EQ(sounds.total(), 0);
}

}  // namespace
