// The lit stage props: brightness tweens from the recorded brightness, three slots, the applied one
// drawn every step as a grey colour.
#include <functional>
#include <string>
#include <vector>

#include "tests/actors_spotlight/SpotlightFixture.h"

namespace spottest {
namespace {

using Act = std::function<void(LevelEntityLogic&)>;

struct Sample {
  int step;          // steps of 1/30 s since the request
  float brightness;  // the recorded brightness then
};

struct PropCase {
  const char* name;
  float start;  // brightness drawn before the request
  Act act;
  std::vector<Sample> samples;
};

class StagePropsTest : public SpotlightTest {
 protected:
  // The props container owns the object; the reference stays valid when a test makes further
  // props, because only the pointers move as the container grows.
  LevelEntityLogic& makeProp() {
    props.push_back(std::make_unique<LevelEntityLogic>(&scene, gameEE.get(),
                                                       plat::Resources::load<plat::Template>("Levels/Opera/Stage"),
                                                       plat::Vector3{}));
    return *props.back();
  }
  static float drawn(const LevelEntityLogic& p) { return materialOf(p.p_sceneProp)->color.r; }
};

TEST_F(StagePropsTest, BrightnessTweensAsTables) {
  // Samples lie a step past the nominal time. For 0.1 to 0.7 over 2 s, step 31 is 30/60 of the
  // way: 0.1 + 0.6 * 0.5 = 0.4.
  const std::vector<PropCase> cases = {
      {"enlight", 0, [](LevelEntityLogic& p) { p.enlight(); }, {{16, 0.5f}, {32, 1}}},
      {"enlight over 2 s to 0.7", 0.1f, [](LevelEntityLogic& p) { p.enlight(2, 0.7f); }, {{31, 0.4f}, {62, 0.7f}}},
      {"dimm", 1, [](LevelEntityLogic& p) { p.dimm(); }, {{16, 0.75f}, {32, 0.5f}}},
      {"hide after 0.5 s", 1, [](LevelEntityLogic& p) { p.hide(0.5f); }, {{15, 1}, {33, 0}}},
      {"dimmflash from 1", 1, [](LevelEntityLogic& p) { p.dimmflash(); }, {{16, 0.625f}, {32, 0.25f}, {63, 1}, {80, 1}}},
      {"pulse", 0.2f, [](LevelEntityLogic& p) { p.pulse(1); }, {{1, 1}, {9, 0.72f}, {17, 0}}},
      {"pulse between", 0.2f, [](LevelEntityLogic& p) { p.pulse(1, 0.5f); }, {{1, 1}, {17, 0.5f}}},
      {"audience flash", 0.5f, [](LevelEntityLogic& p) { p.pulseWithDuration(1, 0.5f, 1.3f); }, {{1, 1}, {41, 0.5f}}},
      {"fade in from black", 0.8f, [](LevelEntityLogic& p) { p.fadeInLight(); }, {{1, 0}, {31, 0.5f}, {62, 1}}},
      {"enlight right after instaDimm rises from 0", 1,
       [](LevelEntityLogic& p) {
         // Records 0 while the material still shows 1, so the 0 expected at step 1 proves that
         // enlight starts from the record and not from the picture.
         p.instaDimm();
         p.enlight();
       },
       {{1, 0}, {16, 0.5f}, {32, 1}}},
  };
  for (const PropCase& c : cases) {
    LevelEntityLogic& prop = makeProp();
    // A zero duration sets the start brightness, but the material takes it only in the next step,
    // so the check of the drawn value has to follow step().
    prop.enlight(0, c.start);
    step();
    ASSERT_NEAR(drawn(prop), c.start, 1e-6f) << c.name;
    c.act(prop);
    int done = 0;
    for (const Sample& s : c.samples) {
      // Sample steps count from the request, so only the difference is run: 16 and 32 become 16
      // steps and 16 more. A case must list its samples in rising order.
      steps(s.step - done);
      done = s.step;
      // The tolerance is a little under 1/30, the change per step of a linear one-second tween
      // from 0 to 1.
      EXPECT_NEAR(prop.brightness(), s.brightness, 0.03f) << c.name << " after " << s.step << " steps";
      EXPECT_NEAR(drawn(prop), s.brightness, 0.03f) << c.name << " drawn";
    }
  }
}

TEST_F(StagePropsTest, InstaDimmRecordsBlackWithoutRepainting) {
  LevelEntityLogic& prop = makeProp();
  prop.enlight(0, 1);
  step();
  prop.instaDimm();
  EXPECT_FLOAT_EQ(prop.brightness(), 0);
  EXPECT_FLOAT_EQ(drawn(prop), 1) << "the material shows the old brightness until the next tween";
  steps(5);
  EXPECT_FLOAT_EQ(drawn(prop), 1);
}

TEST_F(StagePropsTest, AFullTweenerStartsNothingAndThePropKeepsItsBrightness) {
  LevelEntityLogic& prop = makeProp();
  prop.enlight(10);
  prop.enlight(10);
  // The third request takes the last slot and is the applied one, so the dimm further down finds
  // no room.
  prop.enlight(10);
  steps(60);
  const float held = prop.brightness();
  EXPECT_GT(held, 0.01f);
  prop.dimm();
  EXPECT_EQ(prop.m_tween, -1);
  steps(30);
  // The three long tweens have time left, yet none is applied once m_tween is -1, so the
  // brightness must stand still.
  EXPECT_FLOAT_EQ(prop.brightness(), held);
  EXPECT_FLOAT_EQ(drawn(prop), held);
  // A pulse frees the applied tween's slot first, so it still runs on a prop with two slots in use.
  LevelEntityLogic& other = makeProp();
  other.enlight(10);
  other.enlight(10);
  other.pulse(1, 0.5f);
  // Takes the third slot. Had the pulse not given one back, two enlights and the pulse would fill
  // all three and this would yield -1.
  other.dimm();
  EXPECT_NE(other.m_tween, -1);
}

TEST_F(StagePropsTest, AHiddenPropFollowsItsTweens) {
  LevelEntityLogic& prop = makeProp();
  prop.hideVisuals();
  EXPECT_FALSE(rendererOn(prop.p_sceneProp));
  prop.enlight();
  steps(32);
  EXPECT_NEAR(prop.brightness(), 1, 1e-4f);
  prop.showVisuals();
  EXPECT_TRUE(rendererOn(prop.p_sceneProp));
  // No step runs after showVisuals, so the material must have been painted while the renderer was
  // off.
  EXPECT_NEAR(drawn(prop), 1, 1e-4f);
}

TEST_F(StagePropsTest, APropWithoutAnEntityStillTweens) {
  LevelEntityLogic bare;
  bare.enlight(0, 0.6f);
  // This prop was given no entity engine, so the test calls update itself and reads only the
  // recorded brightness.
  bare.update();
  EXPECT_FLOAT_EQ(bare.brightness(), 0.6f);
}

}  // namespace
}  // namespace spottest
