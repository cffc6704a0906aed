/*
 * Steers a character by pressing and releasing its controller's button. Each update thinks again
 * once the game time has passed m_nextThink, then refreshes the goal point and compares the
 * bearing to it with the heading. think() picks the intent, track() turns the intent into
 * m_targetPosition and aim() turns that into a press or release, so a new intent already acts in
 * the step that chose it.
 */
#include "actors/FatLadyAILogic.h"

#include <cmath>

#include "actors/ICharacter.h"
#include "actors/SpotlightLogic.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "controls/IController.h"
#include "platform/core/Random.h"

using plat::Vector3;

namespace {

constexpr float kRadToDeg = 57.29577951308232f;

// fmod keeps the sign of its first argument, so -30 stays -30 and needs the added turn to become
// 330.
float wrap360(float a) {
  float r = std::fmod(a, 360.0f);
  return r < 0 ? r + 360.0f : r;
}

}  // namespace

FatLadyAILogic::FatLadyAILogic(IScene* scene, ICharacter* character, IController* controller)
    : AIBrain(character, controller), p_scene(scene) {}

FatLadyAILogic::~FatLadyAILogic() = default;

void FatLadyAILogic::update() {
  if (!m_isActive || !p_character) return;
  const Vector3 p = p_character->getPosition();
  const float heading = p_character->getRotation().y;
  if (BattleScene::m_gameTime > m_nextThink) think();
  track(p);
  aim(p, heading);
}

void FatLadyAILogic::setInterval(float low, float high) {
  m_nextThink = BattleScene::m_gameTime + plat::Random::range(low, high);
}

void FatLadyAILogic::think() {
  if (!p_character) return;
  const int holder = BattleScene::m_highlightedPlayer;
  const int own = p_character->getPlayerId();
  if (holder < 0) {
    m_logicState = AILogicState::ChaseSpotlight;
  } else if (holder == own) {
    // Each think flips between standing and running; coming from an intent that is not idle, she
    // stands first.
    if (isIdleIntent(m_logicState)) {
      m_targetPosition = randomPointAwayFrom(p_character->getPosition(), kRunHalfSize);
      m_logicState = AILogicState::RunWithSpotlight;
    } else {
      m_logicState = AILogicState::IdleWithSpotlight;
    }
  } else {
    m_logicState = AILogicState::ChaseHighlighted;
    m_targetId = holder;
  }
  switch (m_logicState) {
    case AILogicState::ChaseSpotlight:
    case AILogicState::ChaseHighlighted: setInterval(4, 10); break;
    case AILogicState::RunWithSpotlight: setInterval(2, 4); break;
    case AILogicState::IdleWithSpotlight:
    case AILogicState::Idle: setInterval(1, 2); break;
    default: break;  // the old think time stays
  }
}

void FatLadyAILogic::track(Vector3 position) {
  switch (m_logicState) {
    case AILogicState::ChaseSpotlight:
      if (const SpotlightLogic* light = BattleScene::m_mainSpotlight)
        m_targetPosition = light->m_networkObject.clientState.position;
      return;
    case AILogicState::ChaseHighlighted:
    case AILogicState::ChaseLeader:
    case AILogicState::ChaseRandom:
      // With the seat empty or its tenor hidden, the goal stays at the last point seen.
      if (const ICharacter* t = seatTenor(m_targetId); t && t->isShown()) m_targetPosition = t->getPosition();
      return;
    case AILogicState::IdleWithSpotlight:
    case AILogicState::Idle:
      m_targetPosition = position;
      return;
    default:
      return;
  }
}

void FatLadyAILogic::aim(Vector3 position, float heading) {
  const float dx = m_targetPosition.x - position.x;
  const float dz = m_targetPosition.z - position.z;
  // Behind the goal along z the bearing is the arc tangent turned half round; in front of it, as is.
  float bearing = 0;
  // dz is below 0 in this branch, so the division holds. A goal at dx 1, dz -1 gives an arc
  // tangent of -45 and a bearing of 135.
  if (position.z > m_targetPosition.z)
    bearing = 180.0f + std::atan(dx / dz) * kRadToDeg;
  else
    bearing = dz == 0 ? (dx >= 0 ? 90.0f : 270.0f) : std::atan(dx / dz) * kRadToDeg;
  const float error = std::fabs(wrap360(bearing) - wrap360(heading));
  const bool idle = isIdleIntent(m_logicState);
  // m_lastState remembers whether the button is down, so press and release are each sent once per
  // change. The idle test matters because an idle goal is her own position, where the bearing
  // means nothing.
  if (m_lastState != AIState::Charge) {
    if (error < m_aiAccuracy && !idle) {
      if (p_controller) p_controller->aiPress();
      m_lastState = AIState::Charge;
    }
  } else if (error >= m_aiAccuracy || idle) {
    if (p_controller) p_controller->aiRelease();
    m_lastState = AIState::Idle;
  }
}
