#pragma once
// The tenor battle of the collision tests with the battle's own behaviours on the templates' copies
// (the dummy's bounce, the balcony) and the dummies' manager.
#include "actors/ObstacleManager.h"
#include "battle/BattleBehaviours.h"
#include "frame/CommonObserver.h"
#include "services/ExtraStatistics.h"
#include "tests/actors_collisions/CollisionFixture.h"

namespace propstest {

class PropsTest : public collisiontest::CollisionTest {
 protected:
  void SetUp() override {
    CollisionTest::SetUp();
    BattleBehaviours::install();
  }
  void TearDown() override {
    ObstacleManager::resetForTests();
    BattleBehaviours::uninstall();
    CollisionTest::TearDown();
  }

  static ObstacleManager& manager() { return *ObstacleManager::instance.get(); }
  int levelEntities() const { return gameEE->getAmountOfEntitiesWithType(EntityType::LevelEntity); }
};

}  // namespace propstest
