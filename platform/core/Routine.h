#pragma once
// Routines: coroutines resumed once per frame, after the per-frame step, until what they wait for is over.
//
//   plat::Routine blink(plat::SceneObject o) {
//     for (int i = 0; i < 3; ++i) {
//       o.setActive(false);
//       co_await plat::WaitSeconds{0.25};      // scaled game time
//       o.setActive(true);
//       co_await plat::WaitRealSeconds{0.25};  // wall time, unaffected by the time scale
//     }
//     co_await plat::NextFrame{};
//   }
//   plat::RoutineId id = plat::Routines::start(obj, blink(obj));
//
// start() runs the routine at once up to its first wait. A wait is never over in the frame it began.
// Routines of a destroyed owner stop. `co_await child()` runs another routine inside this one.
// The table of running routines is fixed; only the coroutine's own frame is allocated, when it is made.
#include <coroutine>
#include <cstdint>

#include "platform/core/Object.h"

namespace plat {

struct WaitSeconds {
  double seconds = 0;
};
struct WaitRealSeconds {
  double seconds = 0;
};
struct NextFrame {};

using RoutineId = uint64_t;  // 0 is no routine

namespace detail {
struct RoutineSlot;
}

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class WaitKind { Frame, Scaled, Unscaled };
  struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle h) const noexcept;
    void await_resume() const noexcept {}
  };
  struct ChildAwaiter {
    Handle child;
    ~ChildAwaiter() {
      if (child) child.destroy();
    }
    ChildAwaiter(Handle h) : child(h) {}  // NOLINT
    ChildAwaiter(const ChildAwaiter&) = delete;
    ChildAwaiter& operator=(const ChildAwaiter&) = delete;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    detail::RoutineSlot* slot = nullptr;
    std::coroutine_handle<> continuation;  // the routine that awaits this one
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
    WaitAwaiter await_transform(WaitSeconds w) noexcept { return {WaitKind::Scaled, w.seconds}; }
    WaitAwaiter await_transform(WaitRealSeconds w) noexcept { return {WaitKind::Unscaled, w.seconds}; }
    WaitAwaiter await_transform(NextFrame) noexcept { return {WaitKind::Frame, 0}; }
    ChildAwaiter await_transform(Routine&& child) noexcept { return ChildAwaiter(child.release()); }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  explicit operator bool() const { return static_cast<bool>(h_); }

 private:
  friend class Routines;
  explicit Routine(Handle h) : h_(h) {}
  Handle release() {
    Handle h = h_;
    h_ = {};
    return h;
  }
  Handle h_{};
};

class Routines {
 public:
  static constexpr int kCapacity = 512;
  // Starts r for `owner` (an empty handle: owned by nobody) and runs it up to its first wait.
  // Gives 0, after a warning, when the table is full or the owner is already dead.
  static RoutineId start(SceneObject owner, Routine r);
  static void stop(RoutineId id);
  static void stopAll(SceneObject owner);
  static bool running(RoutineId id);
  static int count();
};

}  // namespace plat
