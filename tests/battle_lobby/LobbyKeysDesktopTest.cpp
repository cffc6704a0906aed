// Four people at one keyboard: Q, P, Z and M join seats 0 to 3 in the lobby, and a click on the start
// cluster starts the game. The whole game runs on the desktop app under SDL's offscreen driver.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "playstyles/original/InGame.h"
#include "tests/battle_lobby/GameDesktopTest.h"
#include "tests/battle_lobby/LobbyDesktop.h"

namespace {

using BS = BattleScene;
using LobbyKeysDesktopTest = lobbydesk::GameDesktopTest;

TEST_F(LobbyKeysDesktopTest, FourPlayersJoinWithTheirKeysAndAClickOnTheClusterStartsTheGame) {
  lobbydesk::Driver d{app(), kW, kH};
  ASSERT_TRUE(d.startToMenu(services_));
  ASSERT_TRUE(d.enterLobby());
  ASSERT_TRUE(d.tapCornerKeys());
  d.seconds(0.8);
  for (int s = 0; s < 4; ++s)
    EXPECT_EQ(lobbydesk::controller(s)->m_activeControllerType, ControllerType::JOINED) << "seat " << s;
  EXPECT_EQ(std::vector<int>(BS::m_activePlayers.begin(), BS::m_activePlayers.end()), (std::vector<int>{0, 1, 2, 3}));
  ASSERT_TRUE(BS::m_setupState->m_playButtonCluster->m_isVisible);

  ASSERT_TRUE(d.clickCentre());
  EXPECT_TRUE(BS::m_setupState->m_exiting);
  EXPECT_TRUE(d.until([] { return BS::m_stateMachine->getCurrentState() == static_cast<IState*>(BS::multiModeGameState); }, 120));
  EXPECT_TRUE(BS::m_aiPlayers.empty()) << "every seat was taken by a person";
}

}  // namespace
