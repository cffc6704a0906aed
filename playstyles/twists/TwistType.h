#pragma once
// The twist slots: the index of a twist in the battle scene's twist table and of its on/off flag.
enum class TwistType : int {
  DEFAULT = 0,       // always on: stage size and the acts' spin speeds
  FAST = 1,          // the speed twist
  AI = 2,            // computer players fill the empty seats
  BULL_ENABLED = 3,  // helmeted tenors take their bull form
  LAST_TWIST_ENUM = 4,  // the number of slots
};

// The slot as an index.
constexpr int twistSlot(TwistType type) { return static_cast<int>(type); }
inline constexpr int kTwistSlots = twistSlot(TwistType::LAST_TWIST_ENUM);
