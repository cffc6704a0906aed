// The brain through a real seat: the tenor's own corner controller holds it, the controller's per-frame
// update runs it, and the tenor reads the button in its fixed step. Chasing a still light from the far
// corner, the brain must bring its tenor onto it by timing presses alone.
#include <cmath>

#include "actors/AIPlayerLogic.h"
#include "actors/SpotlightLogic.h"
#include "tests/actors_tenor/TenorFixture.h"

namespace {

class BrainWithTenor : public tenortest::TenorTest {
 protected:
  void TearDown() override {
    AIPlayerLogic::setRollSource(nullptr);
    BattleScene::m_mainSpotlight = nullptr;
    tenortest::TenorTest::TearDown();
  }
  static float distance(plat::Vector3 a, plat::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

TEST_F(BrainWithTenor, ComputerPlayerRunsItsTenorOntoTheLight) {
  struct Case {
    plat::Vector3 start;
    float heading;
    plat::Vector3 light;
  };
  for (const Case c : {Case{{-2.5f, 0, -2.5f}, 0, {2, 0.2f, 2}}, Case{{2.5f, 0, 0}, 180, {-2.5f, 0.2f, 1}},
                       Case{{0, 0, 2.5f}, 90, {0.5f, 0.2f, -2.5f}}}) {
    SCOPED_TRACE("light at " + std::to_string(c.light.x) + ", " + std::to_string(c.light.z));
    tenors.clear();
    CharacterLogic& tenor = playingTenor(c.start, c.heading, 0);
    SpotlightLogic light;
    light.m_networkObject.clientState.position = c.light;
    BattleScene::m_mainSpotlight = &light;
    AIPlayerLogic::setRollSource([] { return 90; });  // nobody holds the light: always chase it
    TouchControllerLogic& pad = *tenor.controller();
    pad.activateAI();
    ASSERT_TRUE(pad.m_aiLogic->m_isActive);

    int presses = 0;
    ControllerStates last = pad.getState();
    float closest = distance(tenor.getPosition(), c.light);
    for (int frame = 0; frame < 30 * 15 && closest > 0.5f; ++frame) {
      pad.update();  // the rendered frame: the brain
      step();        // the fixed step: the tenor reads the button
      if (pad.getState() == ControllerStates::CHARGE && last != ControllerStates::CHARGE) ++presses;
      last = pad.getState();
      closest = std::fmin(closest, distance(tenor.getPosition(), c.light));
    }
    EXPECT_LE(closest, 0.5f) << "reached the light within 15 s of play";
    EXPECT_GE(presses, 1);
    EXPECT_EQ(pad.m_aiLogic->m_logicState, AILogicState::ChaseSpotlight);
    pad.deactivateAI();
    EXPECT_EQ(pad.getState(), ControllerStates::IDLE);
    BattleScene::m_mainSpotlight = nullptr;
  }
}

}  // namespace
