/*
 * Drives the engine through HeadlessDriver with scripted input and checks in which frame each
 * event shows up. An event belongs to the frame whose end time is the first to reach it, and the
 * driver delivers it before that frame's steps. Every test makes its own driver, which sets the
 * engine up, so no fixture is needed. The last test checks the frame and step counts and the
 * driver's clock.
 */
#include <gtest/gtest.h>

#include "platform/core/Device.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessDriver.h"
#include "tests/platform_core/Recorder.h"

using namespace plat;
using coretest::Recorder;
using coretest::Trace;

namespace {

HeadlessConfig at(double fps) {
  HeadlessConfig c;
  c.frameRate = fps;
  return c;
}

std::string describeTouches() {
  std::string s;
  // Indexed by the value of TouchPhase, so the names must keep the order of the enum.
  static const char* kPhase[] = {"began", "moved", "still", "ended", "canceled"};
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch& t = Input::getTouch(i);
    if (!s.empty()) s.append(" ");
    s.append(std::to_string(t.fingerId)).append(":").append(kPhase[static_cast<int>(t.phase)]);
    s.append("@").append(std::to_string(static_cast<int>(t.position.x)));
    s.append(",").append(std::to_string(static_cast<int>(t.position.y)));
    // Only a moved touch shows its delta, and only in x. Moves from 10 to 20 and on to 25 within
    // one frame read d15, the whole way since the frame before.
    if (t.phase == TouchPhase::Moved) s.append("d").append(std::to_string(static_cast<int>(t.deltaPosition.x)));
  }
  return s;
}

}  // namespace

TEST(CoreHeadlessDriver, ScriptedTouchesShowEachPhaseForAFrame) {
  HeadlessDriver d(at(10));  // frames end at 0.1, 0.2, ...
  d.setScript(InputScript()
                  .tap(0.15, 3, {100, 200}, 0.2)          // began in frame 2, ended in frame 4
                  .touchBegin(0.31, 5, {10, 10})           // frame 4
                  .touchMove(0.41, 5, {20, 10})            // frame 5
                  .touchMove(0.45, 5, {25, 10})            // merged into the same frame
                  .touchEnd(0.55, 5, {25, 10})             // frame 6
                  .tap(0.61, 1, {7, 7}, 0.01));            // began and ended in one frame: ended waits
  const char* want[] = {"",
                        "3:began@100,200",
                        "3:still@100,200",
                        "3:ended@100,200 5:began@10,10",
                        "5:moved@25,10d15",
                        "5:ended@25,10",
                        "1:began@7,7",
                        "1:ended@7,7",
                        ""};
  for (const char* w : want) {
    ASSERT_TRUE(d.step());
    EXPECT_EQ(describeTouches(), w) << "frame " << Time::frameCount();
  }
}

TEST(CoreHeadlessDriver, MouseAndBackKey) {
  HeadlessDriver d(at(10));
  // Press at 0.05 and release at 0.06 both fall in the first frame; the release is held back so
  // that the press is seen for a whole frame. The move and the back key at 0.25 belong to the
  // third.
  d.setScript(InputScript().click(0.05, {30, 40}, 0.01).mouseMove(0.25, {50, 60}).backKey(0.25));
  struct Frame {
    bool down, up, held, back;
    Vector2 pos;
  };
  const Frame want[] = {
      {true, false, true, false, {30, 40}},
      {false, true, false, false, {30, 40}},  // up waits a frame
      {false, false, false, true, {50, 60}},
      {false, false, false, false, {50, 60}},
  };
  for (const Frame& f : want) {
    d.step();
    SCOPED_TRACE(Time::frameCount());
    EXPECT_EQ(Input::getMouseButtonDown(0), f.down);
    EXPECT_EQ(Input::getMouseButtonUp(0), f.up);
    EXPECT_EQ(Input::getMouseButton(0), f.held);
    EXPECT_EQ(Input::backKeyDown(), f.back);
    EXPECT_EQ(Input::mousePosition(), f.pos);
    EXPECT_FALSE(Input::getMouseButtonDown(1));
  }
  d.inject({0, ScriptEvent::Kind::BackKey, 0, {}, false});  // delivered in the next frame
  d.step();
  EXPECT_TRUE(Input::backKeyDown());
}

TEST(CoreHeadlessDriver, FocusPauseAndQuit) {
  // The echo level outlives the test, so it is put back at the end.
  Log::setEchoLevel(LogLevel::Error);
  Trace trace;
  HeadlessDriver d(at(50));
  SceneObject::create("game").addComponent<Recorder>(trace, "g");
  d.setScript(InputScript().focus(0.03, false).pause(0.05, true).pause(0.11, false).focus(0.11, true).quit(0.2));
  // Frames end every 0.02 s. The lost focus at 0.03 comes in frame 2, before its steps, and the
  // pause at 0.05 in frame 3. Paused frames move the driver's clock on but are not counted as run.
  EXPECT_EQ(d.runSeconds(0.1), 2);  // frames 3 to 5 are paused
  EXPECT_EQ(trace.take(),
            "g.awake g.start g.fixed g.update g.blur g.fixed g.update g.pause");
  d.runFrames(3);
  // One fixed step per frame after the resume, so the paused time is not caught up.
  EXPECT_EQ(trace.take(), "g.resume g.focus g.fixed g.update g.fixed g.update g.fixed g.update");
  int ran = d.runSeconds(10);
  EXPECT_EQ(ran, 1);  // quit is delivered before the frame that ends at 0.2 runs
  EXPECT_TRUE(d.finished());
  EXPECT_FALSE(d.step());
  EXPECT_NE(trace.take().find("g.quit"), std::string::npos);
  Log::setEchoLevel(LogLevel::Info);
}

TEST(CoreHeadlessDriver, RunsAtItsFrameRateAndFixedStep) {
  HeadlessConfig c = at(60);
  c.engine.fixedDeltaTime = 0.01;
  HeadlessDriver d(c);
  EXPECT_EQ(d.runSeconds(1.0), 60);
  EXPECT_EQ(Engine::stats().frames, 60);
  // A frame of 1/60 s holds 1.67 steps of 0.01 s, so frames run one or two, and the remainders
  // carried over bring the total to 100.
  EXPECT_EQ(Engine::stats().fixedSteps, 100);
  EXPECT_NEAR(Time::time(), 1.0, 1e-9);
  EXPECT_EQ(Application::platform(), PlatformId::Headless);
  EXPECT_EQ(Application::targetFrameRate(), 60);
  d.setFrameRate(30);
  EXPECT_EQ(d.runFrames(30), 30);
  // The clock goes on across the change of rate: 60 frames at 60 fps and 30 at 30 fps make one
  // second each.
  EXPECT_NEAR(d.clock(), 2.0, 1e-9);
}
