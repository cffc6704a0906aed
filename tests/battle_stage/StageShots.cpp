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
#include <cstdlib>
#include <filesystem>
#include <string>

#include "actors/CharacterLogic.h"
#include "actors/SpotlightLogic.h"
#include "app/GameStart.h"
#include "battle/BattleScene.h"
#include "battle/BattleSetupState.h"
#include "battle/CameraLogic.h"
#include "controls/TouchControllerLogic.h"
#include "menu/MenuScene.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/services/Services.h"

namespace {

constexpr double kFrame = 1.0 / 60;
using BS = BattleScene;

struct Shots {
  plat::DesktopApp& app;
  std::string folder;
  void seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) app.step(kFrame);
  }
  void shoot(const std::string& name) {
    app.requestScreenshot(folder + "/" + name + ".png");
    app.step(kFrame);
    const plat::Vector3 c = BS::m_cameraLogic ? BS::m_cameraLogic->placedPosition() : plat::Vector3{};
    std::printf("wrote %s/%s.png (camera at %.2f, %.2f, %.2f)\n", folder.c_str(), name.c_str(), c.x, c.y, c.z);
  }
};

TouchControllerLogic* controller(int seat) {
  auto* t = dynamic_cast<CharacterLogic*>(BS::m_players[static_cast<size_t>(seat)]);
  return t ? t->controller() : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  plat::DesktopOptions options;
  options.width = 1024;
  options.height = 768;
  options.audio = false;
  options.vsync = false;
  options.title = "stage shots";
  std::string folder = "stage-shots";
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
      std::fprintf(stderr, "usage: stage_shots [--out <folder>] [--size WxH] [--offscreen]\n");
      return 2;
    }
  }
  std::filesystem::create_directories(folder);
  plat::Log::setEchoLevel(plat::LogLevel::Warning);

  plat::Services services;  // a temporary data folder; it outlives the app, whose quit still reads it
  plat::DesktopApp app;
  if (!app.open(options)) {
    std::fprintf(stderr, "stage_shots: no window could be opened (run under xvfb-run -a, or pass --offscreen)\n");
    return plat::kDesktopUnavailable;
  }
  if (const char* env = std::getenv("GAME_RESOURCE_DIR"); !env || !*env) plat::Resources::setRoot(GAME_RESOURCE_DIR);
  Shots shots{app, folder};
  {
    services.store().set("tutorial", 1);         // past the first run: the game starts at the menu
    services.store().set("InfoShownBefore", 1);  // and the lobby opens without its info card
    app::startGame(&services);
    for (int i = 0; i < 1200 && !(BS::Instance && BS::m_menuMode); ++i) app.step(kFrame);
    if (!BS::Instance) {
      std::fprintf(stderr, "stage_shots: the battle did not load\n");
      app.close();
      return 1;
    }
    shots.seconds(0.5);

    // The lobby of the Original style: its entry sets the camera high above, the lights and the stage;
    // two players join by tapping their corners, the lobby seats computer players in the others.
    BS::m_menuScene->levelSelected(Modes::Original);
    shots.seconds(5.5);  // the lobby brings its controllers in 3.7 s after it opens
    MkEventManager::dispatchEvent(MkEventType::State, "toggle player", 0);
    shots.seconds(0.6);
    MkEventManager::dispatchEvent(MkEventType::State, "toggle player", 3);
    shots.seconds(0.6);
    MkEventManager::dispatchEvent(MkEventType::State, "fill with robots");
    shots.seconds(4);
    shots.shoot("stage_lobby");

    // The game: the lobby's start, the countdown, then play with the light in and the camera at the
    // play height; seat 0 holds his button and runs.
    MkEventManager::dispatchEvent(MkEventType::Scene, "to game");
    shots.seconds(8);
    std::printf("stage_shots: camera state %d, game time %.1f s\n", static_cast<int>(BS::m_cameraLogic->m_cameraState),
                BS::m_gameTime);
    if (TouchControllerLogic* c = controller(0)) c->press();
    shots.seconds(0.4);
    if (TouchControllerLogic* c = controller(0)) c->release();
    shots.seconds(0.6);
    shots.shoot("stage_game");
  }
  app.close();
  services.shutdown();
  return 0;
}
