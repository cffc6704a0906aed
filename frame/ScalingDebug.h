#pragma once
// The on-screen scaling report of the developer tools: the screen, the device metrics, the game root's UI
// camera, the battle's 4:3 flag and the credits button's place, drawn every frame as one box of the
// engine's immediate-mode interface (plat::DebugGui).
//
// Its figures are the live ones: the battle parameters' flag and layout factor, and the orthographic size
// of the camera of the object "UI Camera" (the game root's). The menu layout's reference place and its
// two corrections are the layout's fixed values.
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

struct ScalingFacts {
  float uiCameraOrthographicSize = 0;
  bool iphoneAspectRatio = true;    // the battle parameters' flag: false on 4:3 screens
  float screenSizeMultiplier = 1;   // the battle parameters' UI layout factor
  plat::Vector3 creditsButtonPosition{410, 290, -20};  // the menu layout's reference place
  plat::Vector3 faceCreditsPlus{35, 60, 0};            // taken off on half-size screens
  plat::Vector3 faceCreditsPlus2{-10, 60, 0};          // taken off on screens that are not 4:3
};

class ScalingDebug : public plat::Behaviour {
 public:
  // The figures as they stand now: the battle parameters, the UI camera of the scene, the layout.
  static ScalingFacts currentFacts();

  // The report for the current screen and facts, written into `out` (cleared first).
  static void buildReport(std::string& out, const ScalingFacts& facts);
  // The credits button's place as the report shows it.
  static plat::Vector3 creditsButtonPlace(const ScalingFacts& facts);

  ScalingDebug() { m_text.reserve(640); }
  // Every rendered frame: builds the report and draws its box.
  void update() override;
  const std::string& text() const { return m_text; }

 private:
  std::string m_text;
};
