/*
 * Keeps started coroutines in a fixed table of slots and drives them with one pass per frame.
 * Routines::start() puts a frame into a free slot and runs it to its first wait. The awaiters
 * write into that slot which handle to resume and when, and routinesResume() reads this back on
 * later frames. A slot owns its outermost frame until release() destroys it. The table is one
 * static object without a lock, so all calls belong on one thread.
 */
#include "platform/core/Routine.h"

#include <array>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/internal/Core.h"

namespace plat {
namespace detail {

// `top` is the outermost frame and is owned by the slot; `current` may be a nested child and is
// only borrowed. `until` is a reading of the clock chosen by `kind` and is ignored for Frame
// waits.
struct RoutineSlot {
  RoutineId id = 0;  // 0: free
  SceneObject owner;
  bool owned = false;
  Routine::Handle top{};
  std::coroutine_handle<> current{};  // the innermost routine, resumed when the wait is over
  Routine::WaitKind kind = Routine::WaitKind::Frame;
  double until = 0;
  int64_t afterFrame = 0;
  bool running = false;
  bool stopRequested = false;
};

namespace {

constexpr int kCap = Routines::kCapacity;
constexpr int kNone = -1;

struct Table {
  std::array<RoutineSlot, kCap> slots;
  std::array<int, kCap> order{};  // slot indices in start order; kNone where one ended during a pass
  int orderCount = 0;
  int live = 0;
  RoutineId nextId = 1;
  bool resuming = false;
  bool orderDirty = false;
};

Table& table() {
  static Table t;
  return t;
}

void compactOrder(Table& t) {
  int n = 0;
  for (int i = 0; i < t.orderCount; ++i)
    if (t.order[static_cast<size_t>(i)] != kNone) t.order[static_cast<size_t>(n++)] = t.order[static_cast<size_t>(i)];
  t.orderCount = n;
  t.orderDirty = false;
}

// Clears the slot before destroying the frame, so code run by destructors finds it free. During a
// pass the order entry only becomes kNone: if slot 5 ends in the order 3, 5, 7, the list stays 3,
// -1, 7 and the pass keeps its place; it shrinks to 3, 7 afterwards.
void release(Table& t, RoutineSlot& s) {
  int index = static_cast<int>(&s - t.slots.data());
  Routine::Handle top = s.top;
  s = RoutineSlot{};
  --t.live;
  for (int i = 0; i < t.orderCount; ++i)
    if (t.order[static_cast<size_t>(i)] == index) t.order[static_cast<size_t>(i)] = kNone;
  t.orderDirty = true;
  if (!t.resuming) compactOrder(t);
  // Destroying the frame last: its locals' destructors may start or stop other routines.
  if (top) {
    CallbackScope scope;
    top.destroy();
  }
}

// Resumes s until its next wait; frees it when it ended or was stopped meanwhile.
void resume(Table& t, RoutineSlot& s) {
  s.running = true;
  {
    CallbackScope scope;
    s.current.resume();
  }
  s.running = false;
  if (s.stopRequested || s.top.done()) release(t, s);
}

// Only a suspended coroutine may be destroyed, so a running one is flagged and resume() releases
// it when control comes back.
void stopSlot(Table& t, RoutineSlot& s) {
  if (s.id == 0) return;
  if (s.running) {
    s.stopRequested = true;  // a routine stopping itself ends at its next wait
    return;
  }
  release(t, s);
}

}  // namespace

void routinesReset() {
  Table& t = table();
  for (RoutineSlot& s : t.slots)
    if (s.id != 0) {
      s.running = false;
      release(t, s);
    }
  t.orderCount = 0;
  t.live = 0;
  t.resuming = false;
  t.orderDirty = false;
}

void routinesStopOwner(ObjectId id) {
  Table& t = table();
  if (t.live == 0) return;
  for (RoutineSlot& s : t.slots)
    if (s.id != 0 && s.owned && s.owner.id() == id) stopSlot(t, s);
}

void routinesResume() {
  Table& t = table();
  const int64_t frame = Time::frameCount();
  const double now = Time::time();
  const double realNow = Time::unscaledTime();
  const int n = t.orderCount;  // routines started during the pass wait for the next frame anyway
  t.resuming = true;
  for (int i = 0; i < n; ++i) {
    int index = t.order[static_cast<size_t>(i)];
    if (index == kNone) continue;
    RoutineSlot& s = t.slots[static_cast<size_t>(index)];
    if (s.id == 0 || s.running) continue;
    if (s.owned && !s.owner.alive()) {
      release(t, s);
      continue;
    }
    if (frame <= s.afterFrame) continue;
    // The tolerance absorbs rounding: ten frames of 0.1 s add up to 0.9999999999999999, and a 1 s
    // wait would otherwise need an eleventh frame.
    bool over = s.kind == Routine::WaitKind::Frame ||
                (s.kind == Routine::WaitKind::Scaled ? now : realNow) >= s.until - 1e-9;  // clocks are sums of frame lengths
    if (over) resume(t, s);
  }
  t.resuming = false;
  if (t.orderDirty) compactOrder(t);
}

}  // namespace detail

using detail::RoutineSlot;

void Routine::WaitAwaiter::await_suspend(Handle h) const noexcept {
  RoutineSlot* s = h.promise().slot;
  if (!s) return;  // not started through Routines: stays suspended
  s->current = h;
  s->kind = kind;
  s->afterFrame = Time::frameCount();
  double from = kind == WaitKind::Unscaled ? Time::unscaledTime() : Time::time();
  s->until = from + (seconds > 0 ? seconds : 0);
}

// The child borrows the parent's slot, so its own waits are recorded there and the pass resumes it
// directly. The ChildAwaiter lives in the parent's frame and owns the child, so destroying the
// outermost frame frees the whole chain.
std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  child.promise().slot = parent.promise().slot;
  child.promise().continuation = parent;
  if (RoutineSlot* s = parent.promise().slot) s->current = child;
  return child;
}

// A finished child hands control straight back to its parent. An outermost routine has no
// continuation; control returns to resume(), which sees done() and releases the slot.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    if (p.slot) p.slot->current = p.continuation;
    return p.continuation;
  }
  return std::noop_coroutine();
}

// After this the routine goes on to its final suspend, so a parent awaiting it continues as if the
// child had ended normally.
void Routine::promise_type::unhandled_exception() noexcept {
  Log::error("A routine threw an exception; it ends there");
}

RoutineId Routines::start(SceneObject owner, Routine r) {
  using namespace detail;
  if (!r) return 0;
  bool owned = owner.id().generation != 0;
  if (owned && !owner.alive()) return 0;  // r's frame goes with r
  Table& t = table();
  RoutineSlot* s = nullptr;
  for (RoutineSlot& c : t.slots)
    if (c.id == 0) {
      s = &c;
      break;
    }
  // Entries of routines that ended during the current pass still take up room in `order`, so it
  // can be full while a slot is free.
  if (!s || t.orderCount >= kCap) {
    Log::warningF("The routine table is full ({0}); a routine of '{1}' was not started", {kCap, owner.name()});
    return 0;
  }
  s->id = t.nextId++;
  s->owner = owner;
  s->owned = owned;
  s->top = r.release();
  s->top.promise().slot = s;
  s->current = s->top;
  s->kind = Routine::WaitKind::Frame;
  s->afterFrame = Time::frameCount();
  ++t.live;
  t.order[static_cast<size_t>(t.orderCount++)] = static_cast<int>(s - t.slots.data());
  // Read before resume(), because a routine that ends without waiting has its slot cleared by
  // then.
  RoutineId id = s->id;
  resume(t, *s);
  return id;
}

void Routines::stop(RoutineId id) {
  // Free slots carry id 0, so 0 would match one of them.
  if (id == 0) return;
  auto& t = detail::table();
  for (RoutineSlot& s : t.slots)
    if (s.id == id) {
      detail::stopSlot(t, s);
      return;
    }
}

void Routines::stopAll(SceneObject owner) {
  if (owner.id().generation == 0) return;
  detail::routinesStopOwner(owner.id());
}

bool Routines::running(RoutineId id) {
  if (id == 0) return false;
  for (const RoutineSlot& s : detail::table().slots)
    if (s.id == id) return !s.stopRequested;
  return false;
}

int Routines::count() { return detail::table().live; }

}  // namespace plat
