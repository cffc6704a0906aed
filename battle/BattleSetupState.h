#pragma once
// The lobby: players join by tapping their corners, computer players fill the empty seats, the twists
// are toggled, and the central button starts the game (Scene "to game"); its back button returns to the
// menu.
//
// Least form for now: the state exists so that the battle can enter and leave it; joining, the
// buttons, the info card and the twist panel come with the lobby.
#include "frame/StateMachine.h"

class BattleScene;

class BattleSetupState : public IState {
 public:
  void enter(IStatedObject* owner) override;
  void execute() override {}
  void exit() override { ++m_exitCount; }

  BattleScene* p_parent = nullptr;
  int m_enterCount = 0;
  int m_exitCount = 0;
};
