// menu_shots: pictures of the menu's host screens through the desktop renderer, for a person to judge:
// the whole game started as the executable starts it on a fresh install that has done the tutorial, so
// the first visit opens on the host's briefing.
//   menu_shots [--out <folder>] [--offscreen] [--size WxH]
// Writes, into the folder (default "menu-shots"):
//   briefing.png        the host's first slide under the welcome banner
//   briefing_second.png the second slide under the second banner
//   host_message.png    the multiplayer reminder, armed ("Tap to return to menu" under the host)
//   credits.png         the credits page, fully faded in
//   menu.png            the curtain, logo and top buttons with the carousel
// Needs a display: run under xvfb-run -a, or with --offscreen (SDL's offscreen driver).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameStart.h"
#include "battle/BattleScene.h"
#include "frame/MkEventManager.h"
#include "menu/MenuScene.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/services/Services.h"

namespace {

constexpr double kFrame = 1.0 / 60;

struct Shots {
  plat::DesktopApp& app;
  plat::Services& services;
  std::string folder;
  void run(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      app.step(kFrame);
      services.poll();
    }
  }
  void take(const std::string& name) {
    app.requestScreenshot(folder + "/" + name + ".png");
    app.step(kFrame);
    std::printf("wrote %s/%s.png\n", folder.c_str(), name.c_str());
  }
};

void tap() { MkEventManager::dispatchEvent(MkEventType::State, "continue"); }

}  // namespace

int main(int argc, char** argv) {
  plat::DesktopOptions o;
  o.width = 1024;
  o.height = 768;
  o.audio = false;
  o.vsync = false;
  o.title = "menu shots";
  std::string out = "menu-shots";
  std::vector<const char*> rest = {argv[0]};
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (a == "--offscreen") {
      o.videoDriver = "offscreen";
    } else {
      rest.push_back(argv[i]);
    }
  }
  if (!plat::parseDesktopArgs(static_cast<int>(rest.size()), rest.data(), o)) return 2;
  std::filesystem::create_directories(out);
  plat::Log::setEchoLevel(plat::LogLevel::Error);

  plat::DesktopApp app;
  if (!app.open(o)) {
    std::fprintf(stderr, "menu_shots: no window could be opened (run under xvfb-run -a, or pass --offscreen)\n");
    return plat::kDesktopUnavailable;
  }
  if (const char* env = std::getenv("GAME_RESOURCE_DIR"); !env || !*env) plat::Resources::setRoot(GAME_RESOURCE_DIR);
  plat::Services services;  // a temporary data folder: a fresh install
  services.store().set("tutorial", 1);
  app::startGame(&services);
  Shots shots{app, services, out};

  using BS = BattleScene;
  for (int i = 0; i < 2000 && !(BS::Instance && BS::m_menuMode && BS::m_menuScene && BS::m_menuScene->isLoaded()); ++i)
    shots.run(kFrame);
  if (!BS::m_menuScene || !BS::m_menuScene->isLoaded()) {
    std::fprintf(stderr, "menu_shots: the battle never reached the menu\n");
    return 1;
  }
  MenuScene& menu = *BS::m_menuScene;
  shots.run(1.2);  // the host has risen and the first slide has faded in
  shots.take("briefing");
  tap();
  shots.run(1.2);
  shots.take("briefing_second");
  tap();
  shots.run(1.5);  // back on the carousel, the top buttons in
  shots.take("menu");

  menu.customBriefingSelected(CustomBriefingOptions::MultiplayerReminder);
  shots.run(1.0);
  shots.take("host_message");
  tap();
  shots.run(0.6);

  MkEventManager::dispatchEvent(MkEventType::Scene, "Credits");
  shots.run(1.2);
  shots.take("credits");

  app.close();
  services.shutdown();
  return 0;
}
