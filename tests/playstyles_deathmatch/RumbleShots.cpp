// rumble_shots: a royal rumble through the desktop renderer, pictured where the style shows its own
// things, for a person to judge.
//   rumble_shots [--out <folder>] [--size WxH] [--offscreen]
// Writes, into the folder (default "rumble-shots"):
//   play.png      an act after a few falls: the points of the pushes on the labels, the crown on the
//                 leader, no light anywhere on the stage
//   aria.png      the final act's end: the losers gone, the winner singing in the light, lit for the
//                 first time in the game
//   game_end.png  the end of the final act after the winner's aria: the light on the winner, first lit
//                 now, the "end" buttons and the cluster in the winner's colour
// Needs a display: run under xvfb-run -a, or with --offscreen (SDL's offscreen driver).
#include "actors/ICharacter.h"
#include "actors/SpotlightLogic.h"
#include "battle/BattleScene.h"
#include "battle/BattleSetupState.h"
#include "controls/PlayButtonCluster.h"
#include "controls/TouchControllerLogic.h"
#include "frame/MkEventManager.h"
#include "playstyles/deathmatch/InGame.h"
#include "tests/support/GameShots.h"
#include "tests/support/StageFalls.h"

namespace {

using BS = BattleScene;
namespace DM = GameMode::DeathMatch;

DM::InGame& root() { return *BS::deathMatchGameState; }
template <class S>
bool in() {
  return standsIn<S>(BS::deathMatchGameState);
}
ICharacter& tenor(int seat) { return *BS::m_players[static_cast<size_t>(seat)]; }

// `faller` knocked off by `pusher`, and back on the stage.
bool push(GameShots& shots, int faller, int pusher) {
  return testsupport::pushOffStage(faller, pusher) && shots.runUntil([faller] { return tenor(faller).isDead(); }, 1) &&
         shots.runUntil([faller] { return !tenor(faller).isDead(); }, 3);
}

// An optional or in-place cluster, shown.
template <class Cluster>
bool clusterShown(const Cluster& c) {
  return c && c->m_isVisible;
}

}  // namespace

int main(int argc, char** argv) {
  GameShots shots("rumble_shots", "rumble-shots");
  shots.echo(plat::LogLevel::Error);
  if (int rc = shots.open(argc, argv)) return rc;
  shots.startGame(GameStartFlags{.tutorialDone = true, .infoSeen = true});
  if (!shots.reachMenu()) return shots.finish(1);
  shots.run(1);
  shots.pickStyle(Modes::RoyalRumble);
  bool ok = shots.runUntil(GameShots::inLobby, 5);
  // Four players at the table once the lobby shows its corners; nobody presses.
  ok = ok && shots.runUntil([] {
    const TouchControllerLogic* c = seatController(0);
    return c && c->m_activeControllerType == ControllerType::IDLE && !c->isControllerAnimating();
  }, 8);
  for (int seat = 0; seat < 4; ++seat) GameShots::tapSeat(seat);
  ok = ok && shots.runUntil([] { return BS::m_activePlayers.count() == 4 &&
                                        clusterShown(BS::m_setupState->m_playButtonCluster); }, 5);
  shots.run(1);
  if (ok) BS::m_setupState->m_playButtonCluster->tapped();

  // Act 1: orange pushes red and blue off, blue pushes green off.
  ok = ok && shots.runUntil([] { return in<DM::Play>(); }, 20);
  shots.run(1);
  ok = ok && push(shots, 0, 2) && push(shots, 1, 2) && push(shots, 3, 1);
  shots.run(1);
  shots.takePhase("play", ok && BS::m_leadingPlayerID == 2);

  // On through the acts; in the final one blue pushes twice more and leads.
  for (int act = 1; act <= 2 && ok; ++act) {
    MkEventManager::dispatchEvent(MkEventType::State, "round ends");
    ok = shots.runUntil([] { return clusterShown(root().roundEndState()->m_buttons.m_playButtonCluster); }, 8);
    shots.run(0.8);
    if (ok) root().roundEndState()->m_buttons.m_playButtonCluster->tapped();
    ok = ok && shots.runUntil([] { return in<DM::Play>(); }, 15);
    shots.run(1);
  }
  ok = ok && push(shots, 0, 1) && push(shots, 3, 1);
  MkEventManager::dispatchEvent(MkEventType::State, "game ends");
  ok = ok && shots.runUntil([] { return BS::m_mainSpotlight->m_currentState == SpotlightState::On; }, 12);
  shots.run(1.5);
  shots.takePhase("aria", ok);
  ok = ok && shots.runUntil([] { return clusterShown(root().gameEndState()->m_buttons.m_playButtonCluster); }, 16);
  shots.run(1.5);
  shots.takePhase("game_end", ok && root().gameEndState()->m_results[0] == 1);

  return shots.finish(shots.allReached() ? 0 : 1);
}
