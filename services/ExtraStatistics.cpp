#include "services/ExtraStatistics.h"

#include "services/RvSaveInterface.h"

void ExtraStatistics::init() {
  if (isInitialized) return;
  isInitialized = true;
  loadStatisticData();
  markLastReturnToGameNow();
}

void ExtraStatistics::loadStatisticData() {
  returnsToGameTotal = RvSaveInterface::loadValueInt(KEY_RETURNS_TOTAL);
  maxHumanPlayersUsed = RvSaveInterface::loadValueInt(KEY_MAX_HUMAN_PLAYERS_USED);
}

void ExtraStatistics::markLastReturnToGameNow() {
  ++returnsToGameTotal;
  RvSaveInterface::saveValue(KEY_RETURNS_TOTAL, returnsToGameTotal);
}
