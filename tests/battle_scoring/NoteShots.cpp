// note_shots: pictures of the singing through the desktop renderer, for a person to judge: the whole
// game started as the executable starts it, the Original style chosen, four seats joined and the game
// begun; then seat 0 takes the light and sings while notes fly to his corner, and seat 2 takes it over.
//   note_shots [--out <folder>] [--offscreen]
// Writes, into the folder (default "note-shots"):
//   singing.png     seat 0 in the light a few seconds, plain notes on their way to the top-left corner
//   score_note.png  a moment after a score of seat 2 (bottom-left): the larger, white-flashing note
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

}  // namespace

int main(int argc, char** argv) {
  plat::DesktopOptions o;
  o.width = 1024;
  o.height = 768;
  o.audio = false;
  o.vsync = false;
  o.title = "note shots";
  std::string out = "note-shots";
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
  plat::Log::setEchoLevel(plat::LogLevel::Warning);

  plat::DesktopApp app;
  if (!app.open(o)) {
    std::fprintf(stderr, "note_shots: no window could be opened (run under xvfb-run -a, or pass --offscreen)\n");
    return plat::kDesktopUnavailable;
  }
  if (const char* env = std::getenv("GAME_RESOURCE_DIR"); !env || !*env) plat::Resources::setRoot(GAME_RESOURCE_DIR);
  plat::Services services;  // a temporary data folder
  services.store().set("tutorial", 1);
  services.store().set("InfoShownBefore", 1);  // no info card on this first visit
  app::startGame(&services);
  Shots shots{app, services, out};

  using BS = BattleScene;
  for (int i = 0; i < 2000 && !(BS::Instance && BS::m_menuMode && BS::m_menuScene); ++i) shots.run(kFrame);
  if (!BS::m_menuScene) {
    std::fprintf(stderr, "note_shots: the battle never reached the menu\n");
    return 1;
  }
  shots.run(1);
  BS::m_menuScene->levelSelected(Modes::Original);
  shots.run(3);  // the lobby opens
  for (int seat = 0; seat < 4; ++seat) MkEventManager::dispatchEvent(MkEventType::State, "toggle player", seat);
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

  app.close();
  services.shutdown();
  return 0;
}
