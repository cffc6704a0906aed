#pragma once
// The exit-game observer: turns the State events "exit game" and "exit game to menu" into the plain
// callback list exitGameEvent. The battle scene makes exactly one.
#include "frame/CallbackList.h"
#include "frame/MkEventManager.h"

class CommonObserver : public IListenerDispatcher {
 public:
  using ExitGameEvent = CallbackList<void(), 64>;
  static ExitGameEvent exitGameEvent;

  CommonObserver() = default;
  ~CommonObserver() override = default;

  // Registers for State events.
  void initialize();
  void handleEvent(int slot) override;
  // Removes every bus registration of the observer.
  void destroy();
};
