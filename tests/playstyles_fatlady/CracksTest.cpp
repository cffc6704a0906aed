// The glass cracks: sixteen places on the four edges, clear of the corners, then silence; clearing the
// screen fades the old ones while new ones may come at once; the fade per frame and the removal on the
// game clock.
#include <vector>

#include "frame/RvDeviceInfo.h"
#include "platform/core/Audio.h"
#include "platform/core/Camera.h"
#include "platform/core/Device.h"
#include "tests/playstyles_fatlady/FatLadySupport.h"

namespace {

using namespace fatlady;

// Each test starts in play with its own click clip, and the watch samples that clip through
// game.each as the game runs.
class Cracks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.reachPlay());
    // At 0.01 s the clip is shorter than a frame at 30 fps (about 0.033 s), so the two frames in
    // crack() let it end and the next start counts separately.
    BS::glass_crack = plat::AudioClip::silence("crack", 0.01);
    game.each = [this] { click.sample(BS::glass_crack.get()); };
  }
  // A crack, then two frames so the click has finished before the next.
  GlassCrackEffect* crack() {
    // Null when no crack comes. The sampling and the two frames still run then, so a click without
    // a crack would be counted too.
    GlassCrackEffect* c = GlassCrackEffect::spawnNew(Vector3{});
    click.sample(BS::glass_crack.get());
    game.frames(2);
    return c;
  }
  static bool shows(const plat::ComponentHandle<GlassCrackEffect>& c) { return c.alive() && c.get()->shown(); }
  // -1 means the copy is gone or has no material; the ASSERT_GT on the full value rejects it
  // before any fade is measured.
  static float alpha(const plat::ComponentHandle<GlassCrackEffect>& c) {
    const GlassCrackEffect* e = c.get();
    return e && e->material() ? e->material()->color.a : -1;
  }
  Game game;
  ClipWatch click;
};

TEST_F(Cracks, SixteenFillTheEdgesClearOfTheCornersThenNoneComeAndNothingClicks) {
  const plat::Camera* ui = plat::Camera::findByObjectName("UI Camera");
  ASSERT_NE(ui, nullptr);
  const float w = static_cast<float>(plat::Screen::width()), h = static_cast<float>(plat::Screen::height());
  const float margin = 200 * RvDeviceInfo::screenScaleFactor;
  std::vector<plat::ComponentHandle<GlassCrackEffect>> made;
  for (int i = 0; i < 16; ++i) {
    GlassCrackEffect* c = crack();
    ASSERT_NE(c, nullptr) << "crack " << i;
    made.emplace_back(c);
  }
  for (int side = 0; side < 4; ++side) EXPECT_EQ(GlassCrackEffect::countOnSide(side), 4) << "edge " << side;
  EXPECT_EQ(click.starts, 16);
  for (const auto& handle : made) {
    const Vector3 at = handle.object().transform().position();
    EXPECT_FLOAT_EQ(at.z, GlassCrackEffect::kDepth);
    const Vector3 s = ui->worldToScreenPoint(at);
    // A crack on an edge has one screen coordinate at 0 or at the full size, give or take half a
    // pixel for rounding. A corner would meet both tests and an inner point neither, so the
    // inequality below refuses both.
    const bool topOrBottom = std::fabs(s.y - h) < 0.5f || std::fabs(s.y) < 0.5f;
    const bool leftOrRight = std::fabs(s.x - w) < 0.5f || std::fabs(s.x) < 0.5f;
    ASSERT_TRUE(topOrBottom != leftOrRight) << "on one edge: " << s.x << ", " << s.y;
    if (topOrBottom) {
      // With a width of 1000 and a scale factor of 1, x must lie between 200 and 800.
      EXPECT_GE(s.x, margin - 0.5f);
      EXPECT_LE(s.x, w - margin + 0.5f);
    } else {
      EXPECT_GE(s.y, margin - 0.5f);
      EXPECT_LE(s.y, h - margin + 0.5f);
    }
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(crack(), nullptr);
  EXPECT_EQ(click.starts, 16) << "a full screen makes no sound";
  EXPECT_EQ(GlassCrackEffect::countAll(), 16);
}

TEST_F(Cracks, ClearingFadesTheOldOnesFrameByFrameWhileNewOnesComeAtOnce) {
  std::vector<plat::ComponentHandle<GlassCrackEffect>> old;
  for (int i = 0; i < 4; ++i) old.emplace_back(crack());
  const float full = alpha(old[0]);
  ASSERT_GT(full, 0);
  const float toldAt = BS::m_gameTime;
  GlassCrackEffect::destroyAllInstances();
  // The count drops at once although the old copies are still on screen: countAll leaves out
  // fading cracks, while shownCopies further down counts what is visible.
  EXPECT_EQ(GlassCrackEffect::countAll(), 0);
  GlassCrackEffect::destroyAllInstances();  // nothing left to tell
  EXPECT_FLOAT_EQ(old[0].get()->selfRemovalTime, toldAt + 2.3f);
  const plat::ComponentHandle<GlassCrackEffect> fresh = GlassCrackEffect::spawnNew(Vector3{});
  ASSERT_TRUE(shows(fresh)) << "the emptied lists take a new crack at once";
  EXPECT_EQ(GlassCrackEffect::countAll(), 1);

  // Stopping at 0.45 s leaves room for the last frame's overshoot before the fade starts at half a
  // second.
  game.runUntil([&] { return BS::m_gameTime >= toldAt + 0.45f; }, 2);
  EXPECT_FLOAT_EQ(alpha(old[0]), full) << "steady for half a second";
  game.runUntil([&] { return alpha(old[0]) < full; }, 1);
  // From then on a tenth less every rendered frame; paused, the fade goes on but the copy stays.
  BS::m_paused = true;
  // Each frame is compared with the one before, so the exact start of the fade doesn't matter: 0.8
  // goes to 0.72, then 0.648.
  float a = alpha(old[0]);
  for (int i = 0; i < 5; ++i) {
    game.frames(1);
    EXPECT_NEAR(alpha(old[0]), a * 0.9f, 1e-5f);
    a = alpha(old[0]);
  }
  const float pausedAt = BS::m_gameTime;
  // Three seconds would pass the 2.3 s removal if it ran on real time.
  game.seconds(3);
  EXPECT_FLOAT_EQ(BS::m_gameTime, pausedAt);
  EXPECT_TRUE(shows(old[0])) << "the removal waits for the game clock";
  BS::m_paused = false;
  game.runUntil([&] { return !shows(old[0]); }, 3);
  EXPECT_GE(BS::m_gameTime, toldAt + 2.3f - 1e-4f);
  for (const auto& c : old) {
    EXPECT_FALSE(shows(c));
    EXPECT_TRUE(c.alive()) << "the copy rests in the pool for a later crack";
  }
  EXPECT_EQ(GlassCrackEffect::shownCopies(), 1);
  EXPECT_TRUE(shows(fresh));
  // Still at full alpha, so the fade of the old copies did not reach the new one's material.
  EXPECT_FLOAT_EQ(alpha(fresh), full);
}

TEST_F(Cracks, NoneOnALowEndDevice) {
  // The flag is static and outlives the test. EXPECT, unlike ASSERT, doesn't return on failure, so
  // the reset below is reached.
  BattleParams::LOW_END = true;
  EXPECT_EQ(crack(), nullptr);
  BattleParams::LOW_END = false;
  EXPECT_EQ(click.starts, 0);
  EXPECT_EQ(GlassCrackEffect::countAll(), 0);
}

}  // namespace
