#pragma once
// The splash state: after 1 s posts "prepareExit", then "exitSplashState" 0.5 s later, then Scene
// "to menu" 0.6 s after that. The battle scene keeps one; no flow enters it.
#include "frame/MkEventManager.h"
#include "frame/StateMachine.h"

class BattleSplashState : public IState, public IListenerDispatcher {
 public:
  void enter(IStatedObject* owner) override;
  void execute() override {}
  void exit() override;
  void handleEvent(int slot) override;

  int m_logo = 0;
};
