/*
 * Runs the engine on a simulated clock, with scripted events in place of a window and real input.
 * Each step advances the clock by one frame, delivers the application events that are due, and
 * then runs a frame unless the application is paused or quitting. As the engine's input feed,
 * poll() turns the due touch, mouse and key events into that frame's input. Both passes walk the
 * same time-sorted list, mark what they consumed as done, and leave the rest for a later step;
 * first_ skips the finished front.
 */
#include "platform/headless/HeadlessDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Device.h"
#include "platform/core/Log.h"

namespace plat {
namespace {

// Slack for rounding in the summed clock: sixty steps of 1/60 may land just under 1.0, and an
// event at 1.0 must still fall in the sixtieth.
constexpr double kEps = 1e-9;

bool isAppEvent(ScriptEvent::Kind k) {
  return k == ScriptEvent::Kind::Focus || k == ScriptEvent::Kind::Pause || k == ScriptEvent::Kind::Quit;
}

Touch* findTouch(InputFrame& f, int finger) {
  for (int i = 0; i < f.touchCount; ++i)
    if (f.touches[i].fingerId == finger) return &f.touches[i];
  return nullptr;
}

// Fingers whose later events wait for the next frame, and whether the mouse's do.
struct Blocked {
  int fingers[InputFrame::kMaxTouches * 2];
  int count = 0;
  bool mouse = false;
  bool has(int f) const {
    for (int i = 0; i < count; ++i)
      if (fingers[i] == f) return true;
    return false;
  }
  void add(int f) {
    if (!has(f) && count < static_cast<int>(std::size(fingers))) fingers[count++] = f;
  }
};

}  // namespace

HeadlessDriver::HeadlessDriver(const HeadlessConfig& config) {
  fps_ = config.frameRate > 0 ? config.frameRate : 60;
  touchSupported_ = config.touchSupported;
  Engine::init(config.engine);
  Application::setPlatform(PlatformId::Headless);
  Application::setTargetFrameRate(static_cast<int>(std::lround(fps_)));
  events_.reserve(256);
  Engine::setInputFeed(this);
}

HeadlessDriver::~HeadlessDriver() {
  // Detached first, so the engine no longer points at this object while it shuts down.
  Engine::setInputFeed(nullptr);
  Engine::shutdown();
}

// Replaces whatever was still pending. The clock is not rewound, so events timed before the
// current clock all fall due at the next step.
void HeadlessDriver::setScript(const InputScript& script) {
  events_.clear();
  first_ = 0;
  for (const ScriptEvent& e : script.events()) events_.push_back({e, false});
  // Stable, because a touch's begin and end may carry the same time and must keep their script
  // order.
  std::stable_sort(events_.begin(), events_.end(), [](const Pending& a, const Pending& b) { return a.e.time < b.e.time; });
}

void HeadlessDriver::inject(const ScriptEvent& e) {
  Pending p{e, false};
  // The event's own time is discarded: it is due at once, behind those already due.
  p.e.time = clock_;
  // Keep the list sorted: after every event at or before now.
  auto it = std::upper_bound(events_.begin() + static_cast<std::ptrdiff_t>(first_), events_.end(), p,
                             [](const Pending& a, const Pending& b) { return a.e.time < b.e.time; });
  events_.insert(it, p);
}

void HeadlessDriver::setFrameRate(double fps) {
  // Written as a negation so that NaN is refused too; infinity would make a step of zero length.
  if (!(fps > 0) || !std::isfinite(fps)) {
    Log::warningF("Frame rate {0} ignored; it stays {1}", {fps, fps_});
    return;
  }
  fps_ = fps;
}

// Kept apart from poll() because it must also run while the application is paused: a scripted
// resume arrives here. Done events are only marked, since input events ahead of them may still be
// waiting.
void HeadlessDriver::applyAppEvents() {
  for (size_t i = first_; i < events_.size() && events_[i].e.time <= clock_ + kEps; ++i) {
    Pending& p = events_[i];
    if (p.done || !isAppEvent(p.e.kind)) continue;
    p.done = true;
    switch (p.e.kind) {
      case ScriptEvent::Kind::Focus: Engine::notifyFocus(p.e.flag); break;
      case ScriptEvent::Kind::Pause: Engine::notifyPause(p.e.flag); break;
      case ScriptEvent::Kind::Quit: Application::quit(); break;
      default: break;
    }
  }
}

void HeadlessDriver::finishIfQuit() {
  if (!finished_ && Application::quitRequested()) {
    Engine::notifyQuit();
    finished_ = true;
  }
}

bool HeadlessDriver::step() {
  finishIfQuit();
  if (finished_) return false;
  const double dt = 1.0 / fps_;
  clock_ += dt;
  applyAppEvents();
  // A quit delivered just now ends the run before another frame is made.
  finishIfQuit();
  if (finished_) return false;
  if (Application::isPaused()) {
    // A paused application runs no frames; its input waits for the resume.
    return true;
  }
  Engine::runFrame(dt);
  ++frames_;
  while (first_ < events_.size() && events_[first_].done) ++first_;
  if (first_ == events_.size()) {  // all done: the list starts afresh and keeps its room
    events_.clear();
    first_ = 0;
  }
  // A quit requested inside the frame is announced here, yet this step still returns true because
  // its frame ran; the next one returns false.
  finishIfQuit();
  return true;
}

// Takes up to n steps but counts only real frames: 10 steps of which 4 were paused return 6.
int HeadlessDriver::runFrames(int n) {
  int ran = 0;
  for (int i = 0; i < n; ++i) {
    int64_t before = frames_;
    if (!step()) break;
    ran += frames_ > before ? 1 : 0;
  }
  return ran;
}

int HeadlessDriver::runSeconds(double seconds) {
  const double end = clock_ + seconds;
  int ran = 0;
  // Only whole steps that fit are taken: at 60 fps, 0.11 s gives 6 steps, not 7.
  while (clock_ + 1.0 / fps_ <= end + kEps) {
    int64_t before = frames_;
    if (!step()) break;
    ran += frames_ > before ? 1 : 0;
  }
  return ran;
}

// `f` still holds the previous frame's state, so the mouse position and held button carry over
// while the one-frame flags are cleared.
void HeadlessDriver::poll(InputFrame& f) {
  const double dt = 1.0 / fps_;
  // Last frame's touches: ended ones go, the rest stand still until an event moves them.
  int n = 0;
  for (int i = 0; i < f.touchCount; ++i) {
    Touch t = f.touches[i];
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
    t.deltaTime = dt;
    f.touches[n++] = t;
  }
  f.touchCount = n;
  f.mouseDown = f.mouseUp = false;
  f.backKeyDown = false;
  f.touchSupported = touchSupported_;

  Blocked blocked;
  for (size_t i = first_; i < events_.size() && events_[i].e.time <= clock_ + kEps; ++i) {
    Pending& p = events_[i];
    if (p.done || isAppEvent(p.e.kind)) continue;
    const ScriptEvent& e = p.e;
    using K = ScriptEvent::Kind;
    switch (e.kind) {
      case K::TouchBegin:
      case K::TouchMove:
      case K::TouchEnd:
      case K::TouchCancel: {
        // Here `continue` goes on to the next event and skips the done mark, so this one is tried
        // again next frame.
        if (blocked.has(e.finger)) continue;
        Touch* t = findTouch(f, e.finger);
        if (e.kind == K::TouchBegin) {
          // A finger shows one phase per frame, so a begin must not hide a begin or end the game
          // has yet to see. With begin, move and end all due together, the first frame shows
          // Began, the second takes both the move and the end and shows Ended.
          if (t && (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended)) {
            blocked.add(e.finger);
            continue;
          }
          if (t) {
            // Already down: the script moves it there instead.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::Moved;
          } else if (f.touchCount < InputFrame::kMaxTouches) {
            Touch& nt = f.touches[f.touchCount++];
            nt = Touch{};
            nt.fingerId = e.finger;
            nt.position = e.position;
            nt.deltaTime = dt;
            nt.phase = TouchPhase::Began;
          }
        } else if (t) {
          if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
            blocked.add(e.finger);
            continue;
          }
          if (e.kind != K::TouchCancel) {
            // Summed, since several moves may fall in one frame: from 0 to 10 to 25 reports a
            // delta of 25.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
          }
          t->phase = e.kind == K::TouchMove ? TouchPhase::Moved : e.kind == K::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
        }
        break;
      }
      case K::MouseMove:
        if (blocked.mouse) continue;
        f.mousePosition = e.position;
        break;
      case K::MouseDown:
      case K::MouseUp:
        // One button change per frame, so a click due all at once is down in one frame and up in
        // the next. Later mouse moves wait as well, which keeps them in order.
        if (blocked.mouse || f.mouseDown || f.mouseUp) {
          blocked.mouse = true;
          continue;
        }
        f.mousePosition = e.position;
        (e.kind == K::MouseDown ? f.mouseDown : f.mouseUp) = true;
        f.mouseHeld = e.kind == K::MouseDown;
        break;
      case K::BackKey: f.backKeyDown = true; break;
      default: break;
    }
    // Also reached by a move or end for a finger that is not down, and by a begin when the touch
    // array is full: these are dropped, not retried.
    p.done = true;
  }
}

}  // namespace plat
