/*
 * Tests the build, date, screenshot, scaling, log and curve helpers, mostly as tables of inputs
 * and exact texts. Clocks, zones and the screenshot call can be replaced by test doubles, and
 * where the outcome is a log line a LogCapture counts it. Several helpers keep their state in
 * statics, so order matters inside a test: the failing lookup comes before registerTemplate, and
 * shared values are cleared or restored.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleParams.h"
#include "frame/BuildHelper.h"
#include "frame/DebugTools.h"
#include "frame/QuilloCurves.h"
#include "frame/QuilloScreenshot.h"
#include "frame/RvDeviceInfo.h"
#include "frame/ScalingDebug.h"
#include "frame/TimeZones.h"
#include "platform/core/Camera.h"
#include "platform/core/DebugGui.h"
#include "platform/core/Device.h"
#include "platform/core/Screenshot.h"
#include "platform/core/Time.h"
#include "platform/services/WallClock.h"
#include "tests/frame_periphery/PeripheryTestSupport.h"

namespace {

using Flags = BuildHelper::FlagList;

class FramePeripheryBuildTools : public periphery::EngineTest {};

TEST_F(FramePeripheryBuildTools, CompileFlagsJoinTheEnabledOnes) {
  struct Case {
    const char* name;
    // Both optionals tell absent from empty: only disabled flags give an empty string, while an
    // empty or missing list gives no string at all.
    std::optional<Flags> flags;
    std::optional<std::string> joined;
  };
  const Case cases[] = {
      {"two enabled, one not", Flags{CompileFlag{"X", true}, CompileFlag{"Y", true}, CompileFlag{"Z", false}}, "X;Y"},
      {"only disabled", Flags{CompileFlag{"Z", false}}, ""},
      {"an absent entry is skipped", Flags{CompileFlag{"X", true}, std::nullopt, CompileFlag{"Y", true}}, "X;Y"},
      {"an empty list", Flags{}, std::nullopt},
      {"no list", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildHelper b;
    b.compileFlags = c.flags;
    EXPECT_EQ(b.getCompileDefineFlags(), c.joined);
  }

  BuildHelper b;
  b.compileFlags = Flags{CompileFlag{"A", true}, std::nullopt, CompileFlag{"", true}, CompileFlag{" \t", false},
                         CompileFlag{"B", false}};
  // Entries are judged by their text, not by whether they are enabled: the absent one, the empty
  // one and the blank " \t" are removed, while B stays though disabled, and the order is kept.
  b.cleanCompileDefineFlags();
  ASSERT_EQ(b.compileFlags->size(), 2u);
  EXPECT_EQ((*b.compileFlags)[0]->flagText, "A");
  EXPECT_EQ((*b.compileFlags)[1]->flagText, "B");
}

TEST_F(FramePeripheryBuildTools, VersionIsMadeOnceAndKeptUntilUpdated) {
  BuildHelper b;
  EXPECT_EQ(b.getVersion(), "1.0");
  // The stored text wins while it is not empty, so it must be cleared before release "1.2" and
  // build 34 can make "1.2.34".
  b.version.clear();
  b.setRelease("1.2");
  b.setBuild(34);
  EXPECT_EQ(b.getVersion(), "1.2.34");
  EXPECT_EQ(b.version, "1.2.34");
  b.setBuild(35);
  // Setting the build leaves the stored text alone, so the old version is returned until
  // updateVersion makes it anew.
  EXPECT_EQ(b.getVersion(), "1.2.34");
  b.updateVersion();
  EXPECT_EQ(b.getVersion(), "1.2.35");
  EXPECT_EQ(b.getBuildDateString(), "20xx-xx-xx");
  EXPECT_EQ(b.dateString, "20xx-xx-xx");
  b.setDateString("2024-05-01");
  EXPECT_EQ(b.getBuildDateString(), "2024-05-01");
}

TEST_F(FramePeripheryBuildTools, TheInstanceIsTheTemplatesOwnRecord) {
  {
    testsupport::LogCapture log;
    EXPECT_EQ(BuildHelper::getInstance(), nullptr);
    EXPECT_EQ(log.countContaining(plat::LogLevel::Error, "\"BuildHelper\""), 1);
  }
  BuildHelper::registerTemplate();
  BuildHelper* b = BuildHelper::getInstance();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(BuildHelper::getInstance(), b);
  EXPECT_EQ(b->getVersion(), "1.0");
  // The template's stored "1.0" hides what its release and build give; this edits the shared
  // record itself, as getInstance hands out no copy.
  b->version.clear();
  EXPECT_EQ(b->getVersion(), "0.1.1");
  ASSERT_TRUE(b->getCompileDefineFlags().has_value());
  EXPECT_FALSE(plat::SceneObject::find("BuildHelper").alive());  // no live copy was made
}

// Zones a test decides: Helsinki at a fixed offset, or no zones at all.
class FixedZones final : public ITimeZoneSource {
 public:
  explicit FixedZones(std::optional<int32_t> helsinkiOffset) : offset_(helsinkiOffset) {}
  std::optional<TimeZone> findZone(std::string_view id) const override {
    if (id != "Europe/Helsinki" || !offset_) return std::nullopt;
    return TimeZone::fixed(id, *offset_);
  }

 private:
  std::optional<int32_t> offset_;
};

TEST_F(FramePeripheryBuildTools, DateStampUsesHelsinkiWhenKnownElseUtcWithZ) {
  struct Case {
    const char* name;
    plat::UtcTime now;
    std::optional<int32_t> helsinki;
    const char* stamp;
  };
  // The offsets decide the day: 22:30 + 3 h is 01:30 on 1 July; 21:59 + 2 h is 23:59, still 31
  // December; and 22:00 + 2 h is exactly midnight, which already counts as 1 January.
  const Case cases[] = {
      {"summer evening crosses midnight", plat::UtcTime::fromCivil(2024, 6, 30, 22, 30), 3 * 3600, "2024-07-01"},
      {"winter, an hour before midnight there", plat::UtcTime::fromCivil(2024, 12, 31, 21, 59), 2 * 3600, "2024-12-31"},
      {"winter, new year there", plat::UtcTime::fromCivil(2024, 12, 31, 22, 0), 2 * 3600, "2025-01-01"},
      {"no zone: the UTC date", plat::UtcTime::fromCivil(2024, 6, 30, 22, 30), std::nullopt, "Z2024-06-30"},
      {"no zone, a single-digit month", plat::UtcTime::fromCivil(2031, 2, 3, 0, 0), std::nullopt, "Z2031-02-03"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildHelper b;
    plat::ManualWallClock clock(c.now);
    b.setDateStampNow(clock, FixedZones(c.helsinki));
    EXPECT_EQ(b.dateString, c.stamp);
  }
  // The frame's clock is the one read by the plain form.
  plat::ManualWallClock clock(plat::UtcTime::fromCivil(2024, 6, 30, 22, 30));
  FrameServices::setClock(&clock);
  BuildHelper b;
  b.setDateStampNow();
  // Either stamp is right here, as no zone source is given and the result depends on whether
  // Helsinki can be found.
  EXPECT_TRUE(b.dateString == "2024-07-01" || b.dateString == "Z2024-06-30") << b.dateString;
}

TEST_F(FramePeripheryBuildTools, SystemZoneDataGivesSummerAndWinterTime) {
  SystemTimeZones zones;
  // Zone data belongs to the machine, so its absence skips the test instead of failing it.
  if (!zones.findZone("Europe/Helsinki")) GTEST_SKIP() << "the system has no zone data for Europe/Helsinki";
  struct Case {
    const char* zone;
    const char* name;
    plat::UtcTime at;
    int32_t offset;
  };
  // The spring and autumn rows sit on either side of the change at 01:00 UTC, one second apart, so
  // an off-by-one comparison shows. A zone file may list changes only up to some year and leave
  // later ones to a rule, which the 2036 rows exercise. Sydney in January needs daylight time that
  // began in the previous year.
  const Case cases[] = {
      {"Europe/Helsinki", "before spring", plat::UtcTime::fromCivil(2024, 3, 31, 0, 59, 59), 7200},
      {"Europe/Helsinki", "spring forward", plat::UtcTime::fromCivil(2024, 3, 31, 1, 0, 0), 10800},
      {"Europe/Helsinki", "before autumn", plat::UtcTime::fromCivil(2024, 10, 27, 0, 59, 59), 10800},
      {"Europe/Helsinki", "fall back", plat::UtcTime::fromCivil(2024, 10, 27, 1, 0, 0), 7200},
      {"Europe/Helsinki", "summer, years ahead", plat::UtcTime::fromCivil(2036, 7, 1), 10800},
      {"Europe/Helsinki", "winter, years ahead", plat::UtcTime::fromCivil(2036, 1, 1), 7200},
      // A southern zone: daylight time over the turn of the year.
      {"Australia/Sydney", "southern summer", plat::UtcTime::fromCivil(2024, 1, 15), 11 * 3600},
      {"Australia/Sydney", "southern winter", plat::UtcTime::fromCivil(2024, 6, 15), 10 * 3600},
      {"UTC", "no daylight time", plat::UtcTime::fromCivil(2024, 6, 15), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + ": " + c.name);
    std::optional<TimeZone> zone = zones.findZone(c.zone);
    ASSERT_TRUE(zone.has_value());
    EXPECT_EQ(zone->id(), c.zone);
    EXPECT_EQ(zone->utcOffsetSeconds(static_cast<int64_t>(c.at.unixSeconds())), c.offset);
  }
  BuildHelper b;
  plat::ManualWallClock clock(plat::UtcTime::fromCivil(2024, 6, 30, 22, 30));
  b.setDateStampNow(clock, zones);
  EXPECT_EQ(b.dateString, "2024-07-01");
}

TEST_F(FramePeripheryBuildTools, ZoneIdsNameZonesNotFiles) {
  SystemTimeZones system;
  // Ids with "..", "." or a double slash could lead to a real zone's file if joined to a directory
  // as they stand, so they are to be refused by their form. The last id is well formed and fails
  // only because no such zone exists.
  for (const char* id : {"", "/etc/localtime", "../zoneinfo/Europe/Helsinki", "Europe/../Europe/Helsinki",
                         "./Europe/Helsinki", "Europe//Helsinki", "Europe/Hel sinki", "Nowhere/Atlantis"})
    EXPECT_FALSE(system.findZone(id).has_value()) << id;
}

TEST_F(FramePeripheryBuildTools, ScreenshotNames) {
  struct Case {
    int w, h;
    const char* name;
  };
  // The ratio is width / height rounded to four decimals, with trailing zeros and a leading 0
  // dropped: 1080 / 1920 gives ".5625" and 800 / 800 gives "1". The size is three times the
  // screen's, so 1920x1080 becomes 5760x3240.
  const Case cases[] = {
      {1920, 1080, "Source-1.7778-5760x3240.png"},
      {960, 640, "Source-1.5-2880x1920.png"},
      {1080, 1920, "Source-.5625-3240x5760.png"},
      {1024, 768, "Source-1.3333-3072x2304.png"},
      {800, 800, "Source-1-2400x2400.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(QuilloScreenshot::screenshotName(c.w, c.h), c.name);
}

struct ShotLog {
  std::vector<std::pair<std::string, int>> shots;
  static bool take(void* self, const std::string& path, int superSize) {
    static_cast<ShotLog*>(self)->shots.emplace_back(path, superSize);
    return true;
  }
};

TEST_F(FramePeripheryBuildTools, ScreenshotGoesThroughThePlatformCallAndHeadlessSaysOnce) {
  plat::Screen::setSize(1920, 1080);
  QuilloScreenshot* tool = QuilloScreenshot::initialize();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->object().name(), "QuilloScreenshot");
  {
    // With no handler shot1 returns false both times but logs one line, not two, naming the
    // picture it would have taken.
    plat::Screenshot::setHandler(nullptr, nullptr);
    testsupport::LogCapture log;
    EXPECT_FALSE(tool->shot1());
    EXPECT_FALSE(tool->shot1());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("Source-1.7778-5760x3240.png"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("Source-1.7778-5760x3240.png"));
  }
  ShotLog shots;
  plat::Screenshot::setHandler(&ShotLog::take, &shots);
  EXPECT_TRUE(tool->shot1());
  // The handler holds a pointer to the local shots, so it is removed before that object goes away.
  plat::Screenshot::setHandler(nullptr, nullptr);
  ASSERT_EQ(shots.shots.size(), 1u);
  EXPECT_EQ(shots.shots[0], (std::pair<std::string, int>{"Source-1.7778-5760x3240.png", 3}));

  tool->stopTime();
  EXPECT_EQ(plat::Time::timeScale(), 0);
  tool->slowTime();
  EXPECT_DOUBLE_EQ(plat::Time::timeScale(), 0.1);
  tool->normalTime();
  EXPECT_EQ(plat::Time::timeScale(), 1);
}

// The RvDeviceInfo fields are static, so the constructor saves them and the destructor puts them
// back, even when an ASSERT ends the test early. The two vectors are read back by index and must
// keep the order in which they were filled. BattleParams is not saved: it goes back to its start
// values.
class FramePeripheryScaling : public periphery::EngineTest {
 protected:
  FramePeripheryScaling() {
    saved = {RvDeviceInfo::screenWidthUI, RvDeviceInfo::screenHeightUI};
    savedF = {RvDeviceInfo::screenWidthUIScaled, RvDeviceInfo::screenHeightUIScaled, RvDeviceInfo::screenScaleFactor,
              RvDeviceInfo::screenInverseScaleFactor, RvDeviceInfo::uiOrthographicSize};
  }
  ~FramePeripheryScaling() override {
    RvDeviceInfo::screenWidthUI = saved[0];
    RvDeviceInfo::screenHeightUI = saved[1];
    RvDeviceInfo::screenWidthUIScaled = savedF[0];
    RvDeviceInfo::screenHeightUIScaled = savedF[1];
    RvDeviceInfo::screenScaleFactor = savedF[2];
    RvDeviceInfo::screenInverseScaleFactor = savedF[3];
    RvDeviceInfo::uiOrthographicSize = savedF[4];
    BattleParams::restoreStartValues();
  }
  std::vector<int> saved;
  std::vector<float> savedF;
};

TEST_F(FramePeripheryScaling, ReportText) {
  plat::Screen::setSize(1920, 1080);
  RvDeviceInfo::screenWidthUI = 960;
  RvDeviceInfo::screenHeightUI = 640;
  RvDeviceInfo::screenWidthUIScaled = 1213.5f;
  RvDeviceInfo::screenHeightUIScaled = 682.5f;
  // Has more digits than the report shows: it is expected as 1.582031, while 0.5 and 1213.5 are
  // printed without trailing zeros.
  RvDeviceInfo::screenScaleFactor = 1.58203125f;
  RvDeviceInfo::screenInverseScaleFactor = 0.5f;
  RvDeviceInfo::uiOrthographicSize = 341.25f;
  plat::Camera* ui = plat::SceneObject::create("UI Camera").addComponent<plat::Camera>();
  ui->orthographic = true;
  ui->orthographicSize = 341.25f;

  BattleParams::IPHONE_ASPECT_RATIO = true;
  BattleParams::SCREENSIZE_MULTIPLIER = 1;
  ScalingDebug* report = plat::SceneObject::create("Scaling").addComponent<ScalingDebug>();
  driver.runFrames(2);
  const std::string expected =
      "--- Scaling debug ---"
      "\nDevice resolution: 1920x1080"
      "\nRvDeviceInfo.screenWidthUI: 960"
      "\nRvDeviceInfo.screenWidthUIScaled: 1213.5"
      "\nRvDeviceInfo.screenHeightUI: 640"
      "\nRvDeviceInfo.screenHeightUIScaled: 682.5"
      "\nRvDeviceInfo.screenScaleFactor: 1.582031"
      "\nRvDeviceInfo.screenInverseScaleFactor: 0.5"
      "\nRvDeviceInfo.uiOrthographicSize: 341.25"
      "\nm_uiCamera.orthographicSize: 341.25"
      "\nIPHONE_ASPECT_RATIO: True"
      "\nCred btn pos(420.0, 230.0, -20.0)";
  EXPECT_EQ(report->text(), expected);
  // Two frames have run, so a count of 1 also shows that the earlier frame's box is no longer
  // counted. An ASSERT, because boxText(0) needs a box.
  ASSERT_EQ(plat::DebugGui::boxCount(), 1) << "one box a frame";
  EXPECT_EQ(plat::DebugGui::boxText(0), expected);

  // The battle parameters are read live: a 4:3 screen's flag and a half-size layout show at once.
  BattleParams::IPHONE_ASPECT_RATIO = false;
  BattleParams::SCREENSIZE_MULTIPLIER = 0.5f;
  driver.runFrames(1);
  EXPECT_NE(report->text().find("\nIPHONE_ASPECT_RATIO: False\n"), std::string::npos) << report->text();
  EXPECT_NE(report->text().find("Cred btn pos(170.0, 85.0, -10.0)"), std::string::npos) << report->text();
  EXPECT_EQ(plat::DebugGui::boxCount(), 1);
}

TEST_F(FramePeripheryScaling, CreditsButtonPlaceFollowsTheLayoutFactorAndTheScreenShape) {
  struct Case {
    const char* name;
    float multiplier;
    bool iphone;
    const char* tail;
  };
  // The shape moves the button only at full size, from (420, 230) to (410, 290); at half size both
  // rows expect the same place.
  const Case cases[] = {
      {"full size, not 4:3", 1, true, "Cred btn pos(420.0, 230.0, -20.0)"},
      {"full size, 4:3", 1, false, "Cred btn pos(410.0, 290.0, -20.0)"},
      {"half size wins over the shape", 0.5f, true, "Cred btn pos(170.0, 85.0, -10.0)"},
      {"half size, 4:3", 0.5f, false, "Cred btn pos(170.0, 85.0, -10.0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScalingFacts f;
    f.screenSizeMultiplier = c.multiplier;
    f.iphoneAspectRatio = c.iphone;
    std::string text;
    ScalingDebug::buildReport(text, f);
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), c.tail);
    EXPECT_NE(text.find(c.iphone ? "\nIPHONE_ASPECT_RATIO: True\n" : "\nIPHONE_ASPECT_RATIO: False\n"), std::string::npos);
  }
}

TEST_F(FramePeripheryBuildTools, CategoryLogAndAsserts) {
  QuilloDebug::clearAllMessages();
  testsupport::LogCapture log;
  QuilloDebug::Ads("hello");
  QuilloDebug::Audio("clip");
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log.lines()[0].text, "ADS: hello");
  EXPECT_EQ(log.lines()[0].level, plat::LogLevel::Info);
  EXPECT_EQ(log.lines()[1].text, "AUDIO: clip");
  // The joined text keeps the bare messages in call order, without the "ADS: " and "AUDIO: "
  // prefixes of the log lines.
  EXPECT_EQ(QuilloDebug::allMessages(), "hello\nclip\n");
  QuilloDebug::printCompoundLog();
  EXPECT_EQ(log.lines().back().text, "Compound log:\nhello\nclip\n");

  log.clear();
  // A passed check logs nothing; a failed one and Throw each log their text as a warning, and
  // control goes on to the next line after both.
  Assert::Test(true, "fine");
  Assert::Test(false, "broken");
  Assert::Throw("thrown");
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"broken", "thrown"}));
  EXPECT_EQ(log.count(plat::LogLevel::Warning), 2);
  EXPECT_FALSE(DebugKeys::getKeyDown(27));
}

TEST_F(FramePeripheryBuildTools, NamedCurvesComeFromTheirTemplate) {
  {
    testsupport::LogCapture log;
    // Without the template the caller still gets a usable reference, to a curve that evaluates to
    // 0 here, and one error is logged.
    EXPECT_EQ(QuilloCurves::getCurve(QuilloCurves::QuilloCurve::slamIn).evaluate(0.5f), 0.0f);
    EXPECT_EQ(log.count(plat::LogLevel::Error), 1);
  }
  QuilloCurves::registerTemplate();
  for (int i = 0; i < QuilloCurves::kCurveCount; ++i) {
    const FloatCurve& c = QuilloCurves::getCurve(static_cast<QuilloCurves::QuilloCurve>(i));
    EXPECT_GE(c.keys().size(), 2u) << i;
  }
  const FloatCurve& slam = QuilloCurves::getCurve(QuilloCurves::QuilloCurve::slamIn);
  EXPECT_FLOAT_EQ(slam.evaluate(0), 0);
  EXPECT_FLOAT_EQ(slam.evaluate(0.3f), 0.575f);  // halfway to the overshoot
  EXPECT_FLOAT_EQ(slam.evaluate(1), 1);
  EXPECT_FLOAT_EQ(slam.evaluate(5), 1);
  testsupport::LogCapture log;
  // 9 names no curve: the lookup logs an error and still returns. The capture is a new one, so
  // that the lookups above are not counted.
  QuilloCurves::getCurve(static_cast<QuilloCurves::QuilloCurve>(9));
  EXPECT_EQ(log.count(plat::LogLevel::Error), 1);
}

}  // namespace
