#include "menu/MutatorSelectState.h"

#include "menu/MenuScene.h"

MutatorSelectState::MutatorSelectState(MenuScene* scene) : p_owner(scene) { menuScene = scene; }

MutatorSelectState::~MutatorSelectState() {
  MkEventManager::removeEventListeners(this);
  if (menuScene == p_owner) menuScene = nullptr;
}

void MutatorSelectState::enter(IStatedObject* owner) {
  (void)owner;
  isExiting = false;
}

void MutatorSelectState::initialize(Modes mode) {
  gameModeSelected = mode;
  MkEventManager::removeEventListeners(this);
  MkEventManager::addEventListener(this, MkEventType::State);
}

void MutatorSelectState::exit() {
  isExiting = true;
  MkEventManager::removeEventListeners(this);
}
