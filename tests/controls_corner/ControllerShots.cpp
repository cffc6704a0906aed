// controller_shots: pictures of the four corner controllers through the desktop renderer, for a person
// to judge.
//   controller_shots [--out <folder>] [--size WxH] [--offscreen]
// Writes, into the folder (default "controller-shots"):
//   lobby.png         seat 0 joined, seat 1 a computer player, seats 2 and 3 free (the join button)
//   lobby_free.png    every seat free, as the lobby opens
//   game.png          seats 0 and 3 human (seat 0 pressed, with the crown; seat 3 with the helmet),
//                     seats 1 and 2 computer players (seat 2 pressed), scores in the labels
//   game_flash.png    a moment into seat 3's highlight flash (the controller swells)
// Needs a display: run under xvfb-run -a, or with --offscreen (SDL's offscreen driver).
#include "tests/controls_corner/CornerStage.h"
#include "tests/support/ShotHarness.h"

int main(int argc, char** argv) {
  ShotHarness shots("controller_shots", "controller-shots");
  if (int rc = shots.open(argc, argv)) return rc;
  {
    cornertest::CornerStage stage(shots.app().drawableWidth(), shots.app().drawableHeight());
    stage.camera()->clearFlags = plat::ClearFlags::SolidColor;
    stage.camera()->backgroundColor = plat::Color{0.16f, 0.11f, 0.2f, 1};
    shots.frames(20);

    stage.enterLobby();
    for (int s = 0; s < 4; ++s) stage.seat(s).startBlinking();
    shots.frames(70);
    shots.take("lobby_free");

    stage.seat(0).showController(ControllerType::JOINED);
    stage.seat(1).showController(ControllerType::AI);
    shots.frames(80);
    shots.take("lobby");

    // Seat 3 joins and the lobby fills seat 2 with a robot; "play"; then the countdown's phases.
    stage.seat(3).showController(ControllerType::JOINED);
    stage.seat(2).showController(ControllerType::AI);
    shots.frames(80);
    for (int s = 0; s < 4; ++s) {
      stage.seat(s).stopBlinking();
      stage.seat(s).deactivate();
    }
    shots.frames(40);
    stage.seat(0).showController(ControllerType::GAME);
    stage.seat(3).showController(ControllerType::GAME);
    stage.seat(1).showController(ControllerType::AIGAME, false);
    stage.seat(2).showController(ControllerType::AIGAME, false);
    stage.seat(0).activate();
    stage.seat(3).activate();
    stage.seat(1).activateAI();
    stage.seat(2).activateAI();
    shots.frames(40);

    stage.seat(0).changeLabel("&12  ");
    stage.seat(1).changeLabel("&4  ");
    stage.seat(2).changeLabel("&7  ");
    stage.seat(3).changeLabel("&0  ");
    stage.seat(0).setCrown(true);
    stage.seat(3).setHelmet(true);
    stage.seat(0).press();
    stage.seat(2).aiPress();
    shots.frames(40);
    shots.take("game");

    stage.seat(0).release();
    stage.seat(3).highlight();
    shots.frames(6);
    shots.take("game_flash");
  }
  return shots.finish(0);
}
