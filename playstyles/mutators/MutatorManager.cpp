#include "playstyles/mutators/MutatorManager.h"

#include <string>

#include "frame/EasyDebug.h"

void MutatorManager::switchMutator(GameModeMutator selected) {
  if (selected == s_currentMutator) return;
  const int oldIndex = s_currentIndex;
  s_currentMutator = selected;
  // Scanned from the last entry down, so the lowest matching index wins.
  for (int i = maxIndex; i >= 0; --i) {
    if (availableMutators[static_cast<size_t>(i)] == selected) s_currentIndex = i;
  }
  if (s_currentIndex == oldIndex) {
    s_currentIndex = 0;
    s_currentMutator = availableMutators[0];
  }
  announce();
}

void MutatorManager::switchMutator() {
  s_currentIndex = s_currentIndex + 1 > maxIndex ? 0 : s_currentIndex + 1;
  s_currentMutator = availableMutators[static_cast<size_t>(s_currentIndex)];
  announce();
}

void MutatorManager::announce() {
  EasyDebug::Log("M", std::string("Current mutator: ") + std::string(gameModeMutatorName(s_currentMutator)));
}
