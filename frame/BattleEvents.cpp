/*
 * Adding stamps a record with the current engine time. Names need not be unique, and removeEvent
 * erases every record that matches.
 */
#include "frame/BattleEvents.h"

#include <algorithm>

#include "platform/core/Time.h"

void BattleEvents::addEvent(std::string_view name, plat::SceneObject sceneProp, float duration) {
  m_events.push_back(BattleEvent{std::string(name), sceneProp, duration, plat::Time::time(), 0.0f});
}

void BattleEvents::removeEvent(std::string_view name) {
  std::erase_if(m_events, [name](const BattleEvent& e) { return e.m_name == name; });
}
