// The fat lady's balcony: her phrase rises and falls within [0, 1] in the same time at any frame rate,
// the balcony stands two seconds of game time, and a new balcony takes over from one still singing.
#include <gtest/gtest.h>

#include <cmath>

#include "actors/BalconyPropAnimator.h"
#include "platform/core/Animation.h"
#include "tests/actors_props/PropsFixture.h"

namespace {

class BalconyTest : public propstest::PropsTest {
 protected:
  void SetUp() override {
    PropsTest::SetUp();
    BattleScene::lady_sing_stage1 = plat::Resources::load<plat::AudioClip>("Sounds/lady_sing_stage1");
    balconyTemplate = plat::Resources::load<plat::Template>("Levels/Opera/BalconyProp");
    ASSERT_TRUE(balconyTemplate);
  }

  plat::SceneObject makeBalcony() { return plat::SceneObject::instantiate(balconyTemplate); }
  static BalconyPropAnimator* animatorOf(plat::SceneObject balcony) {
    return balcony.getComponentInChildren<BalconyPropAnimator>();
  }
  // One rendered frame with the game time moving on.
  static void frame(double seconds) {
    BattleScene::m_gameTime += static_cast<float>(seconds);
    plat::Engine::runFrame(seconds);
  }
  static plat::AudioSource* channel() { return AudioManager::channel("effect6"); }

  std::shared_ptr<plat::Template> balconyTemplate;
};

TEST_F(BalconyTest, ThePhraseRisesAndFallsInTheSameTimeAtAnyFrameRateAndTheBalconyStandsTwoSeconds) {
  for (double fps : {60.0, 20.0}) {
    SCOPED_TRACE(fps);
    const double dt = 1 / fps;
    plat::SceneObject balcony = makeBalcony();
    BalconyPropAnimator* b = animatorOf(balcony);
    ASSERT_NE(b, nullptr);
    double full = -1, silent = -1, lastAlive = -1;
    float lowest = 1, highest = 0;
    for (int i = 1; i <= static_cast<int>(2.5 * fps); ++i) {
      frame(dt);
      const double t = i * dt;
      if (!balcony.alive()) break;
      lastAlive = t;
      ASSERT_EQ(BalconyPropAnimator::Instance.get(), b);
      lowest = std::fmin(lowest, b->currentVolume);
      highest = std::fmax(highest, b->currentVolume);
      EXPECT_FLOAT_EQ(channel()->volume(), b->currentVolume) << "at " << t;
      if (full < 0 && b->currentVolume >= 1) full = t;
      if (silent < 0 && full >= 0 && b->currentVolume <= 0) silent = t;
      if (silent >= 0) {
        EXPECT_EQ(b->currentVolume, 0) << "it stays silent, at " << t;
      }
    }
    EXPECT_GE(lowest, 0);
    EXPECT_LE(highest, 1);
    // 0.1 to full in 0.5 s, full to silence in about 0.93 s.
    EXPECT_NEAR(full, 0.5, 2 * dt);
    EXPECT_NEAR(silent - full, 0.93, 2 * dt);
    // Gone once two seconds of game time have passed, with its sound and its place as the one singing.
    EXPECT_FALSE(balcony.alive());
    EXPECT_NEAR(lastAlive, 2.0, 1.5 * dt);
    EXPECT_FALSE(channel()->isPlaying());
    EXPECT_FALSE(BalconyPropAnimator::Instance);
  }
}

TEST_F(BalconyTest, ABalconyMadeWhileAnotherSingsTakesOver) {
  plat::SceneObject first = makeBalcony();
  for (int i = 0; i < 20; ++i) frame(1.0 / 60);
  ASSERT_GT(animatorOf(first)->currentVolume, 0.5f);
  plat::SceneObject second = makeBalcony();
  frame(1.0 / 60);
  EXPECT_FALSE(first.alive());
  ASSERT_TRUE(second.alive());
  BalconyPropAnimator* b = animatorOf(second);
  EXPECT_EQ(BalconyPropAnimator::Instance.get(), b);
  // The phrase starts over for the new one.
  EXPECT_NEAR(b->currentVolume, 0.13f, 1e-5f);
  EXPECT_TRUE(channel()->isPlaying());
  auto* anim = second.transform().find("BalconyModel").object().getComponent<plat::Animation>();
  ASSERT_NE(anim, nullptr);
  EXPECT_TRUE(anim->isPlaying("BalconySing"));
  EXPECT_EQ(anim->state("BalconySing")->wrapMode, plat::WrapMode::Loop);
  for (int i = 0; i < 130; ++i) frame(1.0 / 60);
  EXPECT_FALSE(second.alive());
  EXPECT_FALSE(channel()->isPlaying());
}

}  // namespace
