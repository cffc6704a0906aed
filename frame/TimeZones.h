#pragma once
// The system's time zones, from the operating system's zone database through the date library
// (Debian's libhowardhinnant-date, reading the zone files under /usr/share/zoneinfo): a zone's UTC
// offset at a moment.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace date {
class time_zone;
}

class TimeZone {
 public:
  // A zone at a fixed offset, for tools and tests.
  static TimeZone fixed(std::string_view id, int32_t utcOffsetSeconds);

  const std::string& id() const { return id_; }
  // Seconds east of UTC at the moment `unixSeconds`.
  int32_t utcOffsetSeconds(int64_t unixSeconds) const;

 private:
  friend class SystemTimeZones;
  std::string id_;
  const date::time_zone* zone_ = nullptr;  // owned by the date library's database; null: fixed
  int32_t fixedOffset_ = 0;
};

class ITimeZoneSource {
 public:
  virtual ~ITimeZoneSource() = default;
  // The zone with this id, when the system knows it.
  virtual std::optional<TimeZone> findZone(std::string_view id) const = 0;
};

class SystemTimeZones final : public ITimeZoneSource {
 public:
  // Ids are names like "Europe/Helsinki"; one that is absolute, steps up with ".." or holds other
  // characters than letters, digits and "/_-+" is no zone. A database that cannot be read gives no
  // zone (with one warning).
  std::optional<TimeZone> findZone(std::string_view id) const override;
};
