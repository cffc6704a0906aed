#pragma once
// Whether the battle stands in a style's play state (the act running), for runs of the whole game.
#include "battle/BattleScene.h"
#include "playstyles/shared/InGame.h"
#include "playstyles/shared/Play.h"

namespace testsupport {

inline bool battleInPlay() {
  if (!BattleScene::m_stateMachine) return false;
  auto* root = dynamic_cast<GameMode::Shared::InGame*>(BattleScene::m_stateMachine->getCurrentState());
  return root && root->m_stateMachine.getCurrentState() == static_cast<IState*>(root->playState());
}

}  // namespace testsupport
