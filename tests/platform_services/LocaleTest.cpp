/*
 * Checks how raw locale strings become names such as pt_BR, and which source decides the user's
 * locale. Platform preferences are tried first, then the environment variables, then en_US. The
 * environment is a map, gEnv, read through fakeEnv, so the process's real variables play no part;
 * each test fills gEnv before it calls userLocale().
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/services/Locale.h"
#include "tests/platform_services/ServicesTestSupport.h"

namespace {

using testsupport::LogCapture;

// fakeEnv() hands out pointers into these strings, so a returned pointer holds only until the map
// is next assigned.
std::map<std::string, std::string> gEnv;
const char* fakeEnv(const char* name) {
  auto it = gEnv.find(name);
  return it == gEnv.end() ? nullptr : it->second.c_str();
}

TEST(ServicesLocale, NormalisesToLanguageUnderscoreRegion) {
  // A null second value means the input gives no usable locale. The middle part of zh-Hans-CN is
  // dropped, giving zh_CN.
  const std::pair<const char*, const char*> cases[] = {
      {"en_US.UTF-8", "en_US"}, {"de_DE@euro", "de_DE"}, {"pt-br", "pt_BR"},     {"fr", "fr"},
      {"es_419", "es_419"},     {"zh-Hans-CN", "zh_CN"}, {"sr_RS@latin", "sr_RS"}, {"EN_gb", "en_GB"},
      {"C", nullptr},           {"POSIX", nullptr},      {"", nullptr},           {"C.UTF-8", nullptr},
      {"english", nullptr},     {"en_", nullptr},        {"en_USA_x", nullptr},   {"e1_US", nullptr},
  };
  for (auto [raw, want] : cases) {
    auto got = plat::normalizeLocale(raw);
    if (want) {
      EXPECT_EQ(got.value_or("<none>"), want) << raw;
    } else {
      // The streamed *got is evaluated only when the expectation fails, which is exactly when got
      // holds a value.
      EXPECT_FALSE(got.has_value()) << raw << " -> " << *got;
    }
  }
}

TEST(ServicesLocale, TheFirstEnvironmentVariableSetDecides) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* want;
  };
  const Case cases[] = {
      {{{"LANG", "de_DE.UTF-8"}}, "de_DE"},
      {{{"LC_MESSAGES", "fr_CA.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "fr_CA"},
      {{{"LC_ALL", "it_IT"}, {"LC_MESSAGES", "fr_CA"}, {"LANG", "de_DE"}}, "it_IT"},
      {{{"LC_ALL", ""}, {"LANG", "nl_NL"}}, "nl_NL"},  // empty counts as unset
      {{{"LANG", "C.UTF-8"}}, "en_US"},
      {{}, "en_US"},
  };
  for (const Case& c : cases) {
    gEnv = c.env;
    EXPECT_EQ(plat::userLocale(nullptr, fakeEnv), c.want);
  }
  LogCapture log;
  // A set but unusable value ends in the same default as no value, but it must also log one
  // warning.
  gEnv = {{"LANG", "klingon"}};
  EXPECT_EQ(plat::userLocale(nullptr, fakeEnv), "en_US");
  EXPECT_EQ(log.warnings(), 1);
}

struct FixedSource : plat::ILocaleSource {
  std::vector<std::string> list;
  std::vector<std::string> preferredLocales() const override { return list; }
};

TEST(ServicesLocale, ThePlatformsFirstUsablePreferenceComesBeforeTheEnvironment) {
  gEnv = {{"LANG", "de_DE.UTF-8"}};
  FixedSource source;
  source.list = {"??", "ja-JP", "en-US"};
  EXPECT_EQ(plat::userLocale(&source, fakeEnv), "ja_JP");
  source.list = {};
  EXPECT_EQ(plat::userLocale(&source, fakeEnv), "de_DE");
  EXPECT_EQ(plat::localeLanguage("pt_BR"), "pt");
  EXPECT_EQ(plat::localeRegion("pt_BR"), "BR");
  EXPECT_EQ(plat::localeRegion("fr"), "");
}

}  // namespace
