#pragma once
// The tenor's states. Global: Alive while he plays (edge test, friction, nitro refill, a 0.4 s spin
// pause after every entry), Invul for the one step after perform(), Dead from a fall to the respawn.
// Current: Idle (spinning on the spot), Charge (running the way he faces), Stunned (after a collision),
// Perform (frozen, standing, aiming or singing), PhantomSing (singing after a Shout or a musical-chairs
// catch), Tossed (thrown by a shockwave) and Falling (off the stage).
//
// Units: velocities are stage units per 1/30 s of full-speed time; every per-step force, braking,
// friction and spin is multiplied by BattleParams::TIMESCALE, as the physics step multiplies the
// velocity. Headings are degrees about the up axis; heading h faces (sin h, 0, cos h).
//
// Each tenor owns one instance of each state; a state remembers its tenor when entered.
#include "frame/StateMachine.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class CharacterLogic;
class CharacterNetworkObject;

namespace Tenor {

class AliveState : public IState {
 public:
  static constexpr float spinPauseDuration = 0.4f;
  void enter(IStatedObject* owner) override;
  void execute() override;
  void exit() override;
  bool isSpinPaused() const { return m_isSpinPaused; }

  CharacterLogic* thisCharacter = nullptr;
  CharacterNetworkObject* p_state = nullptr;
  float spinPauseEndTime = 0;

 private:
  bool m_isSpinPaused = false;
};

class IdleState : public IState {
 public:
  void enter(IStatedObject* owner) override;
  void execute() override;
  void exit() override {}
  // Only in the Alive global state and after its spin pause.
  bool canRotate() const;

  CharacterLogic* p_parent = nullptr;
  CharacterNetworkObject* p_state = nullptr;
  plat::SceneObject p_sceneProp;
};

class ChargeState : public IState {
 public:
  void enter(IStatedObject* owner) override;
  void execute() override;
  void exit() override {}

  CharacterLogic* p_parent = nullptr;
  CharacterNetworkObject* p_state = nullptr;
  plat::SceneObject p_sceneProp;
};

class StunnedState : public IState {
 public:
  void enter(IStatedObject* owner) override;
  void execute() override;
  void exit() override {}

  CharacterLogic* p_parent = nullptr;
  float m_stateEntered = 0;
};

class InvulState : public IState {
 public:
  void enter(IStatedObject* owner) override;
  void execute() override;
  void exit() override {}

  CharacterLogic* p_parent = nullptr;
};

class PerformState : public IState {
 public:
  void enter(IStatedObject* owner) override;
  void execute() override;
  void exit() override {}

  CharacterLogic* p_parent = nullptr;
  float m_stateEntered = 0;
  float m_nextAnimation = 0;
  plat::SceneObject p_sceneProp;
};

class PhantomSingState : public IState {
 public:
  void enter(IStatedObject* owner) override;
  void execute() override;
  void exit() override;

  CharacterLogic* p_parent = nullptr;
  plat::SceneObject p_sceneProp;
  float allowCancelingSingTime = 0;
  float stopSingingTime = 0;
  bool exitingState = false;
};

class TossedState : public IState {
 public:
  void enter(IStatedObject* owner) override;
  void execute() override;
  void exit() override;

  CharacterLogic* p_parent = nullptr;
  plat::SceneObject p_sceneProp;
  plat::Vector3 m_spin;  // degrees per step
  plat::Vector3 shockwaveBlastPoint;
};

// Falling off the stage. The fall's animation, the audience and the hand-over of the light come with
// the collision rules; for now the state only remembers its tenor.
class FallingState : public IState {
 public:
  void enter(IStatedObject* owner) override;
  void execute() override {}
  void exit() override {}

  CharacterLogic* p_parent = nullptr;
  plat::SceneObject p_sceneProp;
  plat::Vector3 m_spin;
};

// The global state from a fall to the respawn. The respawn comes with the collision rules; for now
// the state only remembers its tenor and when it was entered.
class DeadState : public IState {
 public:
  static inline float gameEndSignaledTime = 0;
  void enter(IStatedObject* owner) override;
  void execute() override {}
  void exit() override {}

  CharacterLogic* thisCharacter = nullptr;
  float m_stateEntered = 0;
  bool m_deadHandled = false;
};

}  // namespace Tenor
