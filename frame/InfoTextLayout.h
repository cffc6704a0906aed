#pragma once
// Positions of the info card's texts, in reference units, taken as absolute positions by the card and
// multiplied by the UI layout factor once at class initialisation. The card places its three lines at
// text1Position to text3Position.
//
// ScoreButtonLayout: positions of a score widget that no screen shows; unscaled.
#include "battle/BattleParams.h"
#include "platform/core/Math.h"

class InfoTextLayout {
 public:
  InfoTextLayout() = delete;

  static inline const plat::Vector3 titlePosition = plat::Vector3{-340, 222, 0} * BattleParams::SCREENSIZE_MULTIPLIER;
  static inline const plat::Vector3 titlePositionPlus = plat::Vector3{0, 30, 0} * BattleParams::SCREENSIZE_MULTIPLIER;
  static inline const plat::Vector3 text1Position = plat::Vector3{-240, -155, 0} * BattleParams::SCREENSIZE_MULTIPLIER;
  static inline const plat::Vector3 text2Position = plat::Vector3{0, -155, 0} * BattleParams::SCREENSIZE_MULTIPLIER;
  static inline const plat::Vector3 text3Position = plat::Vector3{240, -155, 0} * BattleParams::SCREENSIZE_MULTIPLIER;
  static inline const plat::Vector3 text1PositionPhantom =
      plat::Vector3{-120, -155, 0} * BattleParams::SCREENSIZE_MULTIPLIER;
  static inline const plat::Vector3 text2PositionPhantom =
      plat::Vector3{120, -155, 0} * BattleParams::SCREENSIZE_MULTIPLIER;
};

class ScoreButtonLayout {
 public:
  ScoreButtonLayout() = delete;

  static constexpr plat::Vector3 scoreTextPos{0, 115, 0};
  static constexpr plat::Vector3 scoreWidgetPos{-118, 65, 0};
  static constexpr plat::Vector3 waveInfoPos{0, -145, 0};
  static constexpr float waveInfoFontSize = 0.5f;
  static constexpr plat::Vector3 starFirst{-47, -147, 0};
  static constexpr plat::Vector3 starSecond{0, -147, 0};
  static constexpr plat::Vector3 starThird{47, -147, 0};
  static constexpr plat::Vector3 stamp{100, -132, 0};
};
