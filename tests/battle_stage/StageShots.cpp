// stage_shots: the stage as the game's camera sees it, through the desktop renderer, for a person to
// judge. The whole game starts as the executable starts it and runs its own lobby and play style; the
// shots only send the taps and messages a player's fingers would.
//   stage_shots [--out <folder>] [--size WxH] [--offscreen]
// Writes, into the folder (default "stage-shots"):
//   stage_lobby.png  the lobby: the lights up, the camera sunk from high above to its lobby height,
//                    seats 0 and 3 joined, 1 and 2 computer players, the tenors on their corner spots
//   stage_game.png   a game a moment after its countdown: the light in, the camera at the play height,
//                    the controllers in their game phase
// Needs a display: run under xvfb-run -a, or with --offscreen (SDL's offscreen driver).
#include <cstdio>
#include <string>

#include "battle/BattleScene.h"
#include "battle/CameraLogic.h"
#include "controls/TouchControllerLogic.h"
#include "frame/MkEventManager.h"
#include "tests/support/GameShots.h"

namespace {

using BS = BattleScene;

void shoot(GameShots& shots, const std::string& name) {
  const plat::Vector3 c = BS::m_cameraLogic ? BS::m_cameraLogic->placedPosition() : plat::Vector3{};
  char detail[80];
  std::snprintf(detail, sizeof detail, "camera at %.2f, %.2f, %.2f", c.x, c.y, c.z);
  shots.take(name, detail);
}

}  // namespace

int main(int argc, char** argv) {
  GameShots shots("stage_shots", "stage-shots");
  shots.echo(plat::LogLevel::Warning);
  if (int rc = shots.open(argc, argv)) return rc;
  // Past the first run: the game starts at the menu, and the lobby opens without its info card.
  shots.startGame(GameStartFlags{.tutorialDone = true, .infoSeen = true});
  if (!shots.reachMenu()) return shots.finish(1);
  shots.run(0.5);

  // The lobby of the Original style: its entry sets the camera high above, the lights and the stage;
  // two players join by tapping their corners, the lobby seats computer players in the others.
  shots.pickStyle(Modes::Original);
  shots.run(5.5);  // the lobby brings its controllers in 3.7 s after it opens
  GameShots::tapSeat(0);
  shots.run(0.6);
  GameShots::tapSeat(3);
  shots.run(0.6);
  MkEventManager::dispatchEvent(MkEventType::State, "fill with robots");
  shots.run(4);
  shoot(shots, "stage_lobby");

  // The game: the lobby's start, the countdown, then play with the light in and the camera at the
  // play height; seat 0 holds his button and runs.
  MkEventManager::dispatchEvent(MkEventType::Scene, "to game");
  shots.run(8);
  std::printf("stage_shots: camera state %d, game time %.1f s\n", static_cast<int>(BS::m_cameraLogic->m_cameraState),
              BS::m_gameTime);
  if (TouchControllerLogic* c = seatController(0)) c->press();
  shots.run(0.4);
  if (TouchControllerLogic* c = seatController(0)) c->release();
  shots.run(0.6);
  shoot(shots, "stage_game");
  return shots.finish(0);
}
