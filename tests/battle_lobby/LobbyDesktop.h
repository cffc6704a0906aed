#pragma once
// The whole game on the desktop app, as the executable runs it, driven with the keyboard and the mouse
// through SDL's event queue: the four corner keys (Q, P, Z, M) and a click on the start cluster. Shared
// by the desktop test and the lobby screenshot program.
#include <SDL2/SDL.h>

#include <array>
#include <functional>

#include "app/GameStart.h"
#include "battle/BattleScene.h"
#include "battle/BattleSetupState.h"
#include "controls/TouchControllerLogic.h"
#include "actors/CharacterLogic.h"
#include "menu/MenuScene.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/services/Services.h"
#include "tests/support/SdlEvents.h"

namespace lobbydesk {

constexpr double kFrame = 1.0 / 60;
constexpr std::array<SDL_Scancode, 4> kCornerKeys = {SDL_SCANCODE_Q, SDL_SCANCODE_P, SDL_SCANCODE_Z, SDL_SCANCODE_M};

using sdlevents::pushKey;
using sdlevents::pushMouse;  // `x`, `y` in window pixels from the top left, as SDL counts them

inline TouchControllerLogic* controller(int seat) {
  auto* t = dynamic_cast<CharacterLogic*>(BattleScene::m_players[static_cast<size_t>(seat)]);
  return t ? t->controller() : nullptr;
}

struct Driver {
  plat::DesktopApp& app;
  int width, height;

  void frames(int n) {
    for (int i = 0; i < n; ++i) app.step(kFrame);
  }
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
  bool until(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      app.step(kFrame);
    }
    return done();
  }
  // The game started past its first run, on to the menu.
  bool startToMenu(plat::Services& services) {
    services.store().set("tutorial", 1);
    services.store().set("InfoShownBefore", 1);
    app::startGame(&services);
    return until([] { return BattleScene::Instance && BattleScene::m_menuMode; }, 3600);
  }
  // The lobby of the Original style, on until its corners have come in: from the menu, or with `select`
  // false once the menu was left for the lobby already.
  bool enterLobby(bool select = true) {
    if (select) {
      seconds(0.5);
      BattleScene::m_menuScene->levelSelected(Modes::Original);
    }
    if (!until([] { return BattleScene::m_stateMachine->getCurrentState() == BattleScene::m_setupState; }, 120)) return false;
    seconds(3.7 + 1.2);
    for (int s = 0; s < 4; ++s)
      if (!controller(s) || controller(s)->m_activeControllerType != ControllerType::IDLE) return false;
    return true;
  }
  // One tap of each corner key in turn.
  bool tapCornerKeys() {
    for (SDL_Scancode k : kCornerKeys) {
      if (!pushKey(SDL_KEYDOWN, k)) return false;
      frames(3);
      if (!pushKey(SDL_KEYUP, k)) return false;
      frames(12);
    }
    return true;
  }
  // A click in the middle of the window, where the start cluster turns.
  bool clickCentre() {
    if (!pushMouse(SDL_MOUSEBUTTONDOWN, width / 2, height / 2)) return false;
    frames(3);
    if (!pushMouse(SDL_MOUSEBUTTONUP, width / 2, height / 2)) return false;
    frames(1);
    return true;
  }
};

}  // namespace lobbydesk
