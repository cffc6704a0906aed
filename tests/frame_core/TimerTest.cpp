#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/Timer.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessDriver.h"

namespace {

int g_fired = 0;
std::vector<std::string> g_calls;
void fire() { ++g_fired; }

// Runs a hook in its per-frame step. Made before the timers of a test, so in each frame it runs first.
class FrameHook : public plat::Behaviour {
 public:
  void update() override {
    if (hook) hook();
  }
  std::function<void()> hook;
};

class FrameCoreTimer : public ::testing::Test {
 protected:
  void SetUp() override {
    g_fired = 0;
    g_calls.clear();
    hook = plat::SceneObject::create("hook").addComponent<FrameHook>();
  }
  void TearDown() override {
    Timer::globalPauseEvent.clear();
    Timer::globalResumeEvent.clear();
  }
  plat::HeadlessDriver driver;
  FrameHook* hook = nullptr;
};

TEST_F(FrameCoreTimer, ZeroWaitRunsOutAtTheFirstStepAndTheLoopDecision) {
  struct Case {
    const char* name;
    bool loop;
    bool armedInTheSameFrame;  // by a behaviour that steps before the timer
    int firedAfterThreeFrames;
    bool running;
    bool keepsCallback;
  };
  const Case cases[] = {
      {"one-shot armed in its frame keeps its callback", false, true, 1, false, true},
      {"one-shot armed before the frame drops it", false, false, 1, false, false},
      {"looping armed in its frame loops", true, true, 3, true, true},  // mended: used to stop dead
      {"looping armed before the frame loops", true, false, 3, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_fired = 0;
    Timer* t = Timer::create();
    bool pending = c.armedInTheSameFrame;
    hook->hook = [&] {
      if (!pending) return;
      pending = false;
      t->setTimer(0, &fire, c.loop);
    };
    if (!c.armedInTheSameFrame) t->setTimer(0, &fire, c.loop);
    driver.runFrames(3);
    hook->hook = nullptr;
    EXPECT_EQ(g_fired, c.firedAfterThreeFrames);
    EXPECT_EQ(t->running, c.running);
    EXPECT_EQ(t->timerReachedZero.size(), c.keepsCallback ? 1 : 0);
    t->destroy();
    driver.step();
  }
}

TEST_F(FrameCoreTimer, CallbackThatRearmsItsOwnTimerKeepsTheNewArming) {
  Timer* t = Timer::create();
  static Timer* self = nullptr;
  self = t;
  t->setTimer(0.05f, [] {
    g_calls.push_back("first");
    self->setTimer(0.5f, [] { g_calls.push_back("second"); }, false);
  }, true);
  driver.runSeconds(0.1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first"}));
  EXPECT_TRUE(t->running);
  EXPECT_FALSE(t->isLooping());
  EXPECT_FLOAT_EQ(t->lastTimerWait(), 0.5f);
  driver.runSeconds(1.0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(t->running);
}

TEST_F(FrameCoreTimer, GlobalPauseKeepsTheTimeLeft) {
  Timer* t = Timer::create();
  Timer* ignoring = Timer::create();
  t->setTimer(1.0f, &fire, false);
  ignoring->setTimer(1.0f, &fire, false);
  ignoring->setGloballyPauseable(false);
  driver.runFrames(12);
  const float left = t->timeLeft;
  EXPECT_NEAR(left, 0.8f, 1e-4);
  Timer::globalPause();
  driver.runFrames(120);
  EXPECT_EQ(t->timeLeft, left);
  EXPECT_TRUE(t->paused());
  EXPECT_EQ(g_fired, 1);  // the one that ignores the broadcast ran out
  Timer::globalResume();
  EXPECT_FALSE(t->paused());
  driver.runSeconds(0.85);
  EXPECT_EQ(g_fired, 2);
}

TEST_F(FrameCoreTimer, GlobalPauseReachesEveryTimerHoweverMany) {
  // Well over any table's size; every third one paused directly before the broadcasts.
  constexpr int kTimers = 600;
  std::vector<Timer*> timers;
  for (int i = 0; i < kTimers; ++i) {
    Timer* t = Timer::create();
    ASSERT_NE(t, nullptr);
    t->setTimer(0.5f, &fire, false);
    if (i % 3 == 0) t->pause();
    timers.push_back(t);
  }
  driver.runFrames(6);  // 0.1 s
  Timer::globalPause();
  driver.runFrames(60);  // longer than any of them has left
  EXPECT_EQ(g_fired, 0);
  for (int i = 0; i < kTimers; ++i) {
    ASSERT_TRUE(timers[i]->paused()) << "timer " << i;
    ASSERT_NEAR(timers[i]->timeLeft, i % 3 == 0 ? 0.5f : 0.4f, 1e-4) << "timer " << i;
  }
  Timer::globalResume();  // releases every one, also those paused by hand
  driver.runSeconds(0.55);
  EXPECT_EQ(g_fired, kTimers);
}

// The live and paused counts the soaks compare between games: every timer made counts until it is gone,
// whichever of its neighbours goes first, and a timer paused by a broadcast it has not looked at yet counts
// as paused.
TEST_F(FrameCoreTimer, LiveAndPausedCountsFollowEveryTimer) {
  const int live = Timer::liveCount(), paused = Timer::pausedCount();
  Timer* a = Timer::create();
  Timer* b = Timer::create();
  Timer* c = Timer::create();
  EXPECT_EQ(Timer::liveCount(), live + 3);
  b->pause();
  EXPECT_EQ(Timer::pausedCount(), paused + 1);
  c->setGloballyPauseable(false);
  Timer::globalPause();  // a and (still) b; c follows neither broadcast
  EXPECT_EQ(Timer::pausedCount(), paused + 2);
  Timer::globalResume();
  EXPECT_EQ(Timer::pausedCount(), paused);
  b->destroy();  // the middle one, then the others
  driver.step();
  EXPECT_EQ(Timer::liveCount(), live + 2);
  a->destroy();
  c->destroy();
  driver.step();
  EXPECT_EQ(Timer::liveCount(), live);
  EXPECT_EQ(Timer::pausedCount(), paused);
}

TEST_F(FrameCoreTimer, ResetClearOnAPausedTimerLeavesItOnTheResumeBroadcast) {
  Timer* t = Timer::create();
  t->setTimer(1.0f, &fire, false);
  t->pause();
  t->resetClear();
  EXPECT_FALSE(t->paused());
  t->setTimer(1.0f, &fire, false);
  Timer::globalPause();  // not subscribed to it: keeps running
  driver.runFrames(6);
  EXPECT_NEAR(t->timeLeft, 0.9f, 1e-4);
  Timer::globalResume();  // subscribes it to the pause broadcast again
  Timer::globalPause();
  const float left = t->timeLeft;
  driver.runFrames(6);
  EXPECT_EQ(t->timeLeft, left);
  EXPECT_TRUE(t->followsGlobalResume());
  EXPECT_FALSE(t->followsGlobalPause());
}

TEST_F(FrameCoreTimer, SelfDestructingTimers) {
  EXPECT_EQ(Timer::doThisAndSelfDestruct(0, &fire), nullptr);
  EXPECT_EQ(Timer::doThisAndSelfDestruct(1, nullptr), nullptr);
  Timer* t = Timer::doThisAndSelfDestruct(0.1f, &fire);
  ASSERT_NE(t, nullptr);
  const plat::SceneObject obj = t->object();
  EXPECT_EQ(obj.name(), "Timer");
  driver.runSeconds(0.5);
  EXPECT_EQ(g_fired, 1);
  EXPECT_FALSE(obj.alive());
  EXPECT_EQ(Timer::globalPauseEvent.size(), 0);
}

TEST_F(FrameCoreTimer, DestroyedInsideItsOwnCallbackOrByAnother) {
  // Runs under the sanitizers: nothing may touch a timer after a callback deleted it.
  static Timer* victim = nullptr;
  static void (*destroyIt)(Timer*) = nullptr;
  struct Case {
    const char* name;
    void (*destroyIt)(Timer*);
  };
  const Case cases[] = {
      {"destroy()", [](Timer* t) { t->destroy(); }},
      {"its object destroyed at once", [](Timer* t) { plat::SceneObject::destroyImmediate(t->object()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_fired = 0;
    destroyIt = c.destroyIt;
    victim = Timer::create();
    const plat::SceneObject obj = victim->object();
    victim->setTimer(0.02f, [] { destroyIt(victim); }, true);
    victim->timerReachedZero.subscribe(&fire);  // after the destroying callback: never reached
    driver.runFrames(3);
    EXPECT_EQ(g_fired, 0);
    EXPECT_FALSE(obj.alive());
    EXPECT_EQ(Timer::globalPauseEvent.size(), 0);
  }

  // A timer destroyed during the global pause, before its turn, is skipped.
  struct Killer {
    static void run() { plat::SceneObject::destroyImmediate(victim->object()); }
  };
  Timer::globalPauseEvent.subscribe(&Killer::run);
  victim = Timer::create();
  Timer* survivor = Timer::create();
  Timer::globalPause();
  EXPECT_TRUE(survivor->paused());
  EXPECT_TRUE(survivor->followsGlobalResume());
  EXPECT_EQ(Timer::globalPauseEvent.size(), 1);  // the killer only
}

}  // namespace
