#pragma once
// The headless backend: the engine on a virtual clock with scripted input and application events, no
// window and no sound device. Tests step it frame by frame; `tenors --headless` runs it for a while.
//
//   plat::HeadlessDriver driver({.frameRate = 60});
//   driver.setScript(plat::InputScript().tap(0.5, 0, {100, 100}).backKey(1.0).quit(2.0));
//   driver.runSeconds(3);
//
// Script times are seconds of the driver's clock (the sum of frame lengths run so far). Frame k covers
// the clock from (k-1)/fps to k/fps; an event is delivered in the first frame whose end reaches its time.
// A touch shows each phase for at least one frame: an end scripted in the frame its touch began is
// delivered in the next frame, and so is a mouse button going up in the frame it went down.
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"

namespace plat {

struct ScriptEvent {
  enum class Kind { TouchBegin, TouchMove, TouchEnd, TouchCancel, MouseMove, MouseDown, MouseUp, BackKey, Focus, Pause, Quit };
  double time = 0;
  Kind kind = Kind::BackKey;
  int finger = 0;
  Vector2 position;
  bool flag = false;  // the focus or pause state
};

class InputScript {
 public:
  InputScript& touchBegin(double t, int finger, Vector2 p) { return add({t, ScriptEvent::Kind::TouchBegin, finger, p, false}); }
  InputScript& touchMove(double t, int finger, Vector2 p) { return add({t, ScriptEvent::Kind::TouchMove, finger, p, false}); }
  InputScript& touchEnd(double t, int finger, Vector2 p) { return add({t, ScriptEvent::Kind::TouchEnd, finger, p, false}); }
  InputScript& touchCancel(double t, int finger) { return add({t, ScriptEvent::Kind::TouchCancel, finger, {}, false}); }
  // A finger down at t and up `hold` seconds later at the same place.
  InputScript& tap(double t, int finger, Vector2 p, double hold = 0.1) { return touchBegin(t, finger, p).touchEnd(t + hold, finger, p); }
  InputScript& mouseMove(double t, Vector2 p) { return add({t, ScriptEvent::Kind::MouseMove, 0, p, false}); }
  InputScript& mouseDown(double t, Vector2 p) { return add({t, ScriptEvent::Kind::MouseDown, 0, p, false}); }
  InputScript& mouseUp(double t, Vector2 p) { return add({t, ScriptEvent::Kind::MouseUp, 0, p, false}); }
  InputScript& click(double t, Vector2 p, double hold = 0.1) { return mouseDown(t, p).mouseUp(t + hold, p); }
  InputScript& backKey(double t) { return add({t, ScriptEvent::Kind::BackKey, 0, {}, false}); }
  InputScript& focus(double t, bool focused) { return add({t, ScriptEvent::Kind::Focus, 0, {}, focused}); }
  InputScript& pause(double t, bool paused) { return add({t, ScriptEvent::Kind::Pause, 0, {}, paused}); }
  InputScript& quit(double t) { return add({t, ScriptEvent::Kind::Quit, 0, {}, false}); }
  InputScript& add(const ScriptEvent& e) {
    events_.push_back(e);
    return *this;
  }
  const std::vector<ScriptEvent>& events() const { return events_; }

 private:
  std::vector<ScriptEvent> events_;
};

struct HeadlessConfig {
  EngineConfig engine;
  double frameRate = 60;       // frames per second of the virtual clock
  bool touchSupported = true;  // false: the game reads the mouse as finger 0
};

class HeadlessDriver : public InputFeed {
 public:
  // Initialises the engine (and shuts it down when the driver goes).
  explicit HeadlessDriver(const HeadlessConfig& config = {});
  ~HeadlessDriver() override;
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  // Events still to come are replaced by the script's (sorted by time; equal times keep their order).
  void setScript(const InputScript& script);
  // Adds events at the current clock, delivered in the next frame.
  void inject(const ScriptEvent& e);

  void setFrameRate(double fps);
  double frameRate() const { return fps_; }
  double clock() const { return clock_; }
  int64_t framesRun() const { return frames_; }

  // One frame. False, running nothing, once the application has quit.
  bool step();
  int runFrames(int n);          // the frames run
  int runSeconds(double seconds);  // frames until the clock has advanced by `seconds`
  bool finished() const { return finished_; }

  void poll(InputFrame& frame) override;

 private:
  struct Pending {
    ScriptEvent e;
    bool done = false;
  };
  void applyAppEvents();
  void finishIfQuit();

  std::vector<Pending> events_;
  size_t first_ = 0;  // events before this are done
  double fps_ = 60;
  double clock_ = 0;
  int64_t frames_ = 0;
  bool touchSupported_ = true;
  bool finished_ = false;
};

}  // namespace plat
