#pragma once
// The user's language and region in the "en_US" form: a lower-case language code, then, when a region
// is known, an underscore and the upper-case region ("de", "pt_BR", "es_419"). The desktop asks the
// platform's preferred locales through an ILocaleSource; without one (or when it has no usable answer)
// the environment decides (LC_ALL, then LC_MESSAGES, then LANG), and "en_US" when nothing does.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class ILocaleSource {
 public:
  virtual ~ILocaleSource() = default;
  // The user's locales, most preferred first, in any of the forms normalizeLocale reads.
  virtual std::vector<std::string> preferredLocales() const = 0;
};

inline constexpr std::string_view kFallbackLocale = "en_US";

// "en_US.UTF-8", "en-us", "sr_RS@latin", "zh-Hans-CN", "de" -> "en_US", "en_US", "sr_RS", "zh_CN", "de".
// Nothing for "C", "POSIX", the empty text and anything that is not a language tag.
std::optional<std::string> normalizeLocale(std::string_view raw);

using EnvironmentLookup = const char* (*)(const char* name);

// The locale the environment names, when it names one.
std::optional<std::string> localeFromEnvironment(EnvironmentLookup lookup = nullptr);

// The platform's first usable preference, else the environment, else "en_US".
std::string userLocale(const ILocaleSource* platform = nullptr, EnvironmentLookup lookup = nullptr);

// The language part: "pt_BR" -> "pt".
std::string_view localeLanguage(std::string_view locale);
// The region part, empty when there is none: "pt_BR" -> "BR".
std::string_view localeRegion(std::string_view locale);

}  // namespace plat
