#include "battle/BattleSetupState.h"

#include "battle/BattleScene.h"

void BattleSetupState::enter(IStatedObject* owner) {
  p_parent = dynamic_cast<BattleScene*>(owner);
  ++m_enterCount;
}
