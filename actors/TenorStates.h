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

  // The royal-rumble push credit. A tenor who falls by himself (or ran into the other) loses 1000
  // points when he has at least 1000; the tenor who pushed him gets 1000 and his crown signature.
  static constexpr float pushCreditSeconds = 1.1f;
  void creditTheFall();
  static void suicidePenalty(int loserID);
  static void scoreForPushing(int winnerID);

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

// Falling off the stage: the model spins, a push outwards, a lighter entity. Beyond the stage radius
// nothing holds him at floor height, so gravity takes him down.
class FallingState : public IState {
 public:
  static constexpr float spinRange = 5;
  static constexpr float outwardPush = 0.05f;
  static constexpr float weightFactor = 0.3f;
  void enter(IStatedObject* owner) override;
  void execute() override;
  void exit() override;

  CharacterLogic* p_parent = nullptr;
  plat::SceneObject p_sceneProp;
  plat::Vector3 m_spin;  // degrees per step
};

// The global state from a fall to the respawn. Entering it mutes his chants and, by style: royal
// rumble nothing more; last man standing takes a life (his points are lives x 1000) and ends the game
// when at most one seat has lives left; any other style hands the light of a falling holder to the
// tenor who hit him less than 3 s before (if still alive) or spawns a new one. DEAD_DURATION later, in
// a running and unpaused play style, he respawns (unless the last man's lives are gone).
class DeadState : public IState {
 public:
  static constexpr float handOverSeconds = 3;
  static constexpr float gameEndRepeatSeconds = 2;
  static inline float gameEndSignaledTime = 0;
  void enter(IStatedObject* owner) override;
  void execute() override;
  void exit() override;

  CharacterLogic* thisCharacter = nullptr;
  float m_stateEntered = 0;
  bool m_deadHandled = false;

 private:
  void loseALife();
  void handOverTheLight();
};

}  // namespace Tenor
