#pragma once
// The Original style's own static values.
namespace GameMode::Original {

class Params {
 public:
  Params() = delete;

  // True from the style's "start game" until an act ends or the game is left.
  static inline bool ROUND_ON = false;
};

}  // namespace GameMode::Original
