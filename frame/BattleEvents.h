#pragma once
// A list of named timed records of the battle. Nothing in the game's flows makes one; kept as a small
// tool.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

class IScene;

struct BattleEvent {
  std::string m_name;
  plat::SceneObject m_scenePropRef;
  float m_duration = 0;  // seconds
  double m_started = 0;  // engine time when added
  float m_lastAction = 0;
};

class BattleEvents {
 public:
  explicit BattleEvents(IScene* battleScene) { (void)battleScene; }

  void initialize() { m_events.clear(); }
  void addEvent(std::string_view name, plat::SceneObject sceneProp, float duration);
  void addEvent(const BattleEvent& event) { m_events.push_back(event); }
  void removeEvent(std::string_view name);
  void clearAllEvents() { m_events = {}; }
  void update() {}

  const std::vector<BattleEvent>& events() const { return m_events; }

 private:
  std::vector<BattleEvent> m_events;
};
