/*
 * Listens for State events on the bus, reads each back by its slot and passes two exact message
 * texts on to exitGameEvent's subscribers.
 */
#include "frame/CommonObserver.h"

constinit CommonObserver::ExitGameEvent CommonObserver::exitGameEvent{"CommonObserver.exitGameEvent"};

void CommonObserver::initialize() { MkEventManager::addEventListener(this, MkEventType::State); }

void CommonObserver::handleEvent(int slot) {
  const CEvent& e = MkEventManager::getEvent(slot);
  if (e.m_message == "exit game" || e.m_message == "exit game to menu") exitGameEvent.invoke();
}

void CommonObserver::destroy() { MkEventManager::removeEventListeners(this); }
