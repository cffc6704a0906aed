#pragma once
// The typed facade over the persistent key-value store; it keeps nothing of its own but the store it
// works on. The encodings:
//  - a truth value is the int 1 or 0, and reads as true when the stored int is above 0;
//  - a key "exists" when, read as an int with the default -1, it gives 0 or more: a key holding a
//    negative int does not exist here, although the store's has-key test reports it;
//  - a date is the decimal text of a signed 64-bit number: the UTC tick count (100 ns since 1 January
//    of the year 1) plus 2^62, the mark of a UTC instant.
// A key that holds a value of another kind reads as its default, as an absent one does.
//
// The app attaches the run's store once at start-up. Without one, reads give their defaults and writes
// are lost (said once in the log). The facade never flushes: the statistics, the ad manager and the
// promotion provider flush the store themselves where it matters.
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/WallClock.h"

namespace plat {
class KeyValueStore;
}

class RvSaveInterface {
 public:
  RvSaveInterface() = delete;

  static void attachStore(plat::KeyValueStore* store);
  static plat::KeyValueStore* store() { return s_store; }

  static void saveValue(std::string_view key, std::string_view text);
  static void saveValue(std::string_view key, const char* text) { saveValue(key, std::string_view(text ? text : "")); }
  static void saveValue(std::string_view key, const std::string& text) { saveValue(key, std::string_view(text)); }
  static void saveValue(std::string_view key, int value);
  static void saveValue(std::string_view key, float value);
  // Stored as the int 1 or 0.
  static void saveValue(std::string_view key, bool value);

  // The stored text; empty when there is none.
  static std::string loadValueString(std::string_view key);
  // The stored int; 0 when there is none.
  static int loadValueInt(std::string_view key);
  // The stored float; 0 when there is none.
  static float loadValueFloat(std::string_view key);
  // The stored int is above 0; false when there is none.
  static bool loadValueBool(std::string_view key);
  // The key holds an int of 0 or more (read with the default -1).
  static bool keyExistsBool(std::string_view key);

  // ---- dates ----
  // The latest tick count a date can have: the last instant of the year 9999.
  static constexpr int64_t kMaxDateTicks = 3'155'378'975'999'999'999;
  static constexpr int64_t kUtcMark = int64_t{1} << 62;

  // The stored text of a date.
  static std::string encodeDate(plat::UtcTime date);
  // The date a stored text holds. Nothing for a text that is not a whole signed 64-bit decimal number,
  // for 0, and for a number whose tick count (its low 62 bits) lies past the year 9999.
  static std::optional<plat::UtcTime> decodeDate(std::string_view text);

  static void saveValueDate(std::string_view key, plat::UtcTime date);
  // The stored date, or `defaultDate` when the key holds none, holds no readable date, or holds a date
  // more than a day after `now`: a date that far ahead is a damaged value or a clock that was set far
  // forward once, and taking it would hold back everything timed from it until the clock passes it.
  static plat::UtcTime loadValueDate(std::string_view key, plat::UtcTime defaultDate, plat::UtcTime now);

 private:
  static inline plat::KeyValueStore* s_store = nullptr;
};
