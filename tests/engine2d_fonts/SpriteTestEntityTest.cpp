/*
 * Checks a flower-shaped test entity: an anchor sprite, five petals around it and five small
 * sprites around each petal. The flower registers itself with the entity engine, which calls its
 * logic, and puts its sprites into the sprite engine. The tests look at the freshly built tree,
 * then run frames to follow its turning, its scale and the steady loss of small sprites. The last
 * test builds it in engines with too little room. Entity logic runs before the sprite update in
 * each frame, so sprites are drawn from the current frame's values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine2d/FEntityEngine.h"
#include "engine2d/FSpriteEngine.h"
#include "engine2d/SpriteTestEntity.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "tests/engine2d_fonts/FontTestSupport.h"

namespace {

const FFrame kFrame{0, 0, 10, 10};

class Flower : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Engine::init(plat::EngineConfig{});
    plat::Resources::registerResource<plat::Material>("Tests/FlowerAtlas", std::make_shared<plat::Material>());
  }
  void TearDown() override {
    // The flower holds plain pointers to both engines, so it must be destroyed before them; the
    // entity's sprites live in the sprite engine, so that one goes last.
    if (flower) flower->destroy();
    flower.reset();
    entities.reset();
    sprites.reset();
    plat::Engine::shutdown();
  }
  void make(int spriteCapacity = 100, int entityCapacity = 4) {
    sprites = std::make_unique<FSpriteEngine>("Tests/FlowerAtlas", nullptr, 0, spriteCapacity, 64, 64, false, true);
    sprites->set2dMode(true);
    entities = std::make_unique<FEntityEngine>(entityCapacity, nullptr, 0);
  }
  // Needs make() first, because the flower is handed the engines' raw pointers.
  void build() { flower = std::make_unique<SpriteTestEntity>(plat::Vector3{0, 0, 0}, 10, 2, kFrame, entities.get(), sprites.get()); }
  // One rendered frame: the entity engine (logic) and then the sprites.
  void frame() {
    // The platform's frame advances first, so the logic that follows sees the new time and frame
    // count.
    plat::Engine::runFrame(1.0 / 60);
    entities->update();
    sprites->update();
  }
  // Valid only while the flower has an entity: an id of -1 would turn into a huge index.
  int anchor() { return entities->m_entities[static_cast<size_t>(flower->m_entityId)].visualData.anchorList[0].anchorId; }
  std::vector<int> childrenOf(int id) {
    const FSprite& s = sprites->sprite(id);
    return std::vector<int>(s.children.begin(), s.children.begin() + s.childAmount);
  }
  // Small sprites are the anchor's grandchildren, so their number is the sum of the petals' child
  // counts.
  int smallSprites() {
    int n = 0;
    for (int petal : childrenOf(anchor())) n += sprites->sprite(petal).childAmount;
    return n;
  }

  std::unique_ptr<FSpriteEngine> sprites;
  std::unique_ptr<FEntityEngine> entities;
  std::unique_ptr<SpriteTestEntity> flower;
};

TEST_F(Flower, FivePetalsOfFiveInAngleOrder) {
  make();
  build();
  const int id = flower->m_entityId;
  ASSERT_GE(id, 0);
  EXPECT_EQ(entities->m_entities[static_cast<size_t>(id)].logicObject, flower.get());
  EXPECT_EQ(entities->m_entities[static_cast<size_t>(id)].type, EntityType::Level);
  const auto petals = childrenOf(anchor());
  ASSERT_EQ(petals.size(), 5u);
  for (size_t i = 0; i < petals.size(); ++i) {
    const FSprite& p = sprites->sprite(petals[i]);
    // Five petals are 72 degrees apart, measured from straight up towards the right. Petal 0 sits
    // at (0, 10) and petal 1 at about (9.51, 3.09).
    const float a = 72.0f * static_cast<float>(i) * plat::kDeg2Rad;
    EXPECT_NEAR(p.globalPos.x, 10 * std::sin(a), 1e-4f) << i;
    EXPECT_NEAR(p.globalPos.y, 10 * std::cos(a), 1e-4f) << i;
    EXPECT_EQ(p.scale, 2) << i;
    // Green and blue grow with the index, so petal 3 has green 0.6 and blue 0.3; this ties the
    // child order to the angle order.
    EXPECT_NEAR(p.color.g, 0.2f * static_cast<float>(i), 1e-6f) << "green in angle order, petal " << i;
    EXPECT_NEAR(p.color.b, 0.1f * static_cast<float>(i), 1e-6f) << i;
    EXPECT_EQ(p.color.r, 1) << i;
    ASSERT_EQ(p.tweenAmount, 1) << i;
    EXPECT_EQ(p.tweens[0].property, TweenProperty::child_rot);
    // A negative repeat count marks a tween that never runs out.
    EXPECT_LT(sprites->m_tweener->m_tweens[static_cast<size_t>(p.tweens[0].tweenId)].repeatTimes, 0) << "endless";
    const auto smalls = childrenOf(petals[i]);
    ASSERT_EQ(smalls.size(), 5u) << i;
    for (int s : smalls) {
      EXPECT_EQ(sprites->sprite(s).scale, 0.75f);
      ASSERT_EQ(sprites->sprite(s).tweenAmount, 1);
      EXPECT_EQ(sprites->sprite(s).tweens[0].property, TweenProperty::local_rot);
      EXPECT_NEAR((sprites->sprite(s).globalPos - p.globalPos).magnitude(), 2, 1e-4f);
    }
  }
  // One anchor, 5 petals and 25 small sprites.
  EXPECT_EQ(sprites->m_aliveCount, 31);
}

TEST_F(Flower, TurnsPulsesAndLosesASmallSpriteEverySixtyFrames) {
  make();
  build();
  testsupport::LogCapture log(plat::LogLevel::Warning);
  const int id = flower->m_entityId;
  for (int f = 1; f <= 90; ++f) {
    frame();
    // Looking at frames 59 and 60 pins the first loss to the exact frame, not just to the first
    // second.
    if (f == 59) {
      EXPECT_EQ(smallSprites(), 25);
    }
    if (f == 60) {
      EXPECT_EQ(smallSprites(), 24);
    }
  }
  ASSERT_EQ(plat::Time::frameCount(), 90);
  // Ninety frames give 90 degrees, which is one degree per frame.
  EXPECT_NEAR(entities->m_entities[static_cast<size_t>(id)].rotation.z, 90, 1e-4f);
  EXPECT_NEAR(entities->m_entities[static_cast<size_t>(id)].visualData.scale, 1.5f, 1e-4f);
  // Until every small sprite is gone, then nothing more happens.
  for (int f = 91; f <= 26 * 60; ++f) frame();
  // At one loss every 60 frames, the 25th small sprite goes at frame 1500. The loop runs on to
  // 1560, so one further loss falls due with nothing left to remove, and it must neither touch the
  // petals nor log.
  EXPECT_EQ(smallSprites(), 0);
  EXPECT_EQ(childrenOf(anchor()).size(), 5u);
  EXPECT_EQ(log.size(), 0u);

  flower->destroy();
  EXPECT_FALSE(entities->isAlive(id));
  EXPECT_EQ(sprites->m_aliveCount, 0) << "the entity's sprites go with it";
  // Destroying twice, and updating afterwards, must be harmless and silent.
  flower->destroy();
  flower->update();
  EXPECT_EQ(log.size(), 0u);
}

TEST_F(Flower, FullEnginesBuildWhatFits) {
  {
    make(100, 1);
    // Takes the single entity slot, so the flower cannot get one.
    entities->addEntity(EntityType::Level);
    testsupport::LogCapture log(plat::LogLevel::Warning);
    build();
    EXPECT_EQ(flower->m_entityId, -1);
    EXPECT_EQ(sprites->m_aliveCount, 0);
    // The failed build gives one warning and adds no sprites; the later update and destroy must
    // not add another.
    EXPECT_EQ(log.size(), 1u);
    flower->update();
    flower->destroy();
    EXPECT_EQ(log.size(), 1u);
  }
  {
    // Ten sprites: one petal with its ring, the anchor, then a second petal with two of its ring.
    make(10);
    testsupport::LogCapture log(plat::LogLevel::Warning);
    build();
    const auto petals = childrenOf(anchor());
    ASSERT_EQ(petals.size(), 2u);
    EXPECT_EQ(sprites->sprite(petals[0]).childAmount, 5);
    EXPECT_EQ(sprites->sprite(petals[1]).childAmount, 2);
    // Long enough to pass two 60-frame marks, so small sprites are taken from a flower whose
    // second ring is incomplete.
    for (int f = 0; f < 130; ++f) frame();
    EXPECT_EQ(log.size(), 0u);
  }
}

}  // namespace
