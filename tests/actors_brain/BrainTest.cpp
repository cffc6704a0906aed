// The computer-player brain against scripted tenors: its decision table, skill level, think intervals,
// the timed aiming against a spinning tenor, and what makes it think again.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/actors_brain/BrainFakes.h"
#include "tests/support/CountingAllocator.h"

namespace braintest {
namespace {

// What a think must leave as target.
enum class Target { Unchanged, None, RandomOther, Leader, Holder };

struct DecisionCase {
  int holder;
  int leader;
  AILogicState before;
  int roll;
  AILogicState after;
  Target target;
};

std::string describe(const DecisionCase& c) {
  return "holder " + std::to_string(c.holder) + " leader " + std::to_string(c.leader) + " before " +
         std::to_string(static_cast<int>(c.before)) + " roll " + std::to_string(c.roll);
}

TEST_F(BrainTest, DecisionTableByHolderAndRoll) {
  using S = AILogicState;
  // The brain plays seat 0.
  const std::vector<DecisionCase> cases = {
      // Nobody holds the light.
      {-1, -1, S::Run, 150, S::ChaseSpotlight, Target::None},
      {-1, -1, S::Run, 61, S::ChaseSpotlight, Target::None},
      {-1, -1, S::Run, 60, S::ChaseRandom, Target::RandomOther},
      {-1, -1, S::Run, 36, S::ChaseRandom, Target::RandomOther},
      {-1, -1, S::Idle, 35, S::Run, Target::None},
      {-1, -1, S::Idle, 16, S::Run, Target::None},
      {-1, -1, S::Run, 15, S::Idle, Target::Unchanged},
      {-1, -1, S::Idle, 15, S::ChaseRandom, Target::RandomOther},  // never idle twice in a row
      {-1, -1, S::IdleWithSpotlight, 0, S::Idle, Target::Unchanged},
      // Its own seat holds it.
      {0, -1, S::Run, 0, S::IdleWithSpotlight, Target::Unchanged},
      {0, -1, S::Run, 20, S::IdleWithSpotlight, Target::Unchanged},
      {0, -1, S::Run, 21, S::RunWithSpotlight, Target::None},
      {0, -1, S::Run, 60, S::RunWithSpotlight, Target::None},
      {0, -1, S::Run, 61, S::ChaseRandom, Target::RandomOther},  // no leader
      {0, 0, S::Run, 61, S::ChaseRandom, Target::RandomOther},   // it leads itself
      {0, 3, S::Run, 61, S::ChaseLeader, Target::Leader},
      {0, 3, S::Run, 150, S::ChaseLeader, Target::Leader},
      // Another seat holds it.
      {2, -1, S::Run, 61, S::ChaseHighlighted, Target::Holder},
      {2, 1, S::Run, 60, S::ChaseRandom, Target::RandomOther},
      {2, -1, S::Run, 36, S::ChaseRandom, Target::RandomOther},
      {2, -1, S::Run, 35, S::Run, Target::None},
      {2, -1, S::Run, 16, S::Run, Target::None},
      {2, -1, S::Run, 15, S::Idle, Target::Unchanged},
      {2, -1, S::Idle, 15, S::Idle, Target::Unchanged},
      // The fat lady holds it.
      {4, -1, S::Run, 100, S::ChaseHighlighted, Target::Holder},
      {4, -1, S::Run, 40, S::ChaseRandom, Target::RandomOther},
  };
  for (const Modes mode : {Modes::Original, Modes::FatLady}) {
    BattleScene::m_currentMode = mode;
    for (const DecisionCase& c : cases) {
      SCOPED_TRACE(describe(c) + (mode == Modes::FatLady ? " (fat-lady style)" : ""));
      BattleScene::m_highlightedPlayer = c.holder;
      BattleScene::m_leadingPlayerID = c.leader;
      brain->m_logicState = c.before;
      brain->m_targetId = 99;
      brain->m_targetPosition = plat::Vector3{9, 0, 9};
      brain->think(c.roll);
      EXPECT_EQ(brain->m_logicState, c.after);
      switch (c.target) {
        case Target::Unchanged: EXPECT_EQ(brain->m_targetId, 99); break;
        case Target::None: EXPECT_EQ(brain->m_targetId, -1); break;
        case Target::RandomOther:
          EXPECT_TRUE(brain->m_targetId >= 1 && brain->m_targetId <= 3) << brain->m_targetId;
          break;
        case Target::Leader: EXPECT_EQ(brain->m_targetId, c.leader); break;
        case Target::Holder: EXPECT_EQ(brain->m_targetId, c.holder); break;
      }
      const bool runs = c.after == AILogicState::Run || c.after == AILogicState::RunWithSpotlight;
      if (runs) {
        // A fresh random point on the stage square, at least 1 from the tenor.
        const plat::Vector3 g = brain->m_targetPosition;
        const plat::Vector3 p = tenor(0).position;
        EXPECT_LE(std::max(std::fabs(g.x), std::fabs(g.z)), 3.0f);
        EXPECT_EQ(g.y, 0);
        EXPECT_GE((g.x - p.x) * (g.x - p.x) + (g.z - p.z) * (g.z - p.z), 1.0f);
      } else {
        EXPECT_EQ(brain->m_targetPosition, (plat::Vector3{9, 0, 9})) << "only a run picks a point";
      }
      EXPECT_GT(brain->m_nextThink, BattleScene::m_gameTime);
      EXPECT_EQ(brain->m_prevAngleDiff, -1);
    }
  }
}

TEST_F(BrainTest, RollRangeFollowsTheDifficulty) {
  struct Case {
    Difficulty difficulty;
    int top;
  };
  for (const Case c : {Case{Difficulty::EASY, 65}, Case{Difficulty::NORMAL, 100}, Case{Difficulty::HARD, 150}}) {
    BattleScene::m_difficulty = c.difficulty;
    int lowest = 1000, highest = -1;
    for (int i = 0; i < 20000; ++i) {
      const int r = AIPlayerLogic::rollForDifficulty();
      lowest = std::min(lowest, r);
      highest = std::max(highest, r);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, c.top) << "both ends of the range are drawn";
  }
}

TEST_F(BrainTest, RandomTargetIsAnotherShownTenorOrNone) {
  tenor(1).shown = false;
  tenor(2).shown = false;
  for (int i = 0; i < 50; ++i) {
    brain->pickNewTarget();
    ASSERT_EQ(brain->m_targetId, 3) << "the only other shown tenor";
  }
  // Only the brain's own tenor is shown: no target, and the draw ends.
  tenor(3).shown = false;
  brain->m_targetId = 2;
  brain->pickNewTarget();
  EXPECT_EQ(brain->m_targetId, -1);
  BattleScene::m_players[1] = nullptr;  // a missing seat is never drawn either
  tenor(3).shown = true;
  brain->pickNewTarget();
  EXPECT_EQ(brain->m_targetId, 3);
}

TEST_F(BrainTest, SkillLevelFromTheGapToTheLastSeat) {
  struct Case {
    int own;
    int others;  // every other seat in play
    float level;
  };
  const std::vector<Case> cases = {
      {0, 0, 0.5f},        {5000, 0, 0.5f},    {5001, 0, 0.4f},     {10000, 0, 0.4f},
      {10001, 0, 0.3f},    {15000, 0, 0.3f},   {15001, 0, 0.15f},   {16000, 0, 0.15f},
      {40000, 39000, 0.5f},
      {0, 20000, 0.5f},  // the last seat always plays at 0.5: its own points are the lowest
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.own) + " against " + std::to_string(c.others));
    tenor(0).points = c.own;
    for (int s = 1; s < 4; ++s) tenor(s).points = c.others;
    brain->setAILevel();
    EXPECT_FLOAT_EQ(brain->m_aiLevel, c.level);
  }
  // Only the seats in play count: seat 3 with no points is out of this game.
  tenor(0).points = 20000;
  tenor(1).points = tenor(2).points = 19000;
  tenor(3).points = 0;
  BattleScene::m_activePlayers.remove(3);
  brain->setAILevel();
  EXPECT_FLOAT_EQ(brain->m_aiLevel, 0.5f);
  // The phantom style plays at full level.
  BattleScene::m_currentMode = Modes::Phantom;
  brain->setAILevel();
  EXPECT_FLOAT_EQ(brain->m_aiLevel, 1.0f);
}

TEST_F(BrainTest, ThinkIntervalsWithTheirFloorAndTheTimeScale) {
  using S = AILogicState;
  struct Case {
    S intent;
    float level;
    Modes mode;
    float speed, slow;  // TIMESCALE_ADJUSTMENT, TIMESCALE_ADJUSTMENT_2
    float low, high;    // the wait in game seconds
  };
  const std::vector<Case> cases = {
      // The idle intents are scaled by the level: at 0.5 the draw always falls under the floor.
      {S::Idle, 0.5f, Modes::Original, 1, 1, 2, 2},
      {S::IdleWithSpotlight, 0.5f, Modes::Original, 1, 1, 2, 3},
      {S::Idle, 0.15f, Modes::Original, 1, 1, 2, 2},
      // The active ones by 1 - level.
      {S::ChaseSpotlight, 0.5f, Modes::Original, 1, 1, 2, 5},
      {S::ChaseSpotlight, 0.15f, Modes::Original, 1, 1, 3.4f, 8.5f},
      {S::ChaseLeader, 0.15f, Modes::Original, 1, 1, 5.1f, 10.2f},
      {S::Run, 0.3f, Modes::Original, 1, 1, 2.8f, 5.6f},
      {S::AvoidHighlighted, 0.5f, Modes::Original, 1, 1, 2, 2},
      // The act's speed shortens the wait, slow motion stretches it.
      {S::Idle, 0.5f, Modes::Original, 0.7f, 1, 2 / 0.7f, 2 / 0.7f},
      {S::Idle, 0.5f, Modes::Original, 1, 0.6f, 1.2f, 1.2f},
      {S::Idle, 0.5f, Modes::Original, 0.7f, 0.6f, 2 / 0.7f * 0.6f, 2 / 0.7f * 0.6f},
      // The phantom style rethinks every 0.23 s whatever the intent.
      {S::ChaseLeader, 1, Modes::Phantom, 1, 1, 0.23f, 0.23f},
      {S::Idle, 1, Modes::Phantom, 1, 1, 0.23f, 0.23f},
      {S::Idle, 1, Modes::Phantom, 0.7f, 1, 0.23f / 0.7f, 0.23f / 0.7f},
      // An act not set up yet (speed 0) waits as at speed 1.
      {S::Idle, 0.5f, Modes::Original, 0, 1, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("intent " + std::to_string(static_cast<int>(c.intent)) + " level " + std::to_string(c.level) +
                 " speed " + std::to_string(c.speed) + " slow " + std::to_string(c.slow));
    BattleScene::m_currentMode = c.mode;
    BattleParams::TIMESCALE_ADJUSTMENT = c.speed;
    BattleParams::TIMESCALE_ADJUSTMENT_2 = c.slow;
    float shortest = 1e9f, longest = 0;
    for (int i = 0; i < 400; ++i) {
      brain->m_aiLevel = c.level;
      brain->m_prevAngleDiff = 12;
      brain->changeLogicState(c.intent);
      ASSERT_EQ(brain->m_logicState, c.intent);
      ASSERT_EQ(brain->m_prevAngleDiff, -1);
      const float wait = brain->m_nextThink - BattleScene::m_gameTime;
      shortest = std::min(shortest, wait);
      longest = std::max(longest, wait);
    }
    EXPECT_NEAR(shortest, c.low, 0.05f * c.low + 1e-4f);
    EXPECT_NEAR(longest, c.high, 0.05f * c.high + 1e-4f);
    EXPECT_GE(shortest, c.low - 1e-4f);
    EXPECT_LE(longest, c.high + 1e-4f);
  }
}

TEST_F(BrainTest, BearingFollowsTheTenorsHeadingConvention) {
  struct Case {
    plat::Vector3 d;
    float bearing;
  };
  for (const Case c : {Case{{0, 0, 1}, 0}, Case{{1, 0, 0}, 90}, Case{{0, 0, -1}, 180}, Case{{-1, 0, 0}, 270},
                       Case{{1, 0, 1}, 45}, Case{{-1, 0, 1}, 315}}) {
    const float b = std::fmod(AIPlayerLogic::bearingOf(c.d), 360.0f);
    EXPECT_NEAR(b, c.bearing, 1e-3f) << c.d.x << "," << c.d.z;
  }
  EXPECT_FLOAT_EQ(AIPlayerLogic::angleBetween(350, 10), 20);
  EXPECT_FLOAT_EQ(AIPlayerLogic::angleBetween(10, 350), 20);
  EXPECT_FLOAT_EQ(AIPlayerLogic::angleBetween(90, -270), 0);
  EXPECT_FLOAT_EQ(AIPlayerLogic::angleBetween(0, 180), 180);
}

// The brain chases the light at (3, 0, 0) from the stage centre: the goal's bearing is 90.
class Aiming : public BrainTest {
 protected:
  void SetUp() override {
    BrainTest::SetUp();
    tenor(0).position = plat::Vector3{0, 0, 0};
    light.m_networkObject.clientState.position = plat::Vector3{3, 0.2f, 0};
    brain->think(80);  // chase the light
    ASSERT_EQ(brain->m_logicState, AILogicState::ChaseSpotlight);
    brain->activate();
  }
};

TEST_F(Aiming, PressesOnTheFirstUpdateAfterTheErrorMinimumAndReleasesWhenTheGoalDriftsOut) {
  struct Case {
    float start;
    float spin;
    float pressedAt;  // the heading when the button went down
  };
  // Spinning clockwise past 90 and anticlockwise past 90 (from 200 down).
  for (const Case c : {Case{0, 7, 91 + 7}, Case{0, 6, 96}, Case{200, -7, 88 - 7}, Case{35, 10, 95 + 10}}) {
    SCOPED_TRACE("start " + std::to_string(c.start) + " spin " + std::to_string(c.spin));
    tenor(0).heading = c.start;
    controller = FakeController{};
    brain->m_lastState = AIState::Idle;
    brain->m_prevAngleDiff = -1;
    int frames = 0;
    while (controller.presses == 0 && frames < 100) {
      frame(c.spin);
      ++frames;
    }
    ASSERT_EQ(controller.presses, 1);
    EXPECT_NEAR(tenor(0).heading, c.pressedAt, 1e-3f);
    EXPECT_EQ(brain->m_lastState, AIState::Charge);
    // Held, the tenor runs straight: nothing changes while the goal stays inside the cone.
    const float thinkAt = brain->m_nextThink;
    for (int i = 0; i < 10; ++i) frame(c.spin);
    EXPECT_EQ(controller.releases, 0);
    // The light slides round the tenor; once its bearing is 60 or more off the heading the brain lets go
    // and thinks again as soon as the game time moves.
    const float held = tenor(0).heading;
    float slide = 90;
    while (controller.releases == 0 && slide > -90) {
      slide -= 5;
      const float rad = slide / 57.2957795f;
      light.m_networkObject.clientState.position = plat::Vector3{3 * std::sin(rad), 0.2f, 3 * std::cos(rad)};
      frame(c.spin);
    }
    ASSERT_EQ(controller.releases, 1);
    EXPECT_GE(AIPlayerLogic::angleBetween(slide, held), 60.0f);
    EXPECT_LT(AIPlayerLogic::angleBetween(slide + 5, held), 60.0f) << "released on the first frame out";
    EXPECT_EQ(brain->m_lastState, AIState::Idle);
    EXPECT_FLOAT_EQ(brain->m_nextThink, BattleScene::m_gameTime);
    EXPECT_LT(brain->m_nextThink, thinkAt);
    light.m_networkObject.clientState.position = plat::Vector3{3, 0.2f, 0};
    brain->think(80);
  }
}

TEST_F(Aiming, NeverPressesOnTheUpdateThatThinks) {
  // Just past the goal and spinning away from it: the error grows from the start.
  tenor(0).heading = 95;
  brain->m_nextThink = BattleScene::m_gameTime - 1;
  AIPlayerLogic::setRollSource([] { return 80; });  // the think keeps chasing the light
  frame(6);
  EXPECT_EQ(controller.presses, 0) << "the first measure after a think only records the error";
  EXPECT_GT(brain->m_nextThink, BattleScene::m_gameTime);
  frame(6);
  EXPECT_EQ(controller.presses, 1);
}

TEST_F(Aiming, IdleIntentsNeverPressAndLetGoAtOnce) {
  tenor(0).heading = 80;
  for (int i = 0; i < 10 && controller.presses == 0; ++i) frame(6);
  ASSERT_EQ(controller.presses, 1);
  // A think that picks standing still while the button is held releases in the same update, and the
  // brain thinks again as soon as the game time moves on.
  BattleScene::m_gameTime += 0.5f;
  brain->m_nextThink = BattleScene::m_gameTime - 0.1f;
  brain->m_logicState = AILogicState::Run;
  AIPlayerLogic::setRollSource([] { return 5; });
  brain->update();
  EXPECT_EQ(brain->m_logicState, AILogicState::Idle);
  EXPECT_EQ(controller.releases, 1);
  EXPECT_FLOAT_EQ(brain->m_nextThink, BattleScene::m_gameTime);
  // Standing still, the heading sweeping through the goal never makes it press.
  brain->m_nextThink = BattleScene::m_gameTime + 100;
  for (int i = 0; i < 120; ++i) frame(6);
  EXPECT_EQ(controller.presses, 1);
}

TEST_F(BrainTest, ChasedTenorFallingOrHiddenAndTheLightsHolder) {
  brain->activate();
  BattleScene::m_highlightedPlayer = 2;
  brain->think(90);
  ASSERT_EQ(brain->m_logicState, AILogicState::ChaseHighlighted);
  tenor(2).position = plat::Vector3{1, 0, 1};
  brain->update();
  EXPECT_EQ(brain->m_targetPosition, (plat::Vector3{1, 0, 1})) << "the goal follows the holder";
  const float thinkAt = brain->m_nextThink;
  // Hidden, he is no longer followed: the goal stays until the next think.
  tenor(2).shown = false;
  tenor(2).position = plat::Vector3{-1, 0, -1};
  brain->update();
  EXPECT_EQ(brain->m_targetPosition, (plat::Vector3{1, 0, 1}));
  EXPECT_FLOAT_EQ(brain->m_nextThink, thinkAt);
  // Falling, he makes the brain think again at its next update.
  tenor(2).shown = true;
  tenor(2).state = CharacterStates::FALLING;
  brain->update();
  EXPECT_FLOAT_EQ(brain->m_nextThink, BattleScene::m_gameTime - 1);
  EXPECT_EQ(brain->m_targetPosition, (plat::Vector3{-1, 0, -1}));
  // The fat lady as holder outside her style is not followed.
  tenor(2).state = CharacterStates::IDLE;
  BattleScene::m_highlightedPlayer = 4;
  brain->think(90);
  ASSERT_EQ(brain->m_targetId, 4);
  const plat::Vector3 before = brain->m_targetPosition;
  brain->update();
  EXPECT_EQ(brain->m_targetPosition, before);
}

TEST_F(BrainTest, HighlightPlayerMakesEveryBrainThinkAgain) {
  FakeController otherController;
  AIPlayerLogic other(nullptr, &tenor(1), &otherController);
  brain->activate();
  other.activate();
  brain->m_nextThink = other.m_nextThink = BattleScene::m_gameTime + 50;
  brain->m_logicState = other.m_logicState = AILogicState::Run;
  MkEventManager::dispatchEvent(MkEventType::Scene, "spotlight touched", 1);
  MkEventManager::dispatchEvent(MkEventType::State, "highlight player", 1);
  EXPECT_FLOAT_EQ(brain->m_nextThink, BattleScene::m_gameTime + 50) << "only Scene \"highlight player\" counts";
  MkEventManager::dispatchEvent(MkEventType::Scene, "highlight player", 1);
  EXPECT_FLOAT_EQ(brain->m_nextThink, BattleScene::m_gameTime - 1);
  EXPECT_FLOAT_EQ(other.m_nextThink, BattleScene::m_gameTime - 1);
  BattleScene::m_highlightedPlayer = 1;
  AIPlayerLogic::setRollSource([] { return 100; });
  brain->update();
  EXPECT_EQ(brain->m_logicState, AILogicState::ChaseHighlighted) << "rethought at the next update";
  EXPECT_EQ(brain->m_targetId, 1);
  EXPECT_GT(brain->m_nextThink, BattleScene::m_gameTime);
}

TEST_F(BrainTest, DeactivationReleasesAndKeepsTheIntent) {
  brain->activate();
  BattleScene::m_highlightedPlayer = 3;
  brain->think(70);
  brain->m_lastState = AIState::Charge;
  const float thinkAt = brain->m_nextThink;
  brain->deactivate();
  EXPECT_FALSE(brain->m_isActive);
  EXPECT_EQ(controller.releases, 1);
  EXPECT_EQ(brain->m_lastState, AIState::Idle);
  EXPECT_EQ(brain->m_logicState, AILogicState::ChaseHighlighted);
  EXPECT_EQ(brain->m_targetId, 3);
  EXPECT_FLOAT_EQ(brain->m_nextThink, thinkAt);
  // Inactive, it does nothing at all, even when its think time is long past.
  BattleScene::m_gameTime += 100;
  brain->update();
  EXPECT_EQ(brain->m_logicState, AILogicState::ChaseHighlighted);
  EXPECT_EQ(controller.presses, 0);
}

TEST_F(BrainTest, PlayingFramesAllocateNothing) {
  brain->activate();
  tenor(0).position = plat::Vector3{0, 0, 0};
  testsupport::AllocationCounter counter;
  // A minute of play at 30 frames a second: thinks of every kind, presses, releases, a holder change.
  for (int i = 0; i < 1800; ++i) {
    BattleScene::m_gameTime += 1.0f / 30;
    if (i == 600) MkEventManager::dispatchEvent(MkEventType::Scene, "highlight player", 2);
    BattleScene::m_highlightedPlayer = i < 600 ? -1 : (i < 1200 ? 2 : 0);
    frame(6);
  }
  EXPECT_EQ(counter.count(), 0);
  EXPECT_GT(controller.presses, 5);
}

TEST_F(BrainTest, LockedTargetIsChasedForThirtySeconds) {
  brain->lockTarget(2);
  EXPECT_EQ(brain->m_targetId, 2);
  EXPECT_EQ(brain->m_logicState, AILogicState::ChaseHighlighted);
  EXPECT_FLOAT_EQ(brain->m_nextThink, BattleScene::m_gameTime + 30);
  brain->lockTarget(-1);
  EXPECT_FLOAT_EQ(brain->m_nextThink, BattleScene::m_gameTime);
  EXPECT_EQ(brain->m_targetId, 2);
}

TEST_F(Aiming, DormantSteeringModeTurnsTheHeldTenorTowardsTheGoal) {
  brain->m_aiAccuracy = -1;  // only the tenor's setAIAccuracy could set this
  tenor(0).heading = 80;
  for (int i = 0; i < 10 && controller.presses == 0; ++i) frame(6);
  ASSERT_EQ(controller.presses, 1);
  const float pressed = tenor(0).heading;  // 98: 8 past the goal
  frame(6);
  EXPECT_NEAR(tenor(0).heading, pressed - 0.8f, 1e-3f) << "a tenth of the way back to 90";
  light.m_networkObject.clientState.position = plat::Vector3{-3, 0.2f, 0};  // right behind it
  for (int i = 0; i < 50; ++i) frame(6);
  EXPECT_EQ(controller.releases, 0) << "held for good";
  EXPECT_GT(tenor(0).heading, pressed + 60);
}

}  // namespace
}  // namespace braintest
