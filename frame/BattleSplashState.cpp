/*
 * A chain of delayed events in which each handled message posts the next, 1 + 0.5 + 0.6 = 2.1 s in
 * all. Listening lasts from enter to exit, so leaving early keeps later links from being posted.
 */
#include "frame/BattleSplashState.h"

void BattleSplashState::enter(IStatedObject* owner) {
  (void)owner;
  MkEventManager::addEventListener(this, MkEventType::State);
  MkEventManager::dispatchDelayedEvent(MkEventType::State, "prepareExit", -1, -1.0f, plat::Vector3{}, 1.0);
}

void BattleSplashState::exit() { MkEventManager::removeEventListeners(this); }

void BattleSplashState::handleEvent(int slot) {
  const CEvent& e = MkEventManager::getEvent(slot);
  if (e.m_message == "prepareExit") {
    MkEventManager::dispatchDelayedEvent(MkEventType::State, "exitSplashState", -1, -1.0f, plat::Vector3{}, 0.5);
  } else if (e.m_message == "exitSplashState") {
    MkEventManager::dispatchDelayedEvent(MkEventType::Scene, "to menu", -1, -1.0f, plat::Vector3{}, 0.6);
  }
}
