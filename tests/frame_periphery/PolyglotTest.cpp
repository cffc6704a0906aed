/*
 * Checks how Polyglot turns a device locale into an ordered list of language forms. A test forces
 * the locale with setDeviceLocaleOverride, or attaches one through FrameServices, and reads the
 * list back with GetAllSerializations: the device's forms come first, from specific to general,
 * then those of the fallbacks. The override and the current component are static state shared by
 * the tests, so they have to be put back before the next case runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Polyglot.h"
#include "tests/frame_periphery/PeripheryTestSupport.h"

namespace {

using Forms = std::vector<std::string>;

class FramePeripheryPolyglot : public periphery::EngineTest {
 protected:
  // The override is static and would outlive the test, so it is dropped here, before the base
  // class takes down the engine and services.
  ~FramePeripheryPolyglot() override { Polyglot::setDeviceLocaleOverride(std::nullopt); }
  // A Polyglot component with these fallbacks, as a scene would set them.
  Polyglot* attach(std::vector<std::string> fallbacks) {
    // The fallbacks are filled in after addComponent, so they count only if this component is the
    // one Polyglot::instance() gives.
    Polyglot* p = plat::SceneObject::create("Polyglot").addComponent<Polyglot>();
    p->fallbackLanguages = std::move(fallbacks);
    return p;
  }
};

TEST_F(FramePeripheryPolyglot, DeviceLocalesGiveTheirTextForms) {
  struct Case {
    const char* device;  // as the Android form gives it
    std::vector<std::string> fallbacks;
    Forms forms;
  };
  // For example, zh_TW has no script, so Hant is deduced from the region: first script with
  // region, then script alone, each also in its CHT spelling, then zh_TW and zh, and last the
  // fallback en.
  const Case cases[] = {
      {"zh_TW", {"en"}, {"zh-Hant_TW", "zh-CHT_TW", "zh-Hant", "zh-CHT", "zh_TW", "zh", "en"}},
      {"zh_CN", {}, {"zh-Hans_CN", "zh-CHS_CN", "zh-Hans", "zh-CHS", "zh_CN", "zh"}},
      {"zh", {}, {"zh-Hans", "zh-CHS", "zh"}},
      {"zh_HK", {}, {"zh-Hant_HK", "zh-CHT_HK", "zh-Hant", "zh-CHT", "zh_HK", "zh"}},
      {"zh-CHT", {}, {"zh-Hant", "zh-CHT", "zh"}},
      {"zh_TW_#Hant", {}, {"zh-Hant_TW", "zh-CHT_TW", "zh-Hant", "zh-CHT", "zh_TW", "zh"}},
      {"sr-Latn-RS", {}, {"sr-Latn_RS", "sr-Latn", "sr_RS", "sr"}},
      {"en_US", {"en", "de"}, {"en_US", "en", "en", "de"}},  // duplicates stay
      {"en", {}, {"en"}},
      {"EN", {}, {}},                                // a region without a language
      {"EN", {"fr_FR"}, {"fr_FR", "fr"}},            // only the fallbacks are left
      {"es_419", {}, {"419"}},  // 419 equals its own lower-case form: a language code, replacing es
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    Polyglot::setDeviceLocaleOverride(c.device);
    Polyglot* p = attach(c.fallbacks);
    EXPECT_EQ(Polyglot::GetAllSerializations(), c.forms);
    // The first live component owns the fallback list, so one left over from this case would hide
    // the fallbacks of the next.
    plat::SceneObject::destroyImmediate(p->object());
  }
}

TEST_F(FramePeripheryPolyglot, LinuxLocaleFormsBecomeTheDeviceText) {
  struct Case {
    const char* platform;
    const char* serialized;
    Forms forms;
  };
  // The encoding after the dot is cut and a colon list becomes a comma list: pt_BR:pt:en gives
  // pt_BR,pt,en, whose forms are joined in order, so pt comes twice.
  const Case cases[] = {
      {"en_US.UTF-8", "en_US", {"en_US", "en"}},
      {"C", "", {}},
      {"C.UTF-8", "", {}},
      {"POSIX", "", {}},
      {"", "", {}},
      {"zh_TW", "zh_TW", {"zh-Hant_TW", "zh-CHT_TW", "zh-Hant", "zh-CHT", "zh_TW", "zh"}},
      {"zh_TW.Big5", "zh_TW", {"zh-Hant_TW", "zh-CHT_TW", "zh-Hant", "zh-CHT", "zh_TW", "zh"}},
      // As the device form writes a script: the tag reader passes over "#Latn".
      {"sr_RS@latin", "sr_RS_#Latn", {"sr_RS", "sr"}},
      {"de_DE.UTF-8@euro", "de_DE", {"de_DE", "de"}},
      {"pt_BR:pt:en", "pt_BR,pt,en", {"pt_BR", "pt", "pt", "en"}},
      {"zh-Hans-CN", "zh-Hans-CN", {"zh-Hans_CN", "zh-CHS_CN", "zh-Hans", "zh-CHS", "zh_CN", "zh"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.platform);
    EXPECT_EQ(Polyglot::serializedFromPlatformLocale(c.platform), c.serialized);
    Polyglot::setDeviceLocaleOverride(c.platform);
    testsupport::LogCapture log;
    EXPECT_EQ(Polyglot::GetAllSerializations(), c.forms);
    // An empty serialized text, as for C or POSIX, means no language was detected, and then no
    // line is logged.
    EXPECT_EQ(log.countContaining(plat::LogLevel::Info, "Detected device language(s): "), *c.serialized ? 1 : 0);
  }
}

TEST_F(FramePeripheryPolyglot, TheAttachedLocaleIsTheDefaultSource) {
  FrameServices::setLocale("fi_FI");
  EXPECT_EQ(Polyglot::GetLanguagesSerialized(), "fi_FI");
}

TEST_F(FramePeripheryPolyglot, TagPartsAndTheirText) {
  auto tag = PolyglotLanguage::FromString("zh-CHT");
  ASSERT_TRUE(tag.has_value());
  EXPECT_EQ(tag->code, "zh");
  EXPECT_EQ(tag->script, "Hant");
  EXPECT_FALSE(tag->region.has_value());
  EXPECT_EQ(tag->ToString(), "zh-Hant");
  EXPECT_EQ(PolyglotLanguage{}.ToString(), "Unknown");
  EXPECT_FALSE(PolyglotLanguage::FromString("").has_value());
  // Upper case reads as a region, and a tag without a language gives no value.
  EXPECT_FALSE(PolyglotLanguage::FromString("US").has_value());
  // A later language piece replaces an earlier one; empty pieces are dropped.
  auto twice = PolyglotLanguage::FromString("en__fr");
  ASSERT_TRUE(twice.has_value());
  EXPECT_EQ(twice->Serialize(), "fr");
  // Without DeduceScript a tag gives only what it holds.
  EXPECT_EQ(PolyglotLanguage::FromString("zh_TW")->GetAllSerializations(), (Forms{"zh_TW", "zh"}));
}

TEST_F(FramePeripheryPolyglot, TheFirstComponentOwnsTheFallbackList) {
  // The C locale yields no device forms, which leaves the fallbacks alone in the result.
  Polyglot::setDeviceLocaleOverride("C");
  Polyglot* first = attach({"en"});
  Polyglot* second = attach({"de"});
  EXPECT_EQ(Polyglot::instance(), first);
  Polyglot::AddFallbackLanguage("fr");
  EXPECT_EQ(first->fallbackLanguages, (std::vector<std::string>{"en", "fr"}));
  EXPECT_EQ(second->fallbackLanguages, (std::vector<std::string>{"de"}));
  EXPECT_EQ(Polyglot::GetAllSerializations(), (Forms{"en", "fr"}));
  // When the first goes, its list goes with it.
  plat::SceneObject::destroyImmediate(first->object());
  // The second component is still alive here but does not take over.
  EXPECT_EQ(Polyglot::instance(), nullptr);
  testsupport::LogCapture log;
  EXPECT_TRUE(Polyglot::GetAllSerializations().empty());
  Polyglot::AddFallbackLanguage("it");
  // The capture spans both calls above, which together may warn once.
  EXPECT_EQ(log.count(plat::LogLevel::Warning), 1);
}

}  // namespace
