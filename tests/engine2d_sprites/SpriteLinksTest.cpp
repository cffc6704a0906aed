/*
 * Checks how linked sprites pass movement, turns, size, colour and removal from parent to child,
 * and how tweens attached to sprites drive their fields over successive updates. A test builds a
 * small engine, adds and links sprites, calls a setter or attaches a tween, then compares sprite
 * state or vertices with values worked out by hand. Order matters: a link takes the child's offset
 * from where both sprites stand at that moment, and positions and tween values are read after an
 * update(). The expected tween values rest on a step of 0.25 seconds per update, the first update
 * reporting the start value. Some tests also read the engine's and tweener's own members, since
 * ids and alive counts show whether slots were freed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine2d/FSpriteEngine.h"
#include "tests/engine2d_sprites/SpriteTestSupport.h"

namespace {

using plat::Color;
using plat::Vector3;
using spritetest::expectNear;
using spritetest::halfHeightOf;
using spritetest::quadOf;

// Every sprite here is added with this frame, so expected quad sizes are multiples of it: a scale
// of 2 gives a half height of 10.
const FFrame kFrame{0, 0, 20, 10};  // half height 5 at scale 1

class SpriteLinks : public spritetest::EngineFixture {};

// A 2D parent at the origin and a child 10 above it.
TEST_F(SpriteLinks, ChildOffsets2d) {
  struct Case {
    // Printed with a failed check, because all rows run through the same loop.
    std::string name;
    // These go to addChildToSprite and act on the child's quad only: the rows that turn or scale
    // the parent keep the offset at (0, 10, 0) whichever way the flags are set.
    bool inheritRotation, inheritSize;
    std::function<void(FSpriteEngine&, int parent)> change;
    Vector3 childPos;
    Vector3 childUp;
    // Checked apart from childUp, which stays one unit long when the quad grows: at parent scale 2
    // the up axis is still (0, 1, 0) while the half height goes from 5 to 10.
    float childHalfHeight;
  };
  // The parent's own angle and scale shape quads, its child angle and child scale shape offsets. A
  // turn of 90 is counter-clockwise, so an offset of (0, 10) becomes (-10, 0) and an up axis of
  // (0, 1) becomes (-1, 0). In the last row z is carried too: (0, 10, 0) + (5, 5, 3) = (5, 15, 3).
  const std::vector<Case> cases = {
      {"as linked", true, true, [](FSpriteEngine&, int) {}, {0, 10, 0}, {0, 1, 0}, 5},
      {"child angle 90 turns the offset counter-clockwise", true, true,
       [](FSpriteEngine& e, int p) { e.setSpriteChildRotation(p, Vector3{0, 0, 90}); }, {-10, 0, 0}, {0, 1, 0}, 5},
      {"parent angle 90 keeps the offset and turns an inheriting quad", true, true,
       [](FSpriteEngine& e, int p) { e.setSpriteRotation(p, Vector3{0, 0, 90}); }, {0, 10, 0}, {-1, 0, 0}, 5},
      {"parent angle 90 leaves a non-inheriting quad upright", false, true,
       [](FSpriteEngine& e, int p) { e.setSpriteRotation(p, Vector3{0, 0, 90}); }, {0, 10, 0}, {0, 1, 0}, 5},
      {"child scale 2 doubles the offset, not the quad", true, true,
       [](FSpriteEngine& e, int p) { e.setSpriteChildScale(p, 2); }, {0, 20, 0}, {0, 1, 0}, 5},
      {"parent scale 2 doubles an inheriting quad, not the offset", true, true,
       [](FSpriteEngine& e, int p) { e.setSpriteScale(p, 2); }, {0, 10, 0}, {0, 1, 0}, 10},
      {"parent scale 2 leaves a non-inheriting quad", true, false,
       [](FSpriteEngine& e, int p) { e.setSpriteScale(p, 2); }, {0, 10, 0}, {0, 1, 0}, 5},
      {"moving the parent carries the child, in the parent's plane", true, true,
       [](FSpriteEngine& e, int p) { e.setSpritePosition(p, Vector3{5, 5, 3}, false); }, {5, 15, 3}, {0, 1, 0}, 5},
  };
  for (const Case& c : cases) {
    FSpriteEngine& e = makeEngine(4);
    const int parent = e.addSprite(Vector3{0, 0, 0}, kFrame);
    const int child = e.addSprite(Vector3{0, 10, 0}, kFrame);
    // The offset is taken from the positions at this call, here (0, 10, 0), so both sprites have
    // to be placed before they are linked.
    e.addChildToSprite(parent, child, c.inheritRotation, c.inheritSize, true, true);
    e.update();
    c.change(e, parent);
    // The first update settles the linked pose. This second one has to pick up the change by
    // itself, as at most one setter on the parent has run in between.
    e.update();
    expectNear(e.sprite(child).globalPos, c.childPos, 1e-4f, c.name);
    expectNear(e.sprite(child).relUp, c.childUp, 1e-6f, c.name);
    EXPECT_NEAR(halfHeightOf(e, child), c.childHalfHeight, 1e-4f) << c.name;
  }
}

// The same in 3D: the parent's child rotation turns the offsets (z included), its own rotation turns
// only the quads of children that inherit it.
TEST_F(SpriteLinks, ChildOffsets3dUnderARotatedParent) {
  struct Case {
    std::string name;
    // World position at the time of linking; less p0 it is the offset that the parent's child
    // rotation turns.
    Vector3 childStart;
    std::function<void(FSpriteEngine&, int parent)> change;
    Vector3 childPos;
    Vector3 childUp;
  };
  // Away from the origin and with three different coordinates, so a turn about the world origin
  // instead of the parent, or a mix-up of axes, gives a wrong position.
  const Vector3 p0{1, 2, 3};
  // The axes are left-handed with y up and z forward: 90 degrees about y takes (0, 0, 5) to (5, 0,
  // 0), and 90 about x takes the up axis (0, 1, 0) to (0, 0, 1). In the rows with an own rotation
  // the child stays at childStart.
  const std::vector<Case> cases = {
      {"child rotation 90 about z", p0 + Vector3{0, 10, 0},
       [](FSpriteEngine& e, int p) { e.setSpriteChildRotation(p, Vector3{0, 0, 90}); }, p0 + Vector3{-10, 0, 0},
       {0, 1, 0}},
      {"child rotation 90 about y carries a forward offset to the right", p0 + Vector3{0, 0, 5},
       [](FSpriteEngine& e, int p) { e.setSpriteChildRotation(p, Vector3{0, 90, 0}); }, p0 + Vector3{5, 0, 0},
       {0, 1, 0}},
      {"own rotation 90 about z turns the quad only", p0 + Vector3{0, 10, 0},
       [](FSpriteEngine& e, int p) { e.setSpriteRotation(p, Vector3{0, 0, 90}); }, p0 + Vector3{0, 10, 0},
       {-1, 0, 0}},
      {"own rotation 90 about x tips the quad's up axis forward", p0 + Vector3{0, 10, 0},
       [](FSpriteEngine& e, int p) { e.setSpriteRotation(p, Vector3{90, 0, 0}); }, p0 + Vector3{0, 10, 0},
       {0, 0, 1}},
      {"child scale 2 doubles a forward offset", p0 + Vector3{0, 0, 5},
       [](FSpriteEngine& e, int p) { e.setSpriteChildScale(p, 2); }, p0 + Vector3{0, 0, 10}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    FSpriteEngine& e = makeEngine(4, false);
    const int parent = e.addSprite(p0, kFrame);
    const int child = e.addSprite(c.childStart, kFrame);
    // The short form links with rotation inherited; the rows with an own rotation depend on it, as
    // they expect a turned quad.
    e.addChildToSprite(parent, child);
    e.update();
    c.change(e, parent);
    e.update();
    expectNear(e.sprite(child).globalPos, c.childPos, 1e-4f, c.name);
    expectNear(e.sprite(child).relUp, c.childUp, 1e-5f, c.name);
  }
}

// A root, its child 10 above it and a grandchild 10 above that: turns and angles add up over the levels.
TEST_F(SpriteLinks, TurnsAndAnglesAddUpOverThreeLevels) {
  struct Case {
    std::string name;
    float rootTurn, childTurn;       // own rotations about z (the quads)
    float rootOffset, childOffset;   // child rotations about z (the offsets)
    Vector3 childPos, grandchildPos;
    // The sum of the own turns, 30 + 20 = 50. Offset turns do not enter it: the second row has 90
    // + 90 of them and still expects an upright quad.
    float grandchildUpAngle;         // degrees counter-clockwise from +y
  };
  // In the last row the root turns the child's offset by 90, which puts the child at (-10, 0). The
  // grandchild's offset is turned by 90 - 45 = 45, so (0, 10) becomes about (-7.07, 7.07) and the
  // grandchild lands at about (-17.07, 7.07).
  const std::vector<Case> cases = {
      {"own turns reach the grandchild's quad", 30, 20, 0, 0, {0, 10, 0}, {0, 20, 0}, 50},
      {"offset turns add up", 0, 0, 90, 90, {-10, 0, 0}, {-10, -10, 0}, 0},
      {"both", 30, 20, 90, -45, {-10, 0, 0}, {-10 - 10 * std::sin(45 * plat::kDeg2Rad), 10 * std::cos(45 * plat::kDeg2Rad), 0}, 50},
  };
  // Both modes share one set of expected numbers, because turns about z keep these sprites in the
  // plane z = 0.
  for (const bool twoD : {true, false}) {
    for (const Case& c : cases) {
      const std::string what = c.name + (twoD ? " (2D)" : " (3D)");
      FSpriteEngine& e = makeEngine(4, twoD);
      const int root = e.addSprite(Vector3{}, kFrame);
      const int child = e.addSprite(Vector3{0, 10, 0}, kFrame);
      const int grandchild = e.addSprite(Vector3{0, 20, 0}, kFrame);
      e.addChildToSprite(root, child);
      e.addChildToSprite(child, grandchild);
      e.update();
      // All four turns are set with no update between them, so a single update has to combine the
      // changes of two levels.
      e.setSpriteRotation(root, Vector3{0, 0, c.rootTurn});
      e.setSpriteRotation(child, Vector3{0, 0, c.childTurn});
      e.setSpriteChildRotation(root, Vector3{0, 0, c.rootOffset});
      e.setSpriteChildRotation(child, Vector3{0, 0, c.childOffset});
      e.update();
      expectNear(e.sprite(child).globalPos, c.childPos, 1e-4f, what + ", child");
      expectNear(e.sprite(grandchild).globalPos, c.grandchildPos, 1e-4f, what + ", grandchild");
      const float a = c.grandchildUpAngle * plat::kDeg2Rad;
      // An up axis turned by a degrees counter-clockwise from +y is (-sin a, cos a); for 50
      // degrees that is about (-0.766, 0.643).
      expectNear(e.sprite(grandchild).relUp, Vector3{-std::sin(a), std::cos(a), 0}, 1e-5f, what + ", grandchild's up");
    }
  }
}

TEST_F(SpriteLinks, ColourAndAlphaFollowTheFlags) {
  struct Case {
    std::string name;
    bool inheritColor, inheritAlpha;
    Color afterColor, afterAlpha;  // the child's stored colour after each of the parent's calls
  };
  // The four channels differ from each other and from the values set later, so a failed check
  // shows which channel was or was not passed on.
  const Color linked{0.2f, 0.3f, 0.4f, 0.6f};
  // setSpriteColor obeys the colour flag alone, its alpha included: "alpha only" keeps 0.6 when
  // the parent is given 0.9. setSpriteAlpha obeys the alpha flag alone: "colour only" keeps 0.9
  // when the parent goes to 0.25.
  const std::vector<Case> cases = {
      {"colour and alpha", true, true, {1, 0, 0, 0.9f}, {1, 0, 0, 0.25f}},
      {"colour only", true, false, {1, 0, 0, 0.9f}, {1, 0, 0, 0.9f}},
      {"alpha only", false, true, linked, {0.2f, 0.3f, 0.4f, 0.25f}},
      {"neither", false, false, linked, linked},
  };
  for (const Case& c : cases) {
    FSpriteEngine& e = makeEngine(4);
    const int parent = e.addSprite(Vector3{}, kFrame);
    const int child = e.addSprite(Vector3{0, 10, 0}, kFrame);
    e.setSpriteColor(parent, linked, true);
    e.addChildToSprite(parent, child, true, true, c.inheritColor, c.inheritAlpha);
    // Linking takes the parent's whole colour whatever the flags.
    EXPECT_EQ(e.sprite(child).color, linked) << c.name;
    e.setSpriteColor(parent, Color{1, 0, 0, 0.9f}, true);
    expectNear(e.sprite(child).color, c.afterColor, 1e-6f, c.name + ", colour");
    e.setSpriteAlpha(parent, 0.25f);
    expectNear(e.sprite(child).color, c.afterAlpha, 1e-6f, c.name + ", alpha");
  }
}

TEST_F(SpriteLinks, RemovingAParentRemovesItsSubtree) {
  // Ids are handed out from the top down, so a capacity of 8 gives 7 first. The sprites other and
  // last are added before and after the subtree and have to outlive it.
  FSpriteEngine& e = makeEngine(8);
  const int other = e.addSprite(Vector3{}, kFrame);  // 7
  const int root = e.addSprite(Vector3{}, kFrame);   // 6
  const int child = e.addSprite(Vector3{}, kFrame);  // 5
  const int grand = e.addSprite(Vector3{}, kFrame);  // 4
  const int last = e.addSprite(Vector3{}, kFrame);   // 3
  e.addChildToSprite(root, child);
  e.addChildToSprite(child, grand);
  EXPECT_EQ(e.sprite(grand).firstParent, root);
  // Lasts 9 seconds against the single update below, so it cannot have ended by itself when its
  // alive flag is checked.
  const int tween = e.addTweenToSprite(grand, TweenProperty::alpha, TweenStyle::linear, Vector3{}, Vector3{1, 0, 0}, 9, 0);
  e.update();
  e.removeSprite(root);
  for (int id : {root, child, grand}) {
    EXPECT_FALSE(e.isAlive(id)) << id;
    EXPECT_EQ(e.sprite(id).childAmount, 0) << id;
    // With its corners at one point the freed slot covers no area. No update runs after the
    // removal, so removeSprite itself has to collapse the quad.
    for (const Vector3& v : quadOf(e, id)) EXPECT_EQ(v, (Vector3{0, 0, 0})) << id;
  }
  EXPECT_FALSE(e.m_tweener->m_tweens[tween].alive);
  EXPECT_EQ(e.m_aliveCount, 2);
  // The list closes up over the three removed entries and keeps the order in which the two
  // survivors were added.
  EXPECT_EQ(e.m_aliveList[0], other);
  EXPECT_EQ(e.m_aliveList[1], last);
  // The freed ids come back newest first: the grandchild was freed last.
  EXPECT_EQ(e.addSprite(Vector3{}, kFrame), grand);

  // Removing only the children of a sprite keeps the sprite.
  const int anchor = e.addSprite(Vector3{}, kFrame);
  const int glyph = e.addSprite(Vector3{}, kFrame);
  e.addChildToSprite(anchor, glyph);
  e.removeAndDeleteAllChildrenFromSprite(anchor);
  EXPECT_TRUE(e.isAlive(anchor));
  EXPECT_FALSE(e.isAlive(glyph));
  EXPECT_EQ(e.sprite(anchor).childAmount, 0);
}

// Twenty-one children leave a list of 40 entries, so childAmount, not the list's size, tells how
// many are in use. Removing the parent takes all its children along, which brings the alive count
// to 0, and leaves the slot a list of 20 entries for its next owner.
TEST_F(SpriteLinks, AGrownChildListIsResetTo20) {
  FSpriteEngine& e = makeEngine(30);
  const int parent = e.addSprite(Vector3{}, kFrame);
  for (int i = 0; i < 21; ++i) e.addChildToSprite(parent, e.addSprite(Vector3{}, kFrame));
  EXPECT_EQ(e.sprite(parent).childAmount, 21);
  EXPECT_EQ(e.sprite(parent).children.size(), 40u);
  e.removeSprite(parent);
  EXPECT_EQ(e.sprite(parent).children.size(), 20u);
  EXPECT_EQ(e.sprite(parent).childAmount, 0);
  EXPECT_EQ(e.m_aliveCount, 0);
}

TEST_F(SpriteLinks, LinkingRulesKeepTrees) {
  // Collects logged errors while it is in scope. It is cleared before each counted step, so that
  // earlier messages do not add to the count.
  testsupport::LogCapture errors(plat::LogLevel::Error);
  FSpriteEngine& e = makeEngine(6);
  const int a = e.addSprite(Vector3{0, 0, 0}, kFrame);
  const int b = e.addSprite(Vector3{100, 0, 0}, kFrame);
  const int c = e.addSprite(Vector3{0, 10, 0}, kFrame);
  const int g = e.addSprite(Vector3{0, 20, 0}, kFrame);

  // Linking twice leaves one entry.
  e.addChildToSprite(a, c);
  e.addChildToSprite(a, c);
  EXPECT_EQ(e.sprite(a).childAmount, 1);

  // A new parent takes the child from the old one.
  e.addChildToSprite(b, c);
  EXPECT_EQ(e.sprite(a).childAmount, 0);
  EXPECT_EQ(e.sprite(b).childAmount, 1);
  EXPECT_EQ(e.sprite(c).parent, b);
  e.update();
  // Sprite c has to stay at (0, 10, 0); a leftover entry in the old parent's list would carry it
  // along by (50, 50, 0).
  e.setSpritePosition(a, Vector3{50, 50, 0}, false);
  e.update();
  expectNear(e.sprite(c).globalPos, Vector3{0, 10, 0}, 1e-3f, "the old parent no longer carries it");

  // Re-parenting a subtree moves the grandchildren to the new root, so flagging one of them recomputes it.
  e.addChildToSprite(c, g);
  // firstParent names the top of the tree, not the direct parent, which is c here.
  EXPECT_EQ(e.sprite(g).firstParent, b);
  e.addChildToSprite(a, c);
  EXPECT_EQ(e.sprite(c).firstParent, a);
  // Only c was linked again, so the new root has to be handed down to its child g as well.
  EXPECT_EQ(e.sprite(g).firstParent, a);
  e.update();
  // The quad grows to 5 * 2 = 10. If g still named b as its root, the change would be flagged in
  // the wrong tree and the quad would keep its old size.
  e.setSpriteScale(g, 2);
  e.update();
  EXPECT_NEAR(halfHeightOf(e, g), 10, 1e-4f);

  // No loops: a sprite cannot go under itself or under its own descendant.
  errors.clear();
  e.addChildToSprite(g, a);
  e.addChildToSprite(c, c);
  // One error for each refused link, and the tree a, c, g stays as it was.
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_EQ(e.sprite(a).parent, -1);
  EXPECT_EQ(e.sprite(g).childAmount, 0);

  // The short form quietly skips a sprite that found no room.
  errors.clear();
  e.addChildToSprite(a, -1);
  e.addChildToSprite(-1, a);
  EXPECT_EQ(errors.size(), 0u);
}

TEST_F(SpriteLinks, ClearDropsEveryLinkSoReusedSlotsInheritNothing) {
  FSpriteEngine& e = makeEngine(4);
  const int p = e.addSprite(Vector3{}, kFrame);
  const int c = e.addSprite(Vector3{}, kFrame);
  e.addChildToSprite(p, c);
  const int endless = e.addTweenToSprite(c, TweenProperty::alpha, TweenStyle::linear, Vector3{}, Vector3{1, 0, 0}, 1, 0);
  // A repeating tween of 1 second is still running after the single update below, so the alive
  // count can reach 0 through clear() alone.
  e.m_tweener->setTweenRepeatTimes(endless, -1);
  e.update();
  e.clear();
  EXPECT_EQ(e.m_tweener->m_tweensAlive, 0);
  // Ids come out again in the order of a new engine, so both sprites get their old slots back and
  // would meet any link left in them.
  EXPECT_EQ(e.addSprite(Vector3{}, kFrame), p);
  EXPECT_EQ(e.addSprite(Vector3{5, 5, 0}, kFrame), c);
  for (int id : {p, c}) {
    EXPECT_EQ(e.sprite(id).childAmount, 0);
    EXPECT_EQ(e.sprite(id).tweenAmount, 0);
    EXPECT_EQ(e.sprite(id).parent, -1);
    EXPECT_EQ(e.sprite(id).firstParent, -1);
  }
  // A leftover child entry would make this move drag c away from (5, 5, 0).
  e.setSpritePosition(p, Vector3{9, 9, 0}, false);
  e.update();
  EXPECT_EQ(e.sprite(c).globalPos, (Vector3{5, 5, 0}));
}

// ------------------------------------------------------------------------------------------------
// Tweens

TEST_F(SpriteLinks, EachPropertyDrivesItsField) {
  struct Case {
    TweenProperty property;
    Vector3 value;
    std::function<void(const FSprite&)> check;
  };
  // Scale and alpha are read from x alone, so the 9s in the scale row must have no effect, and the
  // 2D angles come from z. The additive row adds to the sprite's place: (5, 5, 0) + (1, 1, 0) =
  // (6, 6, 0). The rgb row keeps the stored alpha of 0.3 set in the loop.
  const std::vector<Case> cases = {
      {TweenProperty::position, {3, 4, 1}, [](const FSprite& s) { EXPECT_EQ(s.globalPos, (Vector3{3, 4, 1})); }},
      {TweenProperty::additivePosition, {1, 1, 0}, [](const FSprite& s) { EXPECT_EQ(s.globalPos, (Vector3{6, 6, 0})); }},
      {TweenProperty::scale, {2, 9, 9}, [](const FSprite& s) { EXPECT_EQ(s.scale, 2); }},
      {TweenProperty::child_rot, {0, 0, 30}, [](const FSprite& s) { EXPECT_EQ(s.childAngle, 30); }},
      {TweenProperty::rgb, {0.1f, 0.2f, 0.3f},
       [](const FSprite& s) { EXPECT_EQ(s.color, (Color{0.1f, 0.2f, 0.3f, 0.3f})); }},
      {TweenProperty::alpha, {0.4f, 0, 0}, [](const FSprite& s) { EXPECT_EQ(s.color.a, 0.4f); }},
      {TweenProperty::child_scale, {3, 0, 0}, [](const FSprite& s) { EXPECT_EQ(s.childScale, 3); }},
      {TweenProperty::local_rot, {0, 0, 45}, [](const FSprite& s) { EXPECT_EQ(s.angle, 45); }},
      {TweenProperty::child_and_local_rot, {0, 0, 45},
       [](const FSprite& s) {
         EXPECT_EQ(s.angle, 45);
         EXPECT_EQ(s.childAngle, 45);
       }},
      {TweenProperty::child_and_local_scale, {3, 0, 0},
       [](const FSprite& s) {
         EXPECT_EQ(s.scale, 3);
         EXPECT_EQ(s.childScale, 3);
       }},
  };
  for (const Case& c : cases) {
    FSpriteEngine& e = makeEngine(2);
    const int id = e.addSprite(Vector3{5, 5, 0}, kFrame);
    e.setSpriteAlpha(id, 0.3f);
    // The first update reports the start value.
    e.addTweenToSprite(id, c.property, TweenStyle::linear, c.value, Vector3{}, 1, 0);
    e.update();
    // The checks sit in lambdas shared by no other row, so this trace is what ties a failure to
    // its property.
    SCOPED_TRACE(static_cast<int>(c.property));
    c.check(e.sprite(id));
  }
}

TEST_F(SpriteLinks, AnRgbTweenDrawsFullAlphaWhileItRuns) {
  FSpriteEngine& e = makeEngine(2);
  const int id = e.addSprite(Vector3{}, kFrame);
  e.setSpriteAlpha(id, 0.3f);
  e.addTweenToSprite(id, TweenProperty::rgb, TweenStyle::linear, Vector3{0, 0, 0}, Vector3{1, 1, 1}, 1, 0);
  e.update();
  // The second update is 0.25 seconds into a tween of 1 second, which puts each colour channel at
  // 0.25.
  e.update();
  // The stored alpha is left alone while the quad is drawn with alpha 1, so the two differ for as
  // long as the tween runs.
  EXPECT_EQ(e.sprite(id).color.a, 0.3f);
  EXPECT_EQ(spritetest::drawnColorOf(e, id), (Color{0.25f, 0.25f, 0.25f, 1}));
}

TEST_F(SpriteLinks, AnAdditiveTweenRidesOnTheFirstPath) {
  // A root sprite, and a child whose path is an offset from its parent: its side step is added to that
  // offset, so it stays beside its path rather than running away.
  for (const bool child : {false, true}) {
    SCOPED_TRACE(child ? "child of a sprite at (200, 100)" : "root");
    FSpriteEngine& e = makeEngine(3);
    const Vector3 origin = child ? Vector3{200, 100, 0} : Vector3{};
    const int id = e.addSprite(origin, kFrame);
    // Both sprites stand at the same point when linked, so the child's offset starts at zero and
    // the tweened path is the offset itself.
    if (child) e.addChildToSprite(e.addSprite(origin, kFrame), id);
    const int path = e.addTweenToSprite(id, TweenProperty::position, TweenStyle::linear, Vector3{0, 0, 0},
                                        Vector3{100, 0, 0}, 1, 0);
    // On the second update, a quarter of the way through, the path is at x = 25 and the quadratic
    // ease gives 2 * 0.25 * 0.25 = 0.125, so the side step is -25 + 50 * 0.125 = -18.75.
    const int side = e.addTweenToSprite(id, TweenProperty::additivePosition, TweenStyle::in_out_quad,
                                        Vector3{0, -25, 0}, Vector3{0, 25, 0}, 1, 0);
    for (int i = 0; i < 5; ++i) {
      e.update();
      // Both tweens end on the fifth update, so their values have to stay readable after the end.
      const Vector3 offset = e.m_tweener->getTweenValue(path) + e.m_tweener->getTweenValue(side);
      const Vector3 pos = e.sprite(id).globalPos;
      expectNear(pos, origin + offset, 1e-4f, "update " + std::to_string(i + 1));
      // Side steps piled onto the last position would reach -25 - 18.75 = -43.75 on the second
      // update and break this bound.
      EXPECT_LE(std::abs(pos.y - origin.y), 25.0f + 1e-4f);
      if (child) expectNear(e.sprite(id).localPos, offset, 1e-4f, "local offset");
    }
    expectNear(e.sprite(id).globalPos, origin + Vector3{100, 25, 0}, 1e-4f, "end");
  }
}

TEST_F(SpriteLinks, ADelayedTweenHoldsItsStartValue) {
  FSpriteEngine& e = makeEngine(2);
  const int id = e.addSprite(Vector3{5, 5, 0}, kFrame);
  // The updates fall at 0, 0.25, 0.5 and 0.75 seconds. The first three are within the delay of
  // 0.5, and the fourth is 0.25 past it, which gives 10 * 0.25 = 2.5.
  e.addTweenToSprite(id, TweenProperty::position, TweenStyle::linear, Vector3{0, 0, 0}, Vector3{10, 0, 0}, 1, 0.5f);
  for (int i = 0; i < 3; ++i) {
    e.update();
    EXPECT_EQ(e.sprite(id).globalPos, (Vector3{0, 0, 0})) << "update " << i + 1;
  }
  e.update();
  EXPECT_EQ(e.sprite(id).globalPos, (Vector3{2.5f, 0, 0}));
}

TEST_F(SpriteLinks, ALinkIsDroppedInTheUpdateItsTweenEnds) {
  FSpriteEngine& e = makeEngine(3);
  const int id = e.addSprite(Vector3{}, kFrame);
  const int gone = e.addSprite(Vector3{}, kFrame);
  e.addTweenToSprite(id, TweenProperty::alpha, TweenStyle::linear, Vector3{1, 0, 0}, Vector3{0, 0, 0}, 0.5f, 0);
  e.addTweenToSprite(id, TweenProperty::scale, TweenStyle::linear, Vector3{1, 0, 0}, Vector3{3, 0, 0}, 0.25f, 0);
  // The closing true has the sprite itself removed when its tween ends. It lasts as long as the
  // other alpha tween, so the sprite goes on the third update.
  e.addTweenToSprite(gone, TweenProperty::alpha, TweenStyle::linear, Vector3{1, 0, 0}, Vector3{0, 0, 0}, 0.5f, 0,
                     true);
  // The updates see the tweens at 0, 0.25 and 0.5 seconds. The scale tween is over on the second
  // and the alpha tween on the third, and a link goes in the same update that writes its end
  // value.
  const std::vector<int> counts{2, 1, 0};
  const std::vector<float> alphas{1, 0.5f, 0};
  for (size_t i = 0; i < counts.size(); ++i) {
    e.update();
    EXPECT_EQ(e.aliveTweenCount(id), counts[i]) << "update " << i + 1;
    EXPECT_EQ(e.sprite(id).tweenAmount, counts[i]) << "update " << i + 1;
    EXPECT_EQ(e.sprite(id).color.a, alphas[i]) << "update " << i + 1;
    EXPECT_EQ(e.isAlive(gone), i < 2) << "update " << i + 1;
  }
  EXPECT_EQ(e.sprite(id).scale, 3);  // the end value landed as the link went
  EXPECT_EQ(e.m_tweener->m_tweensAlive, 0);
}

// Sprites removed during the tween pass (by a remove-after-tween link) do not make the pass skip the
// sprites after them.
TEST_F(SpriteLinks, ThePassServesEverySpriteOnceWhileSpritesGo) {
  FSpriteEngine& e = makeEngine(6);
  const int a = e.addSprite(Vector3{}, kFrame);
  const int b = e.addSprite(Vector3{}, kFrame);
  const int c = e.addSprite(Vector3{}, kFrame);
  const int d = e.addSprite(Vector3{}, kFrame);
  e.addChildToSprite(a, b);
  // A duration of 0 ends on the first update, so a is removed, and its child b with it, while the
  // pass is still going through the sprites.
  e.addTweenToSprite(a, TweenProperty::alpha, TweenStyle::linear, Vector3{1, 0, 0}, Vector3{0, 0, 0}, 0, 0, true);
  e.addTweenToSprite(b, TweenProperty::scale, TweenStyle::linear, Vector3{2, 0, 0}, Vector3{2, 0, 0}, 1, 0);
  e.addTweenToSprite(c, TweenProperty::position, TweenStyle::linear, Vector3{7, 0, 0}, Vector3{9, 0, 0}, 1, 0);
  e.addTweenToSprite(d, TweenProperty::position, TweenStyle::linear, Vector3{8, 0, 0}, Vector3{9, 0, 0}, 1, 0);
  e.update();
  EXPECT_FALSE(e.isAlive(a));
  EXPECT_FALSE(e.isAlive(b));
  // The start values 7 and 8 show that c and d were served exactly once: skipped sprites would
  // still be at 0, and a second step would have moved them on towards 9.
  EXPECT_EQ(e.sprite(c).globalPos, (Vector3{7, 0, 0}));
  EXPECT_EQ(e.sprite(d).globalPos, (Vector3{8, 0, 0}));
  // The tweens of c and d are left; that of a has ended and that of b was stopped with its sprite.
  EXPECT_EQ(e.m_tweener->m_tweensAlive, 2);
}

TEST_F(SpriteLinks, AStaleTweenIdCannotEndAnotherOwnersTween) {
  testsupport::LogCapture errors(plat::LogLevel::Error);
  FSpriteEngine& e = makeEngine(3);
  const int first = e.addSprite(Vector3{}, kFrame);
  const int second = e.addSprite(Vector3{}, kFrame);
  const int old = e.addTweenToSprite(first, TweenProperty::scale, TweenStyle::linear, Vector3{1, 0, 0},
                                     Vector3{2, 0, 0}, 0, 0);
  e.update();  // ends, and the link is dropped
  const int reused = e.addTweenToSprite(second, TweenProperty::scale, TweenStyle::linear, Vector3{1, 0, 0},
                                        Vector3{2, 0, 0}, 1, 0);
  // The rest means nothing unless the pool gave out the same id again, so the test stops here if
  // it did not.
  ASSERT_EQ(reused, old);
  errors.clear();
  e.removeTweenFromSprite(first, old);
  // The sprite named first no longer holds a link to this id, so the call is refused with one
  // error and the tween's new owner keeps it.
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_TRUE(e.m_tweener->m_tweens[reused].alive);
  EXPECT_EQ(e.aliveTweenCount(second), 1);
  // The owner's own call does stop it.
  e.removeTweenFromSprite(second, reused);
  EXPECT_FALSE(e.m_tweener->m_tweens[reused].alive);
  EXPECT_EQ(e.sprite(second).tweenAmount, 0);
}

TEST_F(SpriteLinks, TweenListsGrowAndAFullPoolAddsNoLink) {
  FSpriteEngine& e = makeEngine(7);
  const int id = e.addSprite(Vector3{}, kFrame);
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(e.addTweenToSprite(id, TweenProperty::scale, TweenStyle::linear, Vector3{}, Vector3{}, 1, 0), i);
  // Seven links sit in a list of 10 entries, so tweenAmount is the real count and the list's size
  // is not.
  EXPECT_EQ(e.sprite(id).tweens.size(), 10u);
  // All seven tweens of the pool are taken, so the call returns -1 and the sprite's count stays at
  // 7.
  EXPECT_EQ(e.addTweenToSprite(id, TweenProperty::scale, TweenStyle::linear, Vector3{}, Vector3{}, 1, 0), -1);
  EXPECT_EQ(e.sprite(id).tweenAmount, 7);
  e.removeTweens(id);
  EXPECT_EQ(e.sprite(id).tweenAmount, 0);
  EXPECT_EQ(e.m_tweener->m_tweensAlive, 0);

  testsupport::LogCapture errors(plat::LogLevel::Error);
  // Built directly rather than through makeEngine, this engine gives out no tweens: the call
  // returns -1, logs one error and adds no link.
  FSpriteEngine plain(spritetest::kAtlasPath, nullptr, 0, 2, 8, 8, false, false);
  const int s = plain.addSprite(Vector3{}, kFrame);
  EXPECT_EQ(plain.addTweenToSprite(s, TweenProperty::scale, TweenStyle::linear, Vector3{}, Vector3{}, 1, 0), -1);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(plain.sprite(s).tweenAmount, 0);
}

// The tween pass is left out only while no sprite has a link: however one sprite's link goes, another
// sprite's tween keeps driving it, update for update as in an engine where the first sprite never was.
TEST_F(SpriteLinks, ATweenRunsOnWhenAnotherSpritesLinkGoes) {
  struct Case {
    const char* name;
    void (*drop)(FSpriteEngine& e, int sprite, int tween);
  };
  const Case cases[] = {
      {"its links removed", [](FSpriteEngine& e, int s, int) { e.removeTweens(s); }},
      {"its link removed by tween", [](FSpriteEngine& e, int s, int t) { e.removeTweenFromSprite(s, t); }},
      {"the sprite removed", [](FSpriteEngine& e, int s, int) { e.removeSprite(s); }},
  };
  auto moveOn = [](FSpriteEngine& e, int moving) {
    e.addTweenToSprite(moving, TweenProperty::position, TweenStyle::linear, Vector3{0, 0, 0}, Vector3{10, 0, 0}, 1, 0);
  };
  FSpriteEngine& alone = makeEngine(2);
  const int single = alone.addSprite(Vector3{}, kFrame);
  moveOn(alone, single);
  // Filled with copies of the positions (0, 0, 0), (2.5, 0, 0) and (5, 0, 0), so nothing needs the
  // first engine once makeEngine is called again.
  std::vector<Vector3> want;
  for (int i = 0; i < 3; ++i) {
    alone.update();
    want.push_back(alone.sprite(single).globalPos);
  }
  for (const Case& c : cases) {
    FSpriteEngine& e = makeEngine(3);
    const int moving = e.addSprite(Vector3{}, kFrame), other = e.addSprite(Vector3{}, kFrame);
    moveOn(e, moving);
    const int fade =
        e.addTweenToSprite(other, TweenProperty::alpha, TweenStyle::linear, Vector3{1, 0, 0}, Vector3{0, 0, 0}, 1, 0);
    e.update();
    EXPECT_EQ(e.sprite(moving).globalPos, want[0]) << c.name;
    // Both sprites have a running tween at this point. If the loss of one link switched the whole
    // pass off, the moving sprite would stay at (0, 0, 0) instead of going on to 2.5.
    c.drop(e, other, fade);
    for (size_t i = 1; i < want.size(); ++i) {
      e.update();
      EXPECT_EQ(e.sprite(moving).globalPos, want[i]) << c.name << ", update " << i + 1;
    }
  }
}

// An update recomputes only the trees something was flagged in since the last one. Whatever changed
// between two updates, the quads are those a recomputation of every tree gives (a re-sort that keeps
// every slot, since all order values are equal).
TEST_F(SpriteLinks, AnUpdateRecomputesEveryTreeFlaggedSinceTheLast) {
  struct Scene {
    // Two trees and one unlinked sprite, so that a change can touch one tree, both, or move a
    // sprite from outside into a tree.
    int root, child, grandchild, otherRoot, otherChild, loose;
  };
  struct Case {
    std::string name;
    std::function<void(FSpriteEngine&, const Scene&)> change;
  };
  const std::vector<Case> cases = {
      {"a grandchild moves", [](FSpriteEngine& e, const Scene& s) { e.setSpritePosition(s.grandchild, Vector3{-7, 3, 0}, true); }},
      {"a root turns its children", [](FSpriteEngine& e, const Scene& s) { e.setSpriteChildRotation(s.root, Vector3{0, 0, 40}); }},
      {"a child hides with its subtree", [](FSpriteEngine& e, const Scene& s) { e.setSpriteVisibility(s.child, false, true); }},
      {"two trees move", [](FSpriteEngine& e, const Scene& s) {
         e.setSpritePosition(s.otherRoot, Vector3{60, 5, 0}, false);
         e.setSpriteScale(s.child, 3);
       }},
      {"a moved sprite is removed and its slot given again", [](FSpriteEngine& e, const Scene& s) {
         // The move flags the sprite before it is removed, so the removal and the reuse of the
         // slot both happen with a flag still waiting for the next update.
         e.setSpritePosition(s.loose, Vector3{1, 2, 0}, false);
         e.removeSprite(s.loose);
         const int again = e.addSprite(Vector3{30, 30, 0}, kFrame);
         e.setSpriteRotation(again, Vector3{0, 0, 15});
       }},
      {"a moved loose sprite joins a tree", [](FSpriteEngine& e, const Scene& s) {
         // The sprite is flagged while it is its own root and is a child by the time the update
         // runs, so the change has to count for the tree it joined.
         e.setSpritePosition(s.loose, Vector3{-20, 0, 0}, false);
         e.addChildToSprite(s.otherChild, s.loose);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FSpriteEngine& e = makeEngine(10);
    Scene s{};
    s.root = e.addSprite(Vector3{0, 0, 0}, kFrame);
    s.child = e.addSprite(Vector3{0, 10, 0}, kFrame);
    s.grandchild = e.addSprite(Vector3{10, 10, 0}, kFrame);
    s.otherRoot = e.addSprite(Vector3{50, 0, 0}, kFrame);
    s.otherChild = e.addSprite(Vector3{50, 10, 0}, kFrame);
    s.loose = e.addSprite(Vector3{100, 0, 0}, kFrame);
    e.addChildToSprite(s.root, s.child);
    e.addChildToSprite(s.child, s.grandchild);
    e.addChildToSprite(s.otherRoot, s.otherChild);
    for (int id : {s.root, s.child, s.grandchild, s.otherRoot, s.otherChild, s.loose})
      e.setSpriteRotation(id, Vector3{0, 0, 10});
    e.update();
    // A copy, because the following updates rewrite m_vertices.
    const std::vector<Vector3> before = e.m_vertices;
    c.change(e, s);
    e.update();
    const std::vector<Vector3> updated = e.m_vertices;
    // Guards the last comparison: a change that altered no quad would let it pass without showing
    // anything.
    EXPECT_NE(updated, before);
    // Gives the root the order it already has; the call is here only to make the next update
    // recompute everything.
    e.setSpriteOrder(s.root, 0, false);
    e.update();
    EXPECT_EQ(updated, e.m_vertices);
  }
}

}  // namespace
