// tutorial_shots: the first run from an empty store through the desktop renderer, pictured at the
// screens that are the tutorial's own, for a person to judge.
//   tutorial_shots [--out <folder>] [--size WxH] [--offscreen]
// Writes, into the folder (default "tutorial-shots"):
//   lobby.png      the tutorial's lobby, red joined: no back button, no twist toggles, the start button
//   act_end.png    the end of act 1 after the bows: the act-two cluster alone, no "quit" buttons
//   game_end.png   the game's end: the "tutorial completed" cluster alone, in the winner's colour
// Needs a display: run under xvfb-run -a, or with --offscreen (SDL's offscreen driver).
#include "actors/ICharacter.h"
#include "battle/BattleScene.h"
#include "battle/BattleSetupState.h"
#include "controls/InfoCard.h"
#include "frame/MkEventManager.h"
#include "playstyles/tutorial/InGame.h"
#include "tests/support/GameShots.h"

namespace {

GameMode::Tutorial::InGame& root() { return *BattleScene::tutorialGameState; }
template <class S>
bool in() {
  return standsIn<S>(BattleScene::tutorialGameState);
}

}  // namespace

int main(int argc, char** argv) {
  GameShots shots("tutorial_shots", "tutorial-shots");
  shots.echo(plat::LogLevel::Error);
  if (int rc = shots.open(argc, argv)) return rc;
  shots.startGame(GameStartFlags{.tutorialDone = false, .infoSeen = false});  // an empty store, the first run

  // Start-up straight into the tutorial's lobby; the info card opens by itself and is tapped away.
  bool ok = shots.runUntil(GameShots::inLobby, 60);
  ok = ok && shots.runUntil([] { return BattleScene::m_setupState->m_infoCard &&
                                        BattleScene::m_setupState->m_infoCard->m_isVisible; }, 6);
  shots.run(1);
  if (ok) BattleScene::m_setupState->m_infoCard->tapped();
  shots.run(1.5);
  GameShots::tapSeat(0);
  shots.run(1.5);
  shots.takePhase("lobby", ok && BattleScene::m_activePlayers.contains(0));

  // The start: the empty seats fill with computer players and the countdown of act 1 follows.
  if (ok && BattleScene::m_setupState->m_playButtonCluster) BattleScene::m_setupState->m_playButtonCluster->tapped();
  ok = ok && shots.runUntil([] { return in<GameMode::Tutorial::Play>(); }, 15);
  shots.run(2);
  MkEventManager::dispatchEvent(MkEventType::State, "round ends");
  ok = ok && shots.runUntil([] { return root().roundEndState()->m_buttons.m_playButtonCluster &&
                                        root().roundEndState()->m_buttons.m_playButtonCluster->m_isVisible; }, 8);
  shots.run(1.2);
  shots.takePhase("act_end", ok);

  // On into act 2, then the game's end with its cluster.
  if (ok) root().roundEndState()->m_buttons.m_playButtonCluster->tapped();
  ok = ok && shots.runUntil([] { return in<GameMode::Tutorial::Play>(); }, 20);
  shots.run(2);
  BattleScene::m_players[0]->setPoints(9000);
  MkEventManager::dispatchEvent(MkEventType::State, "game ends");
  ok = ok && shots.runUntil([] { return root().gameEndState()->m_buttons.m_playButtonCluster &&
                                        root().gameEndState()->m_buttons.m_playButtonCluster->m_isVisible; }, 16);
  shots.run(1.5);
  shots.takePhase("game_end", ok);

  return shots.finish(shots.allReached() ? 0 : 1);
}
