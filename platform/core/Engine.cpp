/*
 * Runs the engine's frame loop and answers the static Time, Screen, Application and Input calls
 * from the state that loop keeps. Engine::init fills two stores: core(), shared with the object
 * code, for clocks, input, behaviours and systems, and app() for screen and application facts.
 * runFrame then advances the clocks, reads input and takes behaviours through start, fixedUpdate
 * and update, with the systems' hooks after each step. Behaviours and systems are called through
 * small pass helpers that tolerate lists changing under them. shutdown empties both stores, so
 * feed, renderer and systems must be set again after the next init.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Device.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/MediaSystems.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/internal/Core.h"

namespace plat {

using detail::CallbackScope;
using detail::core;
using detail::Core;
using detail::kNoIndex;
using detail::liveAndActive;

namespace {

struct AppState {
  int width = 1024, height = 768;
  float dpi = 160;
  int targetFrameRate = 60;
  int memoryMB = 2048;
  PlatformId platform = PlatformId::Headless;
  bool debugBuild = false;
  bool quitRequested = false;
  bool focused = true;
  bool paused = false;
};

// Built on first use, so the Screen and Application calls also work before init.
AppState& app() {
  static AppState a;
  return a;
}

// Neither init nor shutdown clears this list: a listener registered once hears about each later
// run.
std::vector<Engine::ScreenListener>& screenListeners() {
  static std::vector<Engine::ScreenListener> listeners;
  return listeners;
}

void tellScreenListeners(bool engineStarted) {
  for (Engine::ScreenListener l : screenListeners()) l(engineStarted);
}

// Entries of the behaviour list can be null, so the pointer is tested before its object is asked
// for.
[[gnu::always_inline]] inline bool listedAndActive(Behaviour* b) { return b && liveAndActive(b->object().id()); }

// Runs start on every behaviour that is due one (enabled, active, not yet started), in creation order.
// Behaviours added by a start are started in the same pass.
void runStarts(Core& c) {
  // A behaviour starts once it is listed, enabled and active. When none was listed or enabled and no
  // object's activity changed since the last pass began, each one is as that pass found it: started, or
  // still waiting for one of those.
  if (c.behaviourEpoch == c.startsLookedAtEpoch && c.hierarchyVersion == c.startsLookedAtHierarchy) return;
  // Noted before the loop, not after it: if a start enables or adds a behaviour, the numbers move
  // on again and the next call makes a new pass instead of returning early.
  c.startsLookedAtEpoch = c.behaviourEpoch;
  c.startsLookedAtHierarchy = c.hierarchyVersion;
  // The size is read again on each turn and entries are reached by index, because a start may
  // append to the list and move its storage.
  for (size_t i = 0; i < c.behaviours.size(); ++i) {
    Behaviour* b = c.behaviours[i];
    if (!b || Core::started(*b) || !b->enabled() || !listedAndActive(b)) continue;
    // Marked before the call, so a pass entered from inside start() cannot start the same
    // behaviour twice.
    Core::started(*b) = true;
    CallbackScope scope;
    b->start();
  }
}

// `skip` tells a behaviour whose callback for this step is the empty default: it is passed over
// before its object is looked at.
template <class Skip, class F>
void runStep(Core& c, Skip&& skip, F&& step) {
  const size_t n = c.behaviours.size();  // added during the step wait for the next one
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = c.behaviours[i];
    // A behaviour enabled in the middle of a step has not started yet, so it is passed over until
    // runStarts has seen it.
    if (!b || skip(*b) || !Core::started(*b) || !b->enabled() || !listedAndActive(b)) continue;
    CallbackScope scope;
    step(b);
  }
}

template <class F>
void forEachSystem(Core& c, F&& f) {
  // Unlike runStep, the size is not fixed beforehand: a system added by a hook is called in this
  // same pass.
  for (size_t i = 0; i < c.systems.size(); ++i)
    if (EngineSystem* s = c.systems[i]) {
      CallbackScope scope;  // a system may destroy objects or remove systems
      f(s);
    }
}

// Asks neither for enabled nor for started, so focus, pause and quit also reach disabled
// behaviours and those whose start has not run.
template <class F>
void forEachActiveBehaviour(Core& c, F&& f) {
  const size_t n = c.behaviours.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = c.behaviours[i];
    if (!listedAndActive(b)) continue;
    CallbackScope scope;
    f(b);
  }
}

void readInput(Core& c) {
  if (c.feed) {
    c.feed->poll(c.input);
    // getTouch checks its index against touchCount alone, so the count must stay within 0 to
    // kMaxTouches to keep reads inside the array.
    if (c.input.touchCount < 0) c.input.touchCount = 0;
    if (c.input.touchCount > InputFrame::kMaxTouches) c.input.touchCount = InputFrame::kMaxTouches;
    return;
  }
  // Without a feed the one-frame events are cleared, or a press would repeat in each frame. The
  // mouse position and held state stay as they were.
  c.input.touchCount = 0;
  c.input.mouseDown = c.input.mouseUp = false;
  c.input.backKeyDown = false;
}

void destroyAll(Core& c, bool keptToo) {
  // Roots in creation order; their subtrees go with them.
  std::vector<std::pair<uint64_t, ObjectId>> roots;
  // The ids are gathered before anything is destroyed, because onDestroy handlers may make objects
  // and so change the slots. Objects made that way are not in this list.
  for (uint32_t i = 0; i < c.slots.size(); ++i) {
    const auto& s = c.slots[i];
    // The keep flag is read on roots alone: a child marked keep still goes when its root is not
    // kept.
    if (c.isLive(i) && s.parent == kNoIndex && (keptToo || !s.keep)) roots.emplace_back(s.serial, c.idOf(i));
  }
  // Slots are reused, so slot order is not creation order; the serial gives that.
  std::sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& r : roots) c.destroyNow(r.second);
}

}  // namespace

namespace detail {

// Leaves the slots, behaviours and systems alone; shutdown empties those. The feed and renderer
// are dropped, so they have to be set after init, not before.
void Core::reset() {
  clocks = Clocks{};
  input = InputFrame{};
  feed = nullptr;
  renderer = nullptr;
  quitNotified = false;
  stats = EngineStats{};
  pendingDestroy.clear();
  pendingRemoval.clear();
}

}  // namespace detail

// --- Engine ---

void Engine::init(const EngineConfig& config) {
  Core& c = core();
  // A second init first ends the run in progress, with its onDestroy and onShutdown calls.
  if (c.initialized) shutdown();
  c.reset();
  // NaN fails the comparison as well, so it also falls back to the default.
  c.clocks.fixedDeltaTime = config.fixedDeltaTime > 0 ? config.fixedDeltaTime : 0.02;
  c.clocks.maximumDeltaTime = config.maximumDeltaTime > 0 ? config.maximumDeltaTime : 1.0 / 3.0;
  AppState& a = app();
  // Assigned as a whole so that a quit request or a paused or unfocused state from the last run
  // does not carry over.
  a = AppState{};
  // Written directly rather than through Screen::setSize, so listeners are not called with false
  // halfway through init.
  a.width = config.screenWidth;
  a.height = config.screenHeight;
  a.dpi = config.dpi;
  a.memoryMB = config.systemMemoryMB;
  a.debugBuild = config.debugBuild;
  a.platform = config.platform;
  a.targetFrameRate = config.targetFrameRate;
  Random::initState(config.seed);
  // Room reserved up front so the frame path does not grow these lists.
  c.behaviours.reserve(2048);
  c.componentSlots.reserve(4096);
  c.freeComponentSlots.reserve(4096);
  c.freeSlots.reserve(4096);
  c.pendingDestroy.reserve(512);
  c.pendingRemoval.reserve(128);
  c.graveyard.reserve(512);
  c.systems.reserve(32);
  detail::routinesReset();
  // Set before the systems and listeners run, so code they call finds initialized() true.
  c.initialized = true;
  installMediaSystems();  // animation, particles, audio and triggers
  tellScreenListeners(true);
}

void Engine::addScreenListener(ScreenListener listener) {
  auto& list = screenListeners();
  // A listener added after init is not called at once; it first hears of the next size change or
  // init.
  if (listener && std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

void Engine::shutdown() {
  Core& c = core();
  // onDestroy handlers may make new objects; a few passes take those too.
  for (int pass = 0; pass < 8 && c.liveObjects > 0; ++pass) destroyAll(c, true);
  if (c.liveObjects > 0) Log::errorF("{0} objects were still being made at shutdown; they are dropped", {c.liveObjects});
  // What the passes above could not clear is taken apart by hand, without destroyNow, so that no
  // further round of new objects begins.
  for (uint32_t i = 0; i < c.slots.size(); ++i) {
    auto& s = c.slots[i];
    if (!c.isLive(i)) continue;
    for (auto& comp : s.components) {
      // Taken off the behaviour list before its component is buried, so the list does not keep a
      // pointer to it.
      if (auto* b = dynamic_cast<Behaviour*>(comp.get())) c.unlistBehaviour(b);
      c.bury(std::move(comp));
    }
    s.components.clear();
    ++c.componentsVersion;
    s.children.clear();
    s.parent = kNoIndex;
    // The generation moves on as the slot is given up; a counter that wraps to 0 continues at 1.
    if (++s.generation == 0) s.generation = 1;
    c.markDead(i);
    c.freeSlots.push_back(i);
    --c.liveObjects;
  }
  // Systems hear of the shutdown after the objects are gone and before the list is emptied.
  forEachSystem(c, [](EngineSystem* s) { s->onShutdown(); });
  c.systems.clear();
  c.systemsDirty = false;
  c.freeGraveyard();
  c.compactLists();
  detail::routinesReset();
  detail::inputReset();
  detail::layersReset();
  detail::resourcesReset();
  // Also forgets the feed and renderer, so no pointer to a backend outlives the run.
  c.reset();
  app() = AppState{};
  c.initialized = false;
}

bool Engine::initialized() { return core().initialized; }

void Engine::setInputFeed(InputFeed* feed) { core().feed = feed; }
void Engine::setRenderBackend(RenderBackend* backend) { core().renderer = backend; }
bool Engine::drawsFrames() { return core().renderer != nullptr; }

void Engine::runFrame(double realDelta) {
  Core& c = core();
  detail::Clocks& k = c.clocks;
  // Written as a negated comparison so that NaN is caught too. Negative, NaN and infinite lengths
  // count as 0, which keeps them out of the running sums.
  if (!(realDelta >= 0) || !std::isfinite(realDelta)) realDelta = 0;

  ++k.frameCount;
  k.unscaledDeltaTime = realDelta;
  k.unscaledTime += realDelta;
  k.realtime += realDelta;
  // The cap comes first, then the scale. A 2 s stall with a cap of 1/3 s moves game time by 0.333
  // s at scale 1 and 0.667 s at scale 2, while the unscaled clocks take the full 2 s.
  k.deltaTime = std::min(realDelta, k.maximumDeltaTime) * k.timeScale;
  k.time += k.deltaTime;

  // 1. Input.
  readInput(c);

  // 2. The fixed steps that are due, at most a catch-up cap's worth.
  if (k.fixedDeltaTime > 0) {
    // As many whole steps as fit into the cap (16 of 0.02 s in 1/3 s), never more: rounded down.
    const int cap = std::max(1, static_cast<int>(std::floor(k.maximumDeltaTime / k.fixedDeltaTime + 1e-9)));
    int steps = 0;
    // A frame of 0.05 s from zero with 0.02 s steps runs two steps, to 0.04; the remaining 0.01 s
    // counts towards the next frame. The small tolerance keeps rounding in the sums from delaying
    // a step that is due.
    while (k.fixedTime + k.fixedDeltaTime <= k.time + 1e-9) {
      if (steps == cap) {
        // Behind by more than the cap allows: the lost steps are dropped.
        double behind = std::floor((k.time - k.fixedTime) / k.fixedDeltaTime + 1e-9);
        // Moves on by whole steps, so the remainder survives. With game time at 0.667 s and a cap
        // of 16, fixedTime stands at 0.32; 17 steps are dropped, it becomes 0.66, and 0.007 s is
        // left over.
        k.fixedTime += behind * k.fixedDeltaTime;
        break;
      }
      // Advanced before the callbacks, so they read the time at the end of their step.
      k.fixedTime += k.fixedDeltaTime;
      // Switches Time::time() and Time::deltaTime() to the fixed clock; it must be off again
      // before update runs.
      k.inFixedStep = true;
      runStarts(c);
      runStep(c, [](const Behaviour& b) { return Core::noFixedUpdate(b); }, [](Behaviour* b) { b->fixedUpdate(); });
      forEachSystem(c, [](EngineSystem* s) { s->afterFixedStep(); });
      k.inFixedStep = false;
      ++c.stats.fixedSteps;
      ++steps;
    }
  }

  // 3. The per-frame step.
  runStarts(c);
  // The starts just before this matter when no fixed step was due, as in a 0.005 s frame, and for
  // behaviours made during the last step.
  runStep(c, [](const Behaviour& b) { return Core::noUpdate(b); }, [](Behaviour* b) { b->update(); });
  forEachSystem(c, [](EngineSystem* s) { s->afterUpdate(); });

  // 4. Routines whose wait is over.
  detail::routinesResume();

  // 5. Deferred destruction.
  c.runDeferredDestruction();

  // 6. Rendering.
  if (c.renderer) {
    forEachSystem(c, [](EngineSystem* s) { s->beforeRender(); });
    c.renderer->render();
  }
  ++c.stats.frames;
}

void Engine::notifyFocus(bool focused) {
  // Set before the handlers run, so isFocused() already gives them the new value.
  app().focused = focused;
  Core& c = core();
  forEachActiveBehaviour(c, [focused](Behaviour* b) { b->onApplicationFocus(focused); });
  // Handlers run here outside runFrame, so what they buried is freed now rather than left for the
  // next frame.
  c.freeGraveyard();
}

void Engine::notifyPause(bool paused) {
  app().paused = paused;
  Core& c = core();
  forEachActiveBehaviour(c, [paused](Behaviour* b) { b->onApplicationPause(paused); });
  // Systems are told after the behaviours.
  forEachSystem(c, [paused](EngineSystem* s) { s->onGlobalPause(paused); });
  c.freeGraveyard();
}

void Engine::notifyQuit() {
  Core& c = core();
  if (c.quitNotified) return;
  // Set before the handlers, so one that leads back here does not start a second round.
  // Core::reset clears it for the next run.
  c.quitNotified = true;
  forEachActiveBehaviour(c, [](Behaviour* b) { b->onApplicationQuit(); });
  c.freeGraveyard();
}

void Engine::destroySceneObjects() {
  Core& c = core();
  destroyAll(c, false);
}

EngineStats Engine::stats() {
  Core& c = core();
  EngineStats s = c.stats;
  // The live counts are copied in at the moment of the call; frames and fixed steps are running
  // totals since the last reset.
  s.liveObjects = c.liveObjects;
  s.liveBehaviours = c.liveBehaviours;
  return s;
}

void Engine::addSystem(EngineSystem* system) {
  Core& c = core();
  // A system listed twice would have its hooks called twice per step.
  if (!system || std::find(c.systems.begin(), c.systems.end(), system) != c.systems.end()) return;
  c.systems.push_back(system);
}

void Engine::removeSystem(EngineSystem* system) {
  Core& c = core();
  for (auto& s : c.systems)
    if (s == system) {
      // Set to null rather than erased, so the other entries keep their indexes; forEachSystem
      // passes over nulls and compactLists is left to close the gap.
      s = nullptr;
      c.systemsDirty = true;
    }
  c.compactLists();
}

// --- Time ---

double Time::time() {
  const auto& k = core().clocks;
  // The same call suits both kinds of step: in a 0.05 s first frame, the two fixed steps read 0.02
  // and 0.04, and update reads 0.05.
  return k.inFixedStep ? k.fixedTime : k.time;
}
// Inside a fixed step the length is not scaled. The time scale changes how many steps fall due: at
// 0.5, frames of 0.02 s give a step every second frame.
double Time::deltaTime() {
  const auto& k = core().clocks;
  return k.inFixedStep ? k.fixedDeltaTime : k.deltaTime;
}
double Time::unscaledTime() { return core().clocks.unscaledTime; }
double Time::unscaledDeltaTime() { return core().clocks.unscaledDeltaTime; }
double Time::fixedTime() { return core().clocks.fixedTime; }
double Time::fixedDeltaTime() { return core().clocks.fixedDeltaTime; }
// Called from a fixedUpdate, this already changes the remaining steps of that frame, while the cap
// on their number stays as computed before the first.
void Time::setFixedDeltaTime(double seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds)) {
    Log::warningF("Fixed step length {0} is not positive; it stays {1}", {seconds, core().clocks.fixedDeltaTime});
    return;
  }
  core().clocks.fixedDeltaTime = seconds;
}
double Time::maximumDeltaTime() { return core().clocks.maximumDeltaTime; }
void Time::setMaximumDeltaTime(double seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds)) {
    Log::warningF("Catch-up cap {0} is not positive; it stays {1}", {seconds, core().clocks.maximumDeltaTime});
    return;
  }
  core().clocks.maximumDeltaTime = seconds;
}
double Time::timeScale() { return core().clocks.timeScale; }
// Zero is allowed and halts game time: fixed steps stop falling due, but update still runs, with a
// deltaTime of 0.
void Time::setTimeScale(double scale) {
  if (!(scale >= 0) || !std::isfinite(scale)) {
    Log::warningF("Time scale {0} is not allowed; it stays {1}", {scale, core().clocks.timeScale});
    return;
  }
  core().clocks.timeScale = scale;
}
int64_t Time::frameCount() { return core().clocks.frameCount; }
bool Time::inFixedStep() { return core().clocks.inFixedStep; }
// Summed from frame lengths, not read from a system clock, so two reads within one frame agree.
double Time::realtimeSinceStartup() { return core().clocks.realtime; }

// --- Screen and Application ---

int Screen::width() { return app().width; }
int Screen::height() { return app().height; }
float Screen::dpi() { return app().dpi; }
void Screen::setSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::warningF("Screen size {0}x{1} ignored", {width, height});
    return;
  }
  // Both sides are stored before the listeners run, so they read a matching pair.
  app().width = width;
  app().height = height;
  tellScreenListeners(false);
}
void Screen::setDpi(float dpi) {
  // Zero, negative and NaN values are ignored without a warning, and listeners are not told of a
  // new dpi.
  if (dpi > 0) app().dpi = dpi;
}

int Application::targetFrameRate() { return app().targetFrameRate; }
// Just stored: runFrame neither reads it nor waits, so pacing is up to the caller.
void Application::setTargetFrameRate(int fps) { app().targetFrameRate = fps; }
int Application::systemMemorySize() { return app().memoryMB; }
void Application::setSystemMemorySize(int mb) { app().memoryMB = mb; }
PlatformId Application::platform() { return app().platform; }
void Application::setPlatform(PlatformId id) { app().platform = id; }
bool Application::isDebugBuild() { return app().debugBuild; }
void Application::setDebugBuild(bool debug) { app().debugBuild = debug; }
// Sets a flag that runFrame does not look at, so the current frame runs to its end. The caller of
// the loop has to check quitRequested().
void Application::quit() { app().quitRequested = true; }
bool Application::quitRequested() { return app().quitRequested; }
bool Application::isFocused() { return app().focused; }
bool Application::isPaused() { return app().paused; }

// --- Input ---

namespace detail {
void inputReset() { core().input = InputFrame{}; }
}  // namespace detail

int Input::touchCount() { return core().input.touchCount; }
const Touch& Input::getTouch(int i) {
  // The neutral touch has the phase Began at position zero, so callers should go by touchCount()
  // rather than by the phase.
  static const Touch kNone{};
  const InputFrame& f = core().input;
  if (i < 0 || i >= f.touchCount) return kNone;
  // Refers into the live frame, which the next readInput may overwrite; copy the touch to keep it
  // longer.
  return f.touches[i];
}
Vector2 Input::mousePosition() { return core().input.mousePosition; }
// Only the left button, number 0, is tracked; other numbers give false.
bool Input::getMouseButtonDown(int button) { return button == 0 && core().input.mouseDown; }
bool Input::getMouseButtonUp(int button) { return button == 0 && core().input.mouseUp; }
bool Input::getMouseButton(int button) { return button == 0 && core().input.mouseHeld; }
bool Input::backKeyDown() { return core().input.backKeyDown; }
bool Input::touchSupported() { return core().input.touchSupported; }
const InputFrame& Input::frame() { return core().input; }

}  // namespace plat
