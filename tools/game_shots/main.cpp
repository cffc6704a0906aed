// game_shots: a game of the spotlight battle started as the executable starts it, through the desktop
// renderer, with the seats taken as the lobby takes them (two players, two computer players), pictured
// at its phases for a person to judge.
//   game_shots [--out <folder>] [--size WxH] [--offscreen]
// Writes, into the folder (default "game-shots"):
//   countdown.png      the countdown of act 1: the clocks up, the light flickering on its first spot
//   play_light.png     act 1 under way, a tenor holding the light (blue took it first)
//   pause.png          the pause screen: two "quit" buttons and the resume cluster
//   act_end.png        the end of act 1 after the bows: the act-two cluster and two "quit" buttons
//   game_end_aria.png  the game's end: the losers gone, the winner (orange) lit and singing his aria
//   game_end.png       then the two "end" buttons and the replay cluster in the winner's colour
// Needs a display: run under xvfb-run -a, or with --offscreen (SDL's offscreen driver).
#include "actors/ICharacter.h"
#include "battle/BattleScene.h"
#include "controls/TouchControllerLogic.h"
#include "frame/MkEventManager.h"
#include "playstyles/original/InGame.h"
#include "tests/support/GameShots.h"

namespace {

GameMode::Original::InGame& root() { return *BattleScene::multiModeGameState; }
template <class S>
bool in() {
  return standsIn<S>(BattleScene::multiModeGameState);
}

void join(int seat, ControllerType type) {
  BattleScene::m_activePlayers.add(seat);
  ICharacter* t = BattleScene::m_players[static_cast<size_t>(seat)];
  if (auto* c = t ? dynamic_cast<TouchControllerLogic*>(t->getController()) : nullptr) c->showController(type);
  if (t) t->setPoints(0);
  if (type == ControllerType::AI) BattleScene::m_aiPlayers.add(seat);
}

}  // namespace

int main(int argc, char** argv) {
  GameShots shots("game_shots", "game-shots");
  shots.echo(plat::LogLevel::Error);
  if (int rc = shots.open(argc, argv)) return rc;
  shots.startGame(GameStartFlags{.tutorialDone = true, .infoSeen = false});

  // The menu, then the lobby of the spotlight battle with four seats.
  bool ok = shots.reachMenu();
  shots.run(0.5);
  if (ok) shots.pickStyle(Modes::Original);
  ok = ok && shots.runUntil(GameShots::inLobby, 3);
  join(0, ControllerType::JOINED);
  join(1, ControllerType::JOINED);
  join(2, ControllerType::AI);
  join(3, ControllerType::AI);
  shots.run(1);
  MkEventManager::dispatchEvent(MkEventType::Scene, "to game");

  // The countdown: the clocks are up and the light flickers on its first spot.
  ok = ok && shots.runUntil([] { return in<GameMode::Original::Countdown>() &&
                                        root().countdownState()->m_pause1.has_value(); }, 10);
  shots.run(2.1);
  shots.takePhase("countdown", ok);

  // Play: blue takes the light and holds it.
  ok = shots.runUntil([] { return in<GameMode::Original::Play>(); }, 8);
  MkEventManager::dispatchEvent(MkEventType::Scene, "spotlight taken", 1);
  shots.run(4);
  // (the computer players may have knocked him loose and taken it by now)
  shots.takePhase("play_light", ok && BattleScene::m_highlightedPlayer >= 0);

  // The pause screen.
  if (ok) root().playState()->m_pause1->tapped();
  ok = ok && shots.runUntil([] { return in<GameMode::Original::Pause>(); }, 2);
  shots.run(1.2);
  shots.takePhase("pause", ok);

  // Resumed, then the act's end with its bows and buttons.
  if (ok) root().pauseState()->m_buttons.m_playButtonCluster->tapped();
  ok = ok && shots.runUntil([] { return in<GameMode::Original::Play>(); }, 3);
  for (int seat = 0; seat < 4; ++seat) BattleScene::m_players[static_cast<size_t>(seat)]->setPoints(1000 * (seat + 1) % 5000);
  MkEventManager::dispatchEvent(MkEventType::State, "round ends");
  ok = ok && shots.runUntil([] { return root().roundEndState()->m_buttons.m_quit1.has_value(); }, 8);
  shots.run(1.2);
  shots.takePhase("act_end", ok);

  // On into act 2 (its countdown brings the tenors back), then the game's end: orange wins.
  if (ok) root().roundEndState()->m_buttons.m_playButtonCluster->tapped();
  ok = ok && shots.runUntil([] { return in<GameMode::Original::Play>(); }, 20);
  shots.run(2);
  BattleScene::m_players[2]->setPoints(9000);
  MkEventManager::dispatchEvent(MkEventType::State, "game ends");
  ok = shots.runUntil([] { return root().gameEndState()->m_bowCount == 0; }, 12);
  shots.run(1.5);
  shots.takePhase("game_end_aria", ok);
  ok = shots.runUntil([] { return root().gameEndState()->m_buttons.m_quit1.has_value(); }, 16);
  shots.run(1.5);
  shots.takePhase("game_end", ok);

  return shots.finish(shots.allReached() ? 0 : 1);
}
