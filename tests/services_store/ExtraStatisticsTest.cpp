#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/ExtraStatistics.h"
#include "services/RvSaveInterface.h"
#include "tests/services_store/StoreFixture.h"

namespace {

using plat::UtcTime;
using services_store::StoreFixture;

constexpr int64_t kDay = UtcTime::kTicksPerDay;

class Statistics : public StoreFixture {
 protected:
  UtcTime storedDate(std::string_view key) const {
    return RvSaveInterface::decodeDate(store->getString(key)).value_or(UtcTime{});
  }
};

TEST_F(Statistics, AFreshInstallCountsOneReturnAndTakesTheDefaultDates) {
  ExtraStatistics::init();
  EXPECT_TRUE(ExtraStatistics::isInitialized);
  EXPECT_EQ(ExtraStatistics::returnsToGameTotal, 1);
  EXPECT_EQ(store->getInt("returnsTotal"), 1);
  EXPECT_EQ(ExtraStatistics::maxHumanPlayersUsed, 0);
  EXPECT_EQ(ExtraStatistics::lastLeaveFromGameDateTime, clock.now());
  EXPECT_EQ(ExtraStatistics::lastMultiplayerReminderShownDate, clock.now().plusTicks(-8 * kDay));
  EXPECT_TRUE(ExtraStatistics::readyToShowMultiplayerReminder());
  EXPECT_EQ(ExtraStatistics::storeFlushes, 0);  // the start's count waits for the next flush

  ExtraStatistics::init();  // only the first call of a process counts
  EXPECT_EQ(ExtraStatistics::returnsToGameTotal, 1);
}

TEST_F(Statistics, AReturnCountsAfter900SecondsAwayAndNotBefore) {
  struct Case {
    double away;
    int returns;
  };
  for (const Case c : {Case{899.0, 1}, Case{899.9999999, 1}, Case{900.0, 2}, Case{3 * 86400.0, 2}}) {
    SCOPED_TRACE(c.away);
    emptyStore();
    ExtraStatistics::resetForTests();
    ExtraStatistics behaviour;
    behaviour.awake();
    behaviour.onApplicationFocus(false);
    clock.advanceSeconds(c.away);
    behaviour.onApplicationFocus(true);
    EXPECT_EQ(ExtraStatistics::returnsToGameTotal, c.returns);
    EXPECT_EQ(store->getInt("returnsTotal"), c.returns);
  }
}

TEST_F(Statistics, LeavingSavesOnceWithTwoFlushesAndComingBackCountsOnce) {
  ExtraStatistics behaviour;
  behaviour.awake();
  ExtraStatistics::maxHumanPlayersUsed = 1;  // changed in memory only: the leave saves it
  const UtcTime left = clock.now().plusSeconds(10);
  clock.set(left);

  behaviour.onApplicationFocus(false);
  EXPECT_FALSE(behaviour.appIsActive);
  EXPECT_EQ(ExtraStatistics::storeFlushes, 2);
  EXPECT_EQ(store->pendingChanges(), 0u);
  clock.advanceSeconds(5);
  behaviour.onApplicationPause(true);  // the same departure: nothing more
  EXPECT_EQ(ExtraStatistics::storeFlushes, 2);
  EXPECT_EQ(store->pendingChanges(), 0u);
  EXPECT_EQ(ExtraStatistics::lastLeaveFromGameDateTime, left);

  restartStore();  // what the file holds after the departure
  ExtraStatistics::loadStatisticData();
  EXPECT_EQ(ExtraStatistics::returnsToGameTotal, 1);
  EXPECT_EQ(ExtraStatistics::maxHumanPlayersUsed, 1);
  EXPECT_EQ(ExtraStatistics::lastLeaveFromGameDateTime, left);
  ExtraStatistics::isInitialized = true;

  clock.set(left.plusSeconds(1000));
  behaviour.onApplicationPause(false);
  behaviour.onApplicationFocus(true);  // the same return
  EXPECT_TRUE(behaviour.appIsActive);
  EXPECT_EQ(ExtraStatistics::returnsToGameTotal, 2);
  EXPECT_EQ(ExtraStatistics::storeFlushes, 0);  // (counted from the restart) coming back flushes nothing
}

TEST_F(Statistics, TheBehaviourIgnoresTheAppBeforeTheFiguresAreLoaded) {
  ExtraStatistics behaviour;  // made without its creation step
  behaviour.onApplicationFocus(false);
  behaviour.onApplicationPause(true);
  EXPECT_TRUE(behaviour.appIsActive);
  EXPECT_EQ(ExtraStatistics::storeFlushes, 0);
  EXPECT_EQ(store->size(), 0u);
}

TEST_F(Statistics, QuittingStoresTheLeaveTimeAndEveryFigureAndTheyOutliveTheProcess) {
  ExtraStatistics behaviour;
  behaviour.awake();
  clock.advanceSeconds(3);
  ExtraStatistics::markLastMultiplayerReminderNow();
  const UtcTime reminded = clock.now();
  clock.advanceSeconds(60);
  const UtcTime quit = clock.now();
  behaviour.onApplicationQuit();
  EXPECT_EQ(ExtraStatistics::storeFlushes, 2);
  EXPECT_EQ(store->pendingChanges(), 0u);

  // The next process, a day later: its start is the second return, and the dates read back exactly.
  clock.set(quit.plusTicks(kDay));
  restartStore();
  ExtraStatistics::init();
  EXPECT_EQ(ExtraStatistics::returnsToGameTotal, 2);
  EXPECT_EQ(ExtraStatistics::lastLeaveFromGameDateTime, quit);
  EXPECT_EQ(ExtraStatistics::lastMultiplayerReminderShownDate, reminded);
  EXPECT_EQ(storedDate("lastReturnToGame"), quit);
}

TEST_F(Statistics, TheReminderWaitsADayFromTheLastOne) {
  ExtraStatistics::init();
  EXPECT_TRUE(ExtraStatistics::readyToShowMultiplayerReminder());  // a missing date is eight days ago
  ExtraStatistics::markLastMultiplayerReminderNow();
  EXPECT_EQ(storedDate("multiplayerLastReminder"), clock.now());
  EXPECT_FALSE(ExtraStatistics::readyToShowMultiplayerReminder());
  clock.advanceSeconds(86399.9999999);
  EXPECT_FALSE(ExtraStatistics::readyToShowMultiplayerReminder());
  clock.advanceSeconds(0.0000001);
  EXPECT_TRUE(ExtraStatistics::readyToShowMultiplayerReminder());
}

TEST_F(Statistics, AFarFutureLeaveDateDoesNotSilenceReturnsForGood) {
  // A clock set back an hour: the stored leave lies ahead and returns wait for the clock to pass it.
  // A damaged date (the year 9999) reads as now, so the next return after 900 s counts.
  struct Case {
    const char* name;
    UtcTime stored;
    int returnsAfter900s;
  };
  const UtcTime start = clock.now();
  for (const Case& c : {Case{"AnHourAhead", start.plusSeconds(3600), 1},
                        Case{"TheYear9999", UtcTime::fromCivil(9999, 6, 1), 2}}) {
    SCOPED_TRACE(c.name);
    clock.set(start);
    emptyStore();
    ExtraStatistics::resetForTests();
    RvSaveInterface::saveValueDate("lastReturnToGame", c.stored);
    ExtraStatistics behaviour;
    behaviour.awake();
    behaviour.appIsActive = false;  // back from a departure that the last process did not see end
    clock.advanceSeconds(900);
    behaviour.backInApp();
    EXPECT_EQ(ExtraStatistics::returnsToGameTotal, c.returnsAfter900s);
  }
}

TEST_F(Statistics, ThePlayerCountOnlyRisesAndGameStartsAreCounted) {
  ExtraStatistics::init();
  ExtraStatistics::tryToSetNewMaximumHumanPlayers(3);
  ExtraStatistics::tryToSetNewMaximumHumanPlayers(2);
  EXPECT_EQ(ExtraStatistics::maxHumanPlayersUsed, 3);
  EXPECT_EQ(store->getInt("maxHumanPlayersUsed"), 3);
  ExtraStatistics::incrementGamesStartedTotal();
  ExtraStatistics::incrementGamesStartedTotal();
  EXPECT_EQ(store->getInt("GameStartTotal"), 2);
}

// ---- the round signals ----

std::vector<std::string> g_calls;
void first() { g_calls.push_back("first"); }
void second() { g_calls.push_back("second"); }
void ended() { g_calls.push_back("ended"); }

TEST_F(Statistics, SignalsCallSubscribersInOrderAndUnsubscribingRemovesOneEntry) {
  g_calls.clear();
  ExtraStatistics::signalCommonRoundStart();  // nobody listens: nothing happens
  ExtraStatistics::signalCommonRoundEnd();
  EXPECT_TRUE(g_calls.empty());

  ExtraStatistics::roundStartEvent.subscribe(&second);
  ExtraStatistics::roundStartEvent.subscribe(&first);
  ExtraStatistics::roundStartEvent.subscribe(&second);  // twice: called twice
  ExtraStatistics::roundEndEvent.subscribe(&ended);
  ExtraStatistics::signalCommonRoundStart();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"second", "first", "second"}));

  g_calls.clear();
  ExtraStatistics::roundStartEvent.unsubscribe(&second);
  ExtraStatistics::signalCommonRoundStart();
  ExtraStatistics::signalCommonRoundEnd();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"second", "first", "ended"}));
}

}  // namespace
