// The spare virtual controller's simpler brain: its three-way think and its plain aiming.
#include "actors/FatLadyAILogic.h"
#include "tests/actors_brain/BrainFakes.h"

namespace braintest {
namespace {

class SimpleBrain : public BrainTest {
 protected:
  void SetUp() override {
    // The base fixture goes first, because the brain is built on its tenor 0 and controller.
    BrainTest::SetUp();
    simple = std::make_unique<FatLadyAILogic>(nullptr, &tenor(0), &controller);
  }
  void TearDown() override {
    // The brain keeps raw pointers to the tenor and the controller, so it goes before the base
    // fixture is torn down.
    simple.reset();
    BrainTest::TearDown();
  }
  std::unique_ptr<FatLadyAILogic> simple;
};

TEST_F(SimpleBrain, ThinksByTheLightsHolderAlone) {
  struct Case {
    int holder;
    AILogicState before, after;
    float low, high;  // the wait
  };
  using S = AILogicState;
  // Seat 0 is the brain's own: -1 means a free light, 2 a rival holding it. While seat 0 holds it,
  // the state before decides too: RunWithSpotlight turns to IdleWithSpotlight, the other two start
  // a run.
  for (const Case c : {Case{-1, S::Idle, S::ChaseSpotlight, 4, 10}, Case{2, S::Run, S::ChaseHighlighted, 4, 10},
                       Case{0, S::Idle, S::RunWithSpotlight, 2, 4}, Case{0, S::IdleWithSpotlight, S::RunWithSpotlight, 2, 4},
                       Case{0, S::RunWithSpotlight, S::IdleWithSpotlight, 1, 2}}) {
    SCOPED_TRACE("holder " + std::to_string(c.holder) + " before " + std::to_string(static_cast<int>(c.before)));
    BattleScene::m_highlightedPlayer = c.holder;
    simple->m_logicState = c.before;
    simple->think();
    EXPECT_EQ(simple->m_logicState, c.after);
    // m_nextThink is a point in game time, so the wait is what lies beyond the current time.
    const float wait = simple->m_nextThink - BattleScene::m_gameTime;
    EXPECT_GE(wait, c.low);
    EXPECT_LE(wait, c.high);
    if (c.after == S::ChaseHighlighted) {
      EXPECT_EQ(simple->m_targetId, c.holder);
    }
    if (c.after == S::RunWithSpotlight) {
      // The bound is a square, not a circle: a goal at (2, -2) passes though it lies 2.83 from the
      // centre.
      EXPECT_LE(std::max(std::fabs(simple->m_targetPosition.x), std::fabs(simple->m_targetPosition.z)), 2.0f);
    }
  }
}

TEST_F(SimpleBrain, PressesAsSoonAsTheGoalIsInsideTheAngle) {
  tenor(0).position = plat::Vector3{0, 0, 0};
  light.m_networkObject.clientState.position = plat::Vector3{3, 0.2f, 0};
  simple->activate();
  tenor(0).heading = 35;
  simple->update();  // thinks (nobody holds the light: chase it) and presses at once, 55 off
  EXPECT_EQ(simple->m_logicState, AILogicState::ChaseSpotlight);
  EXPECT_EQ(controller.presses, 1);
  // The light at (3, 0) bears 90, so a heading of 160 is 70 off, and the button is let go.
  tenor(0).heading = 160;
  simple->update();
  EXPECT_EQ(controller.releases, 1);
  // No wrap: a heading of 350 against a bearing of 10 counts as 340 off.
  light.m_networkObject.clientState.position = plat::Vector3{0.5f, 0.2f, 3};
  // The light now bears about 9.5, so 355 counts as some 345 off and the presses stay at 1.
  tenor(0).heading = 355;
  simple->update();
  EXPECT_EQ(controller.presses, 1);
  simple->deactivate();
  EXPECT_FALSE(simple->m_isActive);
  EXPECT_EQ(controller.releases, 2);
}

}  // namespace
}  // namespace braintest
