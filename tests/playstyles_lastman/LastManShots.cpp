// last_man_shots: a game of last man standing through the desktop renderer, pictured where the style
// shows its own things, for a person to judge.
//   last_man_shots [--out <folder>] [--size WxH] [--offscreen]
// Writes, into the folder (default "last-man-shots"):
//   lives.png       the countdown: every seat's label reads its nine lives, no light on the stage
//   out_seat.png    the act: green is out (its label reads "OUT", its button dark, its tenor gone),
//                   the others with the lives their falls left them
//   out_resumed.png the same after a pause and its resume: green is still out
//   game_end.png    the last life gone: the winner alone in the light, the final act's game-end button
// Needs a display: run under xvfb-run -a, or with --offscreen (SDL's offscreen driver).
#include "actors/ICharacter.h"
#include "battle/BattleScene.h"
#include "battle/BattleSetupState.h"
#include "controls/PlayButtonCluster.h"
#include "controls/TouchControllerLogic.h"
#include "frame/MkEventManager.h"
#include "playstyles/lastman/InGame.h"
#include "tests/support/GameShots.h"
#include "tests/support/StageFalls.h"

namespace {

using BS = BattleScene;
namespace LM = GameMode::LastMan;

LM::InGame& root() { return *BS::lastManStandingGameState; }
template <class S>
bool in() {
  return standsIn<S>(BS::lastManStandingGameState);
}
ICharacter& tenor(int seat) { return *BS::m_players[static_cast<size_t>(seat)]; }

// The seat falls off the stage (and, with lives left, comes back).
bool fall(GameShots& shots, int seat) {
  return testsupport::pushOffStage(seat, -1) && shots.runUntil([seat] { return tenor(seat).isDead(); }, 1);
}
bool backOnStage(GameShots& shots, int seat) {
  return shots.runUntil([seat] { return !tenor(seat).isDead(); }, 3);
}

}  // namespace

int main(int argc, char** argv) {
  GameShots shots("last_man_shots", "last-man-shots");
  shots.echo(plat::LogLevel::Error);
  if (int rc = shots.open(argc, argv)) return rc;
  shots.startGame(GameStartFlags{.tutorialDone = true, .infoSeen = true});
  if (!shots.reachMenu()) return shots.finish(1);
  shots.run(1);
  shots.pickStyle(Modes::LastManStanding);
  bool ok = shots.runUntil(GameShots::inLobby, 5);
  // Four players at the table once the lobby shows its corners, none of them pressing: the tenors spin
  // where they stand.
  ok = ok && shots.runUntil([] {
    const TouchControllerLogic* c = seatController(0);
    return c && c->m_activeControllerType == ControllerType::IDLE && !c->isControllerAnimating();
  }, 8);
  for (int seat = 0; seat < 4; ++seat) GameShots::tapSeat(seat);
  ok = ok && shots.runUntil([] { return BS::m_activePlayers.count() == 4 && BS::m_setupState->m_playButtonCluster &&
                                        BS::m_setupState->m_playButtonCluster->m_isVisible; }, 5);
  shots.run(1);
  if (ok) BS::m_setupState->m_playButtonCluster->tapped();
  ok = ok && shots.runUntil([] { return in<LM::Countdown>() && root().countdownState()->m_pause1.has_value(); }, 15);
  shots.run(1.2);
  shots.takePhase("lives", ok);

  // Into the act: red falls twice, blue once, and green loses his last life.
  ok = ok && shots.runUntil([] { return in<LM::Play>(); }, 10);
  shots.run(1);
  for (int seat : {0, 1}) ok = ok && fall(shots, seat) && backOnStage(shots, seat);
  ok = ok && fall(shots, 0) && backOnStage(shots, 0);
  if (ok) tenor(3).setPoints(1000);
  ok = ok && fall(shots, 3);
  shots.run(2.5);
  shots.takePhase("out_seat", ok && testsupport::labelText(3) == "OUT");

  // A pause and its resume: green stays out.
  if (ok) root().playState()->m_pause1->tapped();
  ok = ok && shots.runUntil([] { return in<LM::Pause>(); }, 2);
  shots.run(1.5);
  if (ok) root().pauseState()->m_buttons.m_playButtonCluster->tapped();
  ok = ok && shots.runUntil([] { return in<LM::Play>(); }, 3);
  shots.run(2);
  shots.takePhase("out_resumed", ok && testsupport::labelText(3) == "OUT" && tenor(3).isDead());

  // Red and blue lose their last lives: orange is the last man standing.
  for (int seat : {0, 1}) {
    if (ok) tenor(seat).setPoints(1000);
    ok = ok && fall(shots, seat);
  }
  ok = ok && in<LM::GameEnd>();
  ok = ok && shots.runUntil([] { return root().gameEndState()->m_buttons.m_playButtonCluster &&
                                        root().gameEndState()->m_buttons.m_playButtonCluster->m_isVisible; }, 16);
  shots.run(1.5);
  shots.takePhase("game_end", ok && root().gameEndState()->m_results[0] == 2);

  return shots.finish(shots.allReached() ? 0 : 1);
}
