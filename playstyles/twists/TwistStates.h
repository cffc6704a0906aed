#pragma once
// The twist toggles' stored on/off states, as the battle scene reads them at start-up and the lobby
// writes them when a toggle is flipped.
//
// The speed and the bull toggle share one key ("speedTwistState"): each toggle writes it, and at the
// next start both slots take whatever was stored last, while within a run the two flags stay
// independent. So a player who switches only the speed on finds the bulls on too after a restart, and
// one who switches the bulls off finds the speed off too.
#include <array>

#include "playstyles/twists/TwistType.h"

class TwistStates {
 public:
  TwistStates() = delete;

  // The slot's flag at start-up: DEFAULT always on; FAST the stored key, else off; AI its key, else on;
  // BULL_ENABLED the shared speed key, else on. LAST_TWIST_ENUM (no slot) is off.
  static bool storedState(TwistType type);
  // All four slots in slot order.
  static std::array<bool, kTwistSlots> storedStates();
  // Stores a toggled slot's new state (1 on, 0 off); DEFAULT and LAST_TWIST_ENUM store nothing.
  static void saveState(TwistType type, bool on);
};
