/*
 * Converts between Unix time, calendar fields and 100-nanosecond ticks counted from the year 1.
 * The calendar side works in whole days plus ticks within the day: fromCivil joins the two, civil
 * splits them, and iso8601 prints the split.
 */
#include "platform/services/WallClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace plat {
namespace {

using namespace std::chrono;

// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDays = UtcTime::kUnixEpochTicks / UtcTime::kTicksPerDay;

// C++ division cuts toward zero, so the quotient is lowered by one when the signs differ and a
// remainder is left: -1 / 100 is 0, floorDiv(-1, 100) is -1.
int64_t floorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

UtcTime UtcTime::fromUnixNanoseconds(int64_t ns) {
  return UtcTime{kUnixEpochTicks + floorDiv(ns, 100)};
}

UtcTime UtcTime::fromUnixSeconds(double seconds) {
  return UtcTime{kUnixEpochTicks + static_cast<int64_t>(std::llround(seconds * kTicksPerSecond))};
}

UtcTime UtcTime::fromCivil(int year, int month, int day, int hour, int minute, int second, int64_t subTicks) {
  // Normalise the month first, then let day arithmetic carry the rest.
  int64_t m0 = static_cast<int64_t>(month) - 1;
  // Month 14 gives m0 = 13: the year rises by one and m0 becomes 1, February. Month 0 gives m0 =
  // -1, which is December of the year before.
  int64_t y = year + floorDiv(m0, 12);
  m0 -= floorDiv(m0, 12) * 12;
  sys_days first = sys_days{std::chrono::year{static_cast<int>(y)} / std::chrono::month{static_cast<unsigned>(m0 + 1)} /
                            std::chrono::day{1}};
  // Day 32 adds 31 days to the first of the month; day 0 gives the last day of the month before.
  int64_t unixDays = first.time_since_epoch().count() + (static_cast<int64_t>(day) - 1);
  int64_t t = (unixDays + kUnixEpochDays) * kTicksPerDay;
  t += (static_cast<int64_t>(hour) * 3600 + static_cast<int64_t>(minute) * 60 + second) * kTicksPerSecond;
  return UtcTime{t + subTicks};
}

double UtcTime::unixSeconds() const {
  return static_cast<double>(ticks - kUnixEpochTicks) / static_cast<double>(kTicksPerSecond);
}

UtcTime UtcTime::plusSeconds(double seconds) const {
  return UtcTime{ticks + static_cast<int64_t>(std::llround(seconds * kTicksPerSecond))};
}

CivilTime UtcTime::civil() const {
  int64_t days = floorDiv(ticks, kTicksPerDay);
  // Because days was rounded down, this stays within 0 and kTicksPerDay - 1 for negative ticks
  // too.
  int64_t inDay = ticks - days * kTicksPerDay;
  year_month_day ymd{sys_days{std::chrono::days{days - kUnixEpochDays}}};
  CivilTime c;
  c.year = static_cast<int>(ymd.year());
  c.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  c.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  int64_t secs = inDay / kTicksPerSecond;
  c.subTicks = inDay % kTicksPerSecond;
  c.hour = static_cast<int>(secs / 3600);
  c.minute = static_cast<int>(secs / 60 % 60);
  c.second = static_cast<int>(secs % 60);
  return c;
}

std::string UtcTime::iso8601() const {
  CivilTime c = civil();
  char buf[48];
  // The fraction needs its leading zeros: one tick is .0000001, not .1.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lldZ", c.year, c.month, c.day, c.hour, c.minute,
                c.second, static_cast<long long>(c.subTicks));
  return buf;
}

UtcTime SystemWallClock::now() const {
  auto ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  return UtcTime::fromUnixNanoseconds(static_cast<int64_t>(ns));
}

}  // namespace plat
