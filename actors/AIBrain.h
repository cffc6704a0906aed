#pragma once
// What the two computer brains share (the corner's AIPlayerLogic and the spare virtual controller's
// FatLadyAILogic): the thumb on the controller, the intent with its goal and target, the think time,
// and the switching both do alike. Each brain thinks and aims in its own way.
//
// The tenor and the controller passed in own the brain (the tenor owns the controller, the controller
// the brain), so the brain may keep them. Other tenors are reached by seat, never kept.
#include "frame/MkEventManager.h"
#include "platform/core/Math.h"

class IController;
class ICharacter;

// The button as the brain last set it.
enum class AIState : int { Null = 0, Idle = 1, Charge = 2 };

// The brain's intent.
enum class AILogicState : int {
  ChaseSpotlight = 0,     // the main light's position
  ChaseLeader = 1,        // the crown wearer's tenor
  ChaseRandom = 2,        // another shown tenor drawn at random
  RunWithSpotlight = 3,   // a random point while holding the light
  IdleWithSpotlight = 4,  // stand still while holding the light
  ChaseHighlighted = 5,   // the light's holder (a tenor or the fat lady)
  AvoidHighlighted = 6,   // away from the target; no decision picks it
  Run = 7,                // a random point
  Idle = 8,               // stand still
};

class AIBrain : public IListenerDispatcher {
 public:
  // A locked target is followed this long before the brain thinks again.
  static constexpr float kLockTime = 30.0f;
  // A random goal point is at least this far from the tenor.
  static constexpr float kRunMinDistance = 1.0f;

  AIBrain(const AIBrain&) = delete;
  AIBrain& operator=(const AIBrain&) = delete;

  // The controller's activateAI.
  void activate() { m_isActive = true; }
  // The controller's deactivateAI: stops, releases the button. The intent, target and think time stay.
  void deactivate();
  // Scene "highlight player": think again at the next update.
  void handleEvent(int slot) override;
  // Follows `playerId` for kLockTime (-1: think again at once). Only the tenor's lockAITarget reaches
  // it, and nothing in the game calls that.
  void lockTarget(int playerId);

  // --- state, in declaration order ---
  bool m_isActive = false;
  ICharacter* p_character = nullptr;
  IController* p_controller = nullptr;
  float m_aiAccuracy = 60;  // degrees; BattleParams::AI_ACCURACY at construction; -1 the corner's dormant steering
  plat::Vector3 m_targetPosition{};  // the goal; only x and z count
  float m_nextThink = 0;             // thinks at the first update whose game time is greater
  int m_targetId = -1;               // 0-3 a seat, 4 the fat lady, -1 none
  AIState m_lastState = AIState::Idle;
  AILogicState m_logicState = AILogicState::Idle;
  float m_aiLevel = 0.5f;  // the corner brain's skill level (the simpler brain never reads it)

 protected:
  // Starts inactive and listens to Scene events for the rest of its life.
  AIBrain(ICharacter* character, IController* controller);
  ~AIBrain() override = default;  // the base listener's destructor leaves the bus

  static bool isIdleIntent(AILogicState s) { return s == AILogicState::IdleWithSpotlight || s == AILogicState::Idle; }
  // The tenor in `seat`, or nullptr for a seat out of range or empty.
  static ICharacter* seatTenor(int seat);
  // A random goal point: x and z in [-halfSize, halfSize], at least kRunMinDistance from `from`.
  static plat::Vector3 randomPointAwayFrom(plat::Vector3 from, float halfSize);
};
