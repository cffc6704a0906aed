#pragma once
// The persisted usage statistics. So far only the start-up count: every process start is counted once
// as a return to the game. The dates, the multiplayer reminder, the leave and return handling and the
// round signals come with the statistics behaviour.
#include <string_view>

class ExtraStatistics {
 public:
  ExtraStatistics() = delete;

  static constexpr std::string_view KEY_RETURNS_TOTAL = "returnsTotal";
  static constexpr std::string_view KEY_MAX_HUMAN_PLAYERS_USED = "maxHumanPlayersUsed";

  // Only the first call in a process does anything: loads the figures, then counts this start as a
  // return (the stored "returnsTotal" rises by one).
  static void init();
  static void loadStatisticData();
  static void markLastReturnToGameNow();

  static inline int returnsToGameTotal = 0;
  static inline int maxHumanPlayersUsed = 0;
  static inline bool isInitialized = false;
};
