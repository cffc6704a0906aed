#pragma once
// The wall clock: UTC now with sub-second precision. Game dates are kept as 100-nanosecond ticks since
// midnight at the start of 1 January of the year 1 (proleptic Gregorian calendar), the form the saved
// dates use. Code that reads the date takes an IWallClock, so tests and scripted runs can fix the time.
#include <compare>
#include <cstdint>
#include <string>

namespace plat {

struct CivilTime {
  int year = 1, month = 1, day = 1;       // month 1-12, day 1-31
  int hour = 0, minute = 0, second = 0;
  int64_t subTicks = 0;                   // 100-ns ticks within the second, 0..9'999'999
};

struct UtcTime {
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01T00:00:00Z

  int64_t ticks = 0;

  static constexpr UtcTime fromTicks(int64_t t) { return UtcTime{t}; }
  static UtcTime fromUnixNanoseconds(int64_t ns);
  static UtcTime fromUnixSeconds(double seconds);
  // Years 1 to 9999; fields out of range are normalised the way the calendar does (day 32 of January is
  // 1 February).
  static UtcTime fromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                           int64_t subTicks = 0);

  double unixSeconds() const;
  CivilTime civil() const;
  // "2024-05-17T09:30:12.5000000Z"
  std::string iso8601() const;

  constexpr UtcTime plusTicks(int64_t t) const { return UtcTime{ticks + t}; }
  UtcTime plusSeconds(double seconds) const;
  constexpr double secondsSince(UtcTime earlier) const {
    return static_cast<double>(ticks - earlier.ticks) / static_cast<double>(kTicksPerSecond);
  }
  constexpr auto operator<=>(const UtcTime&) const = default;
};

class IWallClock {
 public:
  virtual ~IWallClock() = default;
  virtual UtcTime now() const = 0;
};

// The system's real-time clock.
class SystemWallClock final : public IWallClock {
 public:
  UtcTime now() const override;
};

// A clock that stands still until it is set or advanced: headless runs and tests.
class ManualWallClock final : public IWallClock {
 public:
  explicit ManualWallClock(UtcTime start = UtcTime::fromCivil(2024, 1, 1)) : now_(start) {}
  UtcTime now() const override { return now_; }
  void set(UtcTime t) { now_ = t; }
  void advanceSeconds(double seconds) { now_ = now_.plusSeconds(seconds); }

 private:
  UtcTime now_;
};

}  // namespace plat
