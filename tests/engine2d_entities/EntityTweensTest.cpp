// Entity tweens: what each property drives, link order, the removal operations and a full tweener.
#include <gtest/gtest.h>

#include "engine2d/FEntityEngine.h"
#include "tests/engine2d_entities/EntityTestSupport.h"

namespace {

using plat::Color;
using plat::Vector3;

// Runs entity tweens through whole engine passes and checks what reaches the entity record, its
// sprites and the tweener's slots. A tween lives in two places, as a slot in the engine's tweener
// and as a link in the entity's own list, and the tests check that the two stay in step when
// tweens end, are removed or find no free slot. Time moves in fixed steps of 0.25 s, and the first
// pass after the delay shows the start value, so a run of 1 s reaches its end on the fifth pass.
class EntityTweens : public entitytest::EngineFixture {
 protected:
  // An entity with a sprite (so its visual part exists), its tweener stepping 0.25 s per pass.
  int addVisual(FEntityEngine& e) {
    const int id = e.addEntity(EntityType::Button);
    e.createEntitySprite(id, &sprites(), Vector3{}, FFrame{0, 0, 8, 8});
    return id;
  }
  FSpriteEngine& sprites() {
    // Created on first use and shared by the test's entities. The fixture owns the engine and
    // destroys it after the entity engines, so this plain pointer stays valid for the whole test.
    if (!sprites_) sprites_ = &makeSprites(64);
    return *sprites_;
  }
  // Reads the record straight from the engine by id, which is also its index. Callers fetch it
  // again after each pass instead of holding the reference.
  static const FEntity& rec(const FEntityEngine& e, int id) { return e.m_entities[static_cast<size_t>(id)]; }

 private:
  FSpriteEngine* sprites_ = nullptr;
};

// The tween drives visualData.scale only. The physical scale, which sizes the touch area, must
// stay 2 and the touch radius 30 throughout.
TEST_F(EntityTweens, ADelayedScaleTweenLeavesThePhysicalScaleAlone) {
  FEntityEngine& e = makeEngine(4);
  const int id = addVisual(e);
  e.setEntityPhysicalScale(id, 2);
  e.setEntityTouchCircle(id, 30, false);
  e.addEntityTween(id, TweenProperty::scale, TweenStyle::linear, Vector3{0, 0, 0}, Vector3{1, 1, 1}, 1, 0.5f);
  // Passes of 0.25 s: two while the delay runs, then the run from 0 to 1.
  const float expected[] = {0, 0, 0, 0.25f, 0.5f, 0.75f, 1, 1};
  for (float scale : expected) {
    e.update();
    EXPECT_FLOAT_EQ(rec(e, id).visualData.scale, scale);
    EXPECT_EQ(rec(e, id).scale, 2);
  }
  // The end value is delivered on the seventh pass. By the end of the eighth the link is gone, and
  // the scale stays at 1 without it.
  EXPECT_EQ(rec(e, id).tweenAmount, 0);
  EXPECT_EQ(rec(e, id).touchData.radius, 30);
}

TEST_F(EntityTweens, AlphaAndRgbKeepTheOtherChannels) {
  FEntityEngine& e = makeEngine(4);
  const int id = addVisual(e);
  e.setEntityColor(id, Color{1, 0.5f, 0.2f, 0.8f}, true);
  // A single-value property travels in the x component. Start and end are equal, so the first pass
  // already shows 0.4 whatever the elapsed time.
  e.addEntityTween(id, TweenProperty::alpha, TweenStyle::linear, Vector3{0.4f, 0, 0}, Vector3{0.4f, 0, 0}, 1, 0);
  e.update();
  entitytest::expectNear(rec(e, id).visualData.color, Color{1, 0.5f, 0.2f, 0.4f}, 1e-6f, "alpha tween");
  e.removeEntityTweens(id);
  // Removing the alpha tween does not restore the old alpha of 0.8. The rgb tween must therefore
  // find 0.4 and leave it there.
  e.addEntityTween(id, TweenProperty::rgb, TweenStyle::linear, Vector3{0, 1, 0}, Vector3{0, 1, 0}, 1, 0);
  e.update();
  entitytest::expectNear(rec(e, id).visualData.color, Color{0, 1, 0, 0.4f}, 1e-6f, "rgb tween");
}

TEST_F(EntityTweens, AFadeOfAnEntityNeverColouredKeepsItWhite) {
  FEntityEngine& e = makeEngine(4);
  const int id = addVisual(e);
  // From 1 to 0 over 1 s: the first pass gives 1, the second 0.75 and the third, after the colour
  // is set below, 0.5.
  e.addEntityTween(id, TweenProperty::alpha, TweenStyle::linear, Vector3{1, 0, 0}, Vector3{0, 0, 0}, 1, 0);
  e.update();
  e.update();
  entitytest::expectNear(rec(e, id).visualData.color, Color{1, 1, 1, 0.75f}, 1e-6f);
  // Its sprites keep the sprite engine's neutral tint and only fade; once coloured they take the colour.
  const int sprite = rec(e, id).visualData.anchorList[0].anchorId;
  entitytest::expectNear(sprites().sprite(sprite).color, Color{0.5f, 0.5f, 0.5f, 0.75f}, 1e-6f, "uncoloured");
  // The colour brings an alpha of 1, but the fade is still linked and writes its own alpha on the
  // next pass, so the sprite shows the new red at 0.5.
  e.setEntityColor(id, Color{1, 0, 0, 1}, false);
  e.update();
  entitytest::expectNear(sprites().sprite(sprite).color, Color{1, 0, 0, 0.5f}, 1e-6f, "coloured");
}

TEST_F(EntityTweens, TheLaterLinkWins) {
  FEntityEngine& e = makeEngine(4);
  const int id = addVisual(e);
  // Both tweens hold a constant value and outlast the three passes, so the result depends only on
  // the order in which the links are applied.
  e.addEntityTween(id, TweenProperty::scale, TweenStyle::linear, Vector3{2, 0, 0}, Vector3{2, 0, 0}, 10, 0);
  e.addEntityTween(id, TweenProperty::scale, TweenStyle::linear, Vector3{3, 0, 0}, Vector3{3, 0, 0}, 10, 0);
  for (int pass = 0; pass < 3; ++pass) {
    e.update();
    EXPECT_EQ(rec(e, id).visualData.scale, 3);
  }
}

TEST_F(EntityTweens, PositionAndRotationTweens) {
  FEntityEngine& e = makeEngine(4);
  const int id = addVisual(e);
  e.addEntityTween(id, TweenProperty::position, TweenStyle::linear, Vector3{0, 0, 0}, Vector3{4, 8, 0}, 1, 0);
  e.addEntityTween(id, TweenProperty::local_rot, TweenStyle::linear, Vector3{0, 0, 0}, Vector3{0, 0, 90}, 1, 0);
  // Holds 5 from its first pass, so a wrong effect on the visual scale would show at once instead
  // of the expected 1.
  e.addEntityTween(id, TweenProperty::child_scale, TweenStyle::linear, Vector3{5, 0, 0}, Vector3{5, 0, 0}, 1, 0);
  e.update();
  e.update();
  // The second pass is 0.25 s into the run: a quarter of (4, 8, 0) is (1, 2, 0), and a quarter of
  // 90 degrees is 22.5.
  entitytest::expectNear(rec(e, id).position, Vector3{1, 2, 0}, 1e-6f);
  entitytest::expectNear(rec(e, id).rotation, Vector3{0, 0, 22.5f}, 1e-5f);
  EXPECT_EQ(rec(e, id).visualData.scale, 1);  // child_scale drives nothing on an entity
  EXPECT_EQ(rec(e, id).tweenAmount, 3);
}

TEST_F(EntityTweens, RemovalByPropertyKeepsTheOthers) {
  FEntityEngine& e = makeEngine(4);
  const int id = addVisual(e);
  e.addEntityTween(id, TweenProperty::scale, TweenStyle::linear, Vector3{}, Vector3{1, 0, 0}, 5, 0);
  e.addEntityTween(id, TweenProperty::scale, TweenStyle::linear, Vector3{}, Vector3{1, 0, 0}, 5, 0);
  const int move = e.addEntityTween(id, TweenProperty::position, TweenStyle::linear, Vector3{}, Vector3{1, 0, 0}, 5, 0);
  // The two matching links are neighbours at the front of the list. Both must go in one call, and
  // the survivor must end up at index 0, since live links fill the list from the start.
  e.removeEntityTweensWithProperty(id, TweenProperty::scale);
  ASSERT_EQ(rec(e, id).tweenAmount, 1);
  EXPECT_EQ(rec(e, id).tweens[0].tweenId, move);
  EXPECT_EQ(rec(e, id).tweens[0].property, TweenProperty::position);
  // Removal has to free the tweener's slots too, not just the entity's links.
  EXPECT_EQ(e.m_tweener.m_tweensAlive, 1);
}

TEST_F(EntityTweens, TwoLinksEndingTogetherAreBothDropped) {
  FEntityEngine& e = makeEngine(4);
  const int id = addVisual(e);
  e.addEntityTween(id, TweenProperty::scale, TweenStyle::linear, Vector3{0, 0, 0}, Vector3{2, 0, 0}, 0.5f, 0);
  e.addEntityTween(id, TweenProperty::position, TweenStyle::linear, Vector3{}, Vector3{3, 0, 0}, 0.5f, 0);
  const int lasting = e.addEntityTween(id, TweenProperty::alpha, TweenStyle::linear, Vector3{1, 0, 0}, Vector3{1, 0, 0}, 5, 0);
  // A run of 0.5 s gives its start, middle and end in three passes, so both short tweens finish
  // inside the same pass, while the links are being walked.
  for (int pass = 0; pass < 3; ++pass) e.update();
  ASSERT_EQ(rec(e, id).tweenAmount, 1);
  EXPECT_EQ(rec(e, id).tweens[0].tweenId, lasting);
  // Both delivered their end values before going.
  EXPECT_EQ(rec(e, id).visualData.scale, 2);
  EXPECT_EQ(rec(e, id).position, (Vector3{3, 0, 0}));
}

TEST_F(EntityTweens, AnEndlessTweenKeepsItsLink) {
  FEntityEngine& e = makeEngine(4);
  const int id = addVisual(e);
  const int bob = e.addEntityTween(id, TweenProperty::position, TweenStyle::in_out_cubic, Vector3{}, Vector3{0, 1.5f, 0}, 0.5f, 0);
  e.m_tweener.setTweenMirror(bob);
  e.m_tweener.setTweenRepeatTimes(bob, -1);
  // Forty passes are 10 s, twenty times the tween's duration. A repeat count of -1 must keep the
  // link through all the ends of its runs.
  for (int pass = 0; pass < 40; ++pass) e.update();
  EXPECT_EQ(rec(e, id).tweenAmount, 1);
  e.removeEntityTween(id, bob);
  EXPECT_EQ(rec(e, id).tweenAmount, 0);
  EXPECT_EQ(e.m_tweener.m_tweensAlive, 0);
}

TEST_F(EntityTweens, AStaleTweenIdStopsNothingOfAnotherEntity) {
  FEntityEngine& e = makeEngine(4);
  const int a = addVisual(e), b = addVisual(e);
  // Lasts a single step: the first pass shows the start, the second the end.
  const int old = e.addEntityTween(a, TweenProperty::scale, TweenStyle::linear, Vector3{}, Vector3{1, 0, 0}, 0.25f, 0);
  e.update();
  e.update();  // a's tween ended and its slot is free again
  const int other = e.addEntityTween(b, TweenProperty::scale, TweenStyle::linear, Vector3{}, Vector3{1, 0, 0}, 5, 0);
  // The case rests on the tweener handing out the same id again. Without that, the removal below
  // would prove nothing.
  ASSERT_EQ(other, old);
  // The id now names b's tween, so removal has to look among a's own links first and do nothing
  // when it finds none.
  e.removeEntityTween(a, old);
  EXPECT_TRUE(e.m_tweener.m_tweens[static_cast<size_t>(other)].alive);
  EXPECT_EQ(rec(e, b).tweenAmount, 1);
}

TEST_F(EntityTweens, AFullTweenerGivesMinusOne) {
  FEntityEngine& e = makeEngine(2);  // four tween slots
  const int id = addVisual(e);
  for (int i = 0; i < 4; ++i)
    ASSERT_GE(e.addEntityTween(id, TweenProperty::scale, TweenStyle::linear, Vector3{}, Vector3{1, 0, 0}, 5, 0), 0);
  // The failed call must also leave no link behind, which the unchanged count of 4 confirms.
  EXPECT_EQ(e.addEntityTween(id, TweenProperty::scale, TweenStyle::linear, Vector3{}, Vector3{1, 0, 0}, 5, 0), -1);
  EXPECT_EQ(rec(e, id).tweenAmount, 4);
}

TEST_F(EntityTweens, LinksGrowPastFive) {
  FEntityEngine& e = makeEngine(8);
  const int id = addVisual(e);
  for (int i = 0; i < 7; ++i)
    e.addEntityTween(id, TweenProperty::position, TweenStyle::linear, Vector3{}, Vector3{static_cast<float>(i), 0, 0}, 5, 0);
  EXPECT_EQ(rec(e, id).tweenAmount, 7);
  // The list's size is storage and may exceed tweenAmount, which is the number of links in use.
  EXPECT_GE(rec(e, id).tweens.size(), 7u);
  e.update();
  EXPECT_FLOAT_EQ(rec(e, id).position.x, 0);  // first pass: every tween at its start
  // Removing the entity must stop all seven of its tweens, or their slots would stay taken with no
  // entity to free them.
  e.removeEntity(id);
  EXPECT_EQ(e.m_tweener.m_tweensAlive, 0);
}

}  // namespace
