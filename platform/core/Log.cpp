/*
 * Turns composite format templates into text and sends log lines to a sink and to stderr. formatTo
 * walks the template and hands each placeholder to appendArg, which picks a number writer by
 * argument kind and spec. A failure anywhere in that chain comes back as false, and formatTo then
 * replaces its partial output with the raw template. The F variants format first and then join the
 * plain calls in Log::write, which counts the line and delivers it under one mutex.
 */
#include "platform/core/Log.h"

#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <mutex>

namespace plat {
namespace {

struct LogState {
  // Guards sink and echo, and keeps lines from different threads apart. The counters are atomic
  // and do without it.
  std::mutex mutex;
  Log::Sink sink;
  LogLevel echo = LogLevel::Info;
  // Indexed by the LogLevel value, so a new level needs a further element here and a further tag
  // in Log::write.
  std::array<std::atomic<int>, 3> counts{};
};

// Built on first use, so code that runs before main can already log.
LogState& state() {
  static LogState s;
  return s;
}

void appendInt(std::string& out, int64_t v, int minDigits) {
  char buf[32];
  bool neg = v < 0;
  // Negated as unsigned, because the smallest int64 has no positive counterpart and negating it as
  // signed would overflow.
  uint64_t u = neg ? 0ull - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, u);
  (void)ec;
  int digits = static_cast<int>(p - buf);
  if (neg) out.push_back('-');
  // minDigits does not count the sign: -5 with 3 digits becomes -005.
  for (int i = digits; i < minDigits; ++i) out.push_back('0');
  out.append(buf, p);
}

void appendFixed(std::string& out, double v, int decimals) {
  if (!std::isfinite(v)) {
    out.append(std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity"));
    return;
  }
  char buf[64];
  // Round half away from zero, as the game's texts expect.
  double scale = std::pow(10.0, decimals);
  // Rounding here leaves snprintf no tie to settle: 0.125 with two decimals is scaled to 12.5,
  // rounded to 13 and printed as 0.13.
  double r = std::round(std::fabs(v) * scale) / scale;
  // A negative value that rounds to zero loses its sign: -0.04 with one decimal prints 0.0, not
  // -0.0.
  if (v < 0 && r != 0) r = -r;
  int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, r);
  // snprintf returns the length the full text would have, which can exceed the buffer; at most 63
  // characters are really there.
  if (n > 0) out.append(buf, static_cast<size_t>(std::min(n, 63)));
}

// General form: shortest text that reads back, like the runtime's default.
void appendGeneral(std::string& out, double v) {
  if (!std::isfinite(v)) {
    appendFixed(out, v, 0);
    return;
  }
  char buf[64];
  // Keeps seven significant digits: 0.1 prints as 0.1, 1234567.8 as 1234568, and 12345678 as
  // 1.234568e+07.
  int n = std::snprintf(buf, sizeof buf, "%.7g", v);
  if (n > 0) out.append(buf, static_cast<size_t>(std::min(n, 63)));
}

// Custom numeric pattern of '0' and '#' digits with an optional '.', e.g. "#.####", "0.00", "00".
bool appendCustom(std::string& out, double v, std::string_view pat) {
  size_t dot = pat.find('.');
  std::string_view ip = pat.substr(0, dot);
  std::string_view fp = dot == std::string_view::npos ? std::string_view{} : pat.substr(dot + 1);
  // Both halves are checked before anything is written, so a pattern with another character, even
  // a second '.', is refused with out untouched.
  for (char c : ip) if (c != '0' && c != '#') return false;
  for (char c : fp) if (c != '0' && c != '#') return false;
  int minInt = 0;
  for (char c : ip) minInt += c == '0';
  int maxDec = static_cast<int>(fp.size());
  int minDec = 0;
  // Counts the zeros up to the first '#': these decimals are printed even when they are 0.
  for (char c : fp) { if (c == '0') ++minDec; else break; }
  std::string tmp;
  // Printed with the most decimals first, then trimmed. For 2 and "0.0#", 2.00 becomes 2.0; for
  // -0.5 and "#.##", -0.50 becomes -.5, as no '0' asks for an integer digit.
  appendFixed(tmp, v, maxDec);
  bool neg = !tmp.empty() && tmp[0] == '-';
  std::string_view body(tmp);
  if (neg) body.remove_prefix(1);
  size_t d = body.find('.');
  std::string_view ipart = body.substr(0, d);
  std::string fpart = d == std::string_view::npos ? std::string() : std::string(body.substr(d + 1));
  while (static_cast<int>(fpart.size()) > minDec && !fpart.empty() && fpart.back() == '0') fpart.pop_back();
  // Strip leading zeros of the integer part down to the pattern's minimum.
  size_t lead = 0;
  while (lead + 1 <= ipart.size() && ipart[lead] == '0' && static_cast<int>(ipart.size() - lead) > minInt) ++lead;
  ipart.remove_prefix(lead);
  bool allZero = ipart.empty() && fpart.find_first_not_of('0') == std::string::npos;
  if (neg && !allZero) out.push_back('-');
  for (int i = static_cast<int>(ipart.size()); i < minInt; ++i) out.push_back('0');
  out.append(ipart);
  if (!fpart.empty()) {
    out.push_back('.');
    out.append(fpart);
  }
  // With no '0' placeholder a zero prints as nothing, as the runtime's custom patterns do.
  return true;
}

bool appendArg(std::string& out, const FormatArg& a, std::string_view spec) {
  if (spec.empty()) {
    switch (a.kind()) {
      case FormatArg::Kind::Int: appendInt(out, a.asInt(), 0); return true;
      case FormatArg::Kind::Double: appendGeneral(out, a.asDouble()); return true;
      case FormatArg::Kind::Bool: out.append(a.asInt() ? "True" : "False"); return true;
      case FormatArg::Kind::Text: out.append(a.asText()); return true;
    }
  }
  // Text and booleans have no numeric form, so their spec is ignored rather than treated as an
  // error.
  if (a.kind() == FormatArg::Kind::Text || a.kind() == FormatArg::Kind::Bool) {
    appendArg(out, a, {});
    return true;
  }
  char kind = spec[0];
  // A letter and at most two digits. Anything longer falls through to the pattern check, which
  // refuses the letter.
  if ((kind == 'F' || kind == 'f' || kind == 'D' || kind == 'd' || kind == 'N' || kind == 'n') &&
      spec.size() <= 3) {
    int digits = -1;
    if (spec.size() > 1) {
      int d = 0;
      auto [p, ec] = std::from_chars(spec.data() + 1, spec.data() + spec.size(), d);
      // The digits must reach the end of the spec, so "F1x" is malformed.
      if (ec != std::errc() || p != spec.data() + spec.size()) return false;
      digits = d;
    }
    if (kind == 'D' || kind == 'd') {
      // D is for whole numbers; a double makes the template malformed instead of being rounded
      // silently.
      if (a.kind() != FormatArg::Kind::Int) return false;
      appendInt(out, a.asInt(), digits < 0 ? 0 : digits);
      return true;
    }
    // Two decimals when no count is given: 1.5 with "F" prints 1.50.
    appendFixed(out, a.asDouble(), digits < 0 ? 2 : digits);
    return true;
  }
  return appendCustom(out, a.asDouble(), spec);
}

}  // namespace

void formatTo(std::string& out, std::string_view fmt, std::initializer_list<FormatArg> args, bool* ok) {
  // Marks where this call's output begins, so a failure removes that part and keeps what the
  // caller already had in out.
  const size_t start = out.size();
  const FormatArg* argv = args.begin();
  const size_t argc = args.size();
  bool good = true;
  for (size_t i = 0; i < fmt.size() && good; ++i) {
    char c = fmt[i];
    if (c == '}') {
      if (i + 1 < fmt.size() && fmt[i + 1] == '}') { out.push_back('}'); ++i; continue; }
      good = false;
      break;
    }
    if (c != '{') { out.push_back(c); continue; }
    if (i + 1 < fmt.size() && fmt[i + 1] == '{') { out.push_back('{'); ++i; continue; }
    size_t close = fmt.find('}', i + 1);
    if (close == std::string_view::npos) { good = false; break; }
    std::string_view item = fmt.substr(i + 1, close - i - 1);
    std::string_view spec;
    // The spec is split off before the comma is looked for, so a comma inside the spec is not
    // taken for an alignment.
    size_t colon = item.find(':');
    if (colon != std::string_view::npos) { spec = item.substr(colon + 1); item = item.substr(0, colon); }
    int align = 0;
    size_t comma = item.find(',');
    if (comma != std::string_view::npos) {
      std::string_view a = item.substr(comma + 1);
      while (!a.empty() && a.front() == ' ') a.remove_prefix(1);
      auto [p, ec] = std::from_chars(a.data(), a.data() + a.size(), align);
      if (ec != std::errc() || p != a.data() + a.size()) { good = false; break; }
      item = item.substr(0, comma);
    }
    unsigned index = 0;
    auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), index);
    // The whole item must be a number below the argument count; "{}", "{x}" and, with two
    // arguments, "{2}" are malformed.
    if (item.empty() || ec != std::errc() || p != item.data() + item.size() || index >= argc) { good = false; break; }
    size_t before = out.size();
    if (!appendArg(out, argv[index], spec)) { good = false; break; }
    size_t width = out.size() - before;
    // A positive width pads on the left, a negative one on the right: 42 in "{0,5}" gets three
    // spaces before it, in "{0,-5}" three after. Width is counted in bytes, so a multi-byte UTF-8
    // letter counts more than once.
    size_t want = static_cast<size_t>(align < 0 ? -align : align);
    if (width < want) {
      if (align > 0) out.insert(before, want - width, ' ');
      else out.append(want - width, ' ');
    }
    // Continues at the closing brace; the loop's increment then steps past it.
    i = close;
  }
  if (!good) {
    out.resize(start);
    out.append(fmt);
  }
  if (ok) *ok = good;
}

std::string format(std::string_view fmt, std::initializer_list<FormatArg> args, bool* ok) {
  std::string out;
  out.reserve(fmt.size() + 16);
  formatTo(out, fmt, args, ok);
  return out;
}

void Log::write(LogLevel level, std::string_view text) {
  LogState& s = state();
  // Counted before the echo level is looked at, so count() includes lines that never reach stderr.
  s.counts[static_cast<size_t>(level)].fetch_add(1);
  std::lock_guard lock(s.mutex);
  // Runs with the mutex held, so a sink must not log or call setSink itself: the mutex is not
  // recursive. An installed sink does not stop the echo below.
  if (s.sink) s.sink(level, text);
  if (level >= s.echo) {
    static constexpr const char* kTags[] = {"info", "warning", "error"};
    // The length is passed along because a string_view need not end in a zero byte.
    std::fprintf(stderr, "[%s] %.*s\n", kTags[static_cast<int>(level)], static_cast<int>(text.size()), text.data());
  }
}

static void writeFormatted(LogLevel level, std::string_view fmt, std::initializer_list<FormatArg> args) {
  bool ok = true;
  std::string text = format(fmt, args, &ok);
  Log::write(level, text);
}

void Log::infoF(std::string_view fmt, std::initializer_list<FormatArg> args) { writeFormatted(LogLevel::Info, fmt, args); }
void Log::warningF(std::string_view fmt, std::initializer_list<FormatArg> args) { writeFormatted(LogLevel::Warning, fmt, args); }
void Log::errorF(std::string_view fmt, std::initializer_list<FormatArg> args) { writeFormatted(LogLevel::Error, fmt, args); }

void Log::setSink(Sink sink) {
  // Waits for a line being delivered, so once this returns the old sink is no longer running.
  std::lock_guard lock(state().mutex);
  state().sink = std::move(sink);
}
void Log::setEchoLevel(LogLevel level) {
  std::lock_guard lock(state().mutex);
  state().echo = level;
}
LogLevel Log::echoLevel() {
  std::lock_guard lock(state().mutex);
  return state().echo;
}
int Log::count(LogLevel level) { return state().counts[static_cast<size_t>(level)].load(); }
void Log::resetCounts() {
  // Each counter is cleared on its own, so a line logged meanwhile may be counted or lost.
  for (auto& c : state().counts) c.store(0);
}

}  // namespace plat
