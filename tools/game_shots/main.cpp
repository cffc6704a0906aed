// game_shots: a game of the spotlight battle started as the executable starts it, through the desktop
// renderer, with the seats taken as the lobby takes them (two players, two computer players), pictured
// at its phases for a person to judge.
//   game_shots [--out <folder>] [--size WxH] [--offscreen]
// Writes, into the folder (default "game-shots"):
//   countdown.png      the countdown of act 1: the clocks up, the light flickering on its first spot
//   play_light.png     act 1 under way, a tenor holding the light (blue took it first)
//   pause.png          the pause screen: two "quit" buttons and the resume cluster
//   act_end.png        the end of act 1 after the bows: the act-two cluster and two "quit" buttons
//   game_end_aria.png  the game's end: the losers gone, the winner (orange) lit and singing his aria
//   game_end.png       then the two "end" buttons and the replay cluster in the winner's colour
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
#include "controls/TouchControllerLogic.h"
#include "frame/MkEventManager.h"
#include "menu/MenuScene.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/services/Services.h"
#include "playstyles/original/InGame.h"

namespace {

constexpr double kFrame = 1.0 / 60;

GameMode::Original::InGame& root() { return *BattleScene::multiModeGameState; }
template <class S>
bool in() {
  return BattleScene::multiModeGameState &&
         dynamic_cast<S*>(root().m_stateMachine.getCurrentState()) != nullptr;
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
    std::printf("game_shots: %s%s\n", path.c_str(), ok ? "" : " (the phase was not reached as planned)");
    m_ok = m_ok && ok;
  }
  bool ok() const { return m_ok; }

 private:
  plat::DesktopApp& m_app;
  std::string m_out;
  bool m_ok = true;
};

void join(int seat, ControllerType type) {
  BattleScene::m_activePlayers.add(seat);
  ICharacter* t = BattleScene::m_players[static_cast<size_t>(seat)];
  if (auto* c = t ? dynamic_cast<TouchControllerLogic*>(t->getController()) : nullptr) c->showController(type);
  if (t) t->setPoints(0);
  if (type == ControllerType::AI) BattleScene::m_aiPlayers.add(seat);
}

}  // namespace

int main(int argc, char** argv) {
  plat::DesktopOptions o;
  o.width = 1024;
  o.height = 768;
  o.audio = false;
  o.vsync = false;
  o.title = "game shots";
  std::string out = "game-shots";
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
    std::fprintf(stderr, "game_shots: no window could be opened (run under xvfb-run -a, or pass --offscreen)\n");
    return plat::kDesktopUnavailable;
  }
  if (const char* env = std::getenv("GAME_RESOURCE_DIR"); !env || !*env) plat::Resources::setRoot(GAME_RESOURCE_DIR);
  plat::Services services;  // a temporary data folder
  services.store().set("tutorial", 1);
  app::startGame(&services);
  Shots shots(app, out);

  // The menu, then the lobby of the spotlight battle with four seats.
  bool ok = shots.runUntil([] { return BattleScene::Instance && BattleScene::m_menuMode; }, 60);
  shots.seconds(0.5);
  if (ok) BattleScene::m_menuScene->levelSelected(Modes::Original);
  ok = ok && shots.runUntil([] { return BattleScene::m_stateMachine->getCurrentState() ==
                                        static_cast<IState*>(BattleScene::m_setupState); }, 3);
  join(0, ControllerType::JOINED);
  join(1, ControllerType::JOINED);
  join(2, ControllerType::AI);
  join(3, ControllerType::AI);
  shots.seconds(1);
  MkEventManager::dispatchEvent(MkEventType::Scene, "to game");

  // The countdown: the clocks are up and the light flickers on its first spot.
  ok = ok && shots.runUntil([] { return in<GameMode::Original::Countdown>() &&
                                        root().countdownState()->m_pause1.has_value(); }, 10);
  shots.seconds(2.1);
  shots.shot("countdown.png", ok);

  // Play: blue takes the light and holds it.
  ok = shots.runUntil([] { return in<GameMode::Original::Play>(); }, 8);
  MkEventManager::dispatchEvent(MkEventType::Scene, "spotlight taken", 1);
  shots.seconds(4);
  // (the computer players may have knocked him loose and taken it by now)
  shots.shot("play_light.png", ok && BattleScene::m_highlightedPlayer >= 0);

  // The pause screen.
  if (ok) root().playState()->m_pause1->tapped();
  ok = ok && shots.runUntil([] { return in<GameMode::Original::Pause>(); }, 2);
  shots.seconds(1.2);
  shots.shot("pause.png", ok);

  // Resumed, then the act's end with its bows and buttons.
  if (ok) root().pauseState()->m_buttons.m_playButtonCluster->tapped();
  ok = ok && shots.runUntil([] { return in<GameMode::Original::Play>(); }, 3);
  for (int seat = 0; seat < 4; ++seat) BattleScene::m_players[static_cast<size_t>(seat)]->setPoints(1000 * (seat + 1) % 5000);
  MkEventManager::dispatchEvent(MkEventType::State, "round ends");
  ok = ok && shots.runUntil([] { return root().roundEndState()->m_buttons.m_quit1.has_value(); }, 8);
  shots.seconds(1.2);
  shots.shot("act_end.png", ok);

  // On into act 2 (its countdown brings the tenors back), then the game's end: orange wins.
  if (ok) root().roundEndState()->m_buttons.m_playButtonCluster->tapped();
  ok = ok && shots.runUntil([] { return in<GameMode::Original::Play>(); }, 20);
  shots.seconds(2);
  BattleScene::m_players[2]->setPoints(9000);
  MkEventManager::dispatchEvent(MkEventType::State, "game ends");
  ok = shots.runUntil([] { return root().gameEndState()->m_bowCount == 0; }, 12);
  shots.seconds(1.5);
  shots.shot("game_end_aria.png", ok);
  ok = shots.runUntil([] { return root().gameEndState()->m_buttons.m_quit1.has_value(); }, 16);
  shots.seconds(1.5);
  shots.shot("game_end.png", ok);

  app.close();
  services.shutdown();
  return shots.ok() ? 0 : 1;
}
