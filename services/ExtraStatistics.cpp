/*
 * Keeps the usage figures in static members, backed by RvSaveInterface, and derives returns and
 * reminder timing from them. init loads the figures once and counts the start as a return. After
 * that, focus and pause messages meet in leavingApp and backInApp, where appIsActive reduces a
 * pair of messages to one change. Single updates write their own key, while leaving and quitting
 * also flush the store.
 */
#include "services/ExtraStatistics.h"

#include "frame/EasyDebug.h"
#include "platform/services/KeyValueStore.h"
#include "services/RvSaveInterface.h"

plat::UtcTime ExtraStatistics::now() {
  static const plat::SystemWallClock systemClock;
  return (s_clock ? *s_clock : static_cast<const plat::IWallClock&>(systemClock)).now();
}

void ExtraStatistics::init() {
  if (isInitialized) return;
  isInitialized = true;
  // Must come before the count: the increment is saved at once, so on unloaded figures it would
  // overwrite the stored total with 1.
  loadStatisticData();
  markLastReturnToGameNow();
}

void ExtraStatistics::loadStatisticData() {
  returnsToGameTotal = RvSaveInterface::loadValueInt(KEY_RETURNS_TOTAL);
  maxHumanPlayersUsed = RvSaveInterface::loadValueInt(KEY_MAX_HUMAN_PLAYERS_USED);
  // The two defaults work in opposite ways: a missing reminder date leaves the reminder already
  // due, while a missing leave date counts as no time away.
  lastMultiplayerReminderShownDate =
      loadDate(KEY_LAST_MULTIPLAYER_REMINDER_SHOWN, TimeCheckDefaultValue::EightDaysInThePast);
  lastLeaveFromGameDateTime = loadDate(KEY_LAST_LEAVE_FROM_GAME, TimeCheckDefaultValue::Now);
}

void ExtraStatistics::saveStatisticData() {
  RvSaveInterface::saveValue(KEY_RETURNS_TOTAL, returnsToGameTotal);
  RvSaveInterface::saveValue(KEY_MAX_HUMAN_PLAYERS_USED, maxHumanPlayersUsed);
  saveDate(KEY_LAST_MULTIPLAYER_REMINDER_SHOWN, lastMultiplayerReminderShownDate);
  saveDate(KEY_LAST_LEAVE_FROM_GAME, lastLeaveFromGameDateTime);
  flushStore();
}

void ExtraStatistics::markLastReturnToGameNow() {
  ++returnsToGameTotal;
  RvSaveInterface::saveValue(KEY_RETURNS_TOTAL, returnsToGameTotal);
}

void ExtraStatistics::markLastLeaveFromGameNow() {
  lastLeaveFromGameDateTime = now();
  saveDate(KEY_LAST_LEAVE_FROM_GAME, lastLeaveFromGameDateTime);
  flushStore();
}

void ExtraStatistics::markLastMultiplayerReminderNow() {
  lastMultiplayerReminderShownDate = now();
  saveDate(KEY_LAST_MULTIPLAYER_REMINDER_SHOWN, lastMultiplayerReminderShownDate);
}

void ExtraStatistics::tryToSetNewMaximumHumanPlayers(int humanPlayers) {
  if (humanPlayers <= maxHumanPlayersUsed) return;
  maxHumanPlayersUsed = humanPlayers;
  RvSaveInterface::saveValue(KEY_MAX_HUMAN_PLAYERS_USED, maxHumanPlayersUsed);
}

void ExtraStatistics::incrementGamesStartedTotal() {
  EasyDebug::Log("G", "Incrementing games started total.");
  // This total has no member; it is read from the store and written back, so saveStatisticData
  // does not touch it.
  RvSaveInterface::saveValue(KEY_GAMES_STARTED, RvSaveInterface::loadValueInt(KEY_GAMES_STARTED) + 1);
}

bool ExtraStatistics::enoughTimeSinceDate(plat::UtcTime date, double intervalSeconds) {
  // The limit itself counts: after 899 s away there is no return, after 900 s there is one.
  return now().secondsSince(date) >= intervalSeconds;
}

bool ExtraStatistics::readyToShowMultiplayerReminder() {
  return enoughTimeSinceDate(lastMultiplayerReminderShownDate, INTERVAL_MULTIPLAYER_REMINDER_SECONDS);
}

void ExtraStatistics::checkForReturn() {
  if (enoughTimeSinceDate(lastLeaveFromGameDateTime, INTERVAL_RETURN_TO_GAME_MINIMUM_SECONDS)) {
    markLastReturnToGameNow();
  }
}

plat::UtcTime ExtraStatistics::loadDate(std::string_view key, TimeCheckDefaultValue defaultValue) {
  const plat::UtcTime current = now();
  const plat::UtcTime fallback = defaultValue == TimeCheckDefaultValue::EightDaysInThePast
                                     ? current.plusTicks(-8 * plat::UtcTime::kTicksPerDay)
                                     : current;
  return RvSaveInterface::loadValueDate(key, fallback, current);
}

void ExtraStatistics::saveDate(std::string_view key, plat::UtcTime date) { RvSaveInterface::saveValueDate(key, date); }

void ExtraStatistics::flushStore() {
  // Counts the request even when no store is attached.
  ++storeFlushes;
  if (plat::KeyValueStore* store = RvSaveInterface::store()) store->flush();
}

// The attached clock and the stored values stay as they are, so a following init loads whatever
// the store holds.
void ExtraStatistics::resetForTests() {
  returnsToGameTotal = 0;
  maxHumanPlayersUsed = 0;
  lastMultiplayerReminderShownDate = {};
  lastLeaveFromGameDateTime = {};
  isInitialized = false;
  storeFlushes = 0;
}

// ---- the behaviour ----

void ExtraStatistics::awake() { init(); }

void ExtraStatistics::onApplicationFocus(bool hasFocus) {
  // Before init the figures are still zero, and saving them here would overwrite the stored ones.
  if (!isInitialized) return;
  if (hasFocus) backInApp();
  else leavingApp();
}

void ExtraStatistics::onApplicationPause(bool paused) {
  if (!isInitialized) return;
  if (paused) leavingApp();
  else backInApp();
}

void ExtraStatistics::onApplicationQuit() {
  // Does not look at appIsActive, so quitting from the background moves the leave time to the
  // quit. Marking comes first so that the full save writes the new time.
  markLastLeaveFromGameNow();
  saveStatisticData();
}

void ExtraStatistics::backInApp() {
  // appIsActive starts as true, so a focus message right after the start does not add a second
  // return to the one init counted.
  if (appIsActive) return;
  appIsActive = true;
  checkForReturn();
}

void ExtraStatistics::leavingApp() {
  if (!appIsActive) return;
  saveStatisticData();
  appIsActive = false;
  markLastLeaveFromGameNow();
}
