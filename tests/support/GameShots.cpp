/*
 * Drives the whole game from a screenshot program by reading the battle's static state and sending
 * it events. Each wait runs frames until a condition holds or its time limit passes, and reports a
 * timeout as false. The steps build on each other: choosing a style uses the menu scene that the
 * menu wait has seen appear.
 */
#include "tests/support/GameShots.h"

#include <cstdio>

#include "actors/CharacterLogic.h"
#include "app/GameStart.h"
#include "battle/BattleSetupState.h"
#include "controls/PlayButtonCluster.h"
#include "controls/TouchControllerLogic.h"
#include "frame/MkEventManager.h"
#include "menu/MenuScene.h"

GameShots::~GameShots() { GameShots::close(); }

void GameShots::startGame(GameStartFlags flags) {
  // Stored before the game starts, so that the values are already there when it runs.
  if (flags.tutorialDone) m_services.store().set("tutorial", 1);
  if (flags.infoSeen) m_services.store().set("InfoShownBefore", 1);
  app::startGame(&m_services);
}

bool GameShots::reachMenu() {
  using BS = BattleScene;
  if (runUntil([] { return BS::Instance && BS::m_menuMode && BS::m_menuScene; }, 60)) return true;
  std::fprintf(stderr, "%s: the battle never reached the menu\n", name());
  return false;
}

void GameShots::pickStyle(Modes mode) { BattleScene::m_menuScene->levelSelected(mode); }

bool GameShots::inLobby() {
  return BattleScene::m_stateMachine && BattleScene::m_setupState &&
         BattleScene::m_stateMachine->getCurrentState() == static_cast<IState*>(BattleScene::m_setupState);
}

void GameShots::tapSeat(int seat) { MkEventManager::dispatchEvent(MkEventType::State, "toggle player", seat); }

bool GameShots::startWithFourPlayers() {
  using BS = BattleScene;
  bool ok = runUntil(inLobby, 5);
  // Nobody presses before the corners stand still.
  ok = ok && runUntil([] {
    const TouchControllerLogic* c = seatController(0);
    return c && c->m_activeControllerType == ControllerType::IDLE && !c->isControllerAnimating();
  }, 8);
  // A tap toggles, so this expects four free seats. It runs even after a failed wait, while the
  // later wait is skipped.
  for (int seat = 0; seat < 4; ++seat) tapSeat(seat);
  ok = ok && runUntil([] { return BS::m_activePlayers.count() == 4 && BS::m_setupState->m_playButtonCluster &&
                                  BS::m_setupState->m_playButtonCluster->m_isVisible; }, 5);
  run(1);
  if (ok) BS::m_setupState->m_playButtonCluster->tapped();
  return ok;
}

std::string GameShots::takePhase(const std::string& name, bool reached) {
  // One missed phase keeps this false for good.
  m_allReached = m_allReached && reached;
  return take(name, reached ? std::string() : std::string("the phase was not reached as planned"));
}

void GameShots::close() {
  ShotHarness::close();
  // Both an explicit close and the destructor come through here; the flag lets the services shut
  // down only once.
  if (m_servicesDown) return;
  m_servicesDown = true;
  m_services.shutdown();
}

TouchControllerLogic* seatController(int seat) {
  // `seat` is not range-checked; an empty place gives a null cast and so a null controller.
  auto* t = dynamic_cast<CharacterLogic*>(BattleScene::m_players[static_cast<size_t>(seat)]);
  return t ? t->controller() : nullptr;
}
