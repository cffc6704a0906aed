#pragma once
// The store keys of the lobby's twist toggles and the menu's social-page button. The speed and the
// bull toggle share one key on purpose: both slots start a run from whatever either toggle stored last.
// The statistics, the ad manager and the tutorial flag keep their own keys.
#include <string_view>

class SaveDataKeys {
 public:
  SaveDataKeys() = delete;

  static constexpr std::string_view AI_ENABLED_STATE = "aiTwistState";
  static constexpr std::string_view FAST_ENABLED_STATE = "speedTwistState";
  static constexpr std::string_view BULL_ENABLED_STATE = "speedTwistState";
  static constexpr std::string_view FB_VISITED = "FBvisited";
};
