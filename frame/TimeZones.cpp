#include "frame/TimeZones.h"

#include <date/tz.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>

#include "platform/core/Log.h"

namespace {

bool plausibleId(std::string_view id) {
  if (id.empty()) return false;
  for (char c : id)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-' || c == '+')) return false;
  // Every step is a name, never empty, "." or "..": the id names a zone, not a path.
  size_t start = 0;
  while (start <= id.size()) {
    const size_t end = std::min(id.find('/', start), id.size());
    const std::string_view step = id.substr(start, end - start);
    if (step.empty() || step == "." || step == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

TimeZone TimeZone::fixed(std::string_view id, int32_t utcOffsetSeconds) {
  TimeZone zone;
  zone.id_ = std::string(id);
  zone.fixedOffset_ = utcOffsetSeconds;
  return zone;
}

int32_t TimeZone::utcOffsetSeconds(int64_t unixSeconds) const {
  if (!zone_) return fixedOffset_;
  try {
    const date::sys_seconds at{std::chrono::seconds{unixSeconds}};
    return static_cast<int32_t>(zone_->get_info(at).offset.count());
  } catch (const std::exception& e) {
    plat::Log::warningF("TimeZone: no offset of \"{0}\" at {1} ({2}); UTC taken", {id_, unixSeconds, e.what()});
    return 0;
  }
}

std::optional<TimeZone> SystemTimeZones::findZone(std::string_view id) const {
  if (!plausibleId(id)) return std::nullopt;
  try {
    // Searched from the database's last entry to its first, as the date stamp asks. (Read from the
    // system's folder, the list holds every zone file, links included.)
    const date::tzdb& db = date::get_tzdb();
    for (auto it = db.zones.rbegin(); it != db.zones.rend(); ++it) {
      if (it->name() != id) continue;
      TimeZone zone;
      zone.id_ = std::string(id);
      zone.zone_ = &*it;
      return zone;
    }
  } catch (const std::exception& e) {
    static bool warned = false;
    if (!warned) plat::Log::warningF("TimeZone: the system's zone database cannot be read ({0})", {e.what()});
    warned = true;
  }
  return std::nullopt;
}
