// game_tour: seeded games on the desktop, one after another in one run, played by the autoplay's taps
// through the real screens, with a picture of each screen on the way for a person to judge. The first
// game (the spotlight battle) shows every screen:
//   briefing, carousel, costume, lobby (seat 0 joined, the twists and the start cluster), countdown,
//   play_light (an act with the light held), pause, act_end, game_end (after the winner's aria)
// then a game of every other style, each in a costume, with a picture of its play:
//   play_phantom, play_rapido, play_powerups_grown (a grown tenor), play_powerups_bomb (the bomb over a
//   head), play_fatlady (the fat lady on the stage), play_rumble and rumble_game_end, lastman_out (an OUT
//   seat), play_springplate (the tackle dummies at the stage's rim in the SpringPlate costume)
// A style not built yet is passed over with a line that says so.
//   game_tour [--out <folder>] [--offscreen] [--size WxH] [--seed N] [--styles NAME,NAME...]
// --styles plays only the games of those styles (the first game's screens come with Original).
// The touches go in as the window's own finger events, so they take the road a real finger takes.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/CarriedTransferrable.h"
#include "actors/CharacterLogic.h"
#include "actors/PowerupItem.h"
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
#include "playstyles/fatlady/InGame.h"
#include "playstyles/mutators/MutatorManager.h"
#include "playstyles/shared/RoundEnd.h"
#include "tests/support/GameShots.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/StageFalls.h"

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

// One game of the tour: its style, the costume screen's button, its act length (0: the style's own).
struct TourGame {
  Modes style;
  int costume;
  int actSeconds;
  std::vector<Shot> plan;
};

bool inPlay() { return root() && inner() == static_cast<IState*>(root()->playState()); }
bool anySeat(const std::function<bool(int)>& f) {
  for (int seat = 0; seat < BS::kSeats; ++seat)
    if (BS::m_activePlayers.contains(seat) && f(seat)) return true;
  return false;
}
bool gameEndShown() {
  return root() && inner() == static_cast<IState*>(root()->gameEndState()) && shown(root()->gameEndState()->m_buttons.m_playButtonCluster);
}
// In play for a while: the act's opening is over.
std::function<bool()> playedFor(double seconds) {
  auto since = std::make_shared<double>(-1);
  return [seconds, since] {
    if (!inPlay()) {
      *since = -1;
      return false;
    }
    if (*since < 0) *since = BS::m_gameTime;
    return BS::m_gameTime - *since >= seconds;
  };
}

std::vector<TourGame> tour() {
  std::vector<TourGame> games;
  // The spotlight battle: every screen on the way.
  games.push_back({Modes::Original, 0, 20, {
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
      {"play_light", [] { return inPlay() && BS::m_highlightedPlayer >= 0; }, 0.8},
      {"pause", [] { return root() && inner() == static_cast<IState*>(root()->pauseState()) && shown(root()->pauseState()->m_buttons.m_playButtonCluster); }, 0.8},
      {"act_end", [] { return root() && inner() == static_cast<IState*>(root()->roundEndState()) && shown(root()->roundEndState()->m_buttons.m_playButtonCluster); }, 0.8},
      {"game_end", gameEndShown, 0.8},
  }});
  // Musical chairs: the light hops and nobody holds it for long.
  games.push_back({Modes::Phantom, 1, 12, {{"play_phantom", playedFor(5), 0.3}}});
  games.push_back({Modes::Rapido, 0, 12, {{"play_rapido", playedFor(4), 0.3}}});
  games.push_back({Modes::Powerups, 2, 40, {
      {"play_powerups_grown",
       [] {
         return inPlay() && anySeat([](int seat) {
                  const CharacterLogic* t = testsupport::seatTenor(seat);
                  return t && t->sizeItemState() == PowerItemState::Positive;
                });
       },
       0.6},
      // The bomb over a head, or in the last act one lying on the stage.
      {"play_powerups_bomb",
       [] {
         return inPlay() && (CarriedTransferrable::destroyAllActiveEffectsEvent.size() > 0 ||
                             (BS::m_roundNumber == 3 && PowerupItem::parkedCount(Powerups::Bomb) < PowerupItem::kPoolPerKind));
       },
       0.5},
  }});
  games.push_back({Modes::FatLady, 3, 24, {
      {"play_fatlady",
       [] {
         const auto* style = BS::fatLadyGameState;
         return inPlay() && style && style->isLadyObjectAlive() &&
                style->lady->getStateMachine().getGlobalState() != &style->lady->getDeadState();
       },
       1.2},
  }});
  games.push_back({Modes::RoyalRumble, 3, 12, {{"play_rumble", playedFor(5), 0.3}, {"rumble_game_end", gameEndShown, 0.8}}});
  // A long act: a seat is out after nine falls.
  games.push_back({Modes::LastManStanding, 1, 150, {
      {"lastman_out", [] { return inPlay() && anySeat([](int seat) { return testsupport::labelText(seat) == "OUT"; }); }, 0.6},
  }});
  games.push_back({Modes::Original, 4, 12, {
      {"play_springplate",
       [played = playedFor(3)] { return played() && MutatorManager::currentMutator() == GameModeMutator::SpringPlate; }, 0.3},
  }});
  return games;
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t seed = 4;
  std::string only;  // ",Phantom,Powerups," or empty for every game
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::string(argv[i]) == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
      continue;
    }
    if (std::string(argv[i]) == "--styles" && i + 1 < argc) {
      only = "," + std::string(argv[++i]) + ",";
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
  const double frame = shots.frame();
  int taken = 0, planned = 0, gamesEnded = 0, gamesPlayed = 0;
  std::vector<std::string> missed;
  const std::vector<TourGame> games = tour();
  for (const TourGame& game : games) {
    const char* name = app::autoplayStyleName(game.style);
    if (!only.empty() && only.find("," + std::string(name) + ",") == std::string::npos) continue;
    if (!app::autoplayStyleBuilt(game.style)) {
      std::printf("game_tour: the %s style is not built yet; no picture of its play\n", name);
      continue;
    }
    planned += static_cast<int>(game.plan.size());
    ++gamesPlayed;
    app::AutoplayOptions o;
    o.style = game.style;
    o.seed = seed + static_cast<uint64_t>(gamesPlayed);
    o.costume = game.costume;
    o.actSeconds = game.actSeconds;  // short acts keep the tour to a few minutes
    if (&game == &games.front()) o.pauseOnceAt = 8;  // the pause screen's picture
    o.echo = true;
    app::Autoplay autoplay(pushFinger, [&clock] { return clock; }, o);
    size_t next = 0;
    double holdUntil = -1;
    for (int i = 0; i < 60 * 60 * 30; ++i) {
      if (next < game.plan.size()) {
        if (holdUntil < 0 && game.plan[next].when()) holdUntil = clock + game.plan[next].settle;
        if (holdUntil >= 0 && clock >= holdUntil) {
          shots.take(game.plan[next].name);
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
    for (size_t i = next; i < game.plan.size(); ++i) missed.push_back(game.plan[i].name);
    gamesEnded += autoplay.reachedEnd();
    if (!autoplay.reachedEnd()) {
      std::printf("game_tour: the %s game did not end: %s\n", name, autoplay.failure().c_str());
      break;
    }
    shots.frames(static_cast<int>(2.0 / frame));  // the carousel settles before the next game
    clock += 2.0;
  }
  std::string missing;
  for (const std::string& m : missed) missing += " " + m;
  std::printf("game_tour: %d of %d pictures in %s; %d of %d games came back to the menu%s%s\n", taken, planned,
              shots.folder().c_str(), gamesEnded, gamesPlayed, missing.empty() ? "" : "; not seen:", missing.c_str());
  return shots.finish(taken == planned && gamesEnded == gamesPlayed ? 0 : 1);
}
