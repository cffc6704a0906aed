/*
 * Serves a build record loaded from a template: version, date stamp and compile flags. getInstance
 * loads it on first use and caches it, using the path that registerTemplate registers, so
 * registration has to come first. The date stamp is taken in a fixed time zone, with UTC as the
 * fallback.
 */
#include "frame/BuildHelper.h"

#include <cctype>

#include "frame/FrameServices.h"
#include "frame/ResourcesHelper.h"
#include "frame/TimeZones.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/services/WallClock.h"

namespace {
bool blank(std::string_view s) {
  for (char c : s)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string isoDate(const plat::CivilTime& c) {
  return plat::format("{0:D4}-{1:D2}-{2:D2}", {c.year, c.month, c.day});
}
}  // namespace

BuildHelper* BuildHelper::getInstance() {
  if (!s_instance) {
    // A failed load leaves the cache null, so the next call tries again and logs again.
    s_instance = ResourcesHelper::LoadTemplateComponent<BuildHelper>(kTemplatePath);
    if (!s_instance) plat::Log::error("BuildHelper: the \"BuildHelper\" template with its record is not packaged");
  }
  return s_instance;
}

void BuildHelper::onDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

void BuildHelper::cleanCompileDefineFlags() {
  if (!compileFlags || compileFlags->empty()) return;
  std::erase_if(*compileFlags, [](const std::optional<CompileFlag>& f) { return !f || blank(f->flagText); });
}

// No list or an empty one gives nullopt, while a list with nothing enabled gives an empty string.
// Two enabled flags A and B give "A;B", the last separator being dropped.
std::optional<std::string> BuildHelper::getCompileDefineFlags() const {
  if (!compileFlags || compileFlags->empty()) return std::nullopt;
  std::string out;
  for (const auto& f : *compileFlags) {
    if (!f || !f->isEnabled) continue;
    out += f->flagText;
    out += ';';
  }
  if (!out.empty()) out.pop_back();
  return out;
}

const std::string& BuildHelper::getVersion() {
  if (version.empty()) updateVersion();
  return version;
}

const std::string& BuildHelper::getBuildDateString() {
  // The placeholder is stored, so it stays until a date stamp replaces it.
  if (dateString.empty()) dateString = "20xx-xx-xx";
  return dateString;
}

void BuildHelper::setDateStampNow() {
  static const SystemTimeZones systemZones;
  setDateStampNow(FrameServices::clock(), systemZones);
}

void BuildHelper::setDateStampNow(const plat::IWallClock& clock, const ITimeZoneSource& zones) {
  const plat::UtcTime now = clock.now();
  if (std::optional<TimeZone> zone = zones.findZone(kTimeZoneId)) {
    const int64_t unix = static_cast<int64_t>((now.ticks - plat::UtcTime::kUnixEpochTicks) / plat::UtcTime::kTicksPerSecond);
    const int64_t offset = zone->utcOffsetSeconds(unix);
    // Shifting the instant by the zone's offset makes civil() yield the local date: 23:30 UTC with
    // an offset of 3600 s falls on the next day.
    dateString = isoDate(now.plusTicks(offset * plat::UtcTime::kTicksPerSecond).civil());
  } else {
    // The leading Z marks a UTC date, used when the zone is not found.
    dateString = "Z";
    dateString += isoDate(now.civil());
  }
}

void BuildHelper::registerTemplate() {
  plat::Resources::registerTemplate(std::string(kTemplatePath), [](plat::SceneObject root) {
    BuildHelper* b = root.addComponent<BuildHelper>();
    if (!b) return;
    b->release = "0.1";
    b->build = 1;
#ifdef NDEBUG
    const bool debug = false;
#else
    const bool debug = true;
#endif
    // Exactly one of the two flags is enabled, depending on NDEBUG.
    b->compileFlags = FlagList{CompileFlag{"DEBUG_BUILD", debug}, CompileFlag{"RELEASE_BUILD", !debug}};
  });
}
