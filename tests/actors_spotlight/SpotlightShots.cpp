// spotlight_shots: the main spotlight through the game's camera and the desktop renderer, for a person
// to judge. The whole game starts as the executable starts it; the play style's calls around the light
// (act running, light placed) are made here directly.
//   spotlight_shots [--out <folder>] [--size WxH] [--offscreen]
// Writes, into the folder (default "spotlight-shots"):
//   spotlight_holder.png   four tenors in a game; seat 0 walked into the light, took it and is followed
//                          by it, the disc showing the lit floor under him, the cone above
//   spotlight_free.png     the light just placed, dimmed and free, in the phantom style's smaller size
// Needs a display: run under xvfb-run -a, or with --offscreen (SDL's offscreen driver).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "actors/CharacterLogic.h"
#include "actors/SpotlightLogic.h"
#include "app/GameStart.h"
#include "battle/BattleScene.h"
#include "battle/CameraLogic.h"
#include "controls/TouchControllerLogic.h"
#include "menu/MenuScene.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/services/Services.h"
#include "playstyles/original/Params.h"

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
    const plat::Vector3 l = BS::m_mainSpotlight ? BS::m_mainSpotlight->getPosition() : plat::Vector3{};
    std::printf("wrote %s/%s.png (light at %.2f, %.2f, holder %d)\n", folder.c_str(), name.c_str(), l.x, l.z,
                BS::m_highlightedPlayer);
  }
};

TouchControllerLogic* controller(int seat) {
  auto* t = dynamic_cast<CharacterLogic*>(BS::m_players[static_cast<size_t>(seat)]);
  return t ? t->controller() : nullptr;
}

// A game of four seats on the stage of `mode`, the camera in play, the act running.
void startGame(Shots& shots, Modes mode) {
  BS::m_menuScene->levelSelected(mode);
  shots.seconds(0.5);
  for (int seat = 0; seat < BS::kSeats; ++seat) {
    BS::m_activePlayers.add(seat);
    if (TouchControllerLogic* c = controller(seat)) {
      c->m_activeControllerType = ControllerType::JOINED;
      c->setState(ControllerStates::IDLE);
      c->showController(ControllerType::GAME, true);
    }
  }
  BS::resetScene(false);
  BS::resetStage();
  SpotlightLogic::calculateFixedPoints();
  BS::lightsOn();
  if (BS::m_cameraLogic) BS::m_cameraLogic->m_cameraState = CameraState::Ingame;
  GameMode::Original::Params::ROUND_ON = true;
  BS::m_mainSpotlight->m_active = true;
}

}  // namespace

int main(int argc, char** argv) {
  plat::DesktopOptions options;
  options.width = 1024;
  options.height = 768;
  options.audio = false;
  options.vsync = false;
  options.title = "spotlight shots";
  std::string folder = "spotlight-shots";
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
      std::fprintf(stderr, "usage: spotlight_shots [--out <folder>] [--size WxH] [--offscreen]\n");
      return 2;
    }
  }
  std::filesystem::create_directories(folder);
  plat::Log::setEchoLevel(plat::LogLevel::Warning);

  plat::Services services;
  plat::DesktopApp app;
  if (!app.open(options)) {
    std::fprintf(stderr, "spotlight_shots: no window could be opened (run under xvfb-run -a, or pass --offscreen)\n");
    return plat::kDesktopUnavailable;
  }
  if (const char* env = std::getenv("GAME_RESOURCE_DIR"); !env || !*env) plat::Resources::setRoot(GAME_RESOURCE_DIR);
  Shots shots{app, folder};
  int result = 0;
  {
    services.store().set("tutorial", 1);
    app::startGame(&services);
    for (int i = 0; i < 1200 && !(BS::Instance && BS::m_menuMode); ++i) app.step(kFrame);
    if (!BS::Instance || !BS::m_mainSpotlight) {
      std::fprintf(stderr, "spotlight_shots: the battle did not load\n");
      app.close();
      return 1;
    }
    shots.seconds(0.5);

    // The light comes on; seat 0 stands in it and takes it (the catch of the physics step), then
    // strolls off a little with the light following him.
    startGame(shots, Modes::Original);
    BS::spawnSpotlight(plat::Vector3{1.0f, 0.2f, -0.6f}, 1);
    const plat::Vector3 spots[] = {{1.2f, 0, -0.4f}, {-2.2f, 0, 1.6f}, {-1.6f, 0, -2.4f}, {2.6f, 0, 2.0f}};
    for (int seat = 0; seat < BS::kSeats; ++seat) {
      BS::resetPlayer(seat);
      BS::spawnPlayer(seat, spots[seat], true);
    }
    shots.seconds(0.5);
    if (BS::m_highlightedPlayer != 0) {
      std::fprintf(stderr, "spotlight_shots: seat 0 did not take the light (holder %d)\n", BS::m_highlightedPlayer);
      result = 1;
    }
    if (ICharacter* t = BS::m_players[0]) t->setPosition(plat::Vector3{0.6f, 0, -0.9f});
    shots.seconds(1.5);
    shots.shoot("spotlight_holder");

    // The phantom style's light, just placed: smaller, dimmed, free.
    startGame(shots, Modes::Phantom);
    for (int seat = 0; seat < BS::kSeats; ++seat) {
      BS::resetPlayer(seat);
      BS::spawnPlayer(seat, spots[(seat + 1) % 4], true);
    }
    BS::m_mainSpotlight->spawn(SpotlightLogic::fixedPoints[0], 20);
    shots.seconds(1.5);
    shots.shoot("spotlight_free");
  }
  app.close();
  services.shutdown();
  return result;
}
