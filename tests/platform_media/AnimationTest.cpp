// Clips on a two-node model: "Model" with "Body" and "Body/Head". Eight frames a second, so every clock
// value in these tables is exact.
//   "Rise"  (once, 1 s): Body position y 0 -> 1; Body scale held at 1
//   "Cycle" (loop, 1 s): Head position x 0 -> 1; Body scale held at 3
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Animation.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "tests/platform_media/MediaFixture.h"

namespace {

using namespace plat;

std::shared_ptr<AnimationClip> riseClip() {
  auto c = std::make_shared<AnimationClip>("Rise");
  c->wrapMode = WrapMode::Once;
  c->addPositionKeys("Body", {{0, {0, 0, 0}}, {1, {0, 1, 0}}});
  c->addScaleKeys("Body", {{0, {1, 1, 1}}, {1, {1, 1, 1}}});
  return c;
}

std::shared_ptr<AnimationClip> cycleClip() {
  auto c = std::make_shared<AnimationClip>("Cycle");
  c->wrapMode = WrapMode::Loop;
  c->addPositionKeys("Body/Head", {{0, {0, 0, 0}}, {1, {1, 0, 0}}});
  c->addScaleKeys("Body", {{0, {3, 3, 3}}, {1, {3, 3, 3}}});
  return c;
}

SceneObject makeModel() {
  SceneObject root = SceneObject::create("Model");
  SceneObject body = SceneObject::create("Body");
  body.transform().setParent(root.transform(), false);
  SceneObject head = SceneObject::create("Head");
  head.transform().setParent(body.transform(), false);
  auto* anim = root.addComponent<Animation>();
  anim->addClip(riseClip());
  anim->addClip(cycleClip());
  return root;
}

Transform body(SceneObject m) { return m.transform().find("Body"); }
Transform head(SceneObject m) { return m.transform().find("Body/Head"); }
Animation& anim(SceneObject m) { return *m.getComponent<Animation>(); }

class MediaAnimation : public mediatest::MediaTest {
 protected:
  double frameRate() override { return 8; }
  void SetUp() override {
    MediaTest::SetUp();
    model = makeModel();
  }
  SceneObject model;
};

TEST_F(MediaAnimation, CrossFadeMovesWeightsLinearlyAndBlendsThePose) {
  anim(model).play("Rise");
  anim(model).crossFade("Cycle", 0.5f);
  struct Row {
    int frame;
    float rise, cycle, bodyScale;
    bool risePlaying;
  };
  const Row rows[] = {
      {1, 0.75f, 0.25f, 1.5f, true},
      {2, 0.50f, 0.50f, 2.0f, true},
      {3, 0.25f, 0.75f, 2.5f, true},
      {4, 0.00f, 1.00f, 3.0f, false},  // faded out: stopped
      {6, 0.00f, 1.00f, 3.0f, false},
  };
  int at = 0;
  for (const Row& r : rows) {
    frames(r.frame - at);
    at = r.frame;
    SCOPED_TRACE(r.frame);
    EXPECT_FLOAT_EQ(anim(model).state("Rise")->weight, r.rise);
    EXPECT_FLOAT_EQ(anim(model).state("Cycle")->weight, r.cycle);
    EXPECT_FLOAT_EQ(body(model).localScale().x, r.bodyScale);
    EXPECT_EQ(anim(model).isPlaying("Rise"), r.risePlaying);
    EXPECT_TRUE(anim(model).isPlaying("Cycle"));
  }
}

TEST_F(MediaAnimation, OnceClipHoldsItsLastPoseWhileLoopedClipWraps) {
  anim(model).blend("Rise", 1, 0);
  anim(model).blend("Cycle", 1, 0);
  struct Row {
    int frame;
    float bodyY, headX;
    bool risePlaying;
  };
  const Row rows[] = {
      {4, 0.5f, 0.5f, true},
      {8, 1.0f, 0.0f, false},  // the once clip ends on its last key; the loop starts over
      {10, 1.0f, 0.25f, false},
      {20, 1.0f, 0.5f, false},
  };
  int at = 0;
  for (const Row& r : rows) {
    frames(r.frame - at);
    at = r.frame;
    SCOPED_TRACE(r.frame);
    EXPECT_FLOAT_EQ(body(model).localPosition().y, r.bodyY);
    EXPECT_FLOAT_EQ(head(model).localPosition().x, r.headX);
    EXPECT_EQ(anim(model).isPlaying("Rise"), r.risePlaying);
    EXPECT_TRUE(anim(model).isPlaying("Cycle"));
  }
  EXPECT_FLOAT_EQ(anim(model).state("Cycle")->normalizedTime(), 2.5f);  // counts the loops
}

TEST_F(MediaAnimation, FadeInStartsFromThePoseTheNodeHolds) {
  auto drop = std::make_shared<AnimationClip>("Drop");
  drop->addPositionKeys("Body", {{0, {0, -1, 0}}, {1, {0, -1, 0}}});
  anim(model).addClip(drop);
  anim(model).play("Rise");
  frames(10);  // Rise is over; Body holds y = 1
  ASSERT_FALSE(anim(model).isPlaying());
  anim(model).crossFade("Drop", 0.5f);
  // Drop's weight w goes 0.25, 0.5, 0.75, 1; the rest of each step's mix is the pose Body had.
  const float ys[] = {0.5f, -0.25f, -0.8125f, -1.0f};
  for (float y : ys) {
    frames(1);
    EXPECT_FLOAT_EQ(body(model).localPosition().y, y);
  }
}

TEST_F(MediaAnimation, RotationKeysInterpolateAndBlend) {
  auto turn = std::make_shared<AnimationClip>("Turn");
  turn->addEulerKeys("Body/Head", {{0, {0, 0, 0}}, {1, {0, 90, 0}}});
  auto face = std::make_shared<AnimationClip>("Face");
  face->wrapMode = WrapMode::Loop;
  face->addEulerKeys("Body/Head", {{0, {0, 0, 0}}, {1, {0, 0, 0}}});
  anim(model).addClip(turn);
  anim(model).addClip(face);
  anim(model).play("Turn");
  frames(4);
  EXPECT_NEAR(head(model).localEulerAngles().y, 45, 1e-3);
  frames(4);
  EXPECT_NEAR(head(model).localEulerAngles().y, 90, 1e-3);  // held after the end
  anim(model).play("Face");
  anim(model).blend("Turn", 1, 0);  // Turn starts over: at 0.5 s both weigh 1 and the mean is 22.5
  frames(4);
  EXPECT_NEAR(head(model).localEulerAngles().y, 22.5, 1e-3);
}

TEST_F(MediaAnimation, ComponentWrapModeAppliesWhereTheStateHasNone) {
  // The tenor's set-up: the whole animation loops, a few clips play once.
  anim(model).setWrapMode(WrapMode::Loop);
  anim(model).play("Rise");
  frames(12);
  EXPECT_TRUE(anim(model).isPlaying("Rise"));
  EXPECT_FLOAT_EQ(body(model).localPosition().y, 0.5f);
  anim(model).state("Rise")->wrapMode = WrapMode::Once;
  frames(4);
  EXPECT_FALSE(anim(model).isPlaying("Rise"));
  EXPECT_FLOAT_EQ(body(model).localPosition().y, 1.0f);
}

TEST_F(MediaAnimation, QueuedClipStartsWhenTheCurrentOneCompletes) {
  anim(model).play("Rise");
  AnimationState* queued = anim(model).crossFadeQueued("Cycle", 0, QueueMode::CompleteOthers);
  ASSERT_NE(queued, nullptr);
  EXPECT_TRUE(queued->isQueuedCopy());
  struct Row {
    int frame;
    bool rise, cycle;
    float headX;
  };
  const Row rows[] = {
      {4, true, false, 0.0f},
      {7, true, false, 0.0f},
      {8, false, true, 0.0f},  // Rise completes; Cycle starts from its beginning in the same frame
      {10, false, true, 0.25f},
  };
  int at = 0;
  for (const Row& r : rows) {
    frames(r.frame - at);
    at = r.frame;
    SCOPED_TRACE(r.frame);
    EXPECT_EQ(anim(model).isPlaying("Rise"), r.rise);
    EXPECT_EQ(anim(model).isPlaying("Cycle"), r.cycle);
    EXPECT_FLOAT_EQ(head(model).localPosition().x, r.headX);
  }
  EXPECT_EQ(anim(model).queuedCount(), 0);
}

TEST_F(MediaAnimation, QueueModesAndQueueingAClipBehindItself) {
  // PlayNow starts at once; CompleteOthers waits, even for a copy of the clip that is playing.
  AnimationState* now = anim(model).crossFadeQueued("Rise", 0, QueueMode::PlayNow);
  AnimationState* again = anim(model).crossFadeQueued("Rise", 0, QueueMode::CompleteOthers);
  ASSERT_NE(now, nullptr);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(now, again);
  frames(4);
  EXPECT_TRUE(now->enabled);
  EXPECT_FALSE(again->enabled);
  frames(4);  // the first copy ends; the second starts over from 0
  EXPECT_TRUE(again->enabled);
  EXPECT_FLOAT_EQ(again->time, 0.0f);
  frames(4);
  EXPECT_FLOAT_EQ(body(model).localPosition().y, 0.5f);
  frames(4);
  EXPECT_FALSE(anim(model).isPlaying());
  // A direct play drops what is still queued.
  anim(model).play("Rise");
  anim(model).crossFadeQueued("Cycle");
  anim(model).crossFade("Rise", 0.25f);
  EXPECT_EQ(anim(model).queuedCount(), 0);
  frames(12);
  EXPECT_FALSE(anim(model).isPlaying("Cycle"));
}

TEST_F(MediaAnimation, SpeedScalesTheObservedLength) {
  driver->setFrameRate(64);
  for (float speed : {1.0f, 1.5f, 0.5f, 2.0f}) {
    SCOPED_TRACE(speed);
    anim(model).state("Rise")->speed = speed;
    anim(model).play("Rise");
    int n = 0;
    while (anim(model).isPlaying("Rise") && n < 1000) {
      frames(1);
      ++n;
    }
    double observed = n / 64.0;
    EXPECT_NEAR(observed, 1.0 / speed, 1.0 / 64);
    EXPECT_FLOAT_EQ(anim(model).clipLength("Rise"), 1.0f);
  }
}

// Notes Body's height at every fixed step, before the animation system's part of that step.
struct HeightWatch : Behaviour {
  std::vector<float> seen;
  void fixedUpdate() override { seen.push_back(transform().find("Body").localPosition().y); }
};

TEST_F(MediaAnimation, AnimatePhysicsAdvancesWithTheFixedStepsInsteadOfTheFrame) {
  // Eight frames a second against 0.02 s steps: six fixed steps (0.12 s) in each of the first two frames.
  struct Row {
    bool animatePhysics;
    float riseTime;  // after two frames
  };
  const Row rows[] = {{false, 0.25f}, {true, 0.24f}};
  // Both models run side by side, so both see the same clock.
  SceneObject models[2];
  HeightWatch* watches[2];
  for (int i = 0; i < 2; ++i) {
    models[i] = makeModel();
    watches[i] = models[i].addComponent<HeightWatch>();
    anim(models[i]).animatePhysics = rows[i].animatePhysics;
    anim(models[i]).play("Rise");
  }
  frames(2);
  for (int i = 0; i < 2; ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(r.animatePhysics ? "fixed step" : "frame");
    EXPECT_NEAR(anim(models[i]).state("Rise")->time, r.riseTime, 1e-5);
    const std::vector<float>& seen = watches[i]->seen;
    ASSERT_EQ(seen.size(), 12u);
    // In the fixed step every step sees the pose of the step before; per frame a frame's steps all see the
    // pose of the frame before.
    for (size_t k = 0; k < seen.size(); ++k) {
      const float expected = r.animatePhysics ? 0.02f * static_cast<float>(k) : (k < 6 ? 0.0f : 0.125f);
      EXPECT_NEAR(seen[k], expected, 1e-5) << "step " << k;
    }
  }
}

TEST_F(MediaAnimation, IsPlayingAnyAndByName) {
  struct Case {
    const char* name;
    std::function<void(Animation&)> act;
    int framesAfter;
    bool any, rise, cycle;
  };
  const Case cases[] = {
      {"nothing played", [](Animation&) {}, 1, false, false, false},
      {"play Rise", [](Animation& a) { a.play("Rise"); }, 1, true, true, false},
      {"play stops the others", [](Animation& a) { a.play("Rise"); a.play("Cycle"); }, 1, true, false, true},
      {"during a cross-fade both", [](Animation& a) { a.play("Rise"); a.crossFade("Cycle", 0.5f); }, 2, true, true, true},
      {"stop all", [](Animation& a) { a.play("Cycle"); a.stop(); }, 1, false, false, false},
      {"stop one", [](Animation& a) { a.blend("Rise", 1, 0); a.blend("Cycle", 1, 0); a.stop("Rise"); }, 1, true, false, true},
      {"once clip over", [](Animation& a) { a.play("Rise"); }, 9, false, false, false},
      {"a missing name", [](Animation& a) { a.play("Nope"); }, 1, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    anim(model).stop();
    c.act(anim(model));
    frames(c.framesAfter);
    EXPECT_EQ(anim(model).isPlaying(), c.any);
    EXPECT_EQ(anim(model).isPlaying("Rise"), c.rise);
    EXPECT_EQ(anim(model).isPlaying("Cycle"), c.cycle);
    EXPECT_FALSE(anim(model).isPlaying("Nope"));
  }
}

TEST_F(MediaAnimation, MissingClipsAndNodesWarnOnceAndChangeNothing) {
  for (int i = 0; i < 5; ++i) {
    anim(model).crossFade("Nope", 0.1f);
    frames(1);
  }
  EXPECT_EQ(log.countContaining("no clip named \"Nope\""), 1);
  EXPECT_EQ(anim(model).state("Nope"), nullptr);
  EXPECT_FLOAT_EQ(anim(model).clipLength("Nope"), 0.0f);

  auto lost = std::make_shared<AnimationClip>("Lost");
  lost->addPositionKeys("Body/Tail", {{0, {5, 5, 5}}, {1, {5, 5, 5}}});
  lost->addScaleKeys("Body", {{0, {2, 2, 2}}, {1, {2, 2, 2}}});
  anim(model).addClip(lost);
  anim(model).play("Lost");
  frames(3);
  EXPECT_EQ(log.countContaining("no node \"Body/Tail\""), 1);
  EXPECT_FLOAT_EQ(body(model).localScale().x, 2.0f);  // the tracks that bind still play
}

TEST_F(MediaAnimation, TriggerPlaysItsClipOnceThenReturns) {
  auto* animator = model.addComponent<Animator>();
  animator->addTrigger("Bounce", "Rise", 0, "Cycle");
  anim(model).setWrapMode(WrapMode::Loop);  // the trigger's clip plays once all the same
  anim(model).play("Cycle");
  frames(1);
  animator->setTrigger("Bounce");
  animator->setTrigger("Bounce");  // set twice before the step: fires once
  int riseFrames = 0, restarts = 0;
  float lastTime = -1;
  for (int f = 0; f < 24; ++f) {
    frames(1);
    AnimationState* rise = anim(model).state("Rise");
    if (rise->enabled) {
      ++riseFrames;
      if (rise->time < lastTime) ++restarts;
      lastTime = rise->time;
    }
  }
  EXPECT_EQ(riseFrames, 7);  // frames 1..7 of its one second; it ends within the eighth
  EXPECT_EQ(restarts, 0);
  EXPECT_FALSE(animator->isSet("Bounce"));
  EXPECT_TRUE(anim(model).isPlaying("Cycle"));
  EXPECT_FLOAT_EQ(body(model).localPosition().y, 1.0f);

  animator->setTrigger("Bump");
  animator->setTrigger("Bump");
  EXPECT_EQ(log.countContaining("no trigger \"Bump\""), 1);
}

// The carried bomb's pulse: a clip drives a behaviour's exposed float, the behaviour scales its object.
class Pulse : public Behaviour, public AnimatedFields {
 public:
  Pulse() { exposeField("localScale", &localScale); }
  void update() override { transform().setLocalScale(Vector3::one() * localScale); }
  float localScale = 1;
};

TEST_F(MediaAnimation, ClipDrivesAnExposedFloatField) {
  SceneObject bomb = SceneObject::create("Bomb");
  auto* pulse = bomb.addComponent<Pulse>();
  auto* a = bomb.addComponent<Animation>();
  auto clip = std::make_shared<AnimationClip>("ItemPulse");
  clip->wrapMode = WrapMode::Loop;
  clip->addFieldKeys("", "localScale", {{0, 1}, {0.5f, 2}, {1, 1}});
  a->addClip(clip);
  a->play("ItemPulse");
  struct Row {
    int frame;
    float field;
  };
  const Row rows[] = {{1, 1.25f}, {2, 1.5f}, {4, 2.0f}, {6, 1.5f}, {8, 1.0f}, {10, 1.5f}};
  int at = 0;
  for (const Row& r : rows) {
    frames(r.frame - at);
    at = r.frame;
    SCOPED_TRACE(r.frame);
    EXPECT_FLOAT_EQ(pulse->localScale, r.field);
  }
  frames(1);  // the behaviour's update applies the value the clip wrote the frame before
  EXPECT_FLOAT_EQ(bomb.transform().localScale().x, 1.5f);

  a->state("ItemPulse")->speed = 2.5f;
  a->state("ItemPulse")->time = 0;
  frames(1);  // 0.3125 s into the clip
  EXPECT_FLOAT_EQ(pulse->localScale, 1.625f);

  // A field nobody exposes is reported once and left alone.
  auto other = std::make_shared<AnimationClip>("Other");
  other->addFieldKeys("", "brightness", {{0, 0}, {1, 1}});
  a->addClip(other);
  a->play("Other");
  frames(3);
  EXPECT_EQ(log.countContaining("no field \"brightness\""), 1);
}

TEST_F(MediaAnimation, CopiesCarryClipsSettingsAndTheirOwnNodes) {
  frames(1);  // the original has had its first frame without a default clip: it never starts by itself
  anim(model).state("Cycle")->speed = 2;
  anim(model).setDefaultClip("Cycle");
  Resources::registerTemplate("Objects/Dancer", [](SceneObject root) {
    SceneObject m = makeModel();
    m.transform().setParent(root.transform(), false);
    m.getComponent<Animation>()->setDefaultClip("Cycle");
  });
  SceneObject copy = SceneObject::instantiate(model);
  SceneObject fromTemplate = SceneObject::instantiate(Resources::load<Template>("Objects/Dancer"));
  ASSERT_TRUE(copy.alive());
  ASSERT_TRUE(fromTemplate.alive());
  frames(2);  // copies play their default clip from their first frame
  EXPECT_EQ(anim(copy).clipCount(), 2);
  EXPECT_FLOAT_EQ(anim(copy).state("Cycle")->speed, 2.0f);
  EXPECT_TRUE(anim(copy).isPlaying("Cycle"));
  EXPECT_FLOAT_EQ(head(copy).localPosition().x, 0.5f);
  EXPECT_FALSE(anim(model).isPlaying());
  EXPECT_FLOAT_EQ(head(model).localPosition().x, 0.0f);
  SceneObject dancer = fromTemplate.transform().find("Model").object();
  ASSERT_TRUE(dancer.alive());
  EXPECT_TRUE(anim(dancer).isPlaying("Cycle"));
  EXPECT_FLOAT_EQ(head(dancer).localPosition().x, 0.25f);
}

}  // namespace

namespace {

// A value's float bits, so that equal-looking samples that differ in the last bit (or in a zero's sign) differ.
template <typename T>
std::vector<uint32_t> bits(const T& value) {
  static_assert(sizeof(T) % sizeof(uint32_t) == 0);
  std::vector<uint32_t> out(sizeof(T) / sizeof(uint32_t));
  std::memcpy(out.data(), &value, sizeof value);
  return out;
}

}  // namespace

// Sampling works out the keys' part of the spherical interpolation once; every sample still comes out as
// Quaternion::slerp's, bit for bit, for equal, near, far and opposite-signed keys.
TEST(MediaAnimationSampling, RotationSamplesAreSlerpsOfTheirKeys) {
  struct Case {
    const char* name;
    Quaternion a, b;
  };
  const Quaternion turned = Quaternion::euler({10, 70, -30});
  const Case cases[] = {
      {"equal", turned, turned},
      {"signed zeros", {0, 0, 0, 1}, {-0.0f, 0, -0.0f, 1}},
      {"near", Quaternion::euler({0, 0, 1}), Quaternion::euler({0, 0, 2})},
      {"far", Quaternion::euler({0, 0, 0}), Quaternion::euler({0, 170, 0})},
      {"other sign", turned, Quaternion{-turned.x, -turned.y, -turned.z, -turned.w}},
      {"opposite hemisphere", Quaternion::euler({0, 0, 0}), Quaternion::euler({0, 300, 40})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnimationClip clip("Sampled");
    clip.addRotationKeys("", {{0.5f, c.a}, {1.75f, c.b}, {2, c.a}});
    const AnimationTrack& track = clip.tracks().front();
    const Quaternion a = track.rotationKeys[0].value, b = track.rotationKeys[1].value;
    for (float t = 0.5f; t <= 1.75f; t += 0.03125f / 3) {
      const float u = (t - 0.5f) / 1.25f;
      EXPECT_EQ(bits(AnimationClip::sampleRotation(track, t)), bits(Quaternion::slerp(a, b, u))) << "at " << t;
    }
    const float late = 1.9f;
    EXPECT_EQ(bits(AnimationClip::sampleRotation(track, late)), bits(Quaternion::slerp(b, a, (late - 1.75f) / 0.25f)));
  }
}

// Vector keys too, held ones included (a held negative zero stays what the interpolation makes of it).
TEST(MediaAnimationSampling, VectorSamplesAreLerpsOfTheirKeys) {
  struct Case {
    const char* name;
    Vector3 a, b;
  };
  const Case cases[] = {
      {"held", {1.5f, -2, 0}, {1.5f, -2, 0}},
      {"held with a negative zero", {-0.0f, 3, 1}, {-0.0f, 3, 1}},
      {"moving", {0, 1, 2}, {4, -1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnimationClip clip("Sampled");
    clip.addPositionKeys("", {{0.5f, c.a}, {1.75f, c.b}});
    const AnimationTrack& track = clip.tracks().front();
    for (float t = 0.25f; t <= 2; t += 0.03125f / 3) {
      const float u = mathf::clamp01((t - 0.5f) / 1.25f);
      const Vector3 want = t <= 0.5f ? c.a : t >= 1.75f ? c.b : Vector3::lerp(c.a, c.b, u);
      EXPECT_EQ(bits(AnimationClip::sampleVector(track, t)), bits(want)) << "at " << t;
    }
  }
}

// A track's last key index carries over to its next sample; played forward, backward, jumping, looping
// round and with a hint left over from another clip, every sample is the one found without it.
TEST(MediaAnimationSampling, KeyHintsGiveTheSamplesTheSearchGives) {
  AnimationClip clip("Hinted");
  std::vector<Keyframe<Quaternion>> turns;
  std::vector<Keyframe<Vector3>> moves;
  std::vector<Keyframe<float>> values;
  for (int k = 0; k < 9; ++k) {
    const float at = k < 4 ? 0.25f * k : 0.25f * (k - 1);  // two keys share a time
    turns.push_back({at, Quaternion::euler({0, 37.0f * k, 11.0f * k})});
    moves.push_back({at, {1.0f * k, -0.5f * k, 0.25f * k * k}});
    values.push_back({at, 3.0f * k - 0.5f * k * k});
  }
  clip.addRotationKeys("", turns);
  clip.addPositionKeys("", moves);
  clip.addFieldKeys("", "level", values);
  const float times[] = {0.1f, 0.3f, 0.5f, 0.74f, 0.75f, 0.76f, 1.2f, 1.999f, 2.5f, 0.2f, 1.5f,
                         0.0f, -1, 0.6f, 0.61f, 1.76f, 0.25f, 0.5f, 0.75f, 1.0f, 0.05f};
  const uint32_t starts[] = {0, 3, 7, 8, 1000};
  for (uint32_t start : starts) {
    SCOPED_TRACE(start);
    uint32_t turnHint = start, moveHint = start, valueHint = start;
    for (float t : times) {
      EXPECT_EQ(bits(AnimationClip::sampleRotation(clip.tracks()[0], t, &turnHint)),
                bits(AnimationClip::sampleRotation(clip.tracks()[0], t)))
          << "at " << t;
      EXPECT_EQ(bits(AnimationClip::sampleVector(clip.tracks()[1], t, &moveHint)),
                bits(AnimationClip::sampleVector(clip.tracks()[1], t)))
          << "at " << t;
      EXPECT_EQ(AnimationClip::sampleFloat(clip.tracks()[2], t, &valueHint), AnimationClip::sampleFloat(clip.tracks()[2], t))
          << "at " << t;
    }
  }
}

// A clip that holds a node still writes it once; a node moved by something else goes back to the clip's
// pose on the next step.
TEST_F(MediaAnimation, StillClipPutsBackANodeMovedByOthers) {
  auto hold = std::make_shared<AnimationClip>("Hold");
  hold->wrapMode = WrapMode::Loop;
  hold->addEulerKeys("Body/Head", {{0, {0, 30, 0}}, {1, {0, 30, 0}}});
  hold->addPositionKeys("Body/Head", {{0, {0, 2, 0}}, {1, {0, 2, 0}}});
  anim(model).addClip(hold);
  anim(model).play("Hold");
  frames(2);
  const Quaternion held = head(model).localRotation();
  EXPECT_NEAR(head(model).localEulerAngles().y, 30, 1e-3);
  EXPECT_FLOAT_EQ(head(model).localPosition().y, 2.0f);
  head(model).setLocalEulerAngles({0, -60, 0});
  head(model).setLocalPosition({5, 5, 5});
  frames(1);
  EXPECT_EQ(head(model).localRotation().x, held.x);
  EXPECT_EQ(head(model).localRotation().y, held.y);
  EXPECT_EQ(head(model).localRotation().w, held.w);
  EXPECT_FLOAT_EQ(head(model).localPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(head(model).localPosition().y, 2.0f);
}

namespace {

// Body's whole pose, 1 s looped: position y 0 -> 1, a quarter turn about y, scale 1 -> 2.
std::shared_ptr<AnimationClip> liftClip() {
  auto c = std::make_shared<AnimationClip>("Lift");
  c->wrapMode = WrapMode::Loop;
  c->addPositionKeys("Body", {{0, {0, 0, 0}}, {1, {0, 1, 0}}});
  c->addEulerKeys("Body", {{0, {0, 0, 0}}, {1, {0, 90, 0}}});
  c->addScaleKeys("Body", {{0, {1, 1, 1}}, {1, {2, 2, 2}}});
  return c;
}

}  // namespace

// Poses are written when something reads them. Two models play the same steps (Lift, then a cross-fade to
// Cycle, so the last steps blend with what the nodes held); one is settled after every frame, as if each
// step wrote at once, the other is left owing its steps. Every way of reading a driven node, or a node
// below one, and of overwriting, copying or dropping the animation, sees the same bits on both.
TEST_F(MediaAnimation, EveryReadSeesThePoseTheStepsHaveMixed) {
  using Bits = std::vector<uint32_t>;
  struct Case {
    const char* name;
    std::function<void(SceneObject)> act;  // before one more frame, then the read
    std::function<Bits(SceneObject)> read;
  };
  const Case cases[] = {
      {"a driven node's local pose, its properties one after another", nullptr,
       [](SceneObject m) {
         Bits b = bits(body(m).localPosition());
         const Bits rotation = bits(body(m).localRotation()), scale = bits(body(m).localScale());
         b.insert(b.end(), rotation.begin(), rotation.end());
         b.insert(b.end(), scale.begin(), scale.end());
         return b;
       }},
      {"a driven node's world rotation", nullptr, [](SceneObject m) { return bits(body(m).rotation()); }},
      {"the world position of a node below it", nullptr, [](SceneObject m) { return bits(head(m).position()); }},
      {"the world matrix of a node below it", nullptr, [](SceneObject m) { return bits(head(m).localToWorld()); }},
      {"the world scale of a node below it", nullptr, [](SceneObject m) { return bits(head(m).lossyScale()); }},
      {"a copy of the model", nullptr,
       [](SceneObject m) {
         SceneObject copy = SceneObject::instantiate(m);
         const Bits b = bits(body(copy).localPosition());
         SceneObject::destroyImmediate(copy);
         return b;
       }},
      {"a node overwritten, then the clips stopped",
       [](SceneObject m) {
         body(m).setLocalPosition({5, 5, 5});
         anim(m).stop();
       },
       [](SceneObject m) { return bits(body(m).localPosition()); }},
      {"the animation taken off its object", [](SceneObject m) { m.removeComponent(&anim(m)); },
       [](SceneObject m) { return bits(body(m).localPosition()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject owing = makeModel(), settled = makeModel();
    for (SceneObject m : {owing, settled}) {
      anim(m).addClip(liftClip());
      head(m).setLocalPosition({1, 0, 0});
      anim(m).play("Lift");
    }
    auto frame = [&] {
      frames(1);
      if (settled.getComponent<Animation>()) anim(settled).settle();
    };
    for (int i = 0; i < 3; ++i) frame();
    for (SceneObject m : {owing, settled}) anim(m).crossFade("Cycle", 0.5f);
    for (int i = 0; i < 2; ++i) frame();
    ASSERT_GT(anim(owing).owedSteps(), 1);
    if (c.act) {
      c.act(owing);
      c.act(settled);
      frame();
    }
    EXPECT_EQ(c.read(owing), c.read(settled));
    SceneObject::destroyImmediate(owing);
    SceneObject::destroyImmediate(settled);
  }
}
