/*
 * Checks that event dispatch and timer stepping allocate no memory once they are set up. Each test
 * builds its workload first, starts a counter, runs many frames and expects zero, then confirms
 * that the workload really did something.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frame/MkEventManager.h"
#include "frame/Timer.h"
#include "tests/frame_core/BusScenario.h"
#include "tests/support/CountingAllocator.h"

namespace {

TEST(FrameCoreNoAllocation, BusFrameWithHeldEventsAndImmediateDispatch) {
  busscenario::Frame scenario;
  // Created after the scenario, so allocations made while setting up are not counted.
  testsupport::AllocationCounter counter;
  for (int k = 0; k < 600; ++k) scenario.step();
  for (int k = 0; k < 100; ++k) MkEventManager::dispatchEvent(MkEventType::Scene, "spotlight taken", k, 1.5f);
  EXPECT_EQ(counter.count(), 0);

  // The workload did what it claims: pulses kept coming, 50 stayed held, every Scene listener heard.
  EXPECT_EQ(MkEventManager::heldEventCount(), busscenario::kHeld);
  EXPECT_GT(scenario.listeners[0]->heard, 500);
  // Exactly 100, one for each immediate dispatch above; the 600 frames add nothing for this
  // listener.
  EXPECT_EQ(scenario.listeners[20]->heard, 100);
  EXPECT_EQ(MkEventManager::stats().droppedEvents, 0);
}

TEST(FrameCoreNoAllocation, TimerBroadcastsAndSteps) {
  std::vector<std::unique_ptr<Timer>> timers;
  // Static, so the callback can reach it without a capture. It is reset below because it keeps its
  // value if the test runs again in one process.
  static int fired = 0;
  fired = 0;
  for (int k = 0; k < 100; ++k) {
    timers.push_back(std::make_unique<Timer>());
    timers.back()->setTimer(0.05f, [] { ++fired; }, true);
  }
  testsupport::AllocationCounter counter;
  for (int frame = 0; frame < 60; ++frame) {
    // Frames 20 to 39 run paused, so the counter covers both broadcasts as well as stepping
    // before, during and after the pause.
    if (frame == 20) Timer::globalPause();
    if (frame == 40) Timer::globalResume();
    for (auto& t : timers) t->step(1.0 / 60.0, 1000 + frame);
  }
  EXPECT_EQ(counter.count(), 0);
  EXPECT_GT(fired, 0);
}

}  // namespace
