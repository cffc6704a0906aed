/*
 * Runs the busy scene without a screen at three speeds and checks that 100 frames after the
 * warm-up allocate nothing on this thread.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/headless/HeadlessDriver.h"
#include "tests/platform_core/BusyScene.h"
#include "tests/support/CountingAllocator.h"

using namespace plat;

TEST(CoreFrameAllocation, NoAllocationPerFrameAfterWarmUp) {
  {
    // Without this check a counter that counts nothing would pass the test below.
    testsupport::AllocationCounter probe;  // the counter sees this thread's allocations
    auto p = std::make_unique<int>(1);
    ASSERT_EQ(probe.count(), 1);
  }
  struct Case {
    const char* name;
    double fps;
    double timeScale;
  };
  const Case cases[] = {{"60 fps", 60, 1}, {"30 fps, half speed", 30, 0.5}, {"slow frames with catch-up", 4, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessConfig cfg;
    cfg.frameRate = c.fps;
    HeadlessDriver driver(cfg);
    // 30 s of input lasts through the slowest case: 120 frames at 4 fps.
    driver.setScript(coretest::busyScript(30));
    coretest::buildBusyScene();
    Time::setTimeScale(c.timeScale);
    driver.runFrames(20);  // warm-up: first starts, first waits
    testsupport::AllocationCounter counter;
    int frames = driver.runFrames(100);
    EXPECT_EQ(counter.count(), 0);
    EXPECT_EQ(frames, 100);
    // 100 roots with four descendants each, plus the camera.
    EXPECT_EQ(Engine::stats().liveObjects, 501);
    EXPECT_EQ(Engine::stats().liveBehaviours, 100);
  }
}
