/*
 * Drives a current and a global state through enter, execute and exit, one change at a time.
 */
#include "frame/StateMachine.h"

void StateMachine::changeState(IState* newState) {
  if (m_currentState) {
    IState* old = m_currentState;
    m_previousState = old;
    old->exit();  // getCurrentState still answers the old state here
    // Set before enter, so a state that changes state inside its own enter is itself exited
    // properly.
    m_currentState = newState;
    if (newState) newState->enter(m_parent);
    return;
  }
  if (newState) {
    m_currentState = newState;
    newState->enter(m_parent);
  }
}

void StateMachine::changeGlobalState(IState* newState) {
  if (!newState) return;
  if (m_globalState) m_globalState->exit();
  m_globalState = newState;
  newState->enter(m_parent);
}

void StateMachine::update() {
  if (m_globalState) m_globalState->execute();
  if (m_currentState) m_currentState->execute();
}

void StateMachine::revertToPreviousState() {
  // The state left becomes the previous one, so repeated reverts alternate between two states.
  if (m_previousState) changeState(m_previousState);
}

void StateMachine::destroy() {
  if (m_currentState) m_currentState->exit();
  if (m_globalState) m_globalState->exit();
}
