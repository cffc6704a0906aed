#pragma once
// The system's time zones, read from its zone data (the TZif files under $TZDIR, else
// /usr/share/zoneinfo): a zone's UTC offset at a moment, from its transition table and, past the
// table's end, from the rule the file closes with.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TimeZone {
 public:
  // Nothing (after a warning) when the bytes are not TZif data.
  static std::optional<TimeZone> fromTzif(std::string_view id, std::string_view bytes);
  // A zone at a fixed offset, for tools and tests.
  static TimeZone fixed(std::string_view id, int32_t utcOffsetSeconds);

  const std::string& id() const { return id_; }
  int32_t utcOffsetSeconds(int64_t unixSeconds) const;

 private:
  struct Rule {  // one end of daylight time: day `day` (0 Sunday) of week `week` (5: last) of `month`
    int month = 0, week = 0, day = 0;
    int32_t secondsOfDay = 7200;
  };
  struct Footer {
    bool valid = false;
    int32_t stdOffset = 0;  // seconds east of UTC
    bool hasDst = false;
    int32_t dstOffset = 0;
    Rule start, end;
  };
  static bool parseFooter(std::string_view text, Footer& out);
  int32_t footerOffset(int64_t unixSeconds) const;

  std::string id_;
  std::vector<int64_t> transitions_;  // unix seconds, ascending
  std::vector<uint8_t> transitionTypes_;
  std::vector<int32_t> typeOffsets_;
  Footer footer_;
};

class ITimeZoneSource {
 public:
  virtual ~ITimeZoneSource() = default;
  // The zone with this id, when the system knows it.
  virtual std::optional<TimeZone> findZone(std::string_view id) const = 0;
};

class SystemTimeZones final : public ITimeZoneSource {
 public:
  // Empty: $TZDIR, else /usr/share/zoneinfo.
  explicit SystemTimeZones(std::filesystem::path folder = {});
  // Ids are names like "Europe/Helsinki"; one that is absolute or steps up with ".." is no zone.
  std::optional<TimeZone> findZone(std::string_view id) const override;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};
