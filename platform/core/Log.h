#pragma once
// The engine log: information, warning and error lines, with composite formatting
// ("{0}", "{0:F1}", "{0:D2}", "{0:#.####}", "{1,5}"). A malformed format is logged raw; outside text is
// only ever passed as an argument, never as a format.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace plat {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

// One argument of a composite format. Built implicitly from numbers, text and booleans.
class FormatArg {
 public:
  enum class Kind { Int, Double, Text, Bool };
  FormatArg(int v) : kind_(Kind::Int), i_(v) {}                 // NOLINT
  FormatArg(long v) : kind_(Kind::Int), i_(v) {}                // NOLINT
  FormatArg(long long v) : kind_(Kind::Int), i_(v) {}           // NOLINT
  FormatArg(unsigned v) : kind_(Kind::Int), i_(v) {}            // NOLINT
  FormatArg(unsigned long v) : kind_(Kind::Int), i_(static_cast<int64_t>(v)) {}  // NOLINT
  FormatArg(float v) : kind_(Kind::Double), d_(v) {}            // NOLINT
  FormatArg(double v) : kind_(Kind::Double), d_(v) {}           // NOLINT
  FormatArg(bool v) : kind_(Kind::Bool), i_(v ? 1 : 0) {}       // NOLINT
  FormatArg(const char* v) : kind_(Kind::Text), s_(v ? v : "") {}  // NOLINT
  FormatArg(std::string_view v) : kind_(Kind::Text), s_(v) {}   // NOLINT
  FormatArg(const std::string& v) : kind_(Kind::Text), s_(v) {} // NOLINT
  Kind kind() const { return kind_; }
  int64_t asInt() const { return i_; }
  double asDouble() const { return kind_ == Kind::Double ? d_ : static_cast<double>(i_); }
  std::string_view asText() const { return s_; }

 private:
  Kind kind_;
  int64_t i_ = 0;
  double d_ = 0;
  std::string_view s_;
};

// Composite formatting. Returns the raw format text when it is malformed (and `ok`, if given, is false).
std::string format(std::string_view fmt, std::initializer_list<FormatArg> args, bool* ok = nullptr);
// Appends into `out` without allocating once `out` has the capacity.
void formatTo(std::string& out, std::string_view fmt, std::initializer_list<FormatArg> args, bool* ok = nullptr);

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void write(LogLevel level, std::string_view text);
  static void info(std::string_view text) { write(LogLevel::Info, text); }
  static void warning(std::string_view text) { write(LogLevel::Warning, text); }
  static void error(std::string_view text) { write(LogLevel::Error, text); }
  static void infoF(std::string_view fmt, std::initializer_list<FormatArg> args);
  static void warningF(std::string_view fmt, std::initializer_list<FormatArg> args);
  static void errorF(std::string_view fmt, std::initializer_list<FormatArg> args);

  // Replaces the default sink (stderr). Tests install one to read what was logged; nullptr restores it.
  static void setSink(Sink sink);
  // Lines at or above `level` reach stderr; the sink still sees every line.
  static void setEchoLevel(LogLevel level);
  static LogLevel echoLevel();
  static int count(LogLevel level);  // lines written since start or resetCounts()
  static void resetCounts();
};

}  // namespace plat
