/*
 * Maps each twist slot to its saved flag and back. Loading falls back to a default per slot;
 * saving covers the slots a player can toggle.
 */
#include "playstyles/twists/TwistStates.h"

#include <string_view>

#include "services/RvSaveInterface.h"
#include "services/SaveDataKeys.h"

namespace {

// Asks for the key first, so that a stored "off" is told apart from a key never written, which
// takes the default.
bool savedOrDefault(std::string_view key, bool defaultIfNotSaved) {
  return RvSaveInterface::keyExistsBool(key) ? RvSaveInterface::loadValueBool(key) : defaultIfNotSaved;
}

}  // namespace

bool TwistStates::storedState(TwistType type) {
  switch (type) {
    case TwistType::DEFAULT: return true;
    case TwistType::FAST: return savedOrDefault(SaveDataKeys::FAST_ENABLED_STATE, false);
    case TwistType::AI: return savedOrDefault(SaveDataKeys::AI_ENABLED_STATE, true);
    case TwistType::BULL_ENABLED: return savedOrDefault(SaveDataKeys::BULL_ENABLED_STATE, true);
    case TwistType::LAST_TWIST_ENUM: break;
  }
  return false;
}

// With nothing saved yet this gives {true, false, true, true}: the speed twist alone starts off.
std::array<bool, kTwistSlots> TwistStates::storedStates() {
  std::array<bool, kTwistSlots> states{};
  for (int slot = 0; slot < kTwistSlots; ++slot) states[static_cast<size_t>(slot)] = storedState(static_cast<TwistType>(slot));
  return states;
}

void TwistStates::saveState(TwistType type, bool on) {
  switch (type) {
    case TwistType::FAST: RvSaveInterface::saveValue(SaveDataKeys::FAST_ENABLED_STATE, on); break;
    case TwistType::AI: RvSaveInterface::saveValue(SaveDataKeys::AI_ENABLED_STATE, on); break;
    case TwistType::BULL_ENABLED: RvSaveInterface::saveValue(SaveDataKeys::BULL_ENABLED_STATE, on); break;
    // DEFAULT has no key because storedState answers true for it without reading the store.
    case TwistType::DEFAULT:
    case TwistType::LAST_TWIST_ENUM: break;
  }
}
