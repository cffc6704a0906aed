/*
 * Checks UtcTime's tick arithmetic, its conversion to and from calendar fields, and the two clocks
 * that produce it. The system clock is compared with std::time, the manual one moves by exact
 * amounts.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "platform/services/WallClock.h"

namespace {

using plat::UtcTime;

TEST(ServicesClock, TicksCountFromTheStartOfYearOne) {
  EXPECT_EQ(UtcTime::fromCivil(1, 1, 1).ticks, 0);
  EXPECT_EQ(UtcTime::fromCivil(1970, 1, 1).ticks, UtcTime::kUnixEpochTicks);
  // 730119 days lie between the two dates; times 86400 seconds and 10'000'000 ticks a second this
  // gives the number here.
  EXPECT_EQ(UtcTime::fromCivil(2000, 1, 1).ticks, 630'822'816'000'000'000);
  EXPECT_EQ(UtcTime::fromUnixSeconds(0).ticks, UtcTime::kUnixEpochTicks);
  // The last argument counts ticks within the second, so 5'000'000 is the .5 in the result.
  EXPECT_DOUBLE_EQ(UtcTime::fromCivil(2024, 2, 29, 12, 30, 15, 5'000'000).unixSeconds(), 1709209815.5);
  // Normalised like a calendar: 32 January is 1 February, month 13 is January of the next year.
  EXPECT_EQ(UtcTime::fromCivil(2023, 1, 32), UtcTime::fromCivil(2023, 2, 1));
  EXPECT_EQ(UtcTime::fromCivil(2023, 13, 1), UtcTime::fromCivil(2024, 1, 1));
}

TEST(ServicesClock, CivilFieldsRoundTrip) {
  // The samples include tick zero, the last tick before the Unix epoch, a leap day and the last
  // second of year 9999.
  for (UtcTime t : {UtcTime::fromCivil(1, 1, 1), UtcTime::fromCivil(1969, 12, 31, 23, 59, 59, 9'999'999),
                    UtcTime::fromCivil(2024, 2, 29, 8, 7, 6, 123), UtcTime::fromCivil(9999, 12, 31, 23, 59, 59)}) {
    plat::CivilTime c = t.civil();
    EXPECT_EQ(UtcTime::fromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second, c.subTicks), t) << t.iso8601();
  }
  EXPECT_EQ(UtcTime::fromCivil(2024, 5, 17, 9, 30, 12, 5'000'000).iso8601(), "2024-05-17T09:30:12.5000000Z");
  EXPECT_EQ(UtcTime::fromCivil(2024, 1, 9).plusSeconds(-8 * 86400.0), UtcTime::fromCivil(2024, 1, 1));
}

TEST(ServicesClock, TheSystemClockIsUtcWithSubSecondSteps) {
  plat::SystemWallClock clock;
  UtcTime a = clock.now();
  EXPECT_NEAR(a.unixSeconds(), static_cast<double>(std::time(nullptr)), 2.0);
  UtcTime b = a;
  // Two reads may return the same tick, so it reads until the value changes. The cap ends the loop
  // if the clock stands still, and the next check then fails.
  for (int i = 0; i < 1'000'000 && b == a; ++i) b = clock.now();
  EXPECT_GT(b, a);
  EXPECT_LT(b.secondsSince(a), 0.5);  // it moves in steps finer than a second

  plat::ManualWallClock manual(UtcTime::fromCivil(2024, 3, 1));
  manual.advanceSeconds(1.25);
  EXPECT_EQ(manual.now(), UtcTime::fromCivil(2024, 3, 1, 0, 0, 1, 2'500'000));
}

}  // namespace
