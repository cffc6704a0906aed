// The battle makes everything once: visits of the menu, the lobby and a game, over and over, leave the
// entities, sprites, bus listeners, waiting events and scene objects where they started.
#include <gtest/gtest.h>

#include <iterator>

#include "battle/BattleSetupState.h"
#include "menu/MenuScene.h"
#include "playstyles/original/InGame.h"
#include "tests/battle_hub/HubSupport.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/LogCapture.h"

namespace {

using BS = BattleScene;

TEST(VisitCycles, TenMenuLobbyGameMenuCyclesComeBackToTheBaseline) {
  // Not the very first visit (which shows the host's briefing): every visit opens on the carousel.
  hub::HubRun run({{"tutorial", 1}, {"EverLaunchedVersion15", 1}});
  ASSERT_TRUE(run.reachBattle());
  run.seconds(0.5);
  ASSERT_TRUE(BS::m_menuMode);
  const hub::Counts baseline = hub::counts();
  testsupport::LogCapture problems(plat::LogLevel::Warning);

  const Modes modes[] = {Modes::Original, Modes::Phantom, Modes::RoyalRumble, Modes::Rapido,
                         Modes::LastManStanding, Modes::Powerups, Modes::Tutorial, Modes::FatLady};
  // A game is left the way a player leaves it: the pause button during the first act (a style that
  // has it drops the countdown's waiting events and returns to the lobby a second later).
  auto leaveGame = [&run] {
    MkEventManager::dispatchEvent(MkEventType::Level, "pause");
    run.seconds(1.5);
  };
  for (int cycle = 0; cycle < 10; ++cycle) {
    const Modes mode = modes[cycle % std::size(modes)];
    SCOPED_TRACE(testing::Message() << "cycle " << cycle << " mode " << static_cast<int>(mode));
    ASSERT_TRUE(BS::m_menuMode);
    BS::m_menuScene->levelSelected(mode);
    run.seconds(0.5);
    ASSERT_EQ(hub::HubRun::state(), static_cast<IState*>(BS::m_setupState));
    MkEventManager::dispatchEvent(MkEventType::Scene, "to game");
    ASSERT_EQ(hub::HubRun::state(), BS::getGameStateForMode());
    run.seconds(0.2);
    if (cycle % 2 == 1) {
      // Back to the lobby from the game (a style without its own way back is sent there), and into the
      // game once more.
      leaveGame();
      if (hub::HubRun::state() != static_cast<IState*>(BS::m_setupState))
        MkEventManager::dispatchEvent(MkEventType::Scene, "to setup");
      ASSERT_EQ(hub::HubRun::state(), static_cast<IState*>(BS::m_setupState));
      MkEventManager::dispatchEvent(MkEventType::Scene, "to game");
      run.seconds(0.2);
    }
    leaveGame();
    MkEventManager::dispatchEvent(MkEventType::Scene, "to menu");
    ASSERT_EQ(hub::HubRun::state(), nullptr);
    run.seconds(0.5);
  }
  run.seconds(4);  // the last phantom's peek and every delayed event run out
  EXPECT_EQ(hub::counts(), baseline) << hub::heldEvents();
  EXPECT_EQ(BS::m_menuScene->loadCount(), 11);
  EXPECT_EQ(problems.size(), 0u) << problems.all();
}

}  // namespace

namespace {

// After start-up the battle's frames allocate nothing: at the menu, in the lobby and in a game.
TEST(VisitCycles, FramesAtTheMenuInTheLobbyAndInAGameAllocateNothing) {
  hub::HubRun run;
  ASSERT_TRUE(run.reachBattle());
  run.seconds(1);
  {
    testsupport::AllocationCounter c;
    run.frames(60);
    EXPECT_EQ(c.count(), 0) << "menu";
  }
  BS::m_menuScene->levelSelected(Modes::Original);
  run.seconds(1);
  {
    testsupport::AllocationCounter c;
    run.frames(60);
    EXPECT_EQ(c.count(), 0) << "lobby";
  }
  MkEventManager::dispatchEvent(MkEventType::Scene, "to game");
  run.seconds(0.5);
  {
    testsupport::AllocationCounter c;
    run.frames(60);
    EXPECT_EQ(c.count(), 0) << "game";
    MkEventManager::dispatchEvent(MkEventType::Scene, "spotlight touched", 1);
    EXPECT_EQ(c.count(), 0) << "spotlight touched";
    MkEventManager::dispatchEvent(MkEventType::Scene, "highlight lady");
    EXPECT_EQ(c.count(), 0) << "highlight lady";
  }
}

}  // namespace
