#pragma once
// What every play style's root state has in common: its own state machine (countdown, play, pause, act
// end, game end), entered when the lobby starts a game and left for the lobby or the menu; leaving it
// hides the players and their controllers.
//
// The shared root (playstyles/shared/InGame) builds on it.
#include "frame/StateMachine.h"

namespace GameMode {

class RootState : public IState, public IStatedObject {
 public:
  RootState() : m_stateMachine(this) {}
  void enter(IStatedObject* owner) override;
  void execute() override { m_stateMachine.update(); }
  // Hides every seat's controller and tenor.
  void exit() override;

  StateMachine m_stateMachine;
  IStatedObject* p_parent = nullptr;
  int m_enterCount = 0;
  int m_exitCount = 0;
};

}  // namespace GameMode
