/*
 * Reduces locale names from the platform or the environment to one canonical spelling. Raw names
 * pass through normalizeLocale, whose empty result lets userLocale move on to its next candidate.
 * The two splitting functions at the end look only for an underscore, so they expect a name
 * already normalized. Nothing is cached: each call asks its sources again.
 */
#include "platform/services/Locale.h"

#include <cstdlib>

#include "platform/core/Log.h"

namespace plat {
namespace {

// Plain ASCII ranges, so the result does not depend on the C library's current locale.
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool allOf(std::string_view s, bool (*pred)(char)) {
  for (char c : s)
    if (!pred(c)) return false;
  return !s.empty();
}
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::optional<std::string> normalizeLocale(std::string_view raw) {
  // Drop the encoding and the modifier: "en_US.UTF-8@euro".
  size_t cut = raw.find_first_of(".@");
  if (cut != std::string_view::npos) raw = raw.substr(0, cut);
  if (raw.empty() || raw == "C" || raw == "POSIX") return std::nullopt;

  std::string_view parts[4];
  size_t count = 0;
  // "zh-Hans-CN" becomes "zh", "Hans", "CN". A doubled separator leaves an empty part, which the
  // checks below reject, and a fifth part rejects the whole name.
  while (!raw.empty()) {
    if (count == 4) return std::nullopt;
    size_t sep = raw.find_first_of("_-");
    parts[count++] = raw.substr(0, sep);
    if (sep == std::string_view::npos) break;
    raw.remove_prefix(sep + 1);
    if (raw.empty()) return std::nullopt;  // "en_"
  }
  std::string_view language = parts[0];
  if (language.size() < 2 || language.size() > 3 || !allOf(language, isAlpha)) return std::nullopt;

  std::string_view region;
  for (size_t i = 1; i < count; ++i) {
    std::string_view p = parts[i];
    // Skipped only ahead of the region: "zh-Hans-CN" passes, while four letters after a region
    // fall through to the rejection below.
    if (p.size() == 4 && allOf(p, isAlpha) && region.empty()) continue;  // a script ("Hans")
    if ((p.size() == 2 && allOf(p, isAlpha)) || (p.size() == 3 && allOf(p, isDigit))) {
      if (!region.empty()) return std::nullopt;
      region = p;
      continue;
    }
    return std::nullopt;  // variants and extensions are not language-and-region
  }

  std::string out;
  out.reserve(language.size() + 1 + region.size());
  for (char c : language) out.push_back(lower(c));
  if (!region.empty()) {
    out.push_back('_');
    for (char c : region) out.push_back(upper(c));
  }
  return out;
}

std::optional<std::string> localeFromEnvironment(EnvironmentLookup lookup) {
  if (!lookup) lookup = [](const char* name) -> const char* { return std::getenv(name); };
  // The first variable that is set decides, as it does for the C library's messages category.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = lookup(name);
    // A variable set to the empty text counts as unset.
    if (!value || !*value) continue;
    auto locale = normalizeLocale(value);
    // Cut as normalizeLocale cuts, so that "C.UTF-8" gives no warning either.
    std::string_view base = std::string_view(value).substr(0, std::string_view(value).find_first_of(".@"));
    if (!locale && base != "C" && base != "POSIX")
      Log::warningF("Locale: {0}=\"{1}\" is not a language and region", {name, value});
    // Returned even when empty: LC_ALL=C hides LANG=de_DE, and userLocale then ends at the
    // fallback.
    return locale;
  }
  return std::nullopt;
}

std::string userLocale(const ILocaleSource* platform, EnvironmentLookup lookup) {
  if (platform) {
    for (const std::string& raw : platform->preferredLocales()) {
      if (auto locale = normalizeLocale(raw)) return *locale;
    }
  }
  if (auto locale = localeFromEnvironment(lookup)) return *locale;
  return std::string(kFallbackLocale);
}

// The result views the caller's text and must not outlive it. Without an underscore it is the
// whole text.
std::string_view localeLanguage(std::string_view locale) { return locale.substr(0, locale.find('_')); }

std::string_view localeRegion(std::string_view locale) {
  size_t sep = locale.find('_');
  return sep == std::string_view::npos ? std::string_view{} : locale.substr(sep + 1);
}

}  // namespace plat
