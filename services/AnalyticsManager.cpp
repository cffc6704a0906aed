/*
 * Feeds game starts and ends to the usage statistics; the winner's id is not used.
 */
#include "services/AnalyticsManager.h"

#include "services/ExtraStatistics.h"

void AnalyticsManager::playersSelected(int count) {
  ExtraStatistics::incrementGamesStartedTotal();
  ExtraStatistics::tryToSetNewMaximumHumanPlayers(count);
}

void AnalyticsManager::playerWins(int winnerID) {
  (void)winnerID;
  ExtraStatistics::checkGameEndPlayers();
}
