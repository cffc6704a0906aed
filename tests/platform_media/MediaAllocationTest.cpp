// After warm-up, frames of a stage full of animation, sound, triggers and particles allocate nothing.
#include <gtest/gtest.h>

#include "platform/core/Audio.h"
#include "platform/core/MediaSystems.h"
#include "platform/core/Particles.h"
#include "platform/core/Physics.h"
#include "platform/headless/HeadlessDriver.h"
#include "tests/platform_media/MediaScene.h"
#include "tests/support/CountingAllocator.h"

namespace {

TEST(MediaAllocation, BusyFramesAllocateNothingAfterWarmUp) {
  plat::HeadlessConfig cfg;
  cfg.frameRate = 60;
  plat::HeadlessDriver driver(cfg);
  plat::installMediaSystems();
  mediascene::build();
  driver.runFrames(240);  // pools filled, every contact met once, every clip looped
  ASSERT_GT(plat::ParticleSystem::liveParticles(), 0);
  ASSERT_EQ(plat::Audio::sourceCount(), 30);

  int begins = 0;
  testsupport::AllocationCounter counter;
  for (int f = 0; f < 600; ++f) {
    driver.step();
    begins += plat::Physics::contactCount();
  }
  EXPECT_EQ(counter.count(), 0);
  EXPECT_GT(begins, 0);  // contacts did happen while counting
}

}  // namespace
