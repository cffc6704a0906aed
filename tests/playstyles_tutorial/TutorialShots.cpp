// tutorial_shots: the first run from an empty store through the desktop renderer, pictured at the
// screens that are the tutorial's own, for a person to judge.
//   tutorial_shots [--out <folder>] [--size WxH] [--offscreen]
// Writes, into the folder (default "tutorial-shots"):
//   lobby.png      the tutorial's lobby, red joined: no back button, no twist toggles, the start button
//   act_end.png    the end of act 1 after the bows: the act-two cluster alone, no "quit" buttons
//   game_end.png   the game's end: the "tutorial completed" cluster alone, in the winner's colour
// Needs a display: run under xvfb-run -a, or with --offscreen (SDL's offscreen driver).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "actors/ICharacter.h"
#include "app/GameStart.h"
#include "battle/BattleScene.h"
#include "battle/BattleSetupState.h"
#include "controls/InfoCard.h"
#include "frame/MkEventManager.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/services/Services.h"
#include "playstyles/tutorial/InGame.h"

namespace {

constexpr double kFrame = 1.0 / 60;

GameMode::Tutorial::InGame& root() { return *BattleScene::tutorialGameState; }
template <class S>
bool in() {
  return BattleScene::tutorialGameState && dynamic_cast<S*>(root().m_stateMachine.getCurrentState()) != nullptr;
}

class Shots {
 public:
  Shots(plat::DesktopApp& app, std::string out) : m_app(app), m_out(std::move(out)) {}
  bool runUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      if (!m_app.step(kFrame)) return false;
    }
    return done();
  }
  void seconds(double s) {
    for (double t = 0; t < s; t += kFrame) m_app.step(kFrame);
  }
  void shot(const char* name, bool ok) {
    const std::string path = m_out + "/" + name;
    m_app.requestScreenshot(path);
    m_app.step(kFrame);
    std::printf("tutorial_shots: %s%s\n", path.c_str(), ok ? "" : " (the phase was not reached as planned)");
    m_ok = m_ok && ok;
  }
  bool ok() const { return m_ok; }

 private:
  plat::DesktopApp& m_app;
  std::string m_out;
  bool m_ok = true;
};

}  // namespace

int main(int argc, char** argv) {
  plat::DesktopOptions o;
  o.width = 1024;
  o.height = 768;
  o.audio = false;
  o.vsync = false;
  o.title = "tutorial shots";
  std::string out = "tutorial-shots";
  std::vector<const char*> rest = {argv[0]};
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--out" && i + 1 < argc)
      out = argv[++i];
    else if (a == "--offscreen")
      o.videoDriver = "offscreen";
    else
      rest.push_back(argv[i]);
  }
  if (!plat::parseDesktopArgs(static_cast<int>(rest.size()), rest.data(), o)) return 2;
  std::filesystem::create_directories(out);
  plat::Log::setEchoLevel(plat::LogLevel::Error);

  plat::DesktopApp app;
  if (!app.open(o)) {
    std::fprintf(stderr, "tutorial_shots: no window could be opened (run under xvfb-run -a, or pass --offscreen)\n");
    return plat::kDesktopUnavailable;
  }
  if (const char* env = std::getenv("GAME_RESOURCE_DIR"); !env || !*env) plat::Resources::setRoot(GAME_RESOURCE_DIR);
  plat::Services services;  // a temporary data folder: an empty store, the first run
  app::startGame(&services);
  Shots shots(app, out);

  // Start-up straight into the tutorial's lobby; the info card opens by itself and is tapped away.
  bool ok = shots.runUntil([] { return BattleScene::m_stateMachine && BattleScene::m_setupState &&
                                       BattleScene::m_stateMachine->getCurrentState() ==
                                           static_cast<IState*>(BattleScene::m_setupState); }, 60);
  ok = ok && shots.runUntil([] { return BattleScene::m_setupState->m_infoCard &&
                                        BattleScene::m_setupState->m_infoCard->m_isVisible; }, 6);
  shots.seconds(1);
  if (ok) BattleScene::m_setupState->m_infoCard->tapped();
  shots.seconds(1.5);
  MkEventManager::dispatchEvent(MkEventType::State, "toggle player", 0);
  shots.seconds(1.5);
  shots.shot("lobby.png", ok && BattleScene::m_activePlayers.contains(0));

  // The start: the empty seats fill with computer players and the countdown of act 1 follows.
  if (ok && BattleScene::m_setupState->m_playButtonCluster) BattleScene::m_setupState->m_playButtonCluster->tapped();
  ok = ok && shots.runUntil([] { return in<GameMode::Tutorial::Play>(); }, 15);
  shots.seconds(2);
  MkEventManager::dispatchEvent(MkEventType::State, "round ends");
  ok = ok && shots.runUntil([] { return root().roundEndState()->m_buttons.m_playButtonCluster &&
                                        root().roundEndState()->m_buttons.m_playButtonCluster->m_isVisible; }, 8);
  shots.seconds(1.2);
  shots.shot("act_end.png", ok);

  // On into act 2, then the game's end with its cluster.
  if (ok) root().roundEndState()->m_buttons.m_playButtonCluster->tapped();
  ok = ok && shots.runUntil([] { return in<GameMode::Tutorial::Play>(); }, 20);
  shots.seconds(2);
  BattleScene::m_players[0]->setPoints(9000);
  MkEventManager::dispatchEvent(MkEventType::State, "game ends");
  ok = ok && shots.runUntil([] { return root().gameEndState()->m_buttons.m_playButtonCluster &&
                                        root().gameEndState()->m_buttons.m_playButtonCluster->m_isVisible; }, 16);
  shots.seconds(1.5);
  shots.shot("game_end.png", ok);

  app.close();
  services.shutdown();
  return shots.ok() ? 0 : 1;
}
