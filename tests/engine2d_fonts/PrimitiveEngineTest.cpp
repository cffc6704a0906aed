/*
 * Checks how lines, boxes and circles become sprites. A line is a single stretched sprite; a box
 * or circle is an invisible anchor whose children are such lines, with one more when a marker is
 * asked for. The tests create shapes, run the sprite engine's update so that global positions and
 * vertices are computed, and then read the sprite records or the mesh. The last test fills the
 * table to see what happens when shapes no longer fit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine2d/FPrimitiveEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"

namespace {

using plat::Vector2;
using plat::Vector3;

class PrimitiveEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Engine::init(plat::EngineConfig{});
    plat::Resources::registerResource<plat::Material>("Tests/Primitives", std::make_shared<plat::Material>());
    prims = std::make_unique<FPrimitiveEngine>("Tests/Primitives", nullptr, 0);
  }
  void TearDown() override {
    // The primitive engine goes while the platform it was built on is still running.
    prims.reset();
    plat::Engine::shutdown();
  }
  FSpriteEngine& se() { return *prims->m_spriteEngine; }
  // Copies the first childAmount entries, the part of the children array in use. The copy is in
  // the order the children were added, which the edge and marker checks rely on.
  std::vector<int> childrenOf(int id) {
    const FSprite& s = se().sprite(id);
    return std::vector<int>(s.children.begin(), s.children.begin() + s.childAmount);
  }
  // A line sprite's two ends: its centre plus and minus half its length along its up axis.
  std::pair<Vector3, Vector3> endsOf(int id) {
    const FSprite& s = se().sprite(id);
    return {s.globalPos + s.relUp * (s.height / 2), s.globalPos - s.relUp * (s.height / 2)};
  }
  std::unique_ptr<FPrimitiveEngine> prims;
};

void expectNear(Vector3 a, Vector3 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST_F(PrimitiveEngine, ALineIsOneSpriteAlongItsSegment) {
  struct Case {
    std::string name;
    Vector2 p1, p2;
    Vector3 centre;
    float length;
  };
  // The diagonal runs 3 across and 4 up, so its length is 5 and its centre is (2.5, 3).
  const std::vector<Case> cases = {
      {"up from the origin", {0, 0}, {0, 10}, {0, 5, 0}, 10},
      {"to the right", {0, 0}, {10, 0}, {5, 0, 0}, 10},
      {"a diagonal", {1, 1}, {4, 5}, {2.5f, 3, 0}, 5},
  };
  for (const Case& c : cases) {
    const int id = prims->createLine(c.p1, c.p2);
    ASSERT_GE(id, 0) << c.name;
    // Global position and axes are read below, so the update has to come first.
    se().update();
    const FSprite& s = se().sprite(id);
    expectNear(s.globalPos, c.centre, c.name);
    EXPECT_FLOAT_EQ(s.width, 2) << c.name;
    EXPECT_NEAR(s.height, c.length, 1e-5f) << c.name;
    EXPECT_EQ(s.frame, FFrame(0, 0, 128, 128)) << c.name;
    // The long side lies on the segment (either way round).
    auto [a, b] = endsOf(id);
    const Vector3 p1{c.p1.x, c.p1.y, 0}, p2{c.p2.x, c.p2.y, 0};
    // A line may point either way along its segment; whichever end lies within 0.001 of p1 is
    // matched with p1 and the other with p2.
    const bool forward = (a - p1).magnitude() < 1e-3f;
    expectNear(forward ? a : b, p1, c.name + ", first end");
    expectNear(forward ? b : a, p2, c.name + ", second end");
  }
  // Up from the origin, the quad is 2 x 10 around (0, 5).
  const int up = prims->createLine({0, 0}, {0, 10});
  se().update();
  // A quad owns four vertices starting at vertDataId * 4: offset 0 is the top right corner and
  // offset 2 the bottom left. With width 2, the corners lie 1 to each side of x = 0.
  const size_t k = static_cast<size_t>(se().sprite(up).vertDataId) * 4;
  expectNear(se().m_vertices[k + 0], {1, 10, 0}, "top right");
  expectNear(se().m_vertices[k + 2], {-1, 0, 0}, "bottom left");
}

TEST_F(PrimitiveEngine, BoxesAndCirclesAreLinesUnderAHiddenAnchor) {
  struct Case {
    std::string name;
    bool circle, marker;
    size_t lines;
  };
  for (const Case& c : std::vector<Case>{{"box", false, false, 4},
                                         {"box with marker", false, true, 5},
                                         {"circle", true, false, 8},
                                         {"circle with marker", true, true, 9}}) {
    // Each case starts from an empty table, so shapes of earlier cases take no slots.
    prims->clear();
    const int anchor = c.circle ? prims->createCircle({3, 4}, 10, c.marker) : prims->createBox({3, 4}, 4, 2, c.marker);
    ASSERT_GE(anchor, 0) << c.name;
    se().update();
    EXPECT_TRUE(se().sprite(anchor).invisible) << c.name;
    expectNear(se().sprite(anchor).globalPos, {3, 4, 0}, c.name);
    const auto lines = childrenOf(anchor);
    ASSERT_EQ(lines.size(), c.lines) << c.name;
    for (int id : lines) {
      const FSprite& s = se().sprite(id);
      EXPECT_FALSE(s.invisible) << c.name;
      // The lines follow the anchor in turn, size and colour only because all four flags are set.
      EXPECT_TRUE(s.p_inheritParentRotation && s.p_inheritParentScale && s.p_inheritParentColor &&
                  s.p_inheritParentAlpha)
          << c.name;
      if (c.circle && id != lines.back()) {
        // Eight lines share the full turn, so each is the chord of 45 degrees: 2 x 10 x sin 22.5,
        // about 7.65.
        EXPECT_NEAR(s.height, 2 * 10 * std::sin(22.5f * plat::kDeg2Rad), 1e-4f) << c.name;
      }
    }
    if (c.marker) {
      // From the centre straight down: to the bottom edge's middle, or to the circle.
      const float down = c.circle ? 10 : 1;
      // The marker is the last child. For the box, 2 high, it is 1 long with its centre at (3,
      // 3.5); for the circle it is 10 long with its centre at (3, -1).
      expectNear(se().sprite(lines.back()).globalPos, {3, 4 - down / 2, 0}, c.name + " marker");
      EXPECT_NEAR(se().sprite(lines.back()).height, down, 1e-4f) << c.name;
    }
  }
  // The box's edges, in order: bottom, left, right, top.
  prims->clear();
  const auto edges = childrenOf(prims->createBox({0, 0}, 4, 2, false));
  se().update();
  // Half of 4 x 2 puts the side edges at x = -2 and 2 and the flat ones at y = -1 and 1.
  const std::vector<Vector3> mids = {{0, -1, 0}, {-2, 0, 0}, {2, 0, 0}, {0, 1, 0}};
  for (size_t i = 0; i < 4; ++i) expectNear(se().sprite(edges[i]).globalPos, mids[i], "edge " + std::to_string(i));
}

TEST_F(PrimitiveEngine, AFullTableDrawsWhatFits) {
  // One sprite per line leaves exactly two slots free. The box then takes one for its anchor and
  // one for its first edge, which is why it has a single child and still returns a valid id.
  for (int i = 0; i < FPrimitiveEngine::kCapacity - 2; ++i) ASSERT_GE(prims->createLine({0, 0}, {1, 1}), 0);
  const int box = prims->createBox({0, 0}, 4, 2, true);
  ASSERT_GE(box, 0);
  EXPECT_EQ(se().sprite(box).childAmount, 1);
  // With no slot left, each kind of shape reports failure with a negative id.
  EXPECT_LT(prims->createLine({0, 0}, {1, 1}), 0);
  EXPECT_LT(prims->createBox({0, 0}, 4, 2, true), 0);
  EXPECT_LT(prims->createCircle({0, 0}, 4, true), 0);
  // A full table holding a partly built box must still update.
  se().update();
}

}  // namespace
