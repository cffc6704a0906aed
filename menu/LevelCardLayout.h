#pragma once
// The menu's card row: where its sprite engine sits, with the corrections for tall and small screens,
// and the picture offset of a play-style card. The costume screen places its buttons by the y values.
#include "platform/core/Math.h"

class LevelCardLayout {
 public:
  LevelCardLayout() = delete;

  static inline const plat::Vector3 allCardsPos{0, -70, -0.2f};
  static inline const plat::Vector3 allCardsPlus{0, -25, 0};  // added on tall, not small, screens
  static inline const plat::Vector3 allCardsPlus2{0, 20, 0};  // added on small screens
  static inline const plat::Vector3 backgroundPos{0, 0, 0};
};
