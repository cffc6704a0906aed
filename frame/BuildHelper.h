#pragma once
// The build record: compile flags, build number, release text, version and the build's date stamp. It
// lives on the packaged template "BuildHelper", whose own component is the one instance; nothing in the
// game reads or writes it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace plat {
class IWallClock;
}
class ITimeZoneSource;

struct CompileFlag {
  std::string flagText;
  bool isEnabled = false;
};

class BuildHelper : public plat::Behaviour {
 public:
  // An entry may be absent, as in a list edited by hand.
  using FlagList = std::vector<std::optional<CompileFlag>>;

  static constexpr std::string_view kTemplatePath = "BuildHelper";
  static constexpr std::string_view kTimeZoneId = "Europe/Helsinki";
  static constexpr std::string_view kDateFormat = "yyyy-MM-dd";

  std::optional<FlagList> compileFlags;
  int build = 0;
  std::string release;
  std::string dateString;
  std::string version = "1.0";

  // The component of the "BuildHelper" template itself (no copy); null, after an error line, when the
  // template is not packaged.
  static BuildHelper* getInstance();

  // Drops absent entries and those whose text is empty or white space only.
  void cleanCompileDefineFlags();
  // The enabled flags' texts joined by ";" (absent entries skipped); nothing without a list or with an
  // empty one, an empty text when no flag is enabled.
  std::optional<std::string> getCompileDefineFlags() const;

  void setDateString(std::string_view text) { dateString.assign(text); }
  void setBuild(int value) { build = value; }
  void setRelease(std::string_view text) { release.assign(text); }
  void updateVersion() { version = release + "." + std::to_string(build); }
  int getBuild() const { return build; }
  const std::string& getRelease() const { return release; }
  // The stored version; when empty, release "." build, stored and returned.
  const std::string& getVersion();
  // The stored date; when empty, "20xx-xx-xx", stored and returned.
  const std::string& getBuildDateString();

  // Today in Europe/Helsinki when the system knows that zone, else "Z" and today's UTC date;
  // "yyyy-MM-dd" either way. Reads the frame's clock and the system's zones.
  void setDateStampNow();
  void setDateStampNow(const plat::IWallClock& clock, const ITimeZoneSource& zones);

  // Registers the "BuildHelper" template with this build's record.
  static void registerTemplate();

  void onDestroy() override;

 private:
  static inline BuildHelper* s_instance = nullptr;
};
