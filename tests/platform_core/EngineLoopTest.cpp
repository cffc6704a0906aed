/*
 * Pins down what one Engine::runFrame does and in which order: input, starts, fixed steps,
 * updates, routines, destruction, rendering. Small doubles for the feed, the renderer and a
 * system, together with the Recorder behaviours, add words to one shared Trace, and each test
 * compares the words taken after a frame with the expected line. Taking the trace also empties it,
 * so a take whose result is dropped only clears away the words of the setup. Other tests read the
 * engine's counters and clocks to check the cap on long frames, and the last one follows a system
 * through shutdown.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "tests/platform_core/Fixture.h"
#include "tests/platform_core/Recorder.h"

using namespace plat;
using coretest::Recorder;
using coretest::Trace;

namespace {

// The three doubles hold a reference to the test's Trace and put their word into the same sequence
// as the behaviours, so the order between phases shows in one string.
struct TraceFeed : InputFeed {
  Trace& t;
  explicit TraceFeed(Trace& tr) : t(tr) {}
  void poll(InputFrame&) override { t.add("input"); }
};
struct TraceRender : RenderBackend {
  Trace& t;
  explicit TraceRender(Trace& tr) : t(tr) {}
  void render() override { t.add("render"); }
};
struct TraceSystem : EngineSystem {
  Trace& t;
  explicit TraceSystem(Trace& tr) : t(tr) {}
  void afterFixedStep() override { t.add("sys.fixed"); }
  void afterUpdate() override { t.add("sys.update"); }
};

// Waits before its first word, so starting the routine adds nothing to the trace; the word first
// appears in the next frame's routine phase.
Routine everyFrame(Trace& t) {
  for (;;) {
    co_await NextFrame{};
    t.add("routine");
  }
}

class CoreFrameOrder : public coretest::EngineTest {
 protected:
  // Declared before the doubles that refer to it, so it is built first and destroyed last. The
  // fixture's TearDown shuts the engine down while all four members still exist.
  Trace trace;
  TraceFeed feed{trace};
  TraceRender render{trace};
  TraceSystem system{trace};
  void SetUp() override {
    EngineTest::SetUp();
    Engine::setInputFeed(&feed);
    Engine::setRenderBackend(&render);
    Engine::addSystem(&system);
  }
};

}  // namespace

TEST_F(CoreFrameOrder, EachFrameRunsItsPhasesInOrder) {
  struct Case {
    double frameSeconds;
    const char* want;
  };
  // One behaviour and one routine; fixed step 0.02 s.
  const Case frames[] = {
      {0.02, "input A.start A.fixed sys.fixed A.update sys.update routine render"},
      {0.04, "input A.fixed sys.fixed A.fixed sys.fixed A.update sys.update routine render"},
      {0.01, "input A.update sys.update routine render"},  // no fixed step due yet
      {0.01, "input A.fixed sys.fixed A.update sys.update routine render"},
  };
  SceneObject o = SceneObject::create("A");
  o.addComponent<Recorder>(trace, "A");
  Routines::start(o, everyFrame(trace));
  // awake runs inside addComponent, before any frame; start waits for the first frame.
  EXPECT_EQ(trace.take(), "A.awake");
  // The frames depend on each other, because time short of a fixed step is carried over: the third
  // frame leaves 0.01 s, and the fourth adds 0.01 s to make the one step of 0.02 s.
  for (const Case& f : frames) {
    Engine::runFrame(f.frameSeconds);
    EXPECT_EQ(trace.take(), f.want) << "frame of " << f.frameSeconds << " s";
  }
}

TEST_F(CoreFrameOrder, BehavioursRunInCreationOrderNotHierarchyOrder) {
  SceneObject first = SceneObject::create("first");
  SceneObject second = SceneObject::create("second");
  SceneObject third = SceneObject::create("third");
  // The hierarchy turns the order around; creation order still rules.
  first.transform().setParent(third.transform());
  // The tree is now third, first, second from the top down, so a walk through the hierarchy would
  // give c a b instead of a b c.
  second.transform().setParent(first.transform());
  Recorder* a = first.addComponent<Recorder>(trace, "a");
  second.addComponent<Recorder>(trace, "b");
  third.addComponent<Recorder>(trace, "c");
  a->onUpdate = [&] {
    // The frame check keeps a from making another object in the second frame.
    if (Time::frameCount() == 1) SceneObject::create("late").addComponent<Recorder>(trace, "d");
  };
  trace.take();
  // Feed, renderer and system are taken out so that the expected lines hold only the behaviours'
  // words.
  Engine::setInputFeed(nullptr);
  Engine::setRenderBackend(nullptr);
  Engine::removeSystem(&system);

  struct Case {
    const char* want;
  };
  const Case frames[] = {
      // d is made during a's update: awake at once, start and update from the next frame.
      {"a.start b.start c.start a.fixed b.fixed c.fixed a.update d.awake b.update c.update"},
      {"d.start a.fixed b.fixed c.fixed d.fixed a.update b.update c.update d.update"},
  };
  for (const Case& f : frames) {
    Engine::runFrame(0.02);
    EXPECT_EQ(trace.take(), f.want);
  }
}

TEST_F(CoreFrameOrder, DestructionHappensAtTheEndOfTheFrame) {
  Engine::removeSystem(&system);
  SceneObject killer = SceneObject::create("killer");
  SceneObject victim = SceneObject::create("victim");
  SceneObject self = SceneObject::create("self");
  Recorder* k = killer.addComponent<Recorder>(trace, "k");
  victim.addComponent<Recorder>(trace, "v");
  Recorder* s = self.addComponent<Recorder>(trace, "s");
  // Started without an owner, so the routine goes on whichever objects are destroyed.
  Routines::start({}, everyFrame(trace));
  // Gets the starts out of the way and leaves 0.01 s unspent. The next frame brings that to 0.015
  // s, too little for a fixed step, and the last one to 0.02 s, which is why only that one shows
  // k.fixed.
  Engine::runFrame(0.01);
  trace.take();
  k->onUpdate = [&] { SceneObject::destroy(victim); };
  s->onUpdate = [&] { SceneObject::destroy(self); };  // inside its own step
  Engine::runFrame(0.005);
  // The victim still steps this frame; both go after the routines and before rendering.
  EXPECT_EQ(trace.take(), "input k.update v.update s.update routine v.destroy s.destroy render");
  EXPECT_FALSE(victim.alive());
  EXPECT_FALSE(self.alive());
  EXPECT_TRUE(killer.alive());
  // k's callback asks again to destroy the victim, which is already gone; the request adds nothing
  // to the trace.
  Engine::runFrame(0.005);
  EXPECT_EQ(trace.take(), "input k.fixed k.update routine render");
}

TEST_F(CoreFrameOrder, ActiveAndEnabledFlagsSwitchTheSteps) {
  Engine::setInputFeed(nullptr);
  Engine::setRenderBackend(nullptr);
  Engine::removeSystem(&system);
  SceneObject parent = SceneObject::create("p");
  SceneObject child = SceneObject::create("c");
  child.transform().setParent(parent.transform());
  Recorder* r = child.addComponent<Recorder>(trace, "r");
  trace.take();
  struct Case {
    bool parentActive, enabled;
    const char* want;
  };
  // One behaviour goes through all the cases, so their order matters: it starts in the third, and
  // the fifth shows that switching it on again doesn't start it twice. The fifth also has a single
  // r.fixed, so the step missed while it was off isn't made up.
  const Case cases[] = {
      {true, false, ""},  // not enabled: not even started
      {false, true, ""},  // inactive parent
      {true, true, "r.start r.fixed r.update"},
      {true, false, ""},
      {true, true, "r.fixed r.update"},
  };
  for (const Case& c : cases) {
    parent.setActive(c.parentActive);
    r->setEnabled(c.enabled);
    Engine::runFrame(0.02);
    EXPECT_EQ(trace.take(), c.want) << c.parentActive << c.enabled;
  }
}

// The loop stops calling a step's empty default once it has run, so a behaviour with only one of the two
// steps of its own, or steps it inherits from a class in between, must keep getting them every frame.
TEST_F(CoreFrameOrder, OwnStepsRunEveryFrameBesideEmptyDefaults) {
  Engine::setInputFeed(nullptr);
  Engine::setRenderBackend(nullptr);
  Engine::removeSystem(&system);
  struct UpdateOnly : Behaviour {
    Trace& t;
    explicit UpdateOnly(Trace& tr) : t(tr) {}
    void update() override { t.add("u.update"); }
  };
  struct FixedOnly : Behaviour {
    Trace& t;
    explicit FixedOnly(Trace& tr) : t(tr) {}
    void fixedUpdate() override { t.add("f.fixed"); }
  };
  // Overrides nothing itself; its steps come from Recorder, the class in between.
  struct Inherited : Recorder {
    using Recorder::Recorder;
  };
  SceneObject o = SceneObject::create("o");
  o.addComponent<UpdateOnly>(trace);
  o.addComponent<FixedOnly>(trace);
  o.addComponent<Inherited>(trace, "i");
  trace.take();
  Engine::runFrame(0.02);
  EXPECT_EQ(trace.take(), "i.start f.fixed i.fixed u.update i.update");
  // One frame would not be enough: a step wrongly taken for an empty default would still run once
  // and go missing only from the second frame on.
  for (int frame = 2; frame <= 4; ++frame) {
    Engine::runFrame(0.02);
    EXPECT_EQ(trace.take(), "f.fixed i.fixed u.update i.update") << "frame " << frame;
  }
}

// A behaviour held back from starting (disabled, or on an inactive branch) starts on the first frame after
// the one thing holding it back changes, however many frames it waited.
TEST_F(CoreFrameOrder, AWaitingBehaviourStartsOnceWhatHeldItBackChanges) {
  Engine::setInputFeed(nullptr);
  Engine::setRenderBackend(nullptr);
  Engine::removeSystem(&system);
  struct Objects {
    SceneObject parent, asleep, child;
    Recorder* r;
  };
  struct Case {
    const char* name;
    // Plain function pointers take only lambdas without captures, so everything a case touches is
    // passed in through Objects.
    void (*hold)(Objects&);
    void (*release)(Objects&);
  };
  const Case cases[] = {
      {"disabled, then enabled", [](Objects& o) { o.r->setEnabled(false); }, [](Objects& o) { o.r->setEnabled(true); }},
      {"under an inactive parent, then it is activated", [](Objects& o) { o.parent.setActive(false); },
       [](Objects& o) { o.parent.setActive(true); }},
      {"under an inactive parent, then moved to an active one",
       [](Objects& o) { o.child.transform().setParent(o.asleep.transform()); },
       [](Objects& o) { o.child.transform().setParent(o.parent.transform()); }},
  };
  for (const Case& c : cases) {
    Objects o;
    o.parent = SceneObject::create("p");
    o.asleep = SceneObject::create("a");
    // Inactive from the beginning; only the third case moves the child under it.
    o.asleep.setActive(false);
    o.child = SceneObject::create("c");
    o.child.transform().setParent(o.parent.transform());
    o.r = o.child.addComponent<Recorder>(trace, "r");
    c.hold(o);
    trace.take();
    // Several frames, so that a behaviour looked at once and then forgotten would fail to start
    // after the release.
    for (int i = 0; i < 3; ++i) Engine::runFrame(0.02);
    EXPECT_EQ(trace.take(), "") << c.name;
    c.release(o);
    Engine::runFrame(0.02);
    // A single fixed step: the 0.06 s spent waiting is not caught up.
    EXPECT_EQ(trace.take(), "r.start r.fixed r.update") << c.name;
    // Clears the case away, so the next one's frames hold the words of one recorder only.
    for (SceneObject obj : {o.parent, o.asleep, o.child}) SceneObject::destroyImmediate(obj);
  }
}

TEST_F(CoreFrameOrder, CatchUpIsCappedAfterALongFrame) {
  Engine::setInputFeed(nullptr);
  Engine::setRenderBackend(nullptr);
  Engine::removeSystem(&system);
  struct Case {
    double frameSeconds, cap, fixedStep;
    int wantSteps;
    double wantTime;
  };
  const Case cases[] = {
      {2.0, 1.0 / 3.0, 0.02, 16, 1.0 / 3.0},  // 16 steps of 0.02 fit in the capped 1/3 s
      {0.1, 1.0 / 3.0, 0.02, 5, 0.1},
      {1.0, 0.1, 0.02, 5, 0.1},
      {5.0, 1.0 / 3.0, 0.1, 3, 1.0 / 3.0},
  };
  for (const Case& c : cases) {
    // Cap and step are given to Engine::init, so each case replaces the engine that SetUp started.
    // The clocks start again too, which lets the checks below compare them with a single frame.
    Engine::shutdown();
    EngineConfig cfg;
    cfg.maximumDeltaTime = c.cap;
    cfg.fixedDeltaTime = c.fixedStep;
    Engine::init(cfg);
    int64_t before = Engine::stats().fixedSteps;
    Engine::runFrame(c.frameSeconds);
    SCOPED_TRACE(::testing::Message() << c.frameSeconds << " s frame, cap " << c.cap);
    EXPECT_EQ(Engine::stats().fixedSteps - before, c.wantSteps);
    // Only game time is capped: a 2 s frame moves Time::time() by 1/3 s and Time::unscaledTime()
    // by the full 2 s.
    EXPECT_NEAR(Time::time(), c.wantTime, 1e-9);
    EXPECT_NEAR(Time::unscaledTime(), c.frameSeconds, 1e-9);
  }
}

TEST_F(CoreFrameOrder, RepeatedLongFramesNeverRunMoreThanTheCap) {
  Engine::setInputFeed(nullptr);
  Engine::setRenderBackend(nullptr);
  Engine::removeSystem(&system);
  struct Case {
    double fixedStep;
    int maxSteps;  // whole steps that fit into 1/3 s
  };
  // 1/3 s holds 16.7 steps of 0.02, 11.1 of 0.03 and 3.3 of 0.1, each rounded down, and exactly 10
  // of 1/30.
  const Case cases[] = {{0.02, 16}, {0.03, 11}, {0.1, 3}, {1.0 / 30.0, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "step " << c.fixedStep);
    Engine::shutdown();
    EngineConfig cfg;
    cfg.fixedDeltaTime = c.fixedStep;
    Engine::init(cfg);
    int most = 0;
    // The first frame can't show the problem. With a step of 0.02 it leaves 0.0133 s over; added
    // to the next 0.3333 s that makes 0.3467 s, enough for a 17th step, which would go past the
    // cap.
    for (int frame = 0; frame < 8; ++frame) {
      const int64_t before = Engine::stats().fixedSteps;
      Engine::runFrame(1.0);
      const int steps = static_cast<int>(Engine::stats().fixedSteps - before);
      most = std::max(most, steps);
      EXPECT_LE(steps * c.fixedStep, 1.0 / 3.0 + 1e-9) << "frame " << frame;
      // The fixed clock never runs ahead of the frame's clock, nor lags it by a whole step.
      EXPECT_LE(Time::fixedTime(), Time::time() + 1e-9);
      // Two frames of 16 steps cover 0.64 s while two capped frames add up to 0.667 s, a gap of
      // more than one step. The fixed clock has to stay within a step even then.
      EXPECT_GT(Time::fixedTime(), Time::time() - c.fixedStep - 1e-9);
    }
    // The limit must also be reached, so running too few steps fails as well.
    EXPECT_EQ(most, c.maxSteps);
  }
}

TEST_F(CoreFrameOrder, FixedStepReadersSeeTheFixedClock) {
  Engine::setInputFeed(nullptr);
  Engine::setRenderBackend(nullptr);
  Engine::removeSystem(&system);
  Recorder* r = SceneObject::create("o").addComponent<Recorder>(trace, "r");
  std::vector<std::pair<double, double>> fixedSeen, frameSeen;
  // Inside a fixed step, time and deltaTime give the fixed clock's values; the same calls in
  // update give the frame's. At half speed 0.1 s becomes 0.05 s, so the steps read 0.02 and 0.04,
  // update reads 0.05, and 0.01 s is left over.
  r->onFixedUpdate = [&] { fixedSeen.emplace_back(Time::time(), Time::deltaTime()); };
  r->onUpdate = [&] { frameSeen.emplace_back(Time::time(), Time::deltaTime()); };
  Time::setTimeScale(0.5);
  Engine::runFrame(0.1);  // 0.05 s of game time: two fixed steps
  ASSERT_EQ(fixedSeen.size(), 2u);
  EXPECT_NEAR(fixedSeen[0].first, 0.02, 1e-12);
  EXPECT_NEAR(fixedSeen[1].first, 0.04, 1e-12);
  EXPECT_DOUBLE_EQ(fixedSeen[1].second, 0.02);
  ASSERT_EQ(frameSeen.size(), 1u);
  EXPECT_NEAR(frameSeen[0].first, 0.05, 1e-12);
  EXPECT_NEAR(frameSeen[0].second, 0.05, 1e-12);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1, 1e-12);
  EXPECT_EQ(Time::frameCount(), 1);
}

TEST_F(CoreFrameOrder, ApplicationEventsReachActiveBehavioursInOrder) {
  SceneObject a = SceneObject::create("a");
  a.addComponent<Recorder>(trace, "a");
  SceneObject b = SceneObject::create("b");
  b.addComponent<Recorder>(trace, "b");
  SceneObject off = SceneObject::create("off");
  off.addComponent<Recorder>(trace, "off");
  // Switched off after it has woken, so it is a complete behaviour that the events must still pass
  // by.
  off.setActive(false);
  trace.take();
  Engine::notifyFocus(false);
  Engine::notifyPause(true);
  Engine::notifyPause(false);
  Engine::notifyQuit();
  Engine::notifyQuit();  // once only
  EXPECT_EQ(trace.take(), "a.blur b.blur a.pause b.pause a.resume b.resume a.quit b.quit");
  // The result tells whether a behaviour took the message; an unknown one and an empty object both
  // give false and leave no word.
  EXPECT_TRUE(a.sendMessage("ping"));
  EXPECT_FALSE(a.sendMessage("unknown"));
  EXPECT_FALSE(SceneObject().sendMessage("ping"));
  EXPECT_EQ(trace.take(), "a.ping");
}

namespace {
struct Watcher : EngineSystem {
  std::vector<std::string> seen;
  // Copies the name while the object still exists, since the list is read after shutdown.
  void beforeDestroy(SceneObject o) override { seen.push_back("destroy " + std::string(o.name())); }
  void onGlobalPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
  void onShutdown() override { seen.push_back("shutdown"); }
};
// Makes another object while being destroyed, even at shutdown.
struct Stubborn : Behaviour {
  void onDestroy() override { SceneObject::create("late"); }
};
}  // namespace

// Uses no fixture, because the shutdown itself is under test. The watcher is declared before the
// engine starts and stays alive past Engine::shutdown, which still calls it.
TEST(CoreEngineSystems, SeeDestructionPauseAndShutdown) {
  Watcher w;
  Engine::init({});
  Engine::addSystem(&w);
  Engine::addSystem(&w);  // once only
  SceneObject parent = SceneObject::create("parent");
  SceneObject::create("child").transform().setParent(parent.transform());
  SceneObject::create("stubborn").addComponent<Stubborn>();
  SceneObject::destroy(parent);
  Engine::runFrame(0.02);
  Engine::notifyPause(true);
  Engine::notifyPause(false);
  Engine::shutdown();
  // A parent is reported before its child. At shutdown the object made in Stubborn's onDestroy is
  // destroyed as well, and the system hears of the shutdown only after the last object.
  EXPECT_EQ(w.seen, (std::vector<std::string>{"destroy parent", "destroy child", "pause", "resume", "destroy stubborn",
                                              "destroy late", "shutdown"}));
  EXPECT_EQ(Engine::stats().liveObjects, 0);
  EXPECT_FALSE(Engine::initialized());
}
