#pragma once
// The whole game on the desktop app (SDL), past its first run, at the menu's carousel; the mouse through
// SDL's event queue. Shared by the desktop test and the carousel screenshot program.
#include <SDL2/SDL.h>

#include <cmath>

#include "menu/MenuScene.h"
#include "menu/ScrollableList.h"
#include "menu/SlidingMenuState.h"
#include "tests/battle_lobby/LobbyDesktop.h"
#include "tests/support/SdlEvents.h"

namespace carouseldesk {

inline SlidingMenuState* sliding() { return BattleScene::m_menuScene ? BattleScene::m_menuScene->slidingState() : nullptr; }
inline bool onCarousel() {
  return BattleScene::m_menuScene && BattleScene::m_menuScene->isLoaded() && sliding() &&
         BattleScene::m_menuScene->uiStateMachine().getCurrentState() == static_cast<IState*>(sliding());
}
inline ScrollableList& list() { return *sliding()->list(); }

// `x`, `y` in window pixels from the top left, as SDL counts them.
inline bool pushMotion(int x, int y) { return sdlevents::pushMouse(SDL_MOUSEMOTION, x, y); }

struct Mouse {
  lobbydesk::Driver& d;
  void down(int x, int y) {
    lobbydesk::pushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    d.frames(1);
  }
  void to(int x, int y) {
    pushMotion(x, y);
    d.frames(1);
  }
  void up(int x, int y) {
    lobbydesk::pushMouse(SDL_MOUSEBUTTONUP, x, y);
    d.frames(1);
  }
};

// Starts the game past its first run and its first menu visit, on to the settled carousel.
inline bool startToCarousel(lobbydesk::Driver& d, plat::Services& services) {
  services.store().set("EverLaunchedVersion15", 1);
  if (!d.startToMenu(services)) return false;
  if (!d.until(onCarousel, 600)) return false;
  d.frames(150);
  return true;
}

// Makes card `index` current by entering the carousel anew, and lets the row settle on it.
inline void settleOn(lobbydesk::Driver& d, int index) {
  BattleScene::Instance->m_menuPosition = index;
  MkEventManager::dispatchEvent(MkEventType::Scene, "exitMainMenuState");
  d.frames(180);
}

}  // namespace carouseldesk
