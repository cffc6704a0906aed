#pragma once
// The persisted usage statistics that time the multiplayer reminder, and the round-start and round-end
// signals.
//
// Figures (static, for the whole process): how often the player came back to the game (every start,
// and every return to the foreground after at least 900 s away), the largest number of human players
// ever reported, and the dates of the last reminder and of the last time the app was left. The main
// menu screen shows the reminder when no more than one human ever played, the game was returned to at
// least twice and the last reminder is a day old (a missing date counts as eight days ago).
//
// The signals: each play style raises roundStart when its countdown begins and roundEnd when an act
// other than the last one ends; subscribers are called in the order they subscribed.
//
// As a behaviour, one instance on the start object hears the app being left (focus lost or paused,
// whichever comes first: the figures are saved and flushed, then the leave time is stored and flushed),
// coming back (the first of focus gained or resumed counts a return after 900 s away) and quitting (the
// leave time and then all figures, each flushed).
//
// Dates come from the attached wall clock (the system clock when none is attached).
#include <string_view>

#include "frame/CallbackList.h"
#include "platform/core/Object.h"
#include "platform/services/WallClock.h"

// The default of a date that is missing or unreadable.
enum class TimeCheckDefaultValue { Now = 0, EightDaysInThePast = 8 };

class ExtraStatistics : public plat::Behaviour {
 public:
  static constexpr int INTERVAL_RETURN_TO_GAME_MINIMUM_SECONDS = 900;
  static constexpr int INTERVAL_MULTIPLAYER_REMINDER_SECONDS = 86400;

  static constexpr std::string_view KEY_RETURNS_TOTAL = "returnsTotal";
  static constexpr std::string_view KEY_MAX_HUMAN_PLAYERS_USED = "maxHumanPlayersUsed";
  static constexpr std::string_view KEY_LAST_MULTIPLAYER_REMINDER_SHOWN = "multiplayerLastReminder";
  static constexpr std::string_view KEY_LAST_LEAVE_FROM_GAME = "lastReturnToGame";
  static constexpr std::string_view KEY_GAMES_STARTED = "GameStartTotal";

  using RoundSignal = CallbackList<void(), 16>;
  static inline RoundSignal roundStartEvent{"ExtraStatistics.roundStartEvent"};
  static inline RoundSignal roundEndEvent{"ExtraStatistics.roundEndEvent"};

  static void signalCommonRoundStart() { roundStartEvent.invoke(); }
  static void signalCommonRoundEnd() { roundEndEvent.invoke(); }

  // null: the system clock.
  static void attachClock(const plat::IWallClock* clock) { s_clock = clock; }
  static plat::UtcTime now();

  // Only the first call in a process does anything: loads the figures, then counts this start as a
  // return (the stored "returnsTotal" rises by one).
  static void init();
  static void loadStatisticData();
  // Writes the four figures and flushes the store.
  static void saveStatisticData();
  static void markLastReturnToGameNow();
  // Stores the leave time and flushes the store.
  static void markLastLeaveFromGameNow();
  static void markLastMultiplayerReminderNow();
  static void tryToSetNewMaximumHumanPlayers(int humanPlayers);
  static void incrementGamesStartedTotal();
  static void checkGameEndPlayers() {}

  // At least `intervalSeconds` have passed since `date` (false while `date` lies ahead of the clock).
  static bool enoughTimeSinceDate(plat::UtcTime date, double intervalSeconds);
  static bool readyToShowMultiplayerReminder();
  // Counts a return when the app was left at least 900 s ago.
  static void checkForReturn();

  static plat::UtcTime loadDate(std::string_view key, TimeCheckDefaultValue defaultValue);
  static void saveDate(std::string_view key, plat::UtcTime date);

  // The figures and the flag back to their state at process start (the signals' subscribers stay).
  static void resetForTests();

  static inline int returnsToGameTotal = 0;
  static inline int maxHumanPlayersUsed = 0;
  static inline plat::UtcTime lastMultiplayerReminderShownDate{};
  static inline plat::UtcTime lastLeaveFromGameDateTime{};
  static inline bool isInitialized = false;
  // Flushes of the store the statistics asked for in this process.
  static inline int storeFlushes = 0;

  // ---- the behaviour ----
  void awake() override;
  void onApplicationFocus(bool hasFocus) override;
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;
  void backInApp();
  void leavingApp();

  bool appIsActive = true;

 private:
  static void flushStore();

  static inline const plat::IWallClock* s_clock = nullptr;
};
