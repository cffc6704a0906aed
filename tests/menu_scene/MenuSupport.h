#pragma once
// A headless game at the menu, started the way the executable starts it (the battle hub's run), with a
// recorder of the flow messages and a few shortcuts for the menu's screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleScene.h"
#include "controls/InvisibleButton.h"
#include "engine2d/FEntityEngine.h"
#include "engine2d/FFontEngine.h"
#include "engine2d/FSpriteEngine.h"
#include "frame/AudioManager.h"
#include "frame/MkEventManager.h"
#include "menu/BriefingState.h"
#include "menu/CreditsState.h"
#include "menu/CustomBriefingState.h"
#include "menu/FaceCreditsButton.h"
#include "menu/MenuScene.h"
#include "menu/MutatorSelectState.h"
#include "menu/SlidingMenuState.h"
#include "platform/core/Time.h"
#include "tests/battle_hub/HubSupport.h"

namespace menutest {

using BS = BattleScene;

struct Posted {
  MkEventType type;
  std::string message;
  int value;
  double time;
};

// Every Scene, State and Level event with the engine time it arrived at.
class Recorder : public IListenerDispatcher {
 public:
  Recorder() {
    for (MkEventType t : {MkEventType::Scene, MkEventType::State, MkEventType::Level}) MkEventManager::addEventListener(this, t);
  }
  void handleEvent(int slot) override {
    const CEvent& e = MkEventManager::getEvent(slot);
    events.push_back({e.m_type, std::string(e.m_message.view()), e.m_int, plat::Time::time()});
  }
  int count(std::string_view message, MkEventType type = MkEventType::Scene) const {
    int n = 0;
    for (const Posted& p : events) n += p.type == type && p.message == message ? 1 : 0;
    return n;
  }
  const Posted* first(std::string_view message, MkEventType type = MkEventType::Scene) const {
    for (const Posted& p : events)
      if (p.type == type && p.message == message) return &p;
    return nullptr;
  }
  // The Scene messages in order.
  std::vector<std::string> scene() const {
    std::vector<std::string> out;
    for (const Posted& p : events)
      if (p.type == MkEventType::Scene) out.push_back(p.message);
    return out;
  }
  void clear() { events.clear(); }
  std::vector<Posted> events;
};

// Stored ints of a player who has seen the menu before (the carousel opens), and of a fresh install that
// has done the tutorial (the briefing opens).
inline hub::StoredInts returning() { return {{"tutorial", 1}, {"EverLaunchedVersion15", 1}}; }
inline hub::StoredInts firstVisit() { return {{"tutorial", 1}}; }

class MenuRun : public hub::HubRun {
 public:
  explicit MenuRun(const hub::StoredInts& stored = returning(), const plat::HeadlessConfig& c = road::config())
      : hub::HubRun(stored, c) {
    ready = reachBattle();
    seconds(0.1);
  }
  MenuScene& menu() const { return *BS::m_menuScene; }
  IState* screen() const { return BS::m_menuScene->uiStateMachine().getCurrentState(); }
  template <class T>
  bool on(T* s) const {
    return screen() == static_cast<IState*>(s);
  }
  // The menu back from the lobby: a visit begun by the lobby's way back.
  void toLobby(Modes mode = Modes::Original) {
    menu().levelSelected(mode);
    seconds(0.5);
  }
  void toMenu() {
    MkEventManager::dispatchEvent(MkEventType::Scene, "to menu");
    seconds(0.1);
  }
  void tap() { MkEventManager::dispatchEvent(MkEventType::State, "continue"); }
  void backKey() { driver.inject({driver.clock(), plat::ScriptEvent::Kind::BackKey, 0, {}, false}); }
  // A touch pressed and released at a screen pixel, `hold` seconds apart, starting in the next frame.
  void touch(plat::Vector2 pixel, double hold = 0.1) {
    driver.setScript(plat::InputScript().tap(driver.clock() + 0.001, 0, pixel, hold));
  }
  double now() const { return plat::Time::time(); }

  bool ready = false;
  Recorder recorder;
};

// The engine's screen pixel of a UI position (the UI camera maps the origin to the screen's centre, one
// unit a pixel on the 1024 x 768 reference screen).
inline plat::Vector2 pixelOf(plat::Vector3 ui) { return {512 + ui.x, 384 + ui.y}; }

// The number of glyphs a text lays out in the basic font (its characters other than blanks and breaks).
inline int glyphsOf(std::string_view text) {
  int n = 0;
  for (char c : text) n += c != ' ' && c != '\n' ? 1 : 0;
  return n;
}

inline FSpriteEngine& fontSprites() { return BS::m_fontEngine_Basic->spriteEngine(); }
inline int glyphCount(int anchor) {
  return anchor >= 0 && fontSprites().isAlive(anchor) ? fontSprites().sprite(anchor).childAmount : -1;
}
inline float alphaOf(int anchor) { return fontSprites().sprite(anchor).color.a; }

}  // namespace menutest
