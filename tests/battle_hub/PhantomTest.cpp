// The phantom figure: where its copy stands by the screen's shape, how long the copy lives, and two
// lobby entries giving two copies that each run their own peek.
#include <gtest/gtest.h>

#include "battle/PhantomComponent.h"
#include "battle/PhantomEntityLogic.h"
#include "platform/core/Animation.h"
#include "platform/core/Camera.h"
#include "tests/battle_hub/HubSupport.h"

namespace {

using BS = BattleScene;

struct ScreenCase {
  const char* name;
  int width, height;
  float expectX;  // NAN: the template's own x
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the struct's raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class PhantomPlace : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(PhantomPlace, StandsFurtherOutOnWiderScreens) {
  const ScreenCase& c = GetParam();
  hub::HubRun run({{"tutorial", 1}}, road::config(c.width, c.height));
  ASSERT_TRUE(run.reachBattle());
  // The template's own place, from a copy of it.
  plat::SceneObject plain = plat::SceneObject::instantiate(BS::m_phantomTemplate);
  // The position is taken by value before the plain copy is destroyed; it is the reference for the
  // parts that placing must leave alone.
  const plat::Vector3 own = plain.transform().position();
  plat::SceneObject::destroyImmediate(plain);

  BS::m_phantom->initialize(BS::m_phantomTemplate);
  plat::SceneObject copy = BS::m_phantom->p_sceneProp;
  ASSERT_TRUE(copy);
  const plat::Vector3 at = copy.transform().position();
  // NAN compares unequal even to itself, so the marker has to be tested with isnan. In that case
  // both x and z stay the template's.
  if (std::isnan(c.expectX)) {
    EXPECT_FLOAT_EQ(at.x, own.x);
    EXPECT_FLOAT_EQ(at.z, own.z);
  } else {
    EXPECT_FLOAT_EQ(at.x, c.expectX);
    EXPECT_FLOAT_EQ(at.z, -0.5f);
  }
  EXPECT_FLOAT_EQ(at.y, own.y);
}

// The shapes work out to 1920/1080 = 1.78, 1440/960 = 1.5 and 1024/768 = 1.33, one for each of the
// three outcomes.
INSTANTIATE_TEST_SUITE_P(Screens, PhantomPlace,
                         ::testing::Values(ScreenCase{"wide16by9", 1920, 1080, -20.5f},
                                           ScreenCase{"tall3by2", 1440, 960, -16.0f},
                                           ScreenCase{"fourByThree", 1024, 768, NAN}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhantomPlaceRule, AspectAboveOnePointSixWinsOverTheTallFlag) {
  // x, y and z all differ from the values a moved figure gets, so a coordinate left untouched can
  // be told from one that was set.
  const plat::Vector3 own{-14, 1, 3};
  struct Case {
    float aspect;
    bool tall;
    float x, z;
  };
  // The 1.6 limit is exclusive: 1.61 goes to -20.5 even without the tall flag, while exactly 1.6
  // falls through to the flag and gets -16. With neither, the figure keeps its own x and z.
  for (const Case& c : {Case{1.78f, true, -20.5f, -0.5f}, Case{1.61f, false, -20.5f, -0.5f}, Case{1.6f, true, -16, -0.5f},
                        Case{1.5f, true, -16, -0.5f}, Case{1.333f, false, -14, 3}}) {
    const plat::Vector3 p = PhantomEntityLogic::placeFor(own, c.aspect, c.tall);
    EXPECT_FLOAT_EQ(p.x, c.x) << c.aspect;
    EXPECT_FLOAT_EQ(p.y, 1) << c.aspect;
    EXPECT_FLOAT_EQ(p.z, c.z) << c.aspect;
  }
}

// Gives -1 when the copy has no Animation or no peek clip, so the caller's check for a length
// above 0 fails instead of a null pointer being followed.
float peekClipLength(plat::SceneObject copy) {
  auto* anim = copy.getComponent<plat::Animation>();
  plat::AnimationState* s = anim ? anim->state(PhantomComponent::kPeekClip) : nullptr;
  return s ? s->length() : -1;
}

TEST(PhantomCopy, PeeksAndIsGoneAfterItsWaitsAndTwoEntriesGiveTwoCopies) {
  hub::HubRun run;
  ASSERT_TRUE(run.reachBattle());
  BS::m_phantom->initialize(BS::m_phantomTemplate);
  // Keep this handle: the next initialize puts another copy into p_sceneProp, and the first could
  // no longer be followed from there.
  plat::SceneObject first = BS::m_phantom->p_sceneProp;
  ASSERT_TRUE(first);
  ASSERT_NE(first.getComponent<PhantomComponent>(), nullptr) << "the template's copies carry the peek";
  const float clip = peekClipLength(first);
  ASSERT_GT(clip, 0);
  auto* anim = first.getComponent<plat::Animation>();
  EXPECT_TRUE(anim->isPlaying(PhantomComponent::kPeekClip));
  EXPECT_FLOAT_EQ(anim->state(PhantomComponent::kPeekClip)->speed, 0.8f);

  const double life = PhantomComponent::peekDuration(clip);
  // No frame runs between initialize and this reading, so the measured life starts when the copy
  // is made.
  const double t0 = run.driver.clock();
  // The one-second gap sets the two copies' ends apart; without it the check that the second
  // outlives the first would prove nothing.
  run.seconds(1.0);
  BS::m_phantom->initialize(BS::m_phantomTemplate);  // a second lobby entry while the first still peeks
  plat::SceneObject second = BS::m_phantom->p_sceneProp;
  ASSERT_TRUE(second);
  EXPECT_FALSE(second == first);
  const double t1 = run.driver.clock();

  ASSERT_TRUE(run.stepUntil([&] { return !first.alive(); }, 1000));
  const double firstGone = run.driver.clock() - t0;
  EXPECT_GE(firstGone, life - 1e-6);
  // The end is only noticed between steps, so it may come slightly late; the lower bound allows no
  // more than rounding.
  EXPECT_LT(firstGone, life + 0.1);
  EXPECT_TRUE(second.alive()) << "each copy runs its own peek";

  ASSERT_TRUE(run.stepUntil([&] { return !second.alive(); }, 1000));
  const double secondGone = run.driver.clock() - t1;
  EXPECT_GE(secondGone, life - 1e-6);
  EXPECT_LT(secondGone, life + 0.1);
}

TEST(PhantomCopy, TheLobbyInThePhantomStyleMakesOneCopy) {
  hub::HubRun run;
  ASSERT_TRUE(run.reachBattle());
  BS::m_menuScene->levelSelected(Modes::Phantom);
  run.seconds(0.5);
  ASSERT_EQ(hub::HubRun::state(), static_cast<IState*>(BS::m_setupState));
  // This test never calls initialize itself, so the copy must come from entering the lobby. The
  // half second waited above has to stay shorter than the copy's life, or it would already be
  // gone.
  plat::SceneObject copy = BS::m_phantom->p_sceneProp;
  EXPECT_TRUE(copy.alive());
}

}  // namespace
