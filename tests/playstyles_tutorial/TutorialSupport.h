#pragma once
// A headless first run: the game started as the executable starts it from a store prepared beforehand
// (empty unless a test says otherwise), played with touches and the back key through the driver. Every
// frame it notes the announcer's lines and the messages of the flow, with the engine clock and the game
// time at which each came.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actors/ICharacter.h"
#include "actors/SoundBites.h"
#include "battle/BattleScene.h"
#include "battle/BattleSetupState.h"
#include "controls/InfoCard.h"
#include "controls/PlayButtonCluster.h"
#include "controls/TouchControllerLogic.h"
#include "engine2d/FEntityEngine.h"
#include "frame/MkEventManager.h"
#include "menu/MenuScene.h"
#include "menu/SlidingMenuState.h"
#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "playstyles/tutorial/InGame.h"
#include "playstyles/tutorial/TutorialData.h"
#include "tests/battle_hub/HubSupport.h"

namespace tut {

using BS = BattleScene;
using Root = GameMode::Tutorial::InGame;

inline Root& root() { return *BS::tutorialGameState; }
inline IState* inner() { return BS::tutorialGameState ? root().m_stateMachine.getCurrentState() : nullptr; }
template <class S>
bool in() {
  return dynamic_cast<S*>(inner()) != nullptr;
}
inline bool inLobby() { return hub::HubRun::state() == static_cast<IState*>(BS::m_setupState); }
inline bool inTutorialGame() { return hub::HubRun::state() == static_cast<IState*>(BS::tutorialGameState); }

inline GameMode::Tutorial::RoundEnd& roundEnd() { return static_cast<GameMode::Tutorial::RoundEnd&>(*root().roundEndState()); }
inline GameMode::Tutorial::GameEnd& gameEnd() { return static_cast<GameMode::Tutorial::GameEnd&>(*root().gameEndState()); }

inline bool clusterShown(const GameMode::Shared::ScreenButtons& b) {
  return b.m_playButtonCluster && b.m_playButtonCluster->m_isVisible;
}

// Shown and no longer popping in.
inline bool settled(const PlayButtonCluster* c) {
  return c && c->m_isVisible && c->hasEntity() && BS::m_uiEE &&
         BS::m_uiEE->m_entities[static_cast<size_t>(c->m_entityId)].tweenAmount == 0;
}

inline TouchControllerLogic* controllerOf(int seat) {
  ICharacter* t = BS::m_players[static_cast<size_t>(seat)];
  return t ? dynamic_cast<TouchControllerLogic*>(t->getController()) : nullptr;
}

// A message of the flow as it arrived.
struct Arrival {
  MkEventType type;
  std::string message;
  int value;
  double clock;
  float gameTime;
};

// A line the announcer was asked for, and where the game stood.
struct Line {
  SpeechID id;
  double clock;
  bool actEndClusterShown;
  bool gameEndClusterShown;
};

class TutorialRun : public IListenerDispatcher {
 public:
  explicit TutorialRun(const hub::StoredInts& stored = {}) : run(stored) {
    SoundBites::resetRequests();
    for (MkEventType t : {MkEventType::State, MkEventType::Level, MkEventType::Scene})
      MkEventManager::addEventListener(this, t);
    run.driver.setFrameRate(30);
  }
  ~TutorialRun() override { MkEventManager::removeEventListeners(this); }
  TutorialRun(const TutorialRun&) = delete;
  TutorialRun& operator=(const TutorialRun&) = delete;

  void handleEvent(int slot) override {
    const CEvent& e = MkEventManager::getEvent(slot);
    arrivals.push_back({e.m_type, std::string(e.m_message.view()), e.m_int, MkEventManager::now(), BS::m_gameTime});
  }

  // One frame, then what it changed is noted.
  void frame() {
    run.driver.step();
    menuModeSeen = menuModeSeen || BS::m_menuMode;
    while (m_requests < SoundBites::requestCount()) {
      ++m_requests;
      const bool tutorialGame = inTutorialGame();
      lines.push_back({SoundBites::lastRequested(), MkEventManager::now(),
                       tutorialGame && clusterShown(roundEnd().m_buttons),
                       tutorialGame && clusterShown(gameEnd().m_buttons)});
    }
    if (each) each();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void seconds(double s) {
    const double end = run.driver.clock() + s;
    while (run.driver.clock() < end - 1e-9) frame();
  }
  bool runUntil(const std::function<bool()>& done, double maxSeconds) {
    const double end = run.driver.clock() + maxSeconds;
    while (run.driver.clock() < end) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  double frameTime() const { return 1.0 / run.driver.frameRate(); }
  double now() const { return MkEventManager::now(); }

  // A finger down and up again at a screen pixel; returns the engine time of the frame that read the
  // release.
  double tap(plat::Vector2 at, int finger = 3) {
    run.driver.inject({run.driver.clock(), plat::ScriptEvent::Kind::TouchBegin, finger, at, false});
    frames(3);
    run.driver.inject({run.driver.clock(), plat::ScriptEvent::Kind::TouchEnd, finger, at, false});
    frame();
    const double released = now();
    frame();
    return released;
  }
  double tapCentre() { return tap({512, 384}); }
  void backKey() {
    run.driver.inject({run.driver.clock(), plat::ScriptEvent::Kind::BackKey, 0, {}, false});
    frame();
  }

  // Where a thumb presses seat s's corner button: its lobby button, 80 UI units into the screen from the
  // controller's anchor as the controller turns.
  static plat::Vector2 cornerOf(int seat) {
    const TouchControllerLogic* c = controllerOf(seat);
    plat::SceneObject camObj = plat::SceneObject::find("UI Camera");
    plat::Camera* cam = camObj ? camObj.getComponent<plat::Camera>() : nullptr;
    if (!c || !cam || !BS::m_uiEE || c->m_entityId < 0) return {-1, -1};
    const FEntity& e = BS::m_uiEE->m_entities[static_cast<size_t>(c->m_entityId)];
    const float a = e.rotation.z * 3.14159265f / 180.0f;
    const plat::Vector2 local{80, -80};
    const plat::Vector3 world{e.position.x + local.x * std::cos(a) - local.y * std::sin(a),
                              e.position.y + local.x * std::sin(a) + local.y * std::cos(a), 0};
    const plat::Vector3 p = cam->worldToScreenPoint(world);
    return {p.x, p.y};
  }

  // Arrivals of a message on a type, in order.
  std::vector<Arrival> all(std::string_view message, MkEventType type) const {
    std::vector<Arrival> out;
    for (const Arrival& a : arrivals)
      if (a.message == message && a.type == type) out.push_back(a);
    return out;
  }
  // A copy: the list grows while the run goes on.
  std::optional<Arrival> first(std::string_view message, MkEventType type, double from = 0) const {
    for (const Arrival& a : arrivals)
      if (a.message == message && a.type == type && a.clock >= from) return a;
    return std::nullopt;
  }
  int count(std::string_view message, MkEventType type) const { return static_cast<int>(all(message, type).size()); }
  // Every arrival after the engine time `from`.
  std::vector<Arrival> since(double from) const {
    std::vector<Arrival> out;
    for (const Arrival& a : arrivals)
      if (a.clock > from) out.push_back(a);
    return out;
  }
  int linesOf(SpeechID id) const {
    int n = 0;
    for (const Line& l : lines) n += l.id == id;
    return n;
  }

  // --- the walk of a first run; each step returns whether it got where it should ---

  // Start-up into the tutorial's lobby.
  bool reachLobby() { return run.reachBattle() && runUntil(inLobby, 5); }
  // The info card opens by itself on the first visit; a tap on it closes it and the corners come.
  bool closeInfoCard() {
    if (!runUntil([] { return BS::m_setupState->m_infoCard && BS::m_setupState->m_infoCard->m_isVisible; }, 6))
      return false;
    seconds(1);
    tapCentre();
    if (BS::m_setupState->m_infoCard->m_isVisible) return false;
    return runUntil([] { return idleCorners(); }, 4);
  }
  static bool idleCorners() {
    for (int s = 0; s < BS::kSeats; ++s) {
      const TouchControllerLogic* c = controllerOf(s);
      if (!c || c->m_activeControllerType != ControllerType::IDLE || c->isControllerAnimating()) return false;
    }
    return true;
  }
  // A tap on the seat's corner joins it.
  bool join(int seat) {
    tap(cornerOf(seat), 4);
    return BS::m_activePlayers.contains(seat);
  }
  // The start cluster in the middle, once it has come; the tutorial's game follows.
  bool start() {
    if (!runUntil([] { return settled(BS::m_setupState->m_playButtonCluster.get()); }, 3)) return false;
    startTapped = tapCentre();
    return runUntil(inTutorialGame, 3);
  }
  // The whole way from start-up into the countdown of act 1, with seat 0 alone.
  bool reachGame() { return reachLobby() && closeInfoCard() && join(0) && start(); }

  hub::HubRun run;
  std::vector<Arrival> arrivals;
  std::vector<Line> lines;
  bool menuModeSeen = false;
  double startTapped = -1;
  std::function<void()> each;

 private:
  int m_requests = 0;
};

}  // namespace tut
