/*
 * Entry records the owner without starting an inner state; exit clears the inner machine first,
 * then hides controllers and characters.
 */
#include "playstyles/RootState.h"

#include "battle/BattleScene.h"

namespace GameMode {

void RootState::enter(IStatedObject* owner) {
  p_parent = owner;
  ++m_enterCount;
}

void RootState::exit() {
  ++m_exitCount;
  m_stateMachine.changeState(nullptr);
  BattleScene::doForAllPlayers(&BattleScene::hidePlayerControllers);
  BattleScene::hideCharacters();
}

}  // namespace GameMode
