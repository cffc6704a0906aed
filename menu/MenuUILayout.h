#pragma once
// The menu's fixed positions in the UI's reference units (origin at the screen's centre, y up, a
// 1024 x 768 reference screen): the curtain, the logo, the top buttons and the card row. Tall screens
// (not 4:3) and small screens (UI factor 0.5) each add their correction where a field says so.
#include <array>

#include "platform/core/Math.h"

class MenuUILayout {
 public:
  MenuUILayout() = delete;

  static inline const plat::Vector3 logoPosition{24, 285, 0};
  static inline const plat::Vector3 logoPlus{0, -48, 0};  // added on tall screens
  static inline const plat::Vector3 curtainPosition{0, 0, 2};
  static inline const plat::Vector3 curtainTopPosition{0, 170, 0};
  static inline const plat::Vector3 curtainTopPlus{0, -5, 0};  // added at load on tall screens
  static inline const plat::Vector3 hiddenPosition{0, -1000, 0};
  // The top buttons, multiplied by the UI factor where used.
  static inline const plat::Vector3 facebookButtonPosition{-410, 290, -20};
  static inline const plat::Vector3 creditsButtonPosition{410, 290, -20};
  static inline const plat::Vector3 faceCreditsPlus{35, 60, 0};    // subtracted on small screens
  static inline const plat::Vector3 faceCreditsPlus2{-10, 60, 0};  // subtracted on tall, not small, screens
  static inline const float scrollableItemPositionY = -20;
  static inline const float scrollableItemPositionYPlus = 35;  // added on tall screens
  static inline const plat::Vector3 scrollableItemStartPosition{1000, 0, 0};
  static inline const plat::Vector3 briefingCardPosition{13, 0, 0};
  static inline const plat::Vector3 promoCardPosition{10, -12, 0};

  // Three toggle places at 0.7, 0.75 and 0.8 of the width and 0.4 of the height, in pixels. Nothing in
  // the game calls it.
  static std::array<plat::Vector2, 3> resolveRelativePositions(float screenWidth, float screenHeight) {
    return {plat::Vector2{0.7f * screenWidth, 0.4f * screenHeight}, plat::Vector2{0.75f * screenWidth, 0.4f * screenHeight},
            plat::Vector2{0.8f * screenWidth, 0.4f * screenHeight}};
  }
};
