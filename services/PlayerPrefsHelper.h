#pragma once
// Truth values kept as ints in the store, read by clamping the int to 0..1. Nothing in the game uses it
// today; the facade's own truth values (RvSaveInterface) read any int above 0 as true.
#include <string_view>

class PlayerPrefsHelper {
 public:
  PlayerPrefsHelper() = delete;

  // The stored int (0 when absent), clamped to 0..1, is 1.
  static bool getBool(std::string_view key);
  // Stores 1 or 0.
  static void setBool(std::string_view key, bool value);

  static constexpr bool intToBool(int n) { return (n < 0 ? 0 : n > 1 ? 1 : n) == 1; }
  static constexpr int boolToInt(bool b) { return b ? 1 : 0; }
};
