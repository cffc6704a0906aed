#pragma once
// A headless game at the menu, from which a test enters the lobby of a play style, and a recorder of
// the flow messages with the engine time at which each arrived.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "actors/CharacterLogic.h"
#include "battle/BattleScene.h"
#include "battle/BattleSetupState.h"
#include "controls/BasicButton.h"
#include "controls/InfoCard.h"
#include "controls/PlayButtonCluster.h"
#include "controls/TouchControllerLogic.h"
#include "controls/TwistControlContainer.h"
#include "frame/MkEventManager.h"
#include "menu/MenuScene.h"
#include "tests/battle_hub/HubSupport.h"
#include "tests/support/LogCapture.h"

namespace lobbytest {

using BS = BattleScene;
using CT = ControllerType;

inline CharacterLogic& tenor(int seat) { return *dynamic_cast<CharacterLogic*>(BS::m_players[static_cast<size_t>(seat)]); }
inline TouchControllerLogic& controller(int seat) { return *tenor(seat).controller(); }
inline BattleSetupState& lobby() { return *BS::m_setupState; }

inline std::array<CT, 4> phases() {
  std::array<CT, 4> p{};
  for (int s = 0; s < 4; ++s) p[static_cast<size_t>(s)] = controller(s).m_activeControllerType;
  return p;
}

inline std::vector<int> seats(const SeatList& l) { return {l.begin(), l.end()}; }

// The captured lines the battle, its lobby and its seat lists wrote (missing art and voice files of a
// test build are someone else's business).
inline std::string battleLines(const testsupport::LogCapture& log) {
  std::string out;
  for (const auto& line : log.lines())
    for (std::string_view who : {"BattleSetupState", "BattleScene", "SeatList"})
      if (line.text.find(who) != std::string::npos) {
        out += line.text + "\n";
        break;
      }
  return out;
}

// Every State, Level and Scene message, with the engine time of its arrival.
class Recorder : public IListenerDispatcher {
 public:
  struct Arrival {
    std::string message;
    MkEventType type;
    int value;
    double at;
  };
  Recorder() {
    for (MkEventType t : {MkEventType::State, MkEventType::Level, MkEventType::Scene}) MkEventManager::addEventListener(this, t);
  }
  ~Recorder() override { MkEventManager::removeEventListeners(this); }
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  void handleEvent(int slot) override {
    const CEvent& e = MkEventManager::getEvent(slot);
    arrivals.push_back({std::string(e.m_message.view()), e.m_type, e.m_int, MkEventManager::now()});
  }
  int count(std::string_view message, MkEventType type) const {
    int n = 0;
    for (const Arrival& a : arrivals)
      if (a.message == message && a.type == type) ++n;
    return n;
  }
  // The time of the first arrival at or after `from`, -1 when none.
  double first(std::string_view message, MkEventType type, double from = 0) const {
    for (const Arrival& a : arrivals)
      if (a.message == message && a.type == type && a.at >= from) return a.at;
    return -1;
  }
  void clear() { arrivals.clear(); }

  std::vector<Arrival> arrivals;
};

// Stored before the start: past the tutorial, the info card seen, computer players on unless changed.
inline hub::StoredInts laterVisit(bool computerPlayers = true) {
  return {{"tutorial", 1}, {"InfoShownBefore", 1}, {"aiTwistState", computerPlayers ? 1 : 0}};
}

class LobbyRun {
 public:
  explicit LobbyRun(const hub::StoredInts& stored = laterVisit()) : run(stored) {
    ok = run.reachBattle();
    if (ok) run.seconds(0.5);
    ok = ok && BS::m_menuMode;
  }
  // Chooses the play style at the menu and runs until the lobby is the battle's state.
  bool enter(Modes mode = Modes::Original) {
    BS::m_menuScene->levelSelected(mode);
    const bool in = run.stepUntil([] { return hub::HubRun::state() == static_cast<IState*>(BS::m_setupState); }, 120);
    entered = MkEventManager::now();
    enteredGameTime = BS::m_gameTime;
    return in;
  }
  // Into the lobby and on until the controllers have come in and settled.
  bool enterAndShow(Modes mode = Modes::Original) {
    if (!enter(mode)) return false;
    const float delay = mode == Modes::FatLady ? 4.7f : 3.7f;
    run.seconds(delay + 1.0);
    for (int s = 0; s < 4; ++s)
      if (controller(s).m_activeControllerType != CT::IDLE || controller(s).isControllerAnimating()) return false;
    return true;
  }
  double since() const { return MkEventManager::now() - entered; }
  // Frames until the engine clock is `t` seconds past the lobby's entry.
  void until(double t) {
    while (since() < t) run.frames(1);
  }
  void toggle(int seat) { MkEventManager::dispatchEvent(MkEventType::State, "toggle player", seat); }
  // A finger on the middle of the screen, where the start cluster turns.
  void tapCentre() {
    const double t = run.driver.clock();
    run.driver.inject({t, plat::ScriptEvent::Kind::TouchBegin, 3, plat::Vector2{512, 384}, false});
    run.frames(3);
    run.driver.inject({run.driver.clock(), plat::ScriptEvent::Kind::TouchEnd, 3, plat::Vector2{512, 384}, false});
    run.frames(2);
  }
  void backKey() {
    run.driver.inject({run.driver.clock(), plat::ScriptEvent::Kind::BackKey, 0, {}, false});
    run.frames(1);
  }

  hub::HubRun run;
  bool ok = false;
  double entered = 0;
  float enteredGameTime = 0;
};

}  // namespace lobbytest
