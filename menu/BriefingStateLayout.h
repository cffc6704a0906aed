#pragma once
// Where the host's screens put the host figure, its title banners and the slide text, in the UI's
// reference units (origin at the screen's centre, y up). Shared by the briefing and the host's message
// screen. Tall screens (not 4:3) and small screens (UI factor 0.5) each have their correction; where
// both apply, the small screen's wins.
#include <string_view>

#include "battle/BattleParams.h"
#include "platform/core/Math.h"

class FFontEngine;

class BriefingStateLayout {
 public:
  BriefingStateLayout() = delete;

  // The figure's sprite starts out of view below the screen.
  static inline const plat::Vector3 bossStartPosition{0, -716, 0};
  static inline const plat::Vector3 bossStartPositionPlus{-5, -17, -20};  // small screens
  static inline const plat::Vector3 bossStartPositionPlus2{-5, -37, 0};   // tall screens; wins
  // A banner's offset from the figure, and the extra offset on tall screens.
  static inline const plat::Vector3 banderollPositionAdd{115, 89, 0};
  static inline const plat::Vector3 banderollPositionAddPlus{0, -12, 0};
  // How far the figure and the banners rise when they come in.
  static inline const plat::Vector3 bossTweenBonus{0, 635, 0};
  // The slide text's anchor: (232, 70) times the UI factor (fixed once the screen is measured).
  static plat::Vector3 briefingPosition() {
    const float m = BattleParams::SCREENSIZE_MULTIPLIER;
    return plat::Vector3{232 * m, 70 * m, 0};
  }
  static inline const plat::Vector3 briefingPositionPlus{-17, 10, 0};  // tall screens
  static inline const plat::Vector3 briefingPositionPlus2{-1, 15, 0};  // small screens; wins

  static bool isTallScreen() { return BattleParams::IPHONE_ASPECT_RATIO; }
  static bool isSmallScreen() { return BattleParams::SCREENSIZE_MULTIPLIER == 0.5f; }

  // The figure's offset for this screen: the small screen's, then the tall screen's over it.
  static plat::Vector3 bossAdjustment() {
    plat::Vector3 a{};
    if (isSmallScreen()) a = bossStartPositionPlus;
    if (isTallScreen()) a = bossStartPositionPlus2;
    return a;
  }
  // The slide text's offset for this screen: the tall screen's, then the small screen's over it.
  static plat::Vector3 textAdjustment() {
    plat::Vector3 a{};
    if (isTallScreen()) a = briefingPositionPlus;
    if (isSmallScreen()) a = briefingPositionPlus2;
    return a;
  }
  // The figure's and the banners' visual scale.
  static float bossScale() { return isTallScreen() ? 0.882f : 0.95f; }
  // The banners' extra rise on tall screens.
  static plat::Vector3 banderollExtra() { return isTallScreen() ? banderollPositionAddPlus : plat::Vector3{}; }

  // The inside of the figure's speech bubble once the figure has risen, in the texts' units: x0, y0 (lower
  // left), x1, y1 (upper right).
  static plat::Vector4 bubbleInside();
  // The size at which the host's text, anchored at the slide text's place (centred, from the top), stays
  // inside the bubble: `size`, or less for a text too wide or too long for it. The font engine's line
  // height is the one the text is laid out with.
  static float fittedTextSize(const FFontEngine& font, std::string_view text, float size);
};
