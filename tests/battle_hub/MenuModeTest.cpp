// Menu mode and the order of the battle's fixed step.
#include <gtest/gtest.h>

#include <vector>

#include "actors/CharacterLogic.h"
#include "battle/CameraLogic.h"
#include "controls/TouchControllerLogic.h"
#include "engine2d/IEntityLogic.h"
#include "menu/MenuScene.h"
#include "tests/battle_hub/HubSupport.h"

namespace {

using BS = BattleScene;

TouchControllerLogic* controllerOf(int seat) {
  return dynamic_cast<TouchControllerLogic*>(BS::m_players[static_cast<size_t>(seat)]->getController());
}

TEST(MenuMode, EveryMenuFrameHidesTheTenorsAndTheControllers) {
  hub::HubRun run;
  ASSERT_TRUE(run.reachBattle());
  ASSERT_TRUE(BS::m_menuMode);
  for (int seat : {0, 2}) {
    BS::m_players[static_cast<size_t>(seat)]->show(plat::Vector3{1, 0, static_cast<float>(seat)}, 0);
    ASSERT_NE(controllerOf(seat), nullptr);
    controllerOf(seat)->showController(ControllerType::IDLE, false);
  }
  ASSERT_TRUE(BS::m_players[0]->isShown());
  run.frames(1);
  for (int seat : {0, 2}) EXPECT_FALSE(BS::m_players[static_cast<size_t>(seat)]->isShown()) << seat;
  // A controller still sliding in refuses the change; a later menu frame makes it once it has settled.
  run.seconds(1);
  for (int seat : {0, 2}) EXPECT_EQ(controllerOf(seat)->m_activeControllerType, ControllerType::NONE) << seat;

  // Out of menu mode the frames leave them be.
  BS::m_menuScene->levelSelected(Modes::Original);
  EXPECT_FALSE(BS::m_menuMode);
  run.seconds(0.5);
  ASSERT_EQ(hub::HubRun::state(), static_cast<IState*>(BS::m_setupState));
  BS::m_players[1]->show(plat::Vector3{1, 0, 1}, 0);
  run.frames(3);
  EXPECT_TRUE(BS::m_players[1]->isShown());
}

TEST(MenuMode, TheMenuGetsBothStepsOnlyWhileMenuModeIsOn) {
  hub::HubRun run;
  ASSERT_TRUE(run.reachBattle());
  MenuScene& menu = *BS::m_menuScene;
  const int logic = menu.logicSteps(), visual = menu.visualSteps();
  run.seconds(0.5);
  EXPECT_GT(menu.logicSteps(), logic + 20);  // 0.5 s of 0.02 s steps
  EXPECT_GT(menu.visualSteps(), visual + 20);
  menu.levelSelected(Modes::Original);
  const int logic2 = menu.logicSteps(), visual2 = menu.visualSteps();
  run.seconds(0.5);
  EXPECT_EQ(menu.logicSteps(), logic2);
  EXPECT_EQ(menu.visualSteps(), visual2);
}

TEST(MenuMode, TheMenuToleratesStepsBeforeItsFirstLoadAndATeardownWithoutOne) {
  hub::HubRun run({{"tutorial", 0}});  // first run: the menu is made but never loaded
  ASSERT_TRUE(run.reachBattle());
  MenuScene& menu = *BS::m_menuScene;
  EXPECT_EQ(menu.loadCount(), 0);
  menu.updateLogic();
  menu.updateVisuals();
  menu.tearDown();
  menu.tearDown();
  EXPECT_FALSE(menu.isLoaded());
  // A menu made apart and dropped unloaded.
  { MenuScene apart(nullptr, nullptr); apart.updateLogic(); }
}

// Records, at its entity's logic update, what the camera and the menu had done by then.
class OrderProbe : public BasicLogic {
 public:
  OrderProbe() : BasicLogic(nullptr) {}
  void update() override {
    cameraAtUpdate = BS::m_cameraLogic->m_updates;
    menuAtUpdate = BS::m_menuScene->logicSteps();
  }
  int cameraAtUpdate = -1, menuAtUpdate = -1;
};

TEST(FixedStep, RunsEntitiesThenCameraThenMenuThenPhysicsThenTheFloor) {
  hub::HubRun run;
  ASSERT_TRUE(run.reachBattle());
  BattleParams::STAGE_RADIUS = 4.5f;
  BattleParams::TIMESCALE = 1;
  FEntityEngine& ee = *BS::m_gameEE;
  OrderProbe probe;
  const int probeId = ee.addEntity(EntityType::Effect);
  ee.initEntityLogic(probeId, &probe);

  // Bodies with physics at (distance from the centre on x, height): inside the sphere they are held at
  // height 0 after gravity has acted; the sphere's test uses all three axes.
  struct Body {
    float x, y;
    bool held;
  };
  const Body bodies[] = {{1, 0, true}, {0, 2, true}, {4.4f, -0.5f, true}, {4.4f, -1.5f, false}, {6, 0, false}};
  std::vector<int> ids;
  for (const Body& b : bodies) {
    const int id = ee.addEntity(EntityType::Item, plat::Vector3{b.x, b.y, 0}, true);
    ASSERT_GE(id, 0);
    ids.push_back(id);
  }
  const int camera = BS::m_cameraLogic->m_updates, menu = BS::m_menuScene->logicSteps();
  BS::Instance->updateLogic();
  EXPECT_EQ(probe.cameraAtUpdate, camera);  // the entities before the camera
  EXPECT_EQ(probe.menuAtUpdate, menu);      // and before the menu
  EXPECT_EQ(BS::m_cameraLogic->m_updates, camera + 1);
  EXPECT_EQ(BS::m_menuScene->logicSteps(), menu + 1);
  for (size_t i = 0; i < ids.size(); ++i) {
    const FEntity& e = ee.m_entities[static_cast<size_t>(ids[i])];
    SCOPED_TRACE(i);
    if (bodies[i].held) {
      EXPECT_EQ(e.position.y, 0.0f);
      EXPECT_EQ(e.simplePhysicsData.velocity.y, 0.0f);
    } else {
      EXPECT_LT(e.position.y, bodies[i].y);  // gravity acted and nothing held it
    }
  }
  ee.detachEntityLogic(probeId, &probe);
  ee.removeEntity(probeId);
  for (int id : ids) ee.removeEntity(id);
}

}  // namespace
