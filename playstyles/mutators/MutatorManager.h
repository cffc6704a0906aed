#pragma once
// Holds the current costume and switches it. A costume stays until the next switch, across games and
// styles; it is None when the program starts.
//
// So far it keeps and switches the current costume only: dressing the tenors (paths, textures, the
// time-up sound, snowfall, dummies) and the host message come with the costume sets.
#include <array>

#include "playstyles/mutators/GameModeMutator.h"

class MutatorManager {
 public:
  MutatorManager() = delete;

  // The costumes in list order.
  static constexpr std::array<GameModeMutator, 5> availableMutators{
      GameModeMutator::None, GameModeMutator::Santa, GameModeMutator::Penguin, GameModeMutator::WrestleRush,
      GameModeMutator::SpringPlate};
  static constexpr int maxIndex = static_cast<int>(availableMutators.size()) - 1;

  static GameModeMutator currentMutator() { return s_currentMutator; }
  static void setCurrentMutator(GameModeMutator mutator) { s_currentMutator = mutator; }
  // The list index of the current costume.
  static int currentIndex() { return s_currentIndex; }

  // Makes `selected` the current costume; nothing when it already is. A value outside the list falls
  // back to None. Logs "Current mutator: <name>" framed by "M".
  static void switchMutator(GameModeMutator selected);
  // Steps to the next costume of the list, back to the first past the last.
  static void switchMutator();

 private:
  static void announce();

  static inline GameModeMutator s_currentMutator = GameModeMutator::None;
  static inline int s_currentIndex = 0;
};
