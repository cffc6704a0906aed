// A whole game in the costume that brings the tackle dummies, played through the real screens (the
// costume chosen on the costume screen), with the countdown of act 2 paused and resumed once: four
// dummies stand through the play of every act, never more, and none is left at the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "actors/ObstacleLogic.h"
#include "actors/ObstacleManager.h"
#include "app/Autoplay.h"
#include "playstyles/shared/InGame.h"
#include "services/ExtraStatistics.h"
#include "tests/battle_hub/HubSupport.h"
#include "tests/support/BattleInPlay.h"

namespace {

using BS = BattleScene;

constexpr double kFps = 20;
constexpr int kSpringPlateButton = 4;  // the costume screen's buttons follow the costume list

int dummiesOnStage() {
  int n = 0;
  if (!BS::m_gameEE) return 0;
  const FEntityEngine& ee = *BS::m_gameEE;
  for (int i = 0; i < ee.m_aliveCount; ++i) {
    const FEntity& e = ee.m_entities[static_cast<size_t>(ee.m_aliveList[static_cast<size_t>(i)])];
    n += e.hasLogicObject && dynamic_cast<ObstacleLogic*>(e.logicObject) != nullptr;
  }
  return n;
}

GameMode::Shared::InGame* gameRoot() {
  return BS::m_stateMachine ? dynamic_cast<GameMode::Shared::InGame*>(BS::m_stateMachine->getCurrentState()) : nullptr;
}

TEST(DummyGame, FourDummiesStandThroughEveryActAlsoAfterACountdownStartedOver) {
  plat::HeadlessConfig config = road::config();
  config.engine.seed = 5;
  config.frameRate = kFps;
  hub::HubRun run(hub::StoredInts{{"tutorial", 1}}, config);
  app::AutoplayOptions o;
  o.style = Modes::Original;
  o.seed = 5;
  o.costume = kSpringPlateButton;
  o.actSeconds = 10;
  o.stallSeconds = 60;
  o.maxSeconds = 100000;
  app::Autoplay autoplay(run.driver, o);

  int roundStarts = 0;
  const Callback<void()> countStart = [n = &roundStarts] { ++*n; };
  ExtraStatistics::roundStartEvent.subscribe(countStart);
  int most = 0, playFrames = 0, playFramesWithFour = 0, countdownFrames = 0;
  bool paused = false;
  while (autoplay.frame()) {
    run.driver.step();
    const int dummies = dummiesOnStage();
    most = std::max(most, dummies);
    if (testsupport::battleInPlay()) {
      ++playFrames;
      playFramesWithFour += dummies == 4;
    }
    // Three seconds into act 2's countdown its clock is tapped (the clock stands by then).
    GameMode::Shared::InGame* root = gameRoot();
    if (!paused && root && BS::m_roundNumber == 2 &&
        root->m_stateMachine.getCurrentState() == static_cast<IState*>(root->countdownState()) &&
        ++countdownFrames == static_cast<int>(3 * kFps)) {
      MkEventManager::dispatchEvent(MkEventType::Level, "pause");
      paused = true;
    }
  }
  ExtraStatistics::roundStartEvent.unsubscribe(countStart);

  std::string log;
  for (const std::string& l : autoplay.lines()) log += l + "\n";
  ASSERT_TRUE(autoplay.reachedEnd()) << autoplay.failure() << "\n" << log;
  EXPECT_EQ(MutatorManager::currentMutator(), GameModeMutator::SpringPlate) << log;
  for (const char* expected : {"act 1 ends", "act 2 ends", "act 3 ends", "resume from the pause screen", "back at the menu"})
    EXPECT_NE(log.find(expected), std::string::npos) << expected << " in\n" << log;
  EXPECT_TRUE(paused);
  EXPECT_EQ(roundStarts, 4) << "three acts and the countdown that started over";
  EXPECT_EQ(most, 4);
  EXPECT_GT(playFrames, 0);
  EXPECT_EQ(playFramesWithFour, playFrames);
  EXPECT_EQ(dummiesOnStage(), 0) << "none at the menu";
}

}  // namespace
