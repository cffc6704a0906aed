/*
 * Delivers an event to the listeners stored in one chosen manager. A manager enters s_live when
 * constructed and leaves it when destroyed; instance() picks from that table and remembers its
 * choice in s_eventManager. Starting to listen and triggering both go through instance(), so
 * either may be the call that selects and initializes the manager.
 */
#include "frame/EventManager.h"

#include "platform/core/Log.h"

EventManager::EventManager() {
  for (EventManager*& slot : s_live) {
    if (!slot) {
      slot = this;
      return;
    }
  }
  plat::Log::errorF("EventManager: more than {0} managers exist; this one is never found", {kManagerCapacity});
}

EventManager::~EventManager() { forget(); }

void EventManager::onDestroy() { forget(); }

// Reached from both onDestroy and the destructor; the second call finds nothing left to clear.
// Dropping s_eventManager makes the next instance() search again instead of using a dead pointer.
void EventManager::forget() {
  for (EventManager*& slot : s_live)
    if (slot == this) slot = nullptr;
  if (s_eventManager == this) s_eventManager = nullptr;
}

EventManager* EventManager::instance() {
  if (!s_eventManager) {
    for (EventManager* m : s_live) {
      if (m && m->enabled() && m->object().activeInHierarchy()) {
        s_eventManager = m;
        m->Init();
        break;
      }
    }
    if (!s_eventManager)
      plat::Log::error("There needs to be one active EventManager script on a SceneProp in your scene.");
  }
  return s_eventManager;
}

// The flag lets the reset happen once; without it, a repeated call would drop the listeners
// already stored.
void EventManager::Init() {
  if (m_initialized) return;
  m_initialized = true;
  for (Entry& e : m_eventDictionary) {
    e.used = false;
    e.listeners.clear();
  }
}

EventManager::Entry* EventManager::find(QuilloEvent event) {
  for (Entry& e : m_eventDictionary)
    if (e.used && e.event == event) return &e;
  return nullptr;
}

int EventManager::listenerCount(QuilloEvent event) const {
  for (const Entry& e : m_eventDictionary)
    if (e.used && e.event == event) return e.listeners.size();
  return 0;
}

void EventManager::StartListening(QuilloEvent event, Listener listener) {
  EventManager* m = instance();
  if (!m) return;
  if (Entry* e = m->find(event)) {
    e->listeners.subscribe(listener);
    return;
  }
  // An entry stays in use after its last listener leaves, so the capacity counts distinct events
  // ever listened to, not current ones. Tutorial and Keybinding are both 106 and share one entry.
  for (Entry& e : m->m_eventDictionary) {
    if (!e.used) {
      e.used = true;
      e.event = event;
      e.listeners.clear();
      e.listeners.subscribe(listener);
      return;
    }
  }
  plat::Log::errorF("EventManager: no room for another event ({0} in use); the listener is dropped", {kEventCapacity});
}

void EventManager::StopListening(QuilloEvent event, Listener listener) {
  if (!s_eventManager) return;
  if (Entry* e = s_eventManager->find(event)) e->listeners.unsubscribe(listener);
}

void EventManager::TriggerEvent(QuilloEvent event) {
  EventManager* m = instance();
  if (!m) return;
  if (Entry* e = m->find(event)) e->listeners.invoke();
}
