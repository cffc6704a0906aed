/*
 * Pins the exact framed text that the debug log writes and the screen, scale and memory figures
 * that the device component works out. The log tests read back captured lines. The device tests
 * either call measure() with explicit numbers or attach the component to a headless engine and
 * read the static fields it fills. Because those fields outlive any one component, the fixture
 * puts the memory figure back after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/EasyDebug.h"
#include "frame/RvDeviceInfo.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/headless/HeadlessDriver.h"
#include "tests/support/LogCapture.h"

namespace {

using testsupport::LogCapture;

TEST(FrameCoreEasyDebug, WritesTheFramedTextAtInformationLevel) {
  struct Case {
    const char* name;
    void (*log)();
    const char* expected;
  };
  // The symbol is repeated five times to make the rule above and below the text, so "P" gives
  // "PPPPP". Placeholders are replaced only in the calls that pass an argument list; a lone "{0}"
  // comes out unchanged.
  const Case cases[] = {
      {"default symbol", [] { EasyDebug::Log("Ready"); }, "\n*****\nReady\n*****\n"},
      {"own symbol", [] { EasyDebug::Log("-", "x"); }, "\n-----\nx\n-----\n"},
      {"placeholder filled", [] { EasyDebug::Log("P", "memory {0} MB", {3}); }, "\nPPPPP\nmemory 3 MB\nPPPPP\n"},
      {"default symbol with arguments", [] { EasyDebug::Log("{0} and {1}", {"a", 2}); }, "\n*****\na and 2\n*****\n"},
      {"braces without arguments are kept", [] { EasyDebug::Log(">", "{0}"); }, "\n>>>>>\n{0}\n>>>>>\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture capture;
    c.log();
    // One call must give one log entry, however many line breaks the text holds. The assertion
    // also guards the index 0 below.
    ASSERT_EQ(capture.size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, plat::LogLevel::Info);
    EXPECT_EQ(capture.lines()[0].text, c.expected);
  }
}

class FrameCoreDeviceInfo : public ::testing::Test {
 protected:
  // The capacity is static, so a value measured in one test would leak into the next; two tests
  // below expect 1024 before any component has measured.
  void TearDown() override { RvDeviceInfo::memoryCapacity = 1024; }
};

TEST_F(FrameCoreDeviceInfo, WorkedScreens) {
  struct Case {
    int w, h;
    float aspectFix, scale, ortho;
    int uiW, uiH;
    float scaledW, scaledH;
  };
  // Above a ratio of 1.6 the fix is 1.5 / ratio and the scale is width / 1024 times that fix. For
  // 1920 x 1080 the fix is 1.5 / 1.7778 = 0.84375 and the scale 1.875 * 0.84375 = 1.58203125. The
  // scaled height is then 1080 / 1.58203125 = 682.667, and the orthographic size is half of that,
  // 341.333. At 1.6 or below the fix stays 1.
  const Case cases[] = {
      {1024, 768, 1.0f, 1.0f, 384.0f, 1024, 768, 1024.0f, 768.0f},
      {2048, 1536, 1.0f, 2.0f, 384.0f, 1024, 768, 1024.0f, 768.0f},
      {1280, 800, 1.0f, 1.25f, 320.0f, 1024, 768, 1024.0f, 640.0f},  // ratio exactly 1.6: not wide
      {1920, 1080, 0.84375f, 1.58203125f, 341.333f, 960, 640, 1213.63f, 682.667f},
      {800, 480, 0.9f, 0.703125f, 341.333f, 960, 640, 1137.78f, 682.667f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    LogCapture capture;
    RvDeviceInfo info;
    info.measure(c.w, c.h, 2048, static_cast<float>(c.w) / static_cast<float>(c.h));
    EXPECT_NEAR(info.aspectFixIphone5, c.aspectFix, 1e-6);
    EXPECT_NEAR(RvDeviceInfo::screenScaleFactor, c.scale, 1e-6);
    EXPECT_NEAR(RvDeviceInfo::screenInverseScaleFactor, 1.0f / c.scale, 1e-6);
    EXPECT_NEAR(RvDeviceInfo::uiOrthographicSize, c.ortho, 1e-3);
    EXPECT_EQ(RvDeviceInfo::screenWidthUI, c.uiW);
    EXPECT_EQ(RvDeviceInfo::screenHeightUI, c.uiH);
    EXPECT_NEAR(RvDeviceInfo::screenWidthUIScaled, c.scaledW, 1e-2);
    EXPECT_NEAR(RvDeviceInfo::screenHeightUIScaled, c.scaledH, 1e-3);
    EXPECT_EQ(RvDeviceInfo::uiScale, 1.0f);
    EXPECT_EQ(RvDeviceInfo::memoryCapacity, 2048);
    // The lines are checked by position: memory first, then scale, then inverse. For the last two,
    // rfind(prefix, 0) == 0 means "starts with", which leaves the printed digits open.
    ASSERT_GE(capture.size(), 3u);
    EXPECT_EQ(capture.lines()[0].text, "\nPPPPP\nSystem memory size: 2048 (using value: 2048)\nPPPPP\n");
    EXPECT_EQ(capture.lines()[1].text.rfind("\nSSSSS\nScale: ", 0), 0u);
    EXPECT_EQ(capture.lines()[2].text.rfind("\nSSSSS\nInverse: ", 0), 0u);
  }
}

TEST_F(FrameCoreDeviceInfo, MemoryThresholds) {
  struct Case {
    int mb;
    bool belowLow, belowLowest;
  };
  // Both limits are exclusive: 720 no longer counts as low and 512 no longer as lowest, while one
  // megabyte less does. Anything below the lowest limit is below the low one too.
  const Case cases[] = {{719, true, false}, {720, false, false}, {511, true, true}, {512, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mb);
    LogCapture capture;
    RvDeviceInfo info;
    info.measure(1024, 768, c.mb, 4.0f / 3.0f);
    EXPECT_EQ(RvDeviceInfo::isBelowLowMemLimit(), c.belowLow);
    EXPECT_EQ(RvDeviceInfo::isBelowLowestMemLimit(), c.belowLowest);
  }
}

TEST_F(FrameCoreDeviceInfo, AttachingTheComponentMeasuresTheEngine) {
  EXPECT_EQ(RvDeviceInfo::memoryCapacity, 1024);  // before the component's creation step
  plat::HeadlessConfig config;
  config.engine.screenWidth = 1920;
  config.engine.screenHeight = 1080;
  config.engine.systemMemoryMB = 700;
  plat::HeadlessDriver driver(config);
  LogCapture capture;
  // Adding the component is enough to measure; no call to measure() is needed. The figures must
  // come from the engine configuration above, including the 1.58203125 of the wide 1920 x 1080
  // screen.
  plat::SceneObject::create("Main").addComponent<RvDeviceInfo>();
  EXPECT_EQ(RvDeviceInfo::memoryCapacity, 700);
  EXPECT_TRUE(RvDeviceInfo::isBelowLowMemLimit());
  EXPECT_NEAR(RvDeviceInfo::screenScaleFactor, 1.58203125f, 1e-6);
  EXPECT_EQ(RvDeviceInfo::screenWidthUI, 960);
}

TEST_F(FrameCoreDeviceInfo, BeforeItMeasuresTheScaleIsThatOfTheScreen) {
  struct Case {
    int w, h;
    float scale;
  };
  // Before measuring, the scale is plain width / 1024 without the wide-screen fix: 1920 gives
  // 1.875 here, against 1.58203125 once a component has measured.
  const Case cases[] = {{2048, 1536, 2.0f}, {1024, 768, 1.0f}, {1920, 1080, 1.875f}, {800, 480, 0.78125f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    plat::HeadlessConfig config;
    config.engine.screenWidth = c.w;
    config.engine.screenHeight = c.h;
    plat::HeadlessDriver driver(config);
    EXPECT_EQ(RvDeviceInfo::memoryCapacity, 1024);
    EXPECT_FLOAT_EQ(RvDeviceInfo::screenScaleFactor, c.scale);
    EXPECT_FLOAT_EQ(RvDeviceInfo::screenInverseScaleFactor, 1.0f / c.scale);
  }
  // A new screen size is followed until the component measures, and not after that.
  plat::HeadlessDriver driver;
  // 2560 / 1024 = 2.5, and 2560 x 1600 has a ratio of exactly 1.6, so measuring applies no fix and
  // leaves the value as it was. Any change after the next resize would therefore show that the
  // scale still follows the screen.
  plat::Screen::setSize(2560, 1600);
  EXPECT_FLOAT_EQ(RvDeviceInfo::screenScaleFactor, 2.5f);
  LogCapture capture;
  plat::SceneObject::create("Main").addComponent<RvDeviceInfo>();
  EXPECT_FLOAT_EQ(RvDeviceInfo::screenScaleFactor, 2.5f);
  plat::Screen::setSize(1024, 768);
  EXPECT_FLOAT_EQ(RvDeviceInfo::screenScaleFactor, 2.5f);
}

TEST_F(FrameCoreDeviceInfo, BadScreenSizeIsReportedAndTheReferenceIsUsed) {
  LogCapture capture;
  RvDeviceInfo info;
  // A zero size cannot give a usable ratio or inverse. The error has to be the first line logged,
  // and the results must equal those of a 1024 x 768 screen: scale 1 and scaled height 768.
  info.measure(0, 0, 1024, 1.0f);
  EXPECT_EQ(capture.lines()[0].level, plat::LogLevel::Error);
  EXPECT_EQ(RvDeviceInfo::screenScaleFactor, 1.0f);
  EXPECT_EQ(RvDeviceInfo::screenHeightUIScaled, 768.0f);
}

TEST_F(FrameCoreDeviceInfo, PixelSizeIsTheFixedValue) {
  LogCapture capture;
  // The pixel size does not depend on the camera: even with a null one the field gets its fixed
  // value, and the call logs two lines, the error first.
  RvDeviceInfo::calculateWorldPixelsAfterCameraOrthoSizeIsSetup(nullptr);
  EXPECT_EQ(RvDeviceInfo::screenPixelInWorldPixels, 0.79998779296875f);
  ASSERT_EQ(capture.size(), 2u);
  EXPECT_EQ(capture.lines()[0].level, plat::LogLevel::Error);  // no camera to project with
}

}  // namespace
