/*
 * Drives a game from State messages: handleEvent turns each one it knows into a change of the
 * inner state machine, sets the round flag and calls the style's hooks at fixed points. The states
 * have to be built before enter, since changeTo only logs a missing one and leaves the machine
 * where it was. m_pausedState links a pause to the later resume.
 */
#include "playstyles/shared/InGame.h"

#include "actors/ICharacter.h"
#include "battle/BattleScene.h"
#include "platform/core/Log.h"
#include "playstyles/shared/Countdown.h"
#include "playstyles/shared/GameEnd.h"
#include "playstyles/shared/Pause.h"
#include "playstyles/shared/Play.h"
#include "playstyles/shared/RoundEnd.h"

namespace GameMode::Shared {

InGame::InGame(const StyleTraits& traits) : m_traits(traits) {}

InGame::~InGame() { MkEventManager::removeEventListeners(this); }

void InGame::enter(IStatedObject* owner) {
  RootState::enter(owner);
  MkEventManager::addEventListener(this, MkEventType::State);
  onEntered();
  changeTo(m_countdownState.get(), "countdown");
}

void InGame::exit() {
  ++m_exitCount;
  MkEventManager::removeEventListeners(this);
  // A game left by the battle itself (not through "exit game") still closes its inner state.
  if (m_stateMachine.getCurrentState()) m_stateMachine.changeState(nullptr);
  hidePlayers();
  BattleScene::doForAllPlayers(&BattleScene::hidePlayerControllers);
}

void InGame::hidePlayers() {
  for (ICharacter* t : BattleScene::m_players)
    if (t) t->hide();
}

void InGame::changeTo(IState* s, const char* what) {
  if (!s) {
    plat::Log::warningF("{0} style: no {1} state", {m_traits.name, what});
    return;
  }
  m_stateMachine.changeState(s);
}

void InGame::handleEvent(int slot) {
  const CEvent& e = MkEventManager::getEvent(slot);
  const auto& msg = e.m_message;
  if (msg == "start game") {
    setRoundOn(true);
    if (m_countdownState) m_countdownState->m_cascadeRunning = false;
    changeTo(m_playState.get(), "play");
    // Play::enter has already run in the state change. start adds what only a fresh act needs,
    // which is why a resume does not call it.
    if (m_playState) m_playState->start(e.m_vector3);
    onGameStarted();
  } else if (msg == "round ends" || msg == "game ends") {
    // The hook runs before the round flag drops, so it can still read roundOn as it was during the
    // act.
    beforeActLeft();
    setRoundOn(false);
    if (msg == "round ends")
      changeTo(m_roundEndState.get(), "act end");
    else
      changeTo(m_gameEndState.get(), "game end");
  } else if (msg == "continue game") {
    changeTo(m_countdownState.get(), "countdown");
  } else if (msg == "pause game") {
    beforePause();
    // A second request while the pause screen is up keeps the state to come back to.
    if (m_stateMachine.getCurrentState() != m_pauseState.get()) m_pausedState = m_stateMachine.getCurrentState();
    changeTo(m_pauseState.get(), "pause");
    afterPause();
  } else if (msg == "resume game") {
    if (!m_pausedState) {
      plat::Log::warningF("{0} style: \"resume game\" with no paused state", {m_traits.name});
      return;
    }
    m_stateMachine.changeState(m_pausedState);
    const bool intoPlay = m_pausedState == m_playState.get();
    // The state change has already called Play::enter, and resume then lifts the freeze. A paused
    // countdown gets only its enter, so it starts over.
    if (intoPlay) m_playState->resume();
    afterResume(intoPlay);
  } else if (msg == "exit game" || msg == "exit game to menu") {
    beforeActLeft();
    setRoundOn(false);
    // Closed before the Scene message goes out, so InGame::exit finds no inner state left to
    // close.
    m_stateMachine.changeState(nullptr);
    MkEventManager::dispatchEvent(MkEventType::Scene, msg == "exit game" ? "to setup" : "to menu");
  }
}

}  // namespace GameMode::Shared
