/*
 * Maps typed settings onto the store's text, int and float values. Reads and writes reach the
 * store through storeOrWarn(), which is where a missing store turns into defaults and a single
 * warning. Truth values go through the int pair and dates through the text pair, so neither
 * touches the store directly.
 */
#include "services/RvSaveInterface.h"

#include <charconv>

#include "platform/core/Log.h"
#include "platform/services/KeyValueStore.h"

namespace {
// Shared by reads and writes, so whichever comes first without a store gives the warning.
// attachStore() clears it, so detaching with null warns afresh.
bool g_warned = false;

plat::KeyValueStore* storeOrWarn() {
  plat::KeyValueStore* s = RvSaveInterface::store();
  if (!s && !g_warned) {
    g_warned = true;
    plat::Log::warning("RvSaveInterface: no key-value store attached; settings read as defaults and are not kept");
  }
  return s;
}
}  // namespace

void RvSaveInterface::attachStore(plat::KeyValueStore* store) {
  s_store = store;
  g_warned = false;
}

void RvSaveInterface::saveValue(std::string_view key, std::string_view text) {
  if (plat::KeyValueStore* s = storeOrWarn()) s->set(key, text);
}

void RvSaveInterface::saveValue(std::string_view key, int value) {
  if (plat::KeyValueStore* s = storeOrWarn()) s->set(key, static_cast<int32_t>(value));
}

void RvSaveInterface::saveValue(std::string_view key, float value) {
  if (plat::KeyValueStore* s = storeOrWarn()) s->set(key, value);
}

// The conditional has type int, so this picks the int overload and does not call itself.
void RvSaveInterface::saveValue(std::string_view key, bool value) { saveValue(key, value ? 1 : 0); }

std::string RvSaveInterface::loadValueString(std::string_view key) {
  plat::KeyValueStore* s = storeOrWarn();
  return s ? s->getString(key) : std::string();
}

int RvSaveInterface::loadValueInt(std::string_view key) {
  plat::KeyValueStore* s = storeOrWarn();
  return s ? s->getInt(key, 0) : 0;
}

float RvSaveInterface::loadValueFloat(std::string_view key) {
  plat::KeyValueStore* s = storeOrWarn();
  return s ? s->getFloat(key, 0.0f) : 0.0f;
}

bool RvSaveInterface::loadValueBool(std::string_view key) { return loadValueInt(key) > 0; }

bool RvSaveInterface::keyExistsBool(std::string_view key) {
  plat::KeyValueStore* s = storeOrWarn();
  return s && s->getInt(key, -1) >= 0;
}

// ---- dates ----

std::string RvSaveInterface::encodeDate(plat::UtcTime date) {
  // Only dates of the years 1 to 9999 are written; the tick count then fits the low 62 bits.
  int64_t ticks = date.ticks;
  if (ticks < 0) ticks = 0;
  if (ticks > kMaxDateTicks) ticks = kMaxDateTicks;
  // The clamped count stays below bit 62, so the OR equals an addition. Tick 0 is written as
  // 4611686018427387904, never as the "0" that decodeDate() refuses.
  return std::to_string(ticks | kUtcMark);
}

std::optional<plat::UtcTime> RvSaveInterface::decodeDate(std::string_view text) {
  int64_t number = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  auto [end, ec] = std::from_chars(first, last, number);
  // from_chars skips no leading blanks and reports overflow through ec. It stops quietly at the
  // first odd character, so "12x" is caught only by end != last.
  if (ec != std::errc() || end != last || text.empty() || number == 0) return std::nullopt;
  // The two top bits mark the kind of instant; the tick count is the low 62 bits whatever the mark.
  const int64_t ticks = number & (kUtcMark - 1);
  // The mask alone lets through counts past the year 9999: -1 has all its low 62 bits set, about
  // 4.6e18, and is refused here.
  if (ticks > kMaxDateTicks) return std::nullopt;
  return plat::UtcTime::fromTicks(ticks);
}

void RvSaveInterface::saveValueDate(std::string_view key, plat::UtcTime date) { saveValue(key, encodeDate(date)); }

plat::UtcTime RvSaveInterface::loadValueDate(std::string_view key, plat::UtcTime defaultDate, plat::UtcTime now) {
  const std::optional<plat::UtcTime> date = decodeDate(loadValueString(key));
  // Only the future is bounded: a date exactly one day ahead is kept, and so is one however long
  // past.
  if (!date || *date > now.plusTicks(plat::UtcTime::kTicksPerDay)) return defaultDate;
  return *date;
}
