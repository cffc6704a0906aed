#include "frame/TimeZones.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t daysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2 ? 1 : 0;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

int64_t yearOf(int64_t unixSeconds) {
  int64_t days = unixSeconds >= 0 ? unixSeconds / 86400 : -((-unixSeconds + 86399) / 86400);
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return yoe + era * 400 + (m <= 2 ? 1 : 0);
}

int daysInMonth(int64_t y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

struct Reader {
  std::string_view bytes;
  size_t at = 0;
  bool ok = true;
  bool need(size_t n) {
    if (at + n > bytes.size()) ok = false;
    return ok;
  }
  uint32_t u32() {
    if (!need(4)) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at++]);
    return v;
  }
  int64_t i64() {
    if (!need(8)) return 0;
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at++]);
    return static_cast<int64_t>(v);
  }
  uint8_t u8() {
    if (!need(1)) return 0;
    return static_cast<uint8_t>(bytes[at++]);
  }
  void skip(size_t n) {
    if (need(n)) at += n;
  }
};

struct Header {
  char version = 0;
  uint32_t isutcnt = 0, isstdcnt = 0, leapcnt = 0, timecnt = 0, typecnt = 0, charcnt = 0;
};

bool readHeader(Reader& r, Header& h) {
  if (!r.need(20) || r.bytes.substr(r.at, 4) != "TZif") return false;
  h.version = r.bytes[r.at + 4];
  r.skip(20);
  h.isutcnt = r.u32();
  h.isstdcnt = r.u32();
  h.leapcnt = r.u32();
  h.timecnt = r.u32();
  h.typecnt = r.u32();
  h.charcnt = r.u32();
  return r.ok && h.typecnt > 0 && h.typecnt < 256 && h.timecnt < 100000 && h.charcnt < 100000 && h.leapcnt < 100000;
}

// [+-]hh[:mm[:ss]]; POSIX counts west of UTC as positive, so the sign is turned.
bool parsePosixOffset(std::string_view& s, int32_t& eastSeconds) {
  int sign = 1;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    sign = s[0] == '-' ? -1 : 1;
    s.remove_prefix(1);
  }
  int32_t parts[3] = {0, 0, 0};
  for (int p = 0; p < 3; ++p) {
    if (s.empty() || !std::isdigit(static_cast<unsigned char>(s[0]))) {
      if (p == 0) return false;
      break;
    }
    int32_t v = 0;
    while (!s.empty() && std::isdigit(static_cast<unsigned char>(s[0]))) {
      v = v * 10 + (s[0] - '0');
      s.remove_prefix(1);
      if (v > 1000) return false;
    }
    parts[p] = v;
    if (p < 2 && !s.empty() && s[0] == ':') s.remove_prefix(1);
    else break;
  }
  eastSeconds = -sign * (parts[0] * 3600 + parts[1] * 60 + parts[2]);
  return true;
}

bool skipZoneName(std::string_view& s) {
  if (!s.empty() && s[0] == '<') {
    size_t close = s.find('>');
    if (close == std::string_view::npos) return false;
    s.remove_prefix(close + 1);
    return true;
  }
  size_t n = 0;
  while (n < s.size() && std::isalpha(static_cast<unsigned char>(s[n]))) ++n;
  if (n < 3) return false;
  s.remove_prefix(n);
  return true;
}

int readInt(std::string_view& s) {
  int v = 0;
  bool any = false;
  while (!s.empty() && std::isdigit(static_cast<unsigned char>(s[0]))) {
    v = v * 10 + (s[0] - '0');
    s.remove_prefix(1);
    any = true;
    if (v > 10000) return -1;
  }
  return any ? v : -1;
}

}  // namespace

bool TimeZone::parseFooter(std::string_view s, Footer& out) {
  out = Footer{};
  if (!skipZoneName(s) || !parsePosixOffset(s, out.stdOffset)) return false;
  if (s.empty()) {
    out.valid = true;
    return true;
  }
  if (!skipZoneName(s)) return false;
  out.hasDst = true;
  out.dstOffset = out.stdOffset + 3600;
  if (!s.empty() && s[0] != ',' && !parsePosixOffset(s, out.dstOffset)) return false;
  // Only the month-week-day form of the rules is read; other forms leave the footer unused.
  auto rule = [&](Rule& r) {
    if (s.size() < 2 || s[0] != ',' || s[1] != 'M') return false;
    s.remove_prefix(2);
    r.month = readInt(s);
    if (s.empty() || s[0] != '.') return false;
    s.remove_prefix(1);
    r.week = readInt(s);
    if (s.empty() || s[0] != '.') return false;
    s.remove_prefix(1);
    r.day = readInt(s);
    if (r.month < 1 || r.month > 12 || r.week < 1 || r.week > 5 || r.day < 0 || r.day > 6) return false;
    r.secondsOfDay = 7200;
    if (!s.empty() && s[0] == '/') {
      s.remove_prefix(1);
      int32_t east = 0;
      if (!parsePosixOffset(s, east)) return false;
      r.secondsOfDay = -east;  // a time of day, not an offset: undo the turned sign
    }
    return true;
  };
  if (!rule(out.start) || !rule(out.end) || !s.empty()) return false;
  out.valid = true;
  return true;
}

std::optional<TimeZone> TimeZone::fromTzif(std::string_view id, std::string_view bytes) {
  Reader r{bytes};
  Header h;
  if (!readHeader(r, h)) {
    plat::Log::warningF("TimeZone: \"{0}\" is not zone data", {id});
    return std::nullopt;
  }
  bool wide = false;
  if (h.version >= '2') {
    // Skip the 32-bit block; the 64-bit one follows with its own header.
    r.skip(h.timecnt * 5 + h.typecnt * 6 + h.charcnt + h.leapcnt * 8 + h.isstdcnt + h.isutcnt);
    if (!readHeader(r, h)) {
      plat::Log::warningF("TimeZone: \"{0}\" has a damaged second header", {id});
      return std::nullopt;
    }
    wide = true;
  }
  TimeZone zone;
  zone.id_ = std::string(id);
  zone.transitions_.reserve(h.timecnt);
  for (uint32_t i = 0; i < h.timecnt; ++i)
    zone.transitions_.push_back(wide ? r.i64() : static_cast<int32_t>(r.u32()));
  for (uint32_t i = 0; i < h.timecnt; ++i) zone.transitionTypes_.push_back(r.u8());
  for (uint32_t i = 0; i < h.typecnt; ++i) {
    zone.typeOffsets_.push_back(static_cast<int32_t>(r.u32()));
    r.skip(2);
  }
  r.skip(h.charcnt + h.leapcnt * (wide ? 12 : 8) + h.isstdcnt + h.isutcnt);
  if (!r.ok) {
    plat::Log::warningF("TimeZone: \"{0}\" is cut short", {id});
    return std::nullopt;
  }
  for (uint8_t& t : zone.transitionTypes_)
    if (t >= zone.typeOffsets_.size()) t = 0;
  if (wide && r.at < bytes.size() && bytes[r.at] == '\n') {
    std::string_view rest = bytes.substr(r.at + 1);
    size_t end = rest.find('\n');
    if (end != std::string_view::npos) parseFooter(rest.substr(0, end), zone.footer_);
  }
  return zone;
}

TimeZone TimeZone::fixed(std::string_view id, int32_t utcOffsetSeconds) {
  TimeZone zone;
  zone.id_ = std::string(id);
  zone.typeOffsets_.push_back(utcOffsetSeconds);
  return zone;
}

int32_t TimeZone::footerOffset(int64_t t) const {
  if (!footer_.hasDst) return footer_.stdOffset;
  const int64_t year = yearOf(t + footer_.stdOffset);
  auto localMoment = [year](const Rule& r) {
    const int64_t first = daysFromCivil(year, r.month, 1);
    const int firstWeekday = static_cast<int>(((first % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
    int day = 1 + (r.day - firstWeekday + 7) % 7 + (r.week - 1) * 7;
    while (day > daysInMonth(year, r.month)) day -= 7;
    return (first + day - 1) * 86400 + r.secondsOfDay;
  };
  const int64_t start = localMoment(footer_.start) - footer_.stdOffset;  // daylight time begins (UTC)
  const int64_t end = localMoment(footer_.end) - footer_.dstOffset;      // and ends
  const bool dst = start < end ? (t >= start && t < end) : !(t >= end && t < start);
  return dst ? footer_.dstOffset : footer_.stdOffset;
}

int32_t TimeZone::utcOffsetSeconds(int64_t t) const {
  if (typeOffsets_.empty()) return 0;
  if (transitions_.empty() || t < transitions_.front()) {
    if (transitions_.empty() && footer_.valid) return footerOffset(t);
    return typeOffsets_.front();
  }
  if (t >= transitions_.back() && footer_.valid) return footerOffset(t);
  auto it = std::upper_bound(transitions_.begin(), transitions_.end(), t);
  const size_t i = static_cast<size_t>(it - transitions_.begin()) - 1;
  return typeOffsets_[transitionTypes_[i]];
}

SystemTimeZones::SystemTimeZones(std::filesystem::path folder) : folder_(std::move(folder)) {
  if (folder_.empty()) {
    const char* dir = std::getenv("TZDIR");
    folder_ = dir && *dir ? std::filesystem::path(dir) : std::filesystem::path("/usr/share/zoneinfo");
  }
}

std::optional<TimeZone> SystemTimeZones::findZone(std::string_view id) const {
  if (id.empty() || id.front() == '/') return std::nullopt;
  for (char c : id)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-' || c == '+'))
      return std::nullopt;
  const std::filesystem::path relative(id);
  for (const auto& part : relative)
    if (part == "..") return std::nullopt;
  std::ifstream in(folder_ / relative, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (bytes.size() > (1 << 20)) return std::nullopt;
  return TimeZone::fromTzif(id, bytes);
}
