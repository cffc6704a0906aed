/*
 * Exercises coroutines that the engine resumes from Engine::runFrame. Starting one runs its body
 * at once up to the first wait and returns an id, or 0 when refused; later frames continue it when
 * its wait is over. The bodies note frame numbers or steps in variables of the test, passed by
 * reference, so those variables must live as long as the routine can still run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "tests/platform_core/Fixture.h"
#include "tests/platform_core/Recorder.h"

using namespace plat;

namespace {

enum class Wait { Scaled, Unscaled, Frame };

Routine waitOnce(Wait kind, double seconds, int64_t& resumedAt) {
  if (kind == Wait::Scaled) co_await WaitSeconds{seconds};
  if (kind == Wait::Unscaled) co_await WaitRealSeconds{seconds};
  if (kind == Wait::Frame) co_await NextFrame{};
  resumedAt = Time::frameCount();
}

// Notes the current frame at the start and then once per frame. It has no end of its own, so it
// leaves the table only by being stopped or losing its owner.
Routine ticker(std::vector<int64_t>& frames) {
  for (;;) {
    frames.push_back(Time::frameCount());
    co_await NextFrame{};
  }
}

Routine child(std::vector<const char*>& steps) {
  steps.push_back("child begins");
  co_await WaitSeconds{0.1};
  steps.push_back("child ends");
}

Routine parent(std::vector<const char*>& steps) {
  steps.push_back("parent begins");
  co_await child(steps);
  steps.push_back("parent goes on");
  co_await NextFrame{};
  steps.push_back("parent ends");
}

constexpr double kFrame = 1.0 / 64;  // exact in binary, so the wait edges are exact

class CoreRoutines : public coretest::EngineTest {};

}  // namespace

TEST_F(CoreRoutines, WaitsUnderTimeScales) {
  struct Case {
    double timeScale;
    Wait kind;
    double seconds;
    int64_t wantFrame;  // -1: still waiting after 100 frames
  };
  // At 1/64 s a frame, 0.25 s takes 16 frames; half speed doubles that to 32 and double speed
  // halves it to 8. Real-time waits ignore the scale. A wait of 0 still resumes in frame 1, not
  // within the call that started it.
  const Case cases[] = {
      {1, Wait::Scaled, 0.25, 16},   {0.5, Wait::Scaled, 0.25, 32}, {0, Wait::Scaled, 0.25, -1},
      {1, Wait::Unscaled, 0.25, 16}, {0.5, Wait::Unscaled, 0.25, 16}, {0, Wait::Unscaled, 0.25, 16},
      {0, Wait::Frame, 0, 1},        {1, Wait::Scaled, 0, 1},        {2, Wait::Scaled, 0.25, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.timeScale << " kind " << static_cast<int>(c.kind) << " wait " << c.seconds);
    // A fresh engine counts frames from 0 again, so the frame of resumption equals the number of
    // frames waited.
    Engine::shutdown();
    Engine::init({});
    Time::setTimeScale(c.timeScale);
    int64_t resumedAt = -1;
    SceneObject owner = SceneObject::create("owner");
    RoutineId id = Routines::start(owner, waitOnce(c.kind, c.seconds, resumedAt));
    ASSERT_NE(id, 0u);
    for (int i = 0; i < 100 && resumedAt < 0; ++i) Engine::runFrame(kFrame);
    EXPECT_EQ(resumedAt, c.wantFrame);
    EXPECT_EQ(Routines::running(id), c.wantFrame < 0);
  }
}

TEST_F(CoreRoutines, StopByIdByOwnerAndByDestroyingTheOwner) {
  SceneObject a = SceneObject::create("a");
  SceneObject b = SceneObject::create("b");
  std::vector<int64_t> fa, fb, fc, free;
  RoutineId ia = Routines::start(a, ticker(fa));
  Routines::start(b, ticker(fb));
  Routines::start(b, ticker(fc));
  // An empty handle means no owner, so neither stopAll(b) nor a destroyed object touches this one.
  RoutineId unowned = Routines::start({}, ticker(free));
  EXPECT_EQ(Routines::count(), 4);
  Engine::runFrame(kFrame);
  Routines::stop(ia);
  Engine::runFrame(kFrame);
  Routines::stopAll(b);
  Engine::runFrame(kFrame);
  EXPECT_EQ(fa, (std::vector<int64_t>{0, 1}));  // ran at start, then in frame 1
  EXPECT_EQ(fb, (std::vector<int64_t>{0, 1, 2}));
  EXPECT_EQ(fb, fc);
  EXPECT_EQ(free, (std::vector<int64_t>{0, 1, 2, 3}));

  std::vector<int64_t> fd;
  SceneObject d = SceneObject::create("d");
  RoutineId id = Routines::start(d, ticker(fd));
  SceneObject::destroy(d);
  Engine::runFrame(kFrame);  // its routine still runs in the frame d is destroyed at the end of
  Engine::runFrame(kFrame);
  // Three frames have run by now, so it starts in frame 3 and runs once more in frame 4.
  EXPECT_EQ(fd, (std::vector<int64_t>{3, 4}));
  EXPECT_FALSE(Routines::running(id));
  EXPECT_TRUE(Routines::running(unowned));
  EXPECT_EQ(Routines::start(d, ticker(fd)), 0u);  // a dead owner starts nothing
  Routines::stop(unowned);
  EXPECT_EQ(Routines::count(), 0);
}

TEST_F(CoreRoutines, ARoutineMayStopItselfOrDestroyItsOwner) {
  SceneObject o = SceneObject::create("o");
  int steps = 0;
  RoutineId self = 0;
  // The id is passed by reference because it is not known until start returns. The body reads it
  // only after its first wait, when it has been assigned.
  auto body = [](int& n, RoutineId& me) -> Routine {
    ++n;
    co_await NextFrame{};
    ++n;
    Routines::stop(me);  // ends at its next wait
    co_await NextFrame{};
    ++n;
  };
  self = Routines::start(o, body(steps, self));
  auto killer = [](SceneObject owner, int& n) -> Routine {
    co_await NextFrame{};
    SceneObject::destroyImmediate(owner);
    // Destroying the owner does not cut off the step that is running: this line still counts, and
    // the wait after it never returns.
    ++n;
    co_await NextFrame{};
    ++n;
  };
  int killed = 0;
  SceneObject victim = SceneObject::create("victim");
  Routines::start(victim, killer(victim, killed));
  for (int i = 0; i < 4; ++i) Engine::runFrame(kFrame);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(killed, 1);
  EXPECT_FALSE(victim.alive());
  EXPECT_EQ(Routines::count(), 0);
}

TEST_F(CoreRoutines, ARoutineCanWaitForAnother) {
  std::vector<const char*> steps;
  Routines::start({}, parent(steps));
  // Awaiting the child starts it within the same call, before any frame has run.
  EXPECT_EQ(steps, (std::vector<const char*>{"parent begins", "child begins"}));
  int frames = 0;
  while (Routines::count() > 0 && frames < 50) {
    Engine::runFrame(kFrame);
    ++frames;
  }
  EXPECT_EQ(steps, (std::vector<const char*>{"parent begins", "child begins", "child ends", "parent goes on", "parent ends"}));
  // Six frames are 0.094 s and seven are 0.109 s. The parent goes on in the same frame the child
  // ends in.
  EXPECT_EQ(frames, 8);  // 0.1 s is over in frame 7, then one more frame
}

TEST_F(CoreRoutines, ATableFullRefusesWithAWarning) {
  std::vector<int64_t> sink;
  for (int i = 0; i < Routines::kCapacity; ++i) ASSERT_NE(Routines::start({}, ticker(sink)), 0u);
  EXPECT_EQ(Routines::start({}, ticker(sink)), 0u);
  EXPECT_EQ(log.count(LogLevel::Warning), 1);
  Engine::runFrame(kFrame);
  // Each accepted ticker has two entries, from its start and from frame 1. The refused one never
  // ran its body, or there would be one more.
  EXPECT_EQ(sink.size(), 2u * Routines::kCapacity);
}
