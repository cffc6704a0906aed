// game_tour: one seeded game on the desktop, played by the autoplay's taps through the real screens, with
// a picture of each screen on the way for a person to judge:
//   briefing, carousel, costume, lobby (seat 0 joined, the twists and the start cluster), countdown,
//   play_light (an act with the light held), pause, act_end, game_end (after the winner's aria)
//   game_tour [--out <folder>] [--offscreen] [--size WxH] [--seed N]
// The touches go in as the window's own finger events, so they take the road a real finger takes.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "battle/BattleScene.h"
#include "battle/BattleSetupState.h"
#include "controls/PlayButtonCluster.h"
#include "menu/BriefingState.h"
#include "menu/MenuScene.h"
#include "menu/MutatorSelectState.h"
#include "menu/SlidingMenuState.h"
#include "platform/core/Device.h"
#include "platform/headless/HeadlessDriver.h"
#include "playstyles/shared/Countdown.h"
#include "playstyles/shared/GameEnd.h"
#include "playstyles/shared/InGame.h"
#include "playstyles/shared/Pause.h"
#include "playstyles/shared/Play.h"
#include "playstyles/shared/RoundEnd.h"
#include "tests/support/GameShots.h"
#include "tests/support/SdlEvents.h"

namespace {

using BS = BattleScene;
using Kind = plat::ScriptEvent::Kind;

IState* menuScreen() {
  return BS::m_menuScene && BS::m_menuMode && BS::m_menuScene->isLoaded() ? BS::m_menuScene->uiStateMachine().getCurrentState()
                                                                            : nullptr;
}
GameMode::Shared::InGame* root() {
  return BS::m_stateMachine ? dynamic_cast<GameMode::Shared::InGame*>(BS::m_stateMachine->getCurrentState()) : nullptr;
}
IState* inner() { return root() ? root()->m_stateMachine.getCurrentState() : nullptr; }
bool shown(const std::optional<PlayButtonCluster>& c) { return c && c->m_isVisible; }

// The autoplay's back key as the escape key, its touches as SDL's finger events.
void pushFinger(const plat::ScriptEvent& e) {
  if (e.kind == Kind::BackKey) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event s{};
      s.type = type;
      s.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
      s.key.keysym.sym = SDLK_ESCAPE;
      SDL_PushEvent(&s);
    }
    return;
  }
  sdlevents::pushScriptFinger(e);
}

struct Shot {
  const char* name;
  std::function<bool()> when;
  double settle;  // seconds the picture waits after `when` first holds, the autoplay holding still
};

}  // namespace

int main(int argc, char** argv) {
  uint64_t seed = 4;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::string(argv[i]) == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
      continue;
    }
    rest.push_back(argv[i]);
  }
  GameShots shots("game_tour", "tour-shots");
  shots.options().width = 1280;
  shots.options().height = 720;
  shots.options().engine.seed = seed;
  if (int rc = shots.open(static_cast<int>(rest.size()), rest.data())) return rc;
  shots.startGame(GameStartFlags{.tutorialDone = true, .infoSeen = false});

  double clock = 0;
  app::AutoplayOptions o;
  o.style = Modes::Original;
  o.seed = seed;
  o.actSeconds = 20;  // three short acts keep the tour to a minute or two
  o.pauseOnceAt = 8;
  o.echo = true;
  app::Autoplay autoplay(pushFinger, [&clock] { return clock; }, o);

  const std::vector<Shot> plan = {
      {"briefing", [] { return BS::m_menuScene && menuScreen() == static_cast<IState*>(BS::m_menuScene->briefingState()); }, 1.5},
      {"carousel", [] { return BS::m_menuScene && menuScreen() == static_cast<IState*>(BS::m_menuScene->slidingState()); }, 1.5},
      {"costume", [] { return BS::m_menuScene && menuScreen() == static_cast<IState*>(BS::m_menuScene->mutatorSelect()); }, 0.6},
      {"lobby",
       [] {
         return BS::m_setupState && BS::m_stateMachine->getCurrentState() == BS::m_setupState &&
                BS::m_activePlayers.contains(0) && BS::m_setupState->m_playButtonCluster &&
                BS::m_setupState->m_playButtonCluster->m_isVisible;
       },
       0.8},
      {"countdown", [] { return root() && inner() == static_cast<IState*>(root()->countdownState()); }, 2.0},
      {"play_light",
       [] { return root() && inner() == static_cast<IState*>(root()->playState()) && BS::m_highlightedPlayer >= 0; }, 0.8},
      {"pause", [] { return root() && inner() == static_cast<IState*>(root()->pauseState()) && shown(root()->pauseState()->m_buttons.m_playButtonCluster); }, 0.8},
      {"act_end", [] { return root() && inner() == static_cast<IState*>(root()->roundEndState()) && shown(root()->roundEndState()->m_buttons.m_playButtonCluster); }, 0.8},
      {"game_end", [] { return root() && inner() == static_cast<IState*>(root()->gameEndState()) && shown(root()->gameEndState()->m_buttons.m_playButtonCluster); }, 0.8},
  };
  size_t next = 0;
  double holdUntil = -1;
  int taken = 0;
  const double frame = shots.frame();
  for (int i = 0; i < 60 * 60 * 10; ++i) {
    if (next < plan.size()) {
      if (holdUntil < 0 && plan[next].when()) holdUntil = clock + plan[next].settle;
      if (holdUntil >= 0 && clock >= holdUntil) {
        shots.take(plan[next].name);
        ++taken;
        ++next;
        holdUntil = -1;
      }
    }
    // The autoplay holds still while a picture waits (the game goes on).
    if (holdUntil < 0 && !autoplay.frame()) break;
    shots.frames(1);
    clock += frame;
  }
  const bool ok = autoplay.reachedEnd() && taken == static_cast<int>(plan.size());
  std::printf("game_tour: %d of %zu pictures in %s; the game %s\n", taken, plan.size(), shots.folder().c_str(),
              autoplay.reachedEnd() ? "came back to the menu" : ("did not end: " + autoplay.failure()).c_str());
  return shots.finish(ok ? 0 : 1);
}
