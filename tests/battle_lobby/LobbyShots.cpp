// lobby_shots: the lobby through the desktop renderer, for a person to judge. The whole game starts as
// the executable starts it (with every asset), goes from the menu to the Original style's lobby, and
// four players join with the corner keys Q, P, Z and M.
//   lobby_shots [--out <folder>] [--size WxH] [--offscreen]
// Writes, into the folder (default "lobby-shots"):
//   lobby_free.png    the lobby once its corners have come in: four free corners, back and info buttons
//   lobby_joined.png  all four seats joined: the tenors on their corner spots, the start cluster and the
//                     twist panel
// Needs a display: run under xvfb-run -a, or with --offscreen (SDL's offscreen driver).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "tests/battle_lobby/LobbyDesktop.h"

int main(int argc, char** argv) {
  plat::DesktopOptions options;
  options.width = 1024;
  options.height = 768;
  options.audio = false;
  options.vsync = false;
  options.title = "lobby shots";
  std::string folder = "lobby-shots";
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
      std::fprintf(stderr, "usage: lobby_shots [--out <folder>] [--size WxH] [--offscreen]\n");
      return 2;
    }
  }
  std::filesystem::create_directories(folder);
  plat::Log::setEchoLevel(plat::LogLevel::Warning);

  plat::Services services;  // a temporary data folder; it outlives the app, whose quit still reads it
  plat::DesktopApp app;
  if (!app.open(options)) {
    std::fprintf(stderr, "lobby_shots: no window could be opened (run under xvfb-run -a, or pass --offscreen)\n");
    return plat::kDesktopUnavailable;
  }
  if (const char* env = std::getenv("GAME_RESOURCE_DIR"); !env || !*env) plat::Resources::setRoot(GAME_RESOURCE_DIR);
  int result = 0;
  {
    lobbydesk::Driver d{app, options.width, options.height};
    auto shoot = [&](const char* name) {
      app.requestScreenshot(folder + "/" + name + ".png");
      app.step(lobbydesk::kFrame);
      std::printf("wrote %s/%s.png\n", folder.c_str(), name);
    };
    if (!d.startToMenu(services) || !d.enterLobby()) {
      std::fprintf(stderr, "lobby_shots: the lobby was not reached\n");
      result = 1;
    } else {
      d.seconds(0.5);
      shoot("lobby_free");
      d.tapCornerKeys();
      d.seconds(2.0);
      int joined = 0;
      for (int s = 0; s < 4; ++s)
        if (lobbydesk::controller(s)->m_activeControllerType == ControllerType::JOINED) ++joined;
      std::printf("%d seats joined\n", joined);
      shoot("lobby_joined");
      if (joined != 4) result = 1;
    }
  }
  app.close();
  services.shutdown();
  return result;
}
