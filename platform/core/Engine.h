#pragma once
// The engine loop. Each rendered frame: input is read; every fixed step that is due runs (catch-up capped
// at maximumDeltaTime of steps); the per-frame step of every enabled behaviour; routines whose wait is over;
// deferred destruction; rendering.
#include <cstdint>

#include "platform/core/Device.h"
#include "platform/core/Input.h"
#include "platform/core/Object.h"

namespace plat {

struct EngineConfig {
  double fixedDeltaTime = 0.02;
  double maximumDeltaTime = 1.0 / 3.0;
  int screenWidth = 1024;
  int screenHeight = 768;
  float dpi = 160;
  int systemMemoryMB = 2048;
  uint64_t seed = 1;
  bool debugBuild = false;
  PlatformId platform = PlatformId::Headless;
  int targetFrameRate = 60;
};

// Draws the scene after each frame (the desktop renderer; headless has none).
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void render() = 0;
};

// Engine-wide systems (animation, particles, audio, triggers) hook into fixed points of the loop.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void afterFixedStep() {}    // after every behaviour's fixedUpdate in one fixed step
  virtual void afterUpdate() {}       // after every behaviour's update in a rendered frame
  virtual void beforeRender() {}      // just before the render backend draws (never headless)
  virtual void beforeDestroy(SceneObject obj) { (void)obj; }  // an object is about to be destroyed
  virtual void onGlobalPause(bool paused) { (void)paused; }
  virtual void onShutdown() {}
};

struct EngineStats {
  int64_t frames = 0;
  int64_t fixedSteps = 0;
  int liveObjects = 0;
  int liveBehaviours = 0;
};

class Engine {
 public:
  static void init(const EngineConfig& config);
  // Destroys every object (onDestroy runs) and resets clocks, input, layers and resources' cache.
  static void shutdown();
  static bool initialized();

  static void setInputFeed(InputFeed* feed);
  static void setRenderBackend(RenderBackend* backend);
  // Whether a render backend draws the frames (none headless): work whose only use is the picture may
  // leave itself out without one.
  static bool drawsFrames();

  // Runs one rendered frame that took `realDeltaSeconds` of wall time.
  static void runFrame(double realDeltaSeconds);

  // Application events from the backend; behaviours get onApplicationFocus / onApplicationPause.
  static void notifyFocus(bool focused);
  static void notifyPause(bool paused);
  // Runs onApplicationQuit on every behaviour once.
  static void notifyQuit();

  // Destroys every object not kept across loads (a scene load).
  static void destroySceneObjects();

  static EngineStats stats();

  // Systems run in the order added; the engine does not own them.
  static void addSystem(EngineSystem* system);
  static void removeSystem(EngineSystem* system);

  // Code whose start values derive from the screen: called with true at the end of every init (a new
  // run), with false after every change of the screen's size. Kept for the process; repeats are ignored.
  using ScreenListener = void (*)(bool engineStarted);
  static void addScreenListener(ScreenListener listener);
};

}  // namespace plat
