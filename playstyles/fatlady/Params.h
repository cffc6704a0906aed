#pragma once
// The fat-lady style's own static values.
namespace GameMode::FatLady {

class Params {
 public:
  Params() = delete;

  // True from the style's "start game" until an act ends or the game is left.
  static inline bool ROUND_ON = false;
  // The factor on the battle's friction that slows the lady down; set for every game by the battle's
  // reset (2.7, or 0.35 in the wrestlers' costume).
  static inline float LADY_FRICTION_MODIFIER = 2.7f;
};

}  // namespace GameMode::FatLady
