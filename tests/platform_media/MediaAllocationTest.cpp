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

plat::HeadlessConfig sixtyFps() {
  plat::HeadlessConfig cfg;
  cfg.frameRate = 60;
  return cfg;
}

// The busy stage at 60 frames a second.
class MediaAllocation : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::installMediaSystems();
    mediascene::build();
  }
  plat::HeadlessDriver driver{sixtyFps()};
};

TEST_F(MediaAllocation, BusyFramesAllocateNothingAfterWarmUp) {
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

// A model made at start-up, resting inactive, and first shown and played in the middle of the game (a
// figure that comes on late) sets its clips up when they are added, not at its first frame of play.
TEST_F(MediaAllocation, AModelFirstPlayedLateAllocatesNothing) {
  plat::SceneObject late = plat::SceneObject::create("Model");
  plat::SceneObject body = plat::SceneObject::create("Body");
  body.transform().setParent(late.transform(), false);
  for (const char* limb : {"Head", "Arm"}) plat::SceneObject::create(limb).transform().setParent(body.transform(), false);
  late.addComponent<mediascene::Glow>();
  auto* a = late.addComponent<plat::Animation>();
  a->addClip(mediascene::makeClip("Walk", 1.0f, 1.0f));
  a->addClip(mediascene::makeClip("Wave", 0.7f, 0.5f));
  late.setActive(false);
  driver.runFrames(240);

  testsupport::AllocationCounter counter;
  driver.runFrames(10);
  late.setActive(true);
  a->play("Walk");
  driver.runFrames(30);
  a->crossFade("Wave", 0.25f);
  driver.runFrames(60);
  EXPECT_EQ(counter.count(), 0);
  EXPECT_GT(body.transform().localPosition().y, 0.0f) << "the late model moved";
}

}  // namespace
