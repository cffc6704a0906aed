/*
 * Both brains' next think is scheduled here: a lock, a Scene event or a release only writes
 * fields, and the derived brain acts on them at its next update.
 */
#include "actors/AIBrain.h"

#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "controls/IController.h"
#include "platform/core/Random.h"

using plat::Vector3;

AIBrain::AIBrain(ICharacter* character, IController* controller)
    : p_character(character), p_controller(controller), m_aiAccuracy(static_cast<float>(BattleParams::AI_ACCURACY)) {
  MkEventManager::addEventListener(this, MkEventType::Scene);
}

void AIBrain::deactivate() {
  m_isActive = false;
  if (p_controller) p_controller->aiRelease();
  m_lastState = AIState::Idle;
}

void AIBrain::lockTarget(int playerId) {
  if (playerId == -1) {
    // Thinking needs a game time strictly past this stamp, so it happens once the clock has moved
    // on.
    m_nextThink = BattleScene::m_gameTime;
    return;
  }
  m_targetId = playerId;
  m_logicState = AILogicState::ChaseHighlighted;
  m_nextThink = BattleScene::m_gameTime + kLockTime;
}

void AIBrain::handleEvent(int slot) {
  const CEvent& e = MkEventManager::getEvent(slot);
  if (e.m_type != MkEventType::Scene) return;
  if (e.m_message == "highlight player") m_nextThink = BattleScene::m_gameTime - 1;
}

ICharacter* AIBrain::seatTenor(int seat) {
  return BattleScene::tenorAt(seat);
}

Vector3 AIBrain::randomPointAwayFrom(Vector3 from, float halfSize) {
  Vector3 point{};
  do {
    // Redraws both coordinates until the point is far enough away. Part of the square must lie
    // beyond kRunMinDistance or the loop never ends: with halfSize 0.5 around the centre, the
    // farthest corner is only 0.71 away.
    point = Vector3{plat::Random::range(-halfSize, halfSize), 0, plat::Random::range(-halfSize, halfSize)};
  } while ((point.x - from.x) * (point.x - from.x) + (point.z - from.z) * (point.z - from.z) <
           kRunMinDistance * kRunMinDistance);
  return point;
}
