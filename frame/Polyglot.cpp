/*
 * Turns the device's locale text and the fallback list into language tags and their text forms.
 * The locale, or its override, is normalised to a comma-separated list, its entries are split into
 * code, script and region, and the fallbacks are parsed after them. GetAllSerializations then
 * deduces a script for Chinese and expands the languages from their most specific form to the bare
 * code. The static functions share one fallback list, owned by the component that awoke first.
 */
#include "frame/Polyglot.h"

#include <cctype>

#include "frame/FrameServices.h"
#include "platform/core/Log.h"

namespace {

// The cast matters: the cctype functions are undefined for negative values other than EOF, and a
// plain char can be negative for non-ASCII bytes.
bool isUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool isLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }

// Equal to its own lower-case form (digits pass, as they have no case).
bool equalsLowerForm(std::string_view s) {
  for (char c : s)
    if (isUpper(c)) return false;
  return true;
}
bool equalsUpperForm(std::string_view s) {
  for (char c : s)
    if (isLower(c)) return false;
  return true;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// One POSIX locale name in the tag reader's form.
std::string convertOne(std::string_view raw) {
  raw = trim(raw);
  std::string_view modifier;
  // The modifier comes off before the codeset because it stands after it: in "sr_RS.UTF-8@latin",
  // cutting at the dot first would lose "latin".
  if (size_t at = raw.find('@'); at != std::string_view::npos) {
    modifier = raw.substr(at + 1);
    raw = raw.substr(0, at);
  }
  if (size_t dot = raw.find('.'); dot != std::string_view::npos) raw = raw.substr(0, dot);
  if (raw.empty() || raw == "C" || raw == "POSIX") return {};
  std::string out(raw);
  if (modifier == "latin") out += "_#Latn";
  else if (modifier == "cyrillic") out += "_#Cyrl";
  return out;
}

}  // namespace

// --- PolyglotLanguage ---

std::optional<PolyglotLanguage> PolyglotLanguage::FromString(std::string_view str) {
  if (str.empty()) return std::nullopt;
  PolyglotLanguage lang;
  size_t start = 0;
  // i runs one past the last character so that the final piece is filed too: "zh-CHT_TW" gives
  // "zh", "CHT" and "TW", hence code zh, script Hant and region TW.
  for (size_t i = 0; i <= str.size(); ++i) {
    if (i == str.size() || str[i] == '_' || str[i] == '-') {
      lang.AssignChunk(str.substr(start, i - start));
      start = i + 1;
    }
  }
  if (!lang.code) return std::nullopt;
  return lang;
}

// A piece that fits no kind is ignored, and a later piece of the same kind replaces an earlier
// one.
void PolyglotLanguage::AssignChunk(std::string_view chunk) {
  if (IsLanguage(chunk)) {
    code = std::string(chunk);
  } else if (IsRegion(chunk)) {
    // These two have the shape of a region but stand for a script, so they are picked out before
    // the region is set.
    if (chunk == "CHT") script = "Hant";
    else if (chunk == "CHS") script = "Hans";
    else region = std::string(chunk);
  } else if (IsScript(chunk)) {
    script = std::string(chunk);
  }
}

bool PolyglotLanguage::IsLanguage(std::string_view str) {
  return (str.size() == 2 || str.size() == 3) && equalsLowerForm(str);
}

bool PolyglotLanguage::IsRegion(std::string_view str) {
  return (str.size() == 2 || str.size() == 3) && equalsUpperForm(str);
}

bool PolyglotLanguage::IsScript(std::string_view str) {
  if (str.size() != 4 || !isUpper(str[0])) return false;
  for (size_t i = 1; i < 4; ++i)
    if (!isLower(str[i])) return false;
  return true;
}

void PolyglotLanguage::DeduceScript() {
  if (!code || script || *code != "zh") return;
  // An absent region equals none of the three, so plain "zh" becomes Hans.
  script = (region == "TW" || region == "HK" || region == "MO") ? "Hant" : "Hans";
}

std::optional<std::string> PolyglotLanguage::Serialize() const {
  if (!code) return std::nullopt;
  std::string out = *code;
  if (script) out += "-" + *script;
  if (region) out += "_" + *region;
  return out;
}

std::string PolyglotLanguage::ToString() const { return Serialize().value_or("Unknown"); }

void PolyglotLanguage::AddAllSerializations(std::vector<std::string>& result) const {
  if (!code) return;
  const std::string& c = *code;
  auto alias = [](const std::string& s) -> const char* {
    if (s == "Hans") return "CHS";
    if (s == "Hant") return "CHT";
    return nullptr;
  };
  // The forms run from specific to general, so a caller trying them in order meets the closest
  // match first; code en with region US gives "en_US", then "en".
  if (script && region) {
    result.push_back(c + "-" + *script + "_" + *region);
    if (const char* a = alias(*script)) result.push_back(c + "-" + a + "_" + *region);
  }
  if (script) {
    result.push_back(c + "-" + *script);
    if (const char* a = alias(*script)) result.push_back(c + "-" + a);
  }
  if (region) result.push_back(c + "_" + *region);
  result.push_back(c);
}

std::vector<std::string> PolyglotLanguage::GetAllSerializations() const {
  std::vector<std::string> out;
  AddAllSerializations(out);
  return out;
}

// --- Polyglot ---

void Polyglot::awake() {
  if (s_instance) return;
  s_instance = this;
  s_fallbacks = &fallbackLanguages;
}

void Polyglot::onDestroy() {
  // The fallback list is this component's own; it goes with it.
  if (s_instance != this) return;
  s_instance = nullptr;
  s_fallbacks = nullptr;
}

void Polyglot::AddFallbackLanguage(std::string_view language) {
  if (!s_fallbacks) {
    plat::Log::warningF("Polyglot.AddFallbackLanguage: no Polyglot component exists; \"{0}\" is not added",
                        {language});
    return;
  }
  s_fallbacks->emplace_back(language);
}

void Polyglot::setDeviceLocaleOverride(std::optional<std::string> platformLocale) {
  s_override = std::move(platformLocale);
}

std::string Polyglot::serializedFromPlatformLocale(std::string_view platformLocale) {
  std::string out;
  size_t start = 0;
  for (size_t i = 0; i <= platformLocale.size(); ++i) {
    // The end of the text closes an entry just as a separator does. "en_US.UTF-8:C:de_DE" becomes
    // "en_US,de_DE": the empty result for "C" is skipped and leaves no stray comma.
    if (i < platformLocale.size() && platformLocale[i] != ':' && platformLocale[i] != ',') continue;
    std::string one = convertOne(platformLocale.substr(start, i - start));
    start = i + 1;
    if (one.empty()) continue;
    if (!out.empty()) out += ',';
    out += one;
  }
  return out;
}

std::string Polyglot::GetLanguagesSerialized() {
  // An override that holds an empty string still counts, and then there are no device languages.
  return serializedFromPlatformLocale(s_override ? *s_override : FrameServices::locale());
}

std::vector<PolyglotLanguage> Polyglot::GetAllLanguages() {
  std::vector<PolyglotLanguage> out;
  const std::string device = GetLanguagesSerialized();
  if (!device.empty()) {
    plat::Log::info("Detected device language(s): " + device);
    size_t start = 0;
    for (size_t i = 0; i <= device.size(); ++i) {
      if (i < device.size() && device[i] != ',') continue;
      if (auto lang = PolyglotLanguage::FromString(trim(std::string_view(device).substr(start, i - start))))
        out.push_back(*lang);
      start = i + 1;
    }
  }
  if (s_fallbacks)
    for (const std::string& f : *s_fallbacks)
      if (auto lang = PolyglotLanguage::FromString(f)) out.push_back(*lang);
  return out;
}

std::vector<std::string> Polyglot::GetAllSerializations() {
  std::vector<std::string> out;
  for (PolyglotLanguage& lang : GetAllLanguages()) {
    // The script is deduced on this temporary list only; GetAllLanguages itself returns the
    // languages as they were parsed.
    lang.DeduceScript();
    lang.AddAllSerializations(out);
  }
  return out;
}
