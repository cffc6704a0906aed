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
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/desktop/DesktopApp.h"
#include "tests/controls_corner/CornerStage.h"

namespace {

constexpr double kFrame = 1.0 / 60;

struct Shots {
  plat::DesktopApp& app;
  std::string folder;
  void steps(int n) {
    for (int i = 0; i < n; ++i) app.step(kFrame);
  }
  void shoot(const std::string& name) {
    app.requestScreenshot(folder + "/" + name + ".png");
    app.step(kFrame);
    std::printf("wrote %s/%s.png\n", folder.c_str(), name.c_str());
  }
};

}  // namespace

int main(int argc, char** argv) {
  plat::DesktopOptions options;
  options.width = 1024;
  options.height = 768;
  options.audio = false;
  options.vsync = false;
  std::string folder = "controller-shots";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) {
      folder = argv[++i];
    } else if (a == "--offscreen") {
      options.videoDriver = "offscreen";
    } else if (a == "--size" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2) {
        std::fprintf(stderr, "--size wants WxH\n");
        return 2;
      }
    } else {
      std::fprintf(stderr, "usage: controller_shots [--out <folder>] [--size WxH] [--offscreen]\n");
      return 2;
    }
  }
  std::filesystem::create_directories(folder);
  if (!std::getenv("GAME_RESOURCE_DIR")) plat::Resources::setRoot(GAME_RESOURCE_DIR);

  plat::DesktopApp app;
  if (!app.open(options)) {
    std::fprintf(stderr, "controller_shots: no display (run under xvfb-run -a, or pass --offscreen)\n");
    return 1;
  }
  {
    cornertest::CornerStage stage(app.drawableWidth(), app.drawableHeight());
    stage.camera()->clearFlags = plat::ClearFlags::SolidColor;
    stage.camera()->backgroundColor = plat::Color{0.16f, 0.11f, 0.2f, 1};
    Shots shots{app, folder};
    shots.steps(20);

    stage.enterLobby();
    for (int s = 0; s < 4; ++s) stage.seat(s).startBlinking();
    shots.steps(70);
    shots.shoot("lobby_free");

    stage.seat(0).showController(ControllerType::JOINED);
    stage.seat(1).showController(ControllerType::AI);
    shots.steps(80);
    shots.shoot("lobby");

    // Seat 3 joins and the lobby fills seat 2 with a robot; "play"; then the countdown's phases.
    stage.seat(3).showController(ControllerType::JOINED);
    stage.seat(2).showController(ControllerType::AI);
    shots.steps(80);
    for (int s = 0; s < 4; ++s) {
      stage.seat(s).stopBlinking();
      stage.seat(s).deactivate();
    }
    shots.steps(40);
    stage.seat(0).showController(ControllerType::GAME);
    stage.seat(3).showController(ControllerType::GAME);
    stage.seat(1).showController(ControllerType::AIGAME, false);
    stage.seat(2).showController(ControllerType::AIGAME, false);
    stage.seat(0).activate();
    stage.seat(3).activate();
    stage.seat(1).activateAI();
    stage.seat(2).activateAI();
    shots.steps(40);

    stage.seat(0).changeLabel("&12  ");
    stage.seat(1).changeLabel("&4  ");
    stage.seat(2).changeLabel("&7  ");
    stage.seat(3).changeLabel("&0  ");
    stage.seat(0).setCrown(true);
    stage.seat(3).setHelmet(true);
    stage.seat(0).press();
    stage.seat(2).aiPress();
    shots.steps(40);
    shots.shoot("game");

    stage.seat(0).release();
    stage.seat(3).highlight();
    shots.steps(6);
    shots.shoot("game_flash");
  }
  app.close();
  return 0;
}
