#pragma once
// The device's language, followed by a list of fallback languages, turned into an ordered list of
// language tags in every text form under which localised content might be filed (Chinese in Taiwan:
// zh-Hant_TW, zh-CHT_TW, zh-Hant, zh-CHT, zh_TW, zh). The game's own texts are fixed English texts;
// nothing in the game asks for these lists.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

// One parsed language tag: code ("en"), script ("Hant") and region ("US"), each possibly absent.
class PolyglotLanguage {
 public:
  std::optional<std::string> code;
  std::optional<std::string> script;
  std::optional<std::string> region;

  // Splits at every "_" and "-" and files the pieces; nothing when no piece is a language.
  static std::optional<PolyglotLanguage> FromString(std::string_view str);

  void AssignChunk(std::string_view chunk);
  static bool IsLanguage(std::string_view str);  // 2 or 3 characters, all lower case
  static bool IsRegion(std::string_view str);    // 2 or 3 characters, all upper case
  static bool IsScript(std::string_view str);    // 4 letters, the first upper case, the rest lower
  // Chinese without a script: Hant for TW, HK and MO, else Hans.
  void DeduceScript();

  // code, "-" script, "_" region; nothing without a code.
  std::optional<std::string> Serialize() const;
  std::string ToString() const;  // Serialize, or "Unknown"
  void AddAllSerializations(std::vector<std::string>& result) const;
  std::vector<std::string> GetAllSerializations() const;
};

class Polyglot : public plat::Behaviour {
 public:
  // Set on the component in the scene.
  std::vector<std::string> fallbackLanguages;

  // The first component made; its fallbackLanguages is the list in use.
  static Polyglot* instance() { return s_instance; }
  static std::vector<std::string>* fallbacks() { return s_fallbacks; }

  static void AddFallbackLanguage(std::string_view language);

  // The device's locale in the form the tags are read from ("en_US", "zh_TW_#Hant"). Empty when the
  // platform names no language.
  static std::string GetLanguagesSerialized();
  // Device languages first, then the fallbacks; duplicates stay.
  static std::vector<PolyglotLanguage> GetAllLanguages();
  // Every text form of every language, in order; duplicates stay.
  static std::vector<std::string> GetAllSerializations();

  // The platform's locale text (a POSIX locale as Linux names it: "en_US.UTF-8", "C", "sr_RS@latin"; or
  // a tag "zh-Hant-TW"; several separated by ":") converted into the form above: the codeset dropped,
  // the script modifiers "latin" and "cyrillic" written as "_#Latn" and "_#Cyrl", several joined with
  // ","; "C" and "POSIX" name no language and give nothing.
  static std::string serializedFromPlatformLocale(std::string_view platformLocale);

  // Tests and tools: the locale to read instead of the platform's (nothing: the platform's again).
  static void setDeviceLocaleOverride(std::optional<std::string> platformLocale);

  void awake() override;
  void onDestroy() override;

 private:
  static inline Polyglot* s_instance = nullptr;
  static inline std::vector<std::string>* s_fallbacks = nullptr;
  static inline std::optional<std::string> s_override;
};
