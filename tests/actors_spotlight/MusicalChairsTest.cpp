// The phantom style's musical chairs: after a catch the light hides, teases twice on the next marks
// (lit for a moment, never catchable) and then waits, lit and catchable, on the third.
#include <cmath>
#include <vector>

#include "battle/Modes.h"
#include "playstyles/original/InGame.h"
#include "tests/actors_spotlight/SpotlightFixture.h"

namespace spottest {
namespace {

using plat::Vector3;

int markAt(Vector3 p) {
  for (int i = 0; i < 4; ++i) {
    const Vector3 m = SpotlightLogic::fixedPoints[static_cast<size_t>(i)];
    if (std::hypot(p.x - m.x, p.z - m.z) < 1e-3f) return i;
  }
  return -1;
}

// One lit stretch of the timeline.
struct Stop {
  float from = 0, to = 0;  // seconds after "shockwave over"
  int mark = -1;
  bool everCatchable = false;
  int touchedEvents = 0;
  int touchedSeat = -1;
};

class MusicalChairsTest : public SpotlightTest {
 protected:
  void SetUp() override {
    SpotlightTest::SetUp();
    BattleScene::m_currentMode = Modes::Phantom;
    SpotlightLogic::calculateFixedPoints();
    // A tenor waits on every mark (seat i on mark i).
    for (int i = 0; i < 4; ++i) standingTenor(i, SpotlightLogic::fixedPoints[static_cast<size_t>(i)]);
  }

  // The first light of an act: play enter switches the musical chairs on, the play-start placement
  // (here in the middle, away from every mark) makes it an ordinary light.
  void startAct() {
    light->disablePhantomModes();
    light->resetPhantom();
    light->m_active = true;
    light->activatePhantomModes();
    light->spawn(Vector3{0, 0, 0}, 0);
    light->show();
  }
};

TEST_F(MusicalChairsTest, MarksScaleWithTheStage) {
  BattleParams::STAGE_RADIUS = 4.5f;
  SpotlightLogic::calculateFixedPoints();
  EXPECT_EQ(SpotlightLogic::fixedPoints[1], SpotlightLogic::fixedPoint2Unscaled);
  BattleParams::STAGE_RADIUS = 5.5f;
  SpotlightLogic::calculateFixedPoints();
  EXPECT_NEAR(SpotlightLogic::fixedPoints[2].x, 1.85f * 5.5f / 4.5f, 1e-5f);
  EXPECT_NEAR(SpotlightLogic::fixedPoint4.z, -1.7f * 5.5f / 4.5f, 1e-5f);
}

TEST_F(MusicalChairsTest, AfterACatchTheLightTeasesTwiceAndStopsOnTheThirdMark) {
  bool seen[2] = {false, false};
  for (uint64_t seed = 1; seed <= 12 && !(seen[0] && seen[1]); ++seed) {
    plat::Random::initState(seed);
    startAct();
    steps(3);
    ASSERT_EQ(light->musicalChairMode, MusicalChairsMode::Default) << "the act's first light waits";
    ASSERT_EQ(light->m_currentState, SpotlightState::On);

    // The catch's shockwave is over: hidden 1.1 s, then the rotation.
    Recorder scene(MkEventType::Scene);
    MkEventManager::dispatchEvent(MkEventType::Spotlight, "shockwave over");
    const float t0 = BattleScene::m_gameTime;
    std::vector<Stop> stops;
    std::vector<Vector3> predictions;
    bool wasLit = false;
    size_t seenEvents = 0;
    for (int i = 0; i < 9 * 30; ++i) {
      step();
      const float t = BattleScene::m_gameTime - t0;
      const bool lit = light->m_currentState != SpotlightState::Off;
      if (light->musicalChairMode == MusicalChairsMode::Rotating && !lit &&
          predictions.size() == stops.size())
        predictions.push_back(light->getNextPhantomCatchableSpotLocation());
      if (lit && !wasLit) {
        stops.push_back(Stop{t, t, markAt(light->getPosition())});
      }
      if (lit) {
        Stop& s = stops.back();
        s.to = t;
        s.everCatchable = s.everCatchable || light->catchable;
      }
      for (; seenEvents < scene.events.size(); ++seenEvents) {
        ASSERT_EQ(scene.events[seenEvents].first, "spotlight touched");
        ASSERT_FALSE(stops.empty()) << "touched while hidden at " << t;
        stops.back().touchedEvents++;
        stops.back().touchedSeat = scene.events[seenEvents].second;
      }
      wasLit = lit;
    }

    ASSERT_EQ(stops.size(), 3u) << "seed " << seed;
    const bool clockwise = light->spotPhantomRotationClockwise;
    seen[clockwise ? 1 : 0] = true;
    const int dir = clockwise ? 1 : -1;
    const int start = light->lastFixedPointIndexAtRotationStart;
    const float starts[] = {2.5f, 4.5f, 6.5f};
    for (int k = 0; k < 3; ++k) {
      const Stop& s = stops[static_cast<size_t>(k)];
      // Each hidden stretch may end one step late on the game clock.
      EXPECT_NEAR(s.from, starts[k], 0.05f + 0.07f * static_cast<float>(k + 1)) << "stop " << k << " seed " << seed;
      EXPECT_EQ(s.mark, ((start + dir * (k + 1)) % 4 + 4) % 4) << "stop " << k << " seed " << seed;
      if (k < 2) {
        EXPECT_NEAR(s.to - s.from, SpotlightLogic::rotationTeaseDelay, 0.07f) << "a tease is short";
        EXPECT_FALSE(s.everCatchable) << "a tease cannot be caught";
        EXPECT_EQ(s.touchedEvents, 0) << "stop " << k;
      } else {
        EXPECT_TRUE(s.everCatchable);
        EXPECT_GT(s.to, 8.9f) << "the last stop waits for a tenor";
        EXPECT_EQ(s.touchedSeat, s.mark) << "the tenor on that mark touched it";
        EXPECT_GT(s.touchedEvents, 60);
      }
    }
    EXPECT_EQ(light->musicalChairMode, MusicalChairsMode::Stopped);
    EXPECT_FALSE(light->mayContinueMusic());
    // The predicted last mark is the same before the first stop and after the first and the second.
    ASSERT_EQ(predictions.size(), 3u);
    for (const Vector3& p : predictions) EXPECT_EQ(markAt(p), stops[2].mark) << "seed " << seed;
    EXPECT_EQ(light->getNextPhantomCatchableSpotLocation(), Vector3{}) << "no prediction outside a rotation";
  }
  EXPECT_TRUE(seen[0] && seen[1]) << "both directions were played";
}

TEST_F(MusicalChairsTest, AReturnFromThePauseScreenLeavesTheMusicalChairsAlone) {
  // The battle sits in the Original root state, which came back from its pause screen.
  StateMachine battle;
  GameMode::Original::InGame root;
  BattleScene::m_stateMachine = &battle;
  BattleScene::multiModeGameState = &root;
  battle.setCurrentState(&root);
  root.m_stateMachine.setPreviousState(root.pauseState());

  light->musicalChairMode = MusicalChairsMode::Stopped;
  light->runPhantomUpdate = true;
  light->isHiddenInPhantomMode = false;
  light->activatePhantomModes();
  EXPECT_EQ(light->musicalChairMode, MusicalChairsMode::Stopped);
  EXPECT_FALSE(light->isHiddenInPhantomMode);
  EXPECT_FALSE(light->mayContinueMusic()) << "the music stays paused while the light waits";

  // A fresh play enter (not from the pause screen) starts them.
  root.m_stateMachine.setPreviousState(nullptr);
  light->activatePhantomModes();
  EXPECT_EQ(light->musicalChairMode, MusicalChairsMode::Hiding);
  EXPECT_TRUE(light->isHiddenInPhantomMode);
  EXPECT_TRUE(light->mayContinueMusic());
  BattleScene::m_stateMachine = nullptr;
  BattleScene::multiModeGameState = nullptr;
}

TEST_F(MusicalChairsTest, ActEndSwitchesThemOffAndOtherStylesIgnoreTheShockwave) {
  startAct();
  MkEventManager::dispatchEvent(MkEventType::Spotlight, "shockwave over");
  steps(100);
  ASSERT_EQ(light->musicalChairMode, MusicalChairsMode::Rotating);
  light->disablePhantomModes();
  EXPECT_EQ(light->musicalChairMode, MusicalChairsMode::Default);
  EXPECT_FALSE(light->catchable);
  EXPECT_FALSE(light->runPhantomUpdate);
  EXPECT_EQ(SpotlightLogic::lastFixedPointIndex, -1);
  EXPECT_EQ(light->m_currentState, SpotlightState::Off);
  steps(120);
  EXPECT_EQ(light->m_currentState, SpotlightState::Off) << "nothing runs any more";

  BattleScene::m_currentMode = Modes::Original;
  light->spawn(Vector3{0, 0, 0}, 0);
  MkEventManager::dispatchEvent(MkEventType::Spotlight, "shockwave over");
  EXPECT_EQ(light->musicalChairMode, MusicalChairsMode::Default);
  EXPECT_EQ(light->m_currentState, SpotlightState::Dimmed);
}

}  // namespace
}  // namespace spottest
