/*
 * Checks the sprite engine from slot handling to the finished mesh. Setters change a sprite's
 * record and mark work, update() computes quads and sorts them if needed, and the mesh then
 * receives the arrays that changed. Many tests therefore follow the pattern of add, set, update
 * and read back. A sprite's id is its slot in the table, while vertDataId is its quad's place in
 * the mesh, and the two differ once sprites are sorted. The later tests cover tinting, billboards
 * and calls with invalid ids.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine2d/FSpriteEngine.h"
#include "engine2d/ToolBox.h"
#include "platform/core/Camera.h"
#include "tests/engine2d_sprites/SpriteTestSupport.h"

namespace {

using plat::Color;
using plat::Quaternion;
using plat::Vector2;
using plat::Vector3;
using spritetest::expectNear;
using spritetest::quadOf;

const FFrame kFrame{10, 20, 100, 50};

class SpriteEngine : public spritetest::EngineFixture {};

// Free ids form a stack whose top is the highest id at the start, so 20 slots hand out 19, 18, 17
// and so on. A removed id goes back on top and is the next to be given out.
TEST_F(SpriteEngine, IdsComeFromTheTopOfTheFreeStack) {
  FSpriteEngine& e = makeEngine(20);
  EXPECT_EQ(e.addSprite(Vector3{}, kFrame), 19);
  EXPECT_EQ(e.addSprite(Vector3{}, kFrame), 18);
  EXPECT_EQ(e.addSprite(Vector3{}, kFrame), 17);
  e.removeSprite(18);
  EXPECT_EQ(e.addSprite(Vector3{}, kFrame), 18);
  // Three sprites are alive here, so 17 more fill the table; after that addSprite returns -1 and
  // adds nothing.
  for (int i = 0; i < 17; ++i) ASSERT_GE(e.addSprite(Vector3{}, kFrame), 0);
  EXPECT_EQ(e.addSprite(Vector3{}, kFrame), -1);  // the 21st
  EXPECT_EQ(e.m_aliveCount, 20);
  e.clear();
  EXPECT_EQ(e.m_aliveCount, 0);
  // clear() also puts the free stack back in its starting order, so the first id is 19 again.
  EXPECT_EQ(e.addSprite(Vector3{}, kFrame), 19);
}

TEST_F(SpriteEngine, RemovalKeepsTheAliveOrder) {
  FSpriteEngine& e = makeEngine(5);
  for (int i = 0; i < 5; ++i) e.addSprite(Vector3{}, kFrame);  // 4, 3, 2, 1, 0
  e.removeSprite(2);
  EXPECT_EQ(e.m_aliveCount, 4);
  // The entries behind the removed one move up by one place and -1 fills the end. Moving the last
  // entry into the gap would give 4, 3, 0, 1 and change the order.
  EXPECT_EQ(std::vector<int>(e.m_aliveList.begin(), e.m_aliveList.end()), (std::vector<int>{4, 3, 1, 0, -1}));
  EXPECT_EQ(e.m_aliveSprites, 4);
}

// The 100 x 50 frame at (10, 20): the quad's corners for each rotation and scale.
TEST_F(SpriteEngine, QuadCorners2d) {
  struct Case {
    std::string name;
    float globalScale, scale, angle;
    Vector3 topRight, bottomRight, bottomLeft, topLeft;
    Vector3 up;
  };
  // The upright half size is 50 x 25, so the top right corner is (10 + 50, 20 + 25) = (60, 45).
  // Turned by 90 degrees, that offset becomes (-25, 50), which gives (-15, 70). In the third case
  // 100 x 50 is multiplied by 0.01 and by 2, which leaves 2 x 1.
  const std::vector<Case> cases = {
      {"upright", 1, 1, 0, {60, 45, 0}, {60, -5, 0}, {-40, -5, 0}, {-40, 45, 0}, {0, 1, 0}},
      {"turned 90 counter-clockwise", 1, 1, 90, {-15, 70, 0}, {35, 70, 0}, {35, -30, 0}, {-15, -30, 0}, {-1, 0, 0}},
      {"global 0.01 by scale 2: 2 x 1 units", 0.01f, 2, 0, {11, 20.5f, 0}, {11, 19.5f, 0}, {9, 19.5f, 0},
       {9, 20.5f, 0}, {0, 1, 0}},
      {"scale 0.5", 1, 0.5f, 0, {35, 32.5f, 0}, {35, 7.5f, 0}, {-15, 7.5f, 0}, {-15, 32.5f, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    FSpriteEngine& e = makeEngine(4);
    e.setEngineGlobalScale(c.globalScale);
    const int id = e.addSprite(10, 20, 0, kFrame);
    e.setSpriteScale(id, c.scale);
    e.setSpriteRotation(id, Vector3{0, 0, c.angle});
    e.update();
    // The corners come in mesh order: top right, bottom right, bottom left, top left.
    auto q = quadOf(e, id);
    expectNear(q[0], c.topRight, 1e-4f, c.name + " top right");
    expectNear(q[1], c.bottomRight, 1e-4f, c.name + " bottom right");
    expectNear(q[2], c.bottomLeft, 1e-4f, c.name + " bottom left");
    expectNear(q[3], c.topLeft, 1e-4f, c.name + " top left");
    expectNear(e.sprite(id).relUp, c.up, 1e-6f, c.name + " up axis");
    // What was computed is what the mesh holds.
    EXPECT_EQ(e.m_mesh->vertices(), e.m_vertices) << c.name;
  }
}

// The mesh takes only the quads written since its last update; after every update, in a fixed table and
// in a dynamically resized one, it holds exactly what the engine computed.
TEST_F(SpriteEngine, TheMeshHoldsTheEngineArraysAfterEveryUpdate) {
  for (bool dynamic : {false, true}) {
    SCOPED_TRACE(dynamic ? "dynamic" : "fixed");
    FSpriteEngine& e = makeEngine(16, true, dynamic);
    std::vector<int> ids;
    for (int i = 0; i < 6; ++i) ids.push_back(e.addSprite(static_cast<float>(i) * 3, 1, 0, kFrame));
    // Seven kinds of change over 28 rounds run four times each. As there are six sprites, the same
    // change falls on a different sprite each time it comes round.
    const std::function<void(int)> steps[] = {
        [&](int k) { e.setSpritePosition(ids[static_cast<size_t>(k % 6)], Vector3{1.5f * k, -2, 0}, false); },
        [&](int k) { e.setSpriteColor(ids[static_cast<size_t>(k % 6)], Color{0.1f * k, 0.5f, 1, 1}, true); },
        [&](int k) { e.setSpriteFrame(ids[static_cast<size_t>(k % 6)], FFrame{k, 2 * k, 30, 40}); },
        [&](int k) { e.setSpriteAlpha(ids[static_cast<size_t>((k + 1) % 6)], 0.25f); },
        [&](int k) { e.setSpriteVisibility(ids[static_cast<size_t>((k + 2) % 6)], k % 2 == 0, false); },
        [&](int k) { e.setSpriteOrder(ids[static_cast<size_t>((k + 3) % 6)], 10 - k, false); },
        [&](int k) {
          const size_t at = static_cast<size_t>(k % 6);
          // Removing and adding in one step rewrites a quad that had belonged to another sprite.
          // The returned id is stored, so that later steps work on a live sprite.
          e.removeSprite(ids[at]);
          ids[at] = e.addSprite(-1.0f * k, 4, 0, kFrame);
        },
    };
    for (int k = 0; k < 28; ++k) {
      SCOPED_TRACE(k);
      steps[static_cast<size_t>(k) % std::size(steps)](k);
      e.update();
      // Whole arrays are compared, so a quad that was changed but not passed on shows up in the
      // round where it happens.
      ASSERT_EQ(e.m_mesh->vertices(), e.m_vertices);
      ASSERT_EQ(e.m_mesh->colors(), e.m_colors);
      ASSERT_EQ(e.m_mesh->uvs(), e.m_UVs);
    }
  }
}

TEST_F(SpriteEngine, TextureCoordinatesAndFlips) {
  // On the 200 x 100 atlas: u from 10/200 to 110/200, v from 1 - 20/100 down to 1 - 70/100.
  struct Case {
    bool flipX, flipY;
    float uRight, uLeft, vTop, vBottom;
  };
  // A flip swaps the texture coordinates between opposite sides and leaves the corners where they
  // are. With flipX, the right corners get u = 0.05 and the left ones 0.55.
  for (Case c : {Case{false, false, 0.55f, 0.05f, 0.8f, 0.3f}, Case{true, false, 0.05f, 0.55f, 0.8f, 0.3f},
                 Case{false, true, 0.55f, 0.05f, 0.3f, 0.8f}, Case{true, true, 0.05f, 0.55f, 0.3f, 0.8f}}) {
    FSpriteEngine& e = makeEngine(2);
    const int id = e.addSprite(Vector3{}, FFrame{10, 20, 100, 50, c.flipX, c.flipY});
    e.update();
    // Index by the quad's place in the mesh, not by the sprite id; each quad has four entries.
    const size_t k = static_cast<size_t>(e.sprite(id).vertDataId) * 4;
    const auto& uv = e.m_mesh->uvs();
    const std::string name = std::string("flipX ") + (c.flipX ? "on" : "off") + ", flipY " + (c.flipY ? "on" : "off");
    EXPECT_FLOAT_EQ(uv[k + 0].x, c.uRight) << name;
    EXPECT_FLOAT_EQ(uv[k + 0].y, c.vTop) << name;
    EXPECT_FLOAT_EQ(uv[k + 1].x, c.uRight) << name;
    EXPECT_FLOAT_EQ(uv[k + 1].y, c.vBottom) << name;
    EXPECT_FLOAT_EQ(uv[k + 2].x, c.uLeft) << name;
    EXPECT_FLOAT_EQ(uv[k + 2].y, c.vBottom) << name;
    EXPECT_FLOAT_EQ(uv[k + 3].x, c.uLeft) << name;
    EXPECT_FLOAT_EQ(uv[k + 3].y, c.vTop) << name;
  }
}

TEST_F(SpriteEngine, HiddenQuadsCollapseOntoTheOffScreenPoint) {
  FSpriteEngine& e = makeEngine(3);
  const int id = e.addSprite(10, 20, 5, kFrame);
  // Even a turn of zero matters: a fresh slot has no axes until it is turned or shown, and its
  // quad would be a single point.
  e.setSpriteRotation(id, Vector3{0, 0, 0});
  e.update();
  const auto shown = quadOf(e, id);
  e.setSpriteVisibility(id, false, false);
  EXPECT_TRUE(e.getSpriteInvisibility(id));
  e.update();
  // A hidden sprite keeps its place in the mesh, but its four corners coincide, so it covers no
  // area.
  for (const Vector3& v : quadOf(e, id)) EXPECT_EQ(v, (Vector3{0, 0, 0}));
  // Turned while hidden: showing it again recomputes the axes and the quad.
  e.setSpriteRotation(id, Vector3{0, 0, 90});
  e.update();
  // Turning a hidden sprite must not bring its quad back.
  for (const Vector3& v : quadOf(e, id)) EXPECT_EQ(v, (Vector3{0, 0, 0}));
  e.setSpriteVisibility(id, true, false);
  e.update();
  // The centre is (10, 20, 5), and the turned top right offset (-25, 50) gives (-15, 70); the
  // depth of 5 is kept.
  expectNear(quadOf(e, id)[0], Vector3{-15, 70, 5}, 1e-4f);
  e.setSpriteRotation(id, Vector3{0, 0, 0});
  e.update();
  // Compared exactly: hiding, turning and turning back must leave no rounding behind.
  EXPECT_EQ(quadOf(e, id), shown);
}

TEST_F(SpriteEngine, AFreshSlotOnlyMovedDrawsNothingUntilTurnedOrShown) {
  FSpriteEngine& e = makeEngine(2);
  const int id = e.addSprite(10, 20, 0, kFrame);
  e.setSpritePosition(id, Vector3{30, 40, 0}, false);
  e.update();
  // No axes yet: all four corners on the centre.
  for (const Vector3& v : quadOf(e, id)) EXPECT_EQ(v, (Vector3{30, 40, 0}));
  // The sprite was never hidden, yet showing it still computes the axes, and the quad opens to its
  // full size around (30, 40).
  e.setSpriteVisibility(id, true, false);
  e.update();
  expectNear(quadOf(e, id)[0], Vector3{80, 65, 0}, 1e-4f);
}

TEST_F(SpriteEngine, ReSortIsStableOnEqualKeys) {
  FSpriteEngine& e = makeEngine(3);
  const int a = e.addSprite(Vector3{}, kFrame);  // 2
  const int b = e.addSprite(Vector3{}, kFrame);  // 1
  const int c = e.addSprite(Vector3{}, kFrame);  // 0
  e.setSpriteOrder(a, 5, false);
  e.setSpriteOrder(b, 5, false);
  e.setSpriteOrder(c, 10, false);
  // Taken before the update, to see that sorting also rewrites the triangles.
  const uint64_t triangles = e.m_mesh->triangleVersion();
  e.update();
  // Equal keys keep id order (1 before 2); the higher key draws last, on top.
  EXPECT_EQ(e.sprite(b).vertDataId, 0);
  EXPECT_EQ(e.sprite(a).vertDataId, 1);
  EXPECT_EQ(e.sprite(c).vertDataId, 2);
  // The reverse lookup, from a place in the mesh to the sprite id, must follow the new order.
  EXPECT_EQ(e.findSpriteIdWithVertDataId(2), c);
  EXPECT_GT(e.m_mesh->triangleVersion(), triangles);
  // The update clears the sort request, so later updates do not sort again without need.
  EXPECT_FALSE(e.m_sortMesh);
  // The order applies to a whole tree when asked.
  e.addChildToSprite(c, a);
  // Passing true gives the child the same key. Sprites c (id 0) and a (id 2) now share -1, so they
  // come first in id order, and b with its key of 5 moves to the end.
  e.setSpriteOrder(c, -1, true);
  e.update();
  EXPECT_EQ(e.sprite(a).sortValue, -1);
  EXPECT_EQ(e.sprite(a).vertDataId, 1);
  EXPECT_EQ(e.sprite(c).vertDataId, 0);
}

// The engine's re-sort gives the same order as the table sort's stable insertion sort, ties and free
// slots included.
TEST_F(SpriteEngine, ReSortMatchesTheTableSort) {
  // Sixty sprites take ids 66 down to 7, so seven slots are never used. The two removals below
  // make nine free slots that take part in the sort.
  FSpriteEngine& e = makeEngine(67);
  uint32_t n = 12345;
  for (int i = 0; i < 60; ++i) {
    const int id = e.addSprite(Vector3{}, kFrame);
    // A fixed start value and unsigned arithmetic, which wraps around by definition, give the same
    // keys in each run.
    n = n * 1664525u + 1013904223u;
    // The keys run from -3 to 3. Seven values for 60 sprites guarantee many ties, which is where
    // an unstable sort would differ.
    e.setSpriteOrder(id, static_cast<int>((n >> 10) % 7) - 3, false);
  }
  e.removeSprite(40);
  e.removeSprite(13);
  e.update();
  // The ids start in ascending order, so a stable sort leaves equal keys in id order, the rule the
  // engine follows too.
  std::vector<int> ids(67);
  std::vector<float> keys(67);
  for (int i = 0; i < 67; ++i) {
    ids[static_cast<size_t>(i)] = i;
    keys[static_cast<size_t>(i)] = e.sprite(i).sortValue;
  }
  ToolBox::sortTable(ids, keys);
  // After sorting, the position in ids is the expected place of that sprite's quad.
  for (int rank = 0; rank < 67; ++rank) EXPECT_EQ(e.sprite(ids[static_cast<size_t>(rank)]).vertDataId, rank) << rank;
}

// With dynamic resizing the mesh has room for live sprites only and follows the alive list and the
// parent trees. Sort keys have no part in this, so setSpriteOrder leaves both the key and the sort
// flag alone.
TEST_F(SpriteEngine, DynamicResizingIgnoresOrderAndLaysOutLiveSpritesOnly) {
  FSpriteEngine& e = makeEngine(10, true, true);
  const int a = e.addSprite(Vector3{}, kFrame);
  const int b = e.addSprite(Vector3{1, 1, 0}, kFrame);
  e.setSpriteOrder(b, 5, false);
  EXPECT_FALSE(e.m_sortMesh);
  EXPECT_EQ(e.sprite(b).sortValue, 0);
  e.update();
  // Two sprites of the ten possible: 2 x 4 vertices and 2 x 6 triangle indices.
  EXPECT_EQ(e.m_mesh->vertices().size(), 8u);
  EXPECT_EQ(e.m_mesh->triangles().size(), 12u);
  // Laid out in alive-list order.
  EXPECT_EQ(e.sprite(a).vertDataId, 0);
  EXPECT_EQ(e.sprite(b).vertDataId, 1);
  e.removeSprite(a);
  e.update();
  EXPECT_EQ(e.m_mesh->vertices().size(), 4u);
  // The remaining sprite moves to the front, so a vertDataId kept from before an update may no
  // longer be right.
  EXPECT_EQ(e.sprite(b).vertDataId, 0);
  // The colours must move along with the quad, not just the vertices.
  EXPECT_EQ(e.m_mesh->colors()[0], kSpriteDefaultTint);
  // Each root is followed by its tree.
  const int c = e.addSprite(Vector3{}, kFrame);
  const int d = e.addSprite(Vector3{}, kFrame);
  e.addChildToSprite(b, d);
  e.update();
  // The alive list is b, c, d, but d is a child of b and so comes before c.
  EXPECT_EQ(e.sprite(b).vertDataId, 0);
  EXPECT_EQ(e.sprite(d).vertDataId, 1);
  EXPECT_EQ(e.sprite(c).vertDataId, 2);
  // Index 6 is the first one of the second quad, whose vertices start at 4.
  EXPECT_EQ(e.m_mesh->triangles()[6], 4);
  e.clear();
  e.update();
  EXPECT_TRUE(e.m_mesh->vertices().empty());
}

TEST_F(SpriteEngine, OnlyChangedArraysAreUploaded) {
  struct Case {
    std::string name;
    std::function<void(FSpriteEngine&, int)> change;
    bool vertices, colors, uvs;
  };
  // The three flags say which arrays must be sent again. A new order moves whole quads to other
  // places, so it touches all three.
  const std::vector<Case> cases = {
      {"nothing", [](FSpriteEngine&, int) {}, false, false, false},
      {"position", [](FSpriteEngine& e, int id) { e.setSpritePosition(id, Vector3{1, 2, 0}, false); }, true, false,
       false},
      {"colour", [](FSpriteEngine& e, int id) { e.setSpriteColor(id, Color{1, 0, 0, 1}, true); }, false, true, false},
      {"alpha", [](FSpriteEngine& e, int id) { e.setSpriteAlpha(id, 0.5f); }, false, true, false},
      {"frame", [](FSpriteEngine& e, int id) { e.setSpriteFrame(id, FFrame{0, 0, 10, 10}); }, false, false, true},
      {"rotation", [](FSpriteEngine& e, int id) { e.setSpriteRotation(id, Vector3{0, 0, 30}); }, true, false, false},
      {"order", [](FSpriteEngine& e, int id) { e.setSpriteOrder(id, 3, false); }, true, true, true},
  };
  for (const Case& c : cases) {
    FSpriteEngine& e = makeEngine(4);
    const int id = e.addSprite(Vector3{}, kFrame);
    // A first update sends everything the new sprite needs, so that the versions read next grow
    // only through the change under test.
    e.update();
    const uint64_t v = e.m_mesh->vertexVersion(), col = e.m_mesh->colorVersion(), uv = e.m_mesh->uvVersion();
    c.change(e, id);
    e.update();
    // Equality in both directions: an upload that is missing fails, and so does one that is not
    // needed.
    EXPECT_EQ(e.m_mesh->vertexVersion() > v, c.vertices) << c.name;
    EXPECT_EQ(e.m_mesh->colorVersion() > col, c.colors) << c.name;
    EXPECT_EQ(e.m_mesh->uvVersion() > uv, c.uvs) << c.name;
  }
}

// A colour lives in two places, the sprite's record and the drawn quad. They can differ for a
// while, and these steps show which call writes which of them.
TEST_F(SpriteEngine, ColourWritesAsTheRecordAndTheQuadSeeThem) {
  FSpriteEngine& e = makeEngine(4);
  const int id = e.addSprite(Vector3{}, kFrame);
  EXPECT_EQ(e.sprite(id).color, kSpriteDefaultTint);
  EXPECT_EQ(spritetest::drawnColorOf(e, id), kSpriteDefaultTint);

  e.setSpriteAlpha(id, 0);
  // Without setAlpha the stored alpha stays 0 but the quad draws the given one...
  e.setSpriteColor(id, Color{1, 0.5f, 0.25f, 0.7f}, false);
  EXPECT_EQ(e.sprite(id).color, (Color{1, 0.5f, 0.25f, 0}));
  EXPECT_EQ(spritetest::drawnColorOf(e, id), (Color{1, 0.5f, 0.25f, 0.7f}));
  // ...until a re-sort writes the quad from the record...
  e.setSpriteOrder(id, 1, false);
  // Sorting fills the quads from the records, so the stored alpha of 0 replaces the drawn 0.7.
  e.update();
  EXPECT_EQ(spritetest::drawnColorOf(e, id), (Color{1, 0.5f, 0.25f, 0}));
  // ...or setSpriteAlpha does.
  e.setSpriteColor(id, Color{0, 1, 0, 0.9f}, false);
  // Takes red, green and blue from the record and writes the new alpha to both places, which drops
  // the drawn 0.9.
  e.setSpriteAlpha(id, 0.4f);
  EXPECT_EQ(spritetest::drawnColorOf(e, id), (Color{0, 1, 0, 0.4f}));
}

TEST_F(SpriteEngine, TintRuleDrawsTheDefaultTintAsTheArtsOwnColour) {
  const Color texel{0.2f, 0.6f, 0.9f, 0.5f};
  expectNear(spriteTintedTexel(kSpriteDefaultTint, texel), texel, 1e-6f);
  expectNear(spriteTintedTexel(Color{1, 1, 1, 0.5f}, texel), Color{0.4f, 1, 1, 0.25f}, 1e-6f);
  // Channel by channel: 2 x 0 x 0.2 = 0, 2 x 0.25 x 0.6 = 0.3, 2 x 0.5 x 0.9 = 0.9.
  expectNear(spriteTintedTexel(Color{0, 0.25f, 0.5f, 1}, texel), Color{0, 0.3f, 0.9f, 0.5f}, 1e-6f);
}

TEST_F(SpriteEngine, BillboardsFaceTheCamera3d) {
  auto camObj = plat::SceneObject::create("Cam", Vector3{}, Quaternion::euler(0, 90, 0));
  auto* cam = camObj.addComponent<plat::Camera>();
  // Built directly because this test needs a camera and 3D mode.
  FSpriteEngine e(spritetest::kAtlasPath, cam, 0, 4, spritetest::kAtlasWidth, spritetest::kAtlasHeight, false, false);
  const int id = e.addSprite(Vector3{}, kFrame);
  e.setSpriteBillboarding(id, true);
  // The mesh object carries the camera's rotation, so a billboard sits upright in it.
  e.setSpriteRotation(id, Vector3{0, 0, 45});
  e.update();
  // The sprite's own 45 degrees have no effect while it is a billboard; up stays straight up.
  expectNear(e.sprite(id).relUp, Vector3{0, 1, 0}, 1e-5f);
  expectNear(e.sprite(id).relRight, Vector3{-1, 0, 0}, 1e-5f);
  // Turn the mesh object back to identity: the billboard now takes the camera's own turn.
  e.setEngineRotation(Quaternion::identity());
  e.update();
  expectNear(e.sprite(id).relUp, Vector3{0, 1, 0}, 1e-5f);
  // The camera's quarter turn about y carries the right axis from -x to +z, while up, lying on the
  // turning axis, stays the same.
  expectNear(e.sprite(id).relRight, Vector3{0, 0, 1}, 1e-5f);
  // A sprite that is not a billboard uses its own rotation: 90 about z turns up into -x.
  e.setSpriteBillboarding(id, false);
  e.setSpriteRotation(id, Vector3{0, 0, 90});
  e.update();
  expectNear(e.sprite(id).relUp, Vector3{-1, 0, 0}, 1e-5f);
  // This engine did not come from makeEngine, so the test has to destroy it itself.
  e.destroy();
}

// Every operation checks its id: -1, past the table and a free slot each give one error line and leave
// the engine as it was.
TEST_F(SpriteEngine, BadIdsAreLoggedAndChangeNothing) {
  using Op = std::function<void(FSpriteEngine&, int)>;
  // Each entry calls one operation with the id under test. Any second id is a valid sprite or
  // child, so that the error can only come from the id passed in.
  const std::vector<std::pair<std::string, Op>> ops = {
      {"removeSprite", [](FSpriteEngine& e, int id) { e.removeSprite(id); }},
      {"setSpritePosition", [](FSpriteEngine& e, int id) { e.setSpritePosition(id, Vector3{1, 1, 1}, false); }},
      {"setSpriteRotation", [](FSpriteEngine& e, int id) { e.setSpriteRotation(id, Vector3{0, 0, 9}); }},
      {"rotateSprite", [](FSpriteEngine& e, int id) { e.rotateSprite(id, Vector3{0, 0, 9}); }},
      {"setSpriteScale", [](FSpriteEngine& e, int id) { e.setSpriteScale(id, 3); }},
      {"setSpriteDimensions", [](FSpriteEngine& e, int id) { e.setSpriteDimensions(id, 3, 3); }},
      {"setSpriteFrame", [](FSpriteEngine& e, int id) { e.setSpriteFrame(id, FFrame{1, 1, 1, 1}); }},
      {"setSpriteColor", [](FSpriteEngine& e, int id) { e.setSpriteColor(id, Color{1, 0, 0, 1}, true); }},
      {"setSpriteAlpha", [](FSpriteEngine& e, int id) { e.setSpriteAlpha(id, 0); }},
      {"setSpriteVisibility", [](FSpriteEngine& e, int id) { e.setSpriteVisibility(id, false, true); }},
      {"setSpriteOrder", [](FSpriteEngine& e, int id) { e.setSpriteOrder(id, 4, true); }},
      {"setSpriteBillboarding", [](FSpriteEngine& e, int id) { e.setSpriteBillboarding(id, true); }},
      {"setGeometryUpdateFlag", [](FSpriteEngine& e, int id) { e.setGeometryUpdateFlag(id); }},
      {"setSpriteTriangleData", [](FSpriteEngine& e, int id) { e.setSpriteTriangleData(id); }},
      {"addChildToSprite as parent", [](FSpriteEngine& e, int id) { e.addChildToSprite(id, 3, true, true, true, true); }},
      {"addChildToSprite as child", [](FSpriteEngine& e, int id) { e.addChildToSprite(3, id, true, true, true, true); }},
      {"removeChildFromSprite", [](FSpriteEngine& e, int id) { e.removeChildFromSprite(id, 2); }},
      {"removeAndDeleteAllChildrenFromSprite", [](FSpriteEngine& e, int id) { e.removeAndDeleteAllChildrenFromSprite(id); }},
      {"setSpriteChildRotation", [](FSpriteEngine& e, int id) { e.setSpriteChildRotation(id, Vector3{0, 0, 9}); }},
      {"setSpriteChildScale", [](FSpriteEngine& e, int id) { e.setSpriteChildScale(id, 2); }},
      {"addTweenToSprite",
       [](FSpriteEngine& e, int id) {
         // Besides logging, a tween that cannot be added must be reported to the caller as -1.
         EXPECT_EQ(e.addTweenToSprite(id, TweenProperty::alpha, TweenStyle::linear, Vector3{}, Vector3{1, 0, 0}, 1, 0),
                   -1);
       }},
      {"removeTweens", [](FSpriteEngine& e, int id) { e.removeTweens(id); }},
      {"removeTweenFromSprite", [](FSpriteEngine& e, int id) { e.removeTweenFromSprite(id, 0); }},
      {"getTweenedValues", [](FSpriteEngine& e, int id) { e.getTweenedValues(id); }},
  };
  testsupport::LogCapture errors(plat::LogLevel::Error);
  for (const auto& [name, op] : ops) {
    // Each operation gets its own engine, so damage done by one cannot be blamed on the next.
    FSpriteEngine& e = makeEngine(4);
    const int parent = e.addSprite(Vector3{}, kFrame);  // 3
    const int child = e.addSprite(Vector3{0, 10, 0}, kFrame);  // 2
    e.addChildToSprite(parent, child);
    e.addTweenToSprite(parent, TweenProperty::scale, TweenStyle::linear, Vector3{1, 0, 0}, Vector3{2, 0, 0}, 1, 0);
    // Completes the work left by the set-up calls, so that the vertices and colours copied below
    // are finished ones.
    e.update();
    // This slot has been used and freed again, so its index is within the table but its sprite is
    // not alive. A range check alone would let it through.
    const int freeSlot = e.addSprite(Vector3{}, kFrame);  // 1
    e.removeSprite(freeSlot);
    // These are full copies, not references; otherwise the state would be compared with itself.
    const std::vector<FSprite> before = e.m_sprites;
    const std::vector<Vector3> vertices = e.m_vertices;
    const std::vector<Color> colors = e.m_colors;
    const int tweens = e.m_tweener->m_tweensAlive;
    // The table has slots 0 to 3, so 4 is the first id past its end.
    for (int bad : {-1, 4, freeSlot}) {
      errors.clear();
      op(e, bad);
      // Exactly one line: none would hide the mistake, and two would mean that the bad id got past
      // the first check to another call.
      EXPECT_EQ(errors.size(), 1u) << name << " with id " << bad;
    }
    EXPECT_EQ(e.m_tweener->m_tweensAlive, tweens) << name;
    // A rejected order change must not request a sort either.
    EXPECT_FALSE(e.m_sortMesh) << name;
    EXPECT_EQ(e.m_vertices, vertices) << name;
    EXPECT_EQ(e.m_colors, colors) << name;
    // All slots are compared, free ones included, so a write that lands in the wrong slot is found
    // too.
    for (size_t i = 0; i < before.size(); ++i) {
      const FSprite& was = before[i];
      const FSprite& now = e.m_sprites[i];
      EXPECT_EQ(now.alive, was.alive) << name << " slot " << i;
      EXPECT_EQ(now.globalPos, was.globalPos) << name << " slot " << i;
      EXPECT_EQ(now.color, was.color) << name << " slot " << i;
      EXPECT_EQ(now.scale, was.scale) << name << " slot " << i;
      EXPECT_EQ(now.childAmount, was.childAmount) << name << " slot " << i;
      EXPECT_EQ(now.tweenAmount, was.tweenAmount) << name << " slot " << i;
      EXPECT_EQ(now.updateGeometry, was.updateGeometry) << name << " slot " << i;
      EXPECT_EQ(now.invisible, was.invisible) << name << " slot " << i;
    }
  }
}

}  // namespace
