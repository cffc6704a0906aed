// note_shots: pictures of the singing through the desktop renderer, for a person to judge: the whole
// game started as the executable starts it, the Original style chosen, four seats joined and the game
// begun; then seat 0 takes the light and sings while notes fly to his corner, and seat 2 takes it over.
//   note_shots [--out <folder>] [--offscreen] [--size WxH]
// Writes, into the folder (default "note-shots"):
//   singing.png     seat 0 in the light a few seconds, plain notes on their way to the top-left corner
//   score_note.png  a moment after a score of seat 2 (bottom-left): the larger, white-flashing note
// Needs a display: run under xvfb-run -a, or with --offscreen (SDL's offscreen driver).
#include <cstdio>
#include <string>

#include "battle/BattleScene.h"
#include "frame/MkEventManager.h"
#include "tests/support/GameShots.h"

int main(int argc, char** argv) {
  GameShots shots("note_shots", "note-shots");
  shots.echo(plat::LogLevel::Warning);
  if (int rc = shots.open(argc, argv)) return rc;
  shots.startGame(GameStartFlags{.tutorialDone = true, .infoSeen = true});  // no info card on this first visit
  if (!shots.reachMenu()) return shots.finish(1);

  using BS = BattleScene;
  shots.run(1);
  shots.pickStyle(Modes::Original);
  shots.run(3);  // the lobby opens
  for (int seat = 0; seat < 4; ++seat) GameShots::tapSeat(seat);
  shots.run(1.5);
  MkEventManager::dispatchEvent(MkEventType::State, "play");
  shots.run(6);  // the lobby closes and the countdown runs

  if (BS::m_activePlayers.count() < 2 || !BS::isInGame())
    std::fprintf(stderr, "note_shots: the game did not start as expected (state %s, %d seats)\n",
                 std::string(BS::stateName()).c_str(), BS::m_activePlayers.count());
  MkEventManager::dispatchEvent(MkEventType::Scene, "spotlight taken", 0);
  BS::awardPoints(2000, 0);
  shots.run(2.6);
  shots.take("singing");

  MkEventManager::dispatchEvent(MkEventType::Scene, "spotlight taken", 2);
  BS::awardPoints(3000, 2);
  shots.run(0.12);
  shots.take("score_note");

  return shots.finish(0);
}
