#pragma once
// The fat lady's states. Global: Alive while she is on the stage (friction, the edge test once her
// landing is over), Dead from her fall until she is gone. Current: Entry (her landing clip), Perform
// (singing, turning and cracking the glass), Stunned (after a contact), Idle (standing) and Falling
// (tumbling off the stage).
//
// The lady owns one instance of each and reuses them at every appearance; a state remembers the lady
// when entered. Times are game seconds (BattleScene::m_gameTime); spins are degrees per step.
#include "frame/StateMachine.h"
#include "platform/core/Math.h"

class FatLadyLogic;

namespace FatLady {

class AliveState : public IState {
 public:
  // Seconds after her spawn before the edge can take her.
  static constexpr float kSpawnGrace = 1.8f;
  void enter(IStatedObject* owner) override;
  void execute() override;
  // Leaving the stage: the light is released while an act runs, and the cracks fade.
  void exit() override;

  FatLadyLogic* p_lady = nullptr;
  float spawnCompleteTime = 0;
};

class DeadState : public IState {
 public:
  // Seconds after her fall before she is gone and the next lady may come.
  static constexpr float kGoneAfter = 1.5f;
  void enter(IStatedObject* owner) override;
  void execute() override;
  void exit() override {}

  FatLadyLogic* p_lady = nullptr;
  float m_stateEntered = 0;
  bool m_deadHandled = false;
};

class EntryState : public IState {
 public:
  static constexpr float kPuffSeconds = 1.65f;
  void enter(IStatedObject* owner) override;
  void execute() override;
  // The landing: puff, centre blast, shadow, the smash and Scene "highlight lady".
  void exit() override;

  FatLadyLogic* p_lady = nullptr;
  float exitStateTime = 0;
};

class PerformState : public IState {
 public:
  static constexpr float MIN_CRACK_TIME = 0.8f;
  static constexpr float MAX_CRACK_TIME = 1.35f;
  void enter(IStatedObject* owner) override;
  void execute() override;
  void exit() override {}

  FatLadyLogic* p_lady = nullptr;
  // Degrees a step; its sign flips at every entry, so her first song turns at -4.
  float speed = 4;
  plat::Vector3 m_spin;
  float nextGlassCrackTime = 0;
};

class StunnedState : public IState {
 public:
  static constexpr float kChantFade = 0.4f;
  void enter(IStatedObject* owner) override;
  void execute() override;
  void exit() override;

  FatLadyLogic* p_lady = nullptr;
  float m_stateEntered = 0;
};

class IdleState : public IState {
 public:
  void enter(IStatedObject* owner) override;
  void execute() override;
  void exit() override {}

  FatLadyLogic* p_lady = nullptr;
};

class FallingState : public IState {
 public:
  static constexpr float kSpinRange = 5;
  static constexpr float kOutwardPush = 0.05f;
  void enter(IStatedObject* owner) override;
  void execute() override;
  void exit() override {}

  FatLadyLogic* p_lady = nullptr;
  plat::Vector3 m_spin;
};

}  // namespace FatLady
