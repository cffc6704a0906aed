#pragma once
// The LastMan style's own static values.
namespace GameMode::LastMan {

class Params {
 public:
  Params() = delete;

  // The lives every tenor starts the game with; a life is held as 1000 points.
  static constexpr int LIVES_AMOUNT = 9;
  // True from the style's "start game" until the game ends or is left.
  static inline bool ROUND_ON = false;
};

}  // namespace GameMode::LastMan
