#pragma once
// The on-screen scaling report of the developer tools: the screen, the device metrics, the UI camera,
// the 4:3 flag and the credits button's place, as one text box.
//
// Its figures from outside the frame (the battle parameters, the menu layout, the game root's UI
// camera) come through a facts provider that those parts install; until they do, the defaults below
// stand (the UI camera's size is read from the camera of the object "UI Camera" when there is one).
#include <string>
#include <string_view>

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
  using FactsProvider = ScalingFacts (*)();
  // Where the text box goes; none: the report is only built (read it with text()).
  using BoxDrawer = void (*)(std::string_view text);

  static void setFactsProvider(FactsProvider provider) { s_provider = provider; }
  static void setBoxDrawer(BoxDrawer drawer) { s_drawer = drawer; }
  // The defaults, with the UI camera's size read from the scene.
  static ScalingFacts defaultFacts();
  static ScalingFacts currentFacts() { return s_provider ? s_provider() : defaultFacts(); }

  // The report for the current screen and facts, written into `out` (cleared first).
  static void buildReport(std::string& out, const ScalingFacts& facts);
  // The credits button's place as the report shows it.
  static plat::Vector3 creditsButtonPlace(const ScalingFacts& facts);

  ScalingDebug() { m_text.reserve(640); }
  // Every rendered frame: builds the report and draws it.
  void update() override;
  const std::string& text() const { return m_text; }

 private:
  static inline FactsProvider s_provider = nullptr;
  static inline BoxDrawer s_drawer = nullptr;
  std::string m_text;
};
