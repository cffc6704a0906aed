#pragma once
// The costume mutators: how every tenor is dressed for the games that follow.
#include <string_view>

enum class GameModeMutator : int { None = 0, Santa = 1, Penguin = 2, WrestleRush = 3, SpringPlate = 4 };

// The costume's name as the log and the host message show it.
constexpr std::string_view gameModeMutatorName(GameModeMutator mutator) {
  switch (mutator) {
    case GameModeMutator::None: return "None";
    case GameModeMutator::Santa: return "Santa";
    case GameModeMutator::Penguin: return "Penguin";
    case GameModeMutator::WrestleRush: return "WrestleRush";
    case GameModeMutator::SpringPlate: return "SpringPlate";
  }
  return "None";
}
