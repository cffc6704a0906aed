/*
 * Passes truth values through RvSaveInterface as ints: 5 reads as true, -3 as false.
 */
#include "services/PlayerPrefsHelper.h"

#include "services/RvSaveInterface.h"

bool PlayerPrefsHelper::getBool(std::string_view key) { return intToBool(RvSaveInterface::loadValueInt(key)); }

void PlayerPrefsHelper::setBool(std::string_view key, bool value) { RvSaveInterface::saveValue(key, boolToInt(value)); }
