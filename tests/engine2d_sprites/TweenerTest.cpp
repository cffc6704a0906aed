/*
 * Drives FTweener pools update by update and compares values, alive flags and the alive list with
 * expected sequences. Most tests use a fixed step of 0.25 s, so a 1 s tween shows progress 0,
 * 0.25, 0.5, 0.75 and 1 on five successive updates and ends on the fifth. The curve test takes its
 * expected values from a separate set of easing equations, the others from small tables or
 * formulas. The last test runs a real engine instead, so that the step comes from the engine's
 * delta time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine2d/FTweener.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "tests/engine2d_sprites/SpriteTestSupport.h"

namespace {

using plat::Vector3;

// Penner's easing equations in their original (t, b, c, d) form, in double precision, written out
// separately from the tweener so that a slip in either shows.
double penner(TweenStyle style, double t, double b, double c, double d) {
  const double pi = 3.14159265358979323846;
  switch (style) {
    case TweenStyle::linear:
      return c * t / d + b;
    case TweenStyle::in_out_quad:
      // Scaling by half the duration makes t run from 0 to 2, so that t = 1 is the middle where
      // the two halves join. At three quarters of the duration t is 1.5, then 0.5 after the shift,
      // which gives 0.875 of the change.
      t /= d / 2;
      if (t < 1) return c / 2 * t * t + b;
      t -= 1;
      return -c / 2 * (t * (t - 2) - 1) + b;
    case TweenStyle::in_quad:
      t /= d;
      return c * t * t + b;
    case TweenStyle::out_quad:
      t /= d;
      return -c * t * (t - 2) + b;
    case TweenStyle::in_out_cubic:
      t /= d / 2;
      if (t < 1) return c / 2 * t * t * t + b;
      t -= 2;
      return c / 2 * (t * t * t + 2) + b;
    case TweenStyle::out_bounce:
      // Four parabolas with the same steepness, each shifted to its own centre and raised by its
      // own offset. Progress 0.5 falls in the second arc and gives about 0.7656 of the change; at
      // 1 the last arc gives 0.015625 + 0.984375 = 1.
      t /= d;
      if (t < 1 / 2.75) return c * (7.5625 * t * t) + b;
      if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return c * (7.5625 * t * t + .75) + b;
      }
      if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return c * (7.5625 * t * t + .9375) + b;
      }
      t -= 2.625 / 2.75;
      return c * (7.5625 * t * t + .984375) + b;
    // The curve first runs backwards: at progress 0.5 it is about 0.088 of the change below the
    // start. A result outside the start to end range is therefore expected here.
    case TweenStyle::ease_in_back: {
      const double s = 1.70158;
      t /= d;
      return c * t * t * ((s + 1) * t - s) + b;
    }
    case TweenStyle::ease_out_back: {
      const double s = 1.70158;
      t = t / d - 1;
      return c * (t * t * ((s + 1) * t + s) + 1) + b;
    }
    case TweenStyle::ease_in_out_back: {
      const double s = 1.70158 * 1.525;
      t /= d / 2;
      if (t < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
      t -= 2;
      return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
    }
    case TweenStyle::out_elastic: {
      if (t == 0) return b;
      t /= d;
      // Without this exit the formula would miss the end value by 1/2048 of the change, because
      // the sine is 0.5 where the decay has reached 2^-10.
      if (t == 1) return b + c;
      const double p = d * .3;
      const double s = p / 4;
      return c * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * pi) / p) + c + b;
    }
  }
  // Reached for a value that is none of the ten styles.
  return 0;
}

const char* styleName(TweenStyle s) {
  // Indexed by the enumerator's value, so the order must follow TweenStyle. It covers values 0 to
  // 9; a larger one would read past the array.
  static const char* names[] = {"linear",        "in_out_quad",  "in_quad",       "out_quad",
                                "in_out_cubic",  "out_bounce",   "ease_in_back",  "ease_out_back",
                                "ease_in_out_back", "out_elastic"};
  return names[static_cast<int>(s)];
}

// A pool whose every update advances by dt, whatever the engine's clock says, so these tests need
// no running engine.
FTweener steppedPool(int slots, float dt) {
  FTweener t(slots);
  t.m_useFixedTimeStep = true;
  t.setTweenerTimestep(dt);
  return t;
}

// Every style at progress 0, 0.25, 0.5, 0.75 and 1 (the first five updates of a 1 s tween at dt 0.25),
// against Penner's equations. Each component has its own start and change.
TEST(Tweener, TenStylesFollowPennersEquations) {
  // The changes are 10, 4 and -8, so a component computed from another one's range shows up. For
  // in_quad at progress 0.5, x is 2 + 10 * 0.25 = 4.5.
  const Vector3 start{2, -1, 0.5f};
  const Vector3 end{12, 3, -7.5f};
  for (int s = 0; s <= 9; ++s) {
    const TweenStyle style = static_cast<TweenStyle>(s);
    FTweener pool = steppedPool(1, 0.25f);
    const int id = pool.addTween(style, start, end, 1.0f, 0.0f);
    // The pool is new for each style, so its single slot must be handed out as 0.
    ASSERT_EQ(id, 0);
    for (int step = 0; step <= 4; ++step) {
      // The value is taken before time moves on: the first update shows progress 0, which is why
      // step 0 is compared after an update and not before it.
      pool.update();
      const double t = step * 0.25;
      const Vector3 v = pool.getTweenValue(id);
      const double ex = penner(style, t, start.x, end.x - start.x, 1.0);
      EXPECT_NEAR(v.x, ex, 1e-5) << styleName(style) << " at p " << t;
      if (style == TweenStyle::out_elastic && step > 0 && step < 4) {
        // Between the ends the x result goes to all three components.
        EXPECT_EQ(v.y, v.x) << "p " << t;
        EXPECT_EQ(v.z, v.x) << "p " << t;
      } else {
        EXPECT_NEAR(v.y, penner(style, t, start.y, end.y - start.y, 1.0), 1e-5) << styleName(style) << " p " << t;
        EXPECT_NEAR(v.z, penner(style, t, start.z, end.z - start.z, 1.0), 1e-5) << styleName(style) << " p " << t;
      }
    }
    // The fifth update both delivers the end value and frees the slot.
    EXPECT_FALSE(pool.m_tweens[id].alive) << styleName(style);
  }
}

TEST(Tweener, CurvesEndExactlyOnTheirEndValue) {
  // The bounce's last arc meets 1 exactly; the elastic curve is pinned at both ends.
  for (TweenStyle style : {TweenStyle::out_bounce, TweenStyle::out_elastic, TweenStyle::linear}) {
    Vector3 v;
    // Time equals duration here. y and z start and end at 5, so copying x to them at the end of
    // the elastic curve would give 1 and fail.
    ASSERT_TRUE(FTweener::evaluate(style, Vector3{0, 5, 5}, Vector3{1, 5, 5}, 2.0f, 2.0f, v));
    EXPECT_EQ(v, (Vector3{1, 5, 5})) << styleName(style);
    ASSERT_TRUE(FTweener::evaluate(style, Vector3{0, 5, 5}, Vector3{1, 5, 5}, 0.0f, 2.0f, v));
    EXPECT_EQ(v, (Vector3{0, 5, 5})) << styleName(style);
  }
  Vector3 untouched{7, 7, 7};
  // An unknown style is reported by the return value, and the output vector keeps what it held.
  EXPECT_FALSE(FTweener::evaluate(static_cast<TweenStyle>(12), Vector3{}, Vector3{1, 1, 1}, 0.5f, 1.0f, untouched));
  EXPECT_EQ(untouched, (Vector3{7, 7, 7}));
}

struct Sequence {
  std::string name;
  std::function<int(FTweener&)> start;  // adds the tween, sets repeats and mirroring
  std::vector<float> values;             // x after each update
  int updatesWhileAlive;                 // the tween is alive after this many updates, not after the next
};

// Each run contributes five values, both ends included. The value at a turn therefore appears
// twice in mirrored runs (10, 10), while an unmirrored repeat jumps from 10 to 0.
std::vector<float> runs(std::initializer_list<bool> forward) {
  std::vector<float> v;
  for (bool f : forward)
    for (int j = 0; j <= 4; ++j) v.push_back(f ? 2.5f * j : 10 - 2.5f * j);
  return v;
}

TEST(Tweener, UpdateSequences) {
  // Each row lists one value per update up to the tween's end. A delay of 0.5 uses two updates,
  // and the third shows progress 0. Mirroring doubles the runs, so repeat 3 gives six runs of five
  // updates: alive after 29, ended by the 30th, whichever of the two setters comes first.
  const std::vector<Sequence> cases = {
      {"linear 0 to 10", [](FTweener& t) { return t.addTween(TweenStyle::linear, 0, 10, 1, 0); },
       {0, 2.5f, 5, 7.5f, 10}, 4},
      {"delay 0.5 holds the start value for two updates",
       [](FTweener& t) { return t.addTween(TweenStyle::linear, 0, 10, 1, 0.5f); },
       {0, 0, 0, 2.5f, 5, 7.5f, 10}, 6},
      {"repeat 3 without mirror",
       [](FTweener& t) {
         int id = t.addTween(TweenStyle::linear, 0, 10, 1, 0);
         t.setTweenRepeatTimes(id, 3);
         return id;
       },
       runs({true, true, true}), 14},
      {"repeat 3 then mirror: six runs",
       [](FTweener& t) {
         int id = t.addTween(TweenStyle::linear, 0, 10, 1, 0);
         t.setTweenRepeatTimes(id, 3);
         t.setTweenMirror(id);
         return id;
       },
       runs({true, false, true, false, true, false}), 29},
      {"mirror then repeat 3: six runs",
       [](FTweener& t) {
         int id = t.addTween(TweenStyle::linear, 0, 10, 1, 0);
         t.setTweenMirror(id);
         t.setTweenRepeatTimes(id, 3);
         return id;
       },
       runs({true, false, true, false, true, false}), 29},
      {"duration 0 ends at once", [](FTweener& t) { return t.addTween(TweenStyle::in_quad, 0, 10, 0, 0); }, {10}, 0},
      {"negative duration ends at once, after its delay",
       [](FTweener& t) { return t.addTween(TweenStyle::ease_in_back, 0, 10, -1, 0.25f); }, {0, 10}, 1},
  };
  for (const Sequence& c : cases) {
    FTweener pool = steppedPool(4, 0.25f);
    const int id = c.start(pool);
    ASSERT_GE(id, 0) << c.name;
    for (size_t i = 0; i < c.values.size(); ++i) {
      pool.update();
      EXPECT_FLOAT_EQ(pool.getTweenValue(id).x, c.values[i]) << c.name << ", update " << i + 1;
      // i counts from 0, so this is the state after i + 1 updates. For the plain linear tween i =
      // 0 to 3 expect alive and i = 4 expects ended.
      EXPECT_EQ(pool.m_tweens[id].alive, static_cast<int>(i) < c.updatesWhileAlive) << c.name << ", update " << i + 1;
    }
    EXPECT_EQ(pool.m_tweensAlive, 0) << c.name;
  }
}

TEST(Tweener, EndlessPingPongRunsUntilRemoved) {
  FTweener pool = steppedPool(2, 0.25f);
  const int id = pool.addTween(TweenStyle::linear, 0, 10, 1, 0);
  // A repeat count of -1 means no end.
  pool.setTweenRepeatTimes(id, -1);
  pool.setTweenMirror(id);
  for (int k = 0; k < 200; ++k) {
    pool.update();
    // Five updates make one run, and odd runs go backwards. For k = 7 the run is 1 and j is 2, so
    // 10 - 5 = 5 is expected.
    const int run = k / 5, j = k % 5;
    const float expected = run % 2 == 0 ? 2.5f * j : 10 - 2.5f * j;
    ASSERT_FLOAT_EQ(pool.getTweenValue(id).x, expected) << "update " << k + 1;
  }
  EXPECT_TRUE(pool.m_tweens[id].alive);
  pool.removeTween(id);
  EXPECT_FALSE(pool.m_tweens[id].alive);
  EXPECT_EQ(pool.m_tweensAlive, 0);
  // -1 marks the end of the alive list, so an empty list starts with it.
  EXPECT_EQ(pool.m_aliveList[0], -1);
}

TEST(Tweener, ATweenEndingMidUpdateLetsTheOthersAdvance) {
  FTweener pool = steppedPool(3, 0.25f);
  // This one lasts 0.5 s and ends in the third update, while the pool is walking its alive list.
  // If the removal made the walk skip the next entry, b would stand at 2.5 instead of 5.
  const int a = pool.addTween(TweenStyle::linear, 0, 10, 0.5f, 0);
  const int b = pool.addTween(TweenStyle::linear, 0, 10, 1, 0);
  const int c = pool.addTween(TweenStyle::linear, 0, 10, 1, 0);
  for (int i = 0; i < 3; ++i) pool.update();
  EXPECT_FALSE(pool.m_tweens[a].alive);
  EXPECT_FLOAT_EQ(pool.getTweenValue(a).x, 10);  // a free slot still reports its end value
  EXPECT_FLOAT_EQ(pool.getTweenValue(b).x, 5);
  EXPECT_FLOAT_EQ(pool.getTweenValue(c).x, 5);
  ASSERT_EQ(pool.m_tweensAlive, 2);
  // The gap left by the ended tween is closed and the remaining order kept, with -1 after the last
  // entry.
  EXPECT_EQ(pool.m_aliveList[0], b);
  EXPECT_EQ(pool.m_aliveList[1], c);
  EXPECT_EQ(pool.m_aliveList[2], -1);
  pool.update();
  EXPECT_FLOAT_EQ(pool.getTweenValue(b).x, 7.5f);
  EXPECT_FLOAT_EQ(pool.getTweenValue(c).x, 7.5f);
}

TEST(Tweener, SlotsAreTakenLowestFirstAndAFullPoolGivesMinusOne) {
  FTweener pool(4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pool.addTween(TweenStyle::linear, 0, 1, 1, 0), i);
  EXPECT_EQ(pool.addTween(TweenStyle::linear, 0, 1, 1, 0), -1);
  EXPECT_EQ(pool.m_tweensAlive, 4);
  // Two slots are freed so that the next add has a choice: it must take 2, not 3.
  pool.removeTween(2);
  pool.removeTween(3);
  EXPECT_EQ(pool.addTween(TweenStyle::linear, 0, 1, 1, 0), 2);
  // The alive list keeps creation order: 0, 1, then the new 2.
  EXPECT_EQ(pool.m_aliveList[2], 2);
  pool.removeAllTweens();
  EXPECT_EQ(pool.m_tweensAlive, 0);
  EXPECT_EQ(pool.getTweenValue(1), (Vector3{}));
  EXPECT_EQ(pool.addTween(TweenStyle::linear, 0, 1, 1, 0), 0);
}

TEST(Tweener, BadIdsAreLoggedAndChangeNothing) {
  // Captures error lines from here on, so it has to exist before the calls under test.
  testsupport::LogCapture errors(plat::LogLevel::Error);
  FTweener pool = steppedPool(3, 0.25f);
  const int running = pool.addTween(TweenStyle::linear, 0, 10, 1, 0);
  // Duration 0 ends this tween on the first update, which leaves its id inside the pool's range
  // but no longer alive.
  const int ended = pool.addTween(TweenStyle::linear, 0, 10, 0, 0);
  pool.update();
  ASSERT_FALSE(pool.m_tweens[ended].alive);
  // Valid ids are 0 to 2, so 3 is the first one past the pool. Each call must log exactly one
  // error; the capture is cleared before each so that the counts don't add up.
  const std::vector<std::pair<std::string, std::function<void()>>> calls = {
      {"repeat -1", [&] { pool.setTweenRepeatTimes(-1, 3); }},
      {"repeat past the pool", [&] { pool.setTweenRepeatTimes(3, 3); }},
      {"repeat on an ended tween", [&] { pool.setTweenRepeatTimes(ended, 3); }},
      {"mirror -1", [&] { pool.setTweenMirror(-1); }},
      {"mirror on an ended tween", [&] { pool.setTweenMirror(ended); }},
      {"remove past the pool", [&] { pool.removeTween(99); }},
      {"value of -1", [&] { pool.getTweenValue(-1); }},
  };
  for (const auto& [name, call] : calls) {
    errors.clear();
    call();
    EXPECT_EQ(errors.size(), 1u) << name;
  }
  EXPECT_EQ(pool.m_tweens[ended].repeatTimes, 0);
  EXPECT_FALSE(pool.m_tweens[ended].mirrored);
  EXPECT_EQ(pool.m_tweensAlive, 1);
  EXPECT_TRUE(pool.m_tweens[running].alive);
  // Stopping a tween that has already ended is routine and silent.
  errors.clear();
  // Unlike the two setters, removal accepts an id whose tween has ended.
  pool.removeTween(ended);
  EXPECT_EQ(errors.size(), 0u);
}

// Without a fixed step of its own, a tweener advances by the engine's delta time of the step it is
// updated in: the fixed step's length inside fixedUpdate.
class TweenInFixedStep : public plat::Behaviour {
 public:
  // Borrowed from the test, which sets it before the first frame because fixedUpdate uses it
  // unchecked.
  FTweener* pool = nullptr;
  void fixedUpdate() override { pool->update(); }
};

TEST(Tweener, StepsByTheEnginesDeltaTime) {
  plat::EngineConfig config;
  config.fixedDeltaTime = 0.25;
  plat::Engine::init(config);
  // Built without steppedPool, so the pool keeps its default of following the engine's time.
  FTweener pool(1);
  const int id = pool.addTween(TweenStyle::linear, 0, 10, 1, 0);
  auto obj = plat::SceneObject::create("Stepper");
  obj.addComponent<TweenInFixedStep>()->pool = &pool;
  for (int frame = 0; frame < 3; ++frame) plat::Engine::runFrame(0.25);
  // Three updates show progress 0, 0.25 and 0.5, so 5 means one fixed step of 0.25 s ran per
  // frame.
  EXPECT_FLOAT_EQ(pool.getTweenValue(id).x, 5);
  plat::Engine::shutdown();
}

}  // namespace
