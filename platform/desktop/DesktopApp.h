#pragma once
// The desktop platform: an SDL2 window with an OpenGL context, the engine loop at the target frame rate
// (vsync when the driver offers it), input from SDL events, audio through an SDL device, screenshots.
//
// The executable's whole desktop path is one call:
//   plat::DesktopOptions o;
//   if (!plat::parseDesktopArgs(argc, argv, o)) return 2;
//   return plat::runDesktop(o, [] { /* create the game's entry object */ });
// runDesktop initialises the engine (Engine::init with o.engine), opens the window, calls gameStart
// once, runs frames until the window closes or Application::quit is called (then the quit callbacks run
// through Engine::notifyQuit), and shuts the engine down.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace plat {

class DesktopInput;
class GlRenderer;
class DesktopAudio;
class SdlDialogBackend;
class WindowCloseProbe;

// The window's size for a requested one: fitted (aspect kept) into the display's usable area, so the
// window's edges, where the corner controllers sit, stay on screen. Sizes that fit are kept.
void fitWindowSize(int& width, int& height, int usableWidth, int usableHeight);

// Where a game screen of gameW x gameH pixels goes inside a drawable of drawW x drawH: as large as it
// fits with its aspect kept, centred (bars beside or above and below it). x, y from the top left.
struct ScreenArea {
  int x = 0, y = 0, w = 0, h = 0;
};
ScreenArea fitScreenArea(int gameW, int gameH, int drawW, int drawH);

// Keeps the loop to its frame rate: each frame's deadline is the last one plus a frame's length (in
// performance-counter ticks, not rounded to milliseconds), so 60 frames take one second; a loop that fell
// more than a frame behind starts counting again from now.
class FramePacer {
 public:
  explicit FramePacer(uint64_t ticksPerSecond) : freq_(ticksPerSecond) {}
  // Called at the start of a frame at `now`; returns the tick the frame should end at.
  uint64_t deadline(uint64_t now, int fps);
  // The clock stopped counting for a while (a message box was up): the next frame starts afresh.
  void restart() { started_ = false; }

 private:
  uint64_t freq_;
  uint64_t next_ = 0;
  double carry_ = 0;  // fractions of a tick, so the frames add up exactly
  bool started_ = false;
};

struct DesktopOptions {
  int width = 1280;  // window size in screen coordinates
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool audio = true;
  std::string title = "Tenor Stage";
  // An SDL video driver to insist on ("offscreen" for tests); empty lets SDL choose.
  std::string videoDriver;
  // An SDL audio driver to insist on ("dummy" for tests); empty lets SDL choose.
  std::string audioDriver;
  // Where F12 writes its screenshots (made when missing); the game gives its data folder's
  // "screenshots". Empty: the working directory.
  std::string screenshotFolder;
  // Stop after this many frames (0: run until quit).
  int64_t maxFrames = 0;
  // Engine settings; the screen size is replaced by the window's drawable size at start-up.
  EngineConfig engine;
  // Message boxes asked for by the game, shown by the loop between frames on the main thread (SDL
  // wants them there), with the window as their parent. Null: the backend shows them itself. It must
  // outlive the app.
  SdlDialogBackend* dialogs = nullptr;
  // Called every frame after the events are read and before the engine's frame runs (the services'
  // poll goes here).
  std::function<void()> everyFrame;
  // SIGINT and SIGTERM end the game the ordinary way within a second (see QuitSignals.h); this runs, on
  // another thread, only when a message box holds the loop past that: write what must not be lost.
  std::function<void()> lastWords;
};

// Reads --size WxH and --fullscreen (and --windowed, --no-vsync, --mute). Other arguments are left for
// the caller. False, with a log line, when a value is malformed.
bool parseDesktopArgs(int argc, const char* const* argv, DesktopOptions& options);

class DesktopApp {
 public:
  DesktopApp();
  ~DesktopApp();
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;

  // Initialises the engine, opens the window and its GL context, installs the input feed, the renderer
  // and the audio device. False (logged) when there is no display or no usable GL; everything opened
  // so far is closed again.
  bool open(const DesktopOptions& options);
  bool isOpen() const;

  // One frame: SDL events, then Engine::runFrame(deltaSeconds) (input, steps, rendering), a pending
  // screenshot, the buffer swap. Returns false once the app is quitting (window closed or
  // Application::quit); the quit callbacks have then run.
  bool step(double deltaSeconds);

  // Frames at the target frame rate with measured deltas until quitting or options.maxFrames.
  int run();

  // Runs the quit callbacks (once), shuts the engine down and closes the window.
  void close();

  // The next frame (or the frame drawn by the last step, if it was not swapped yet) is written as a
  // PNG file to `path`. F12 asks for one named by the time in options.screenshotFolder.
  void requestScreenshot(std::string path);
  // The path of the last screenshot written, empty before the first.
  const std::string& lastScreenshot() const { return lastScreenshot_; }
  // Reads the frame the last step drew (RGBA rows from the top). Only valid right after step() when
  // keepLastFrame(true) was set, since a swapped buffer's contents are gone.
  void keepLastFrame(bool keep) { keepFrame_ = keep; }
  const std::vector<uint8_t>& lastFrame(int& width, int& height) const;

  // The game's screen inside the drawable (the whole drawable unless its aspect differs).
  ScreenArea screenArea() const { return area_; }

  bool quitting() const { return quitting_; }
  int drawableWidth() const { return drawableW_; }
  int drawableHeight() const { return drawableH_; }
  bool vsyncActive() const { return vsync_; }
  void* sdlWindow() const { return window_; }  // the SDL_Window, for tests and tools

  DesktopInput& input();
  GlRenderer& renderer();
  DesktopAudio* audio();  // null when audio is off or no device opened

 private:
  void pumpEvents();
  void handleWindowEvent(const void* sdlWindowEvent);
  void setMinimised(bool minimised);
  void updateSize();
  void takeScreenshot();
  void beginQuit();

  DesktopOptions options_;
  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
  std::unique_ptr<DesktopInput> input_;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<DesktopAudio> audio_;
  std::unique_ptr<WindowCloseProbe> closeProbe_;
  bool engineOwned_ = false;
  bool quitting_ = false;
  bool focused_ = true, minimised_ = false;
  bool vsync_ = false;
  int drawableW_ = 0, drawableH_ = 0;
  int gameW_ = 0, gameH_ = 0;  // the game's screen, fixed at start-up
  ScreenArea area_;
  bool modalShown_ = false;    // a message box was up during the last step
  int64_t frames_ = 0;
  int screenshotSerial_ = 0;
  std::string pendingScreenshot_;
  std::string lastScreenshot_;
  bool keepFrame_ = false;
  std::vector<uint8_t> frameRgba_;
  int frameW_ = 0, frameH_ = 0;
};

// Returned by runDesktop when no window could be opened (no display, no usable GL); nothing of the
// engine was started, so the caller can run headless instead.
inline constexpr int kDesktopUnavailable = 3;

// The desktop path of the executable (see the top of this file). Returns the process exit code: 0 after
// a normal quit, kDesktopUnavailable when there was no window to open.
int runDesktop(const DesktopOptions& options, std::function<void()> gameStart);

}  // namespace plat
