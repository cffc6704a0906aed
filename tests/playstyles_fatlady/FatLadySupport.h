#pragma once
// A headless game of the fat-lady style (the game started as the executable starts it, the style chosen
// in the menu, seats joined as the lobby joins them), with short ways to the lady and her entrance.
#include <gtest/gtest.h>

#include "actors/FatLadyLogic.h"
#include "actors/GlassCrackEffect.h"
#include "actors/LadyFallLogic.h"
#include "actors/LadyTimer.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "engine2d/FEntityEngine.h"
#include "playstyles/fatlady/InGame.h"
#include "tests/menu_carousel/CarouselSupport.h"
#include "tests/playstyles_original/OriginalSupport.h"

namespace fatlady {

using BS = BattleScene;
using Style = GameMode::FatLady::InGame;
using carousel::ClipWatch;
using orig::EventRecorder;
using plat::Vector3;

inline Style& style() { return *BS::fatLadyGameState; }
inline FatLadyLogic& lady() { return *style().lady; }
inline LadyFallLogic& fall() { return *style().ladyFall; }
inline IState* inner() { return style().m_stateMachine.getCurrentState(); }
template <class S>
bool in() {
  return dynamic_cast<S*>(inner()) != nullptr;
}
inline IState* ladyState() { return lady().getStateMachine().getCurrentState(); }
inline IState* ladyGlobal() { return lady().getStateMachine().getGlobalState(); }

// Where her entity stands; moving it there (her model follows at the next step).
inline Vector3 ladyAt() {
  return lady().hasEntity() ? BS::m_gameEE->m_entities[static_cast<size_t>(lady().m_entityId)].position : Vector3{};
}
inline void putLady(Vector3 at) {
  if (lady().hasEntity()) BS::m_gameEE->setEntityPosition(lady().m_entityId, at);
}

class Game : public orig::Game {
 public:
  explicit Game(Seats seats = {{0, 1}, {}}, double fps = 30) : orig::Game(Modes::FatLady, seats, fps) {
    GlassCrackEffect::resetRegistry();
  }
  ~Game() { GlassCrackEffect::resetRegistry(); }

  bool reachPlay() {
    toGame();
    return runUntil([] { return in<GameMode::FatLady::Play>(); }, 20);
  }
  // The lady landed and singing (spawning held off meanwhile, as her entrance holds it).
  bool landLady() {
    style().disableLadySpawning();
    lady().spawn();
    return runUntil([] { return ladyState() == &lady().getPerformState(); }, 5);
  }
  // The pause screen by the clock (Level "pause"), and back by its cluster (Level "play").
  bool pause() {
    MkEventManager::dispatchEvent(MkEventType::Level, "pause");
    return runUntil([] { return in<GameMode::FatLady::Pause>(); }, 3);
  }
  bool resume() {
    MkEventManager::dispatchEvent(MkEventType::Level, "play");
    return runUntil([] { return in<GameMode::FatLady::Play>(); }, 4);
  }
};

}  // namespace fatlady
