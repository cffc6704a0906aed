#include "platform/desktop/DesktopApp.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <thread>

#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/MediaSystems.h"
#include "platform/core/Screenshot.h"
#include "platform/core/Time.h"
#include "platform/desktop/DesktopAudio.h"
#include "platform/core/Png.h"
#include "platform/desktop/DesktopInput.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/GlRenderer.h"
#include "platform/desktop/QuitSignals.h"
#include "platform/desktop/WindowCloseProbe.h"

#if defined(__SANITIZE_ADDRESS__)
// Under X11 SDL talks to D-Bus, whose library keeps a connection buffer to the end of the process
// (SDL 2.26 cannot ask it to shut down). Not ours to free; the leak checker is told so.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace plat {

namespace {

SDL_Window* asWindow(void* w) { return static_cast<SDL_Window*>(w); }

bool parseSize(std::string_view text, int& w, int& h) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  const std::string_view a = text.substr(0, x), b = text.substr(x + 1);
  auto num = [](std::string_view s, int& out) {
    if (s.empty()) return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
  };
  int pw = 0, ph = 0;
  if (!num(a, pw) || !num(b, ph)) return false;
  if (pw < 64 || ph < 64 || pw > 16384 || ph > 16384) return false;
  w = pw;
  h = ph;
  return true;
}

std::string screenshotName(const std::string& folder, int serial) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string name = folder.empty() ? std::string(".") : folder;
  name += "/screenshot-";
  name += stamp;
  name += "-";
  name += std::to_string(serial);
  name += ".png";
  return name;
}

// The GL driver stays loaded for the rest of the process. Closing the video subsystem would unload it
// while memory it keeps in its own tables is still held, which leak checkers then report as lost from
// an unknown module; and a window opened again later need not load it twice.
void pinGlDriver() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
        if (name.find("/dri/") != std::string_view::npos || name.find("_mesa.so") != std::string_view::npos ||
            name.find("libgallium") != std::string_view::npos)
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

// A window on a real screen; the offscreen and dummy drivers have no screen whose edges could hide it.
bool onRealScreen() {
  const char* d = SDL_GetCurrentVideoDriver();
  const std::string_view name = d ? d : "";
  return name != "offscreen" && name != "dummy";
}

}  // namespace

void fitWindowSize(int& width, int& height, int usableWidth, int usableHeight) {
  if (usableWidth <= 0 || usableHeight <= 0 || (width <= usableWidth && height <= usableHeight)) return;
  const double scale = std::min(static_cast<double>(usableWidth) / width, static_cast<double>(usableHeight) / height);
  width = std::max(1, std::min(usableWidth, static_cast<int>(width * scale + 0.5)));
  height = std::max(1, std::min(usableHeight, static_cast<int>(height * scale + 0.5)));
}

ScreenArea fitScreenArea(int gameW, int gameH, int drawW, int drawH) {
  ScreenArea a{0, 0, drawW, drawH};
  if (gameW <= 0 || gameH <= 0 || drawW <= 0 || drawH <= 0) return a;
  // Compared in whole numbers, so a window of the game's own aspect gets no bar of a pixel.
  const int64_t lhs = static_cast<int64_t>(drawW) * gameH, rhs = static_cast<int64_t>(drawH) * gameW;
  if (lhs > rhs) {  // wider than the game: bars left and right
    a.w = static_cast<int>((static_cast<int64_t>(drawH) * gameW + gameH / 2) / gameH);
    a.x = (drawW - a.w) / 2;
  } else if (lhs < rhs) {  // taller: bars above and below
    a.h = static_cast<int>((static_cast<int64_t>(drawW) * gameH + gameW / 2) / gameW);
    a.y = (drawH - a.h) / 2;
  }
  return a;
}

uint64_t FramePacer::deadline(uint64_t now, int fps) {
  if (fps <= 0 || freq_ == 0) {
    started_ = false;
    return now;
  }
  const double exact = static_cast<double>(freq_) / fps + carry_;
  const uint64_t frame = static_cast<uint64_t>(exact);
  carry_ = exact - static_cast<double>(frame);
  if (!started_ || now > next_ + frame) {  // the first frame, or more than a frame behind
    started_ = true;
    next_ = now;
    carry_ = 0;
  }
  next_ += frame;
  return next_;
}

bool parseDesktopArgs(int argc, const char* const* argv, DesktopOptions& options) {
  bool ok = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i] ? argv[i] : "";
    if (a == "--size" || a.rfind("--size=", 0) == 0) {
      std::string_view value;
      if (a == "--size") {
        if (i + 1 >= argc) {
          Log::error("--size needs a value such as 1280x720");
          ok = false;
          continue;
        }
        value = argv[++i];
      } else {
        value = a.substr(7);
      }
      if (!parseSize(value, options.width, options.height)) {
        Log::errorF("--size: \"{0}\" is not WIDTHxHEIGHT between 64 and 16384", {value});
        ok = false;
      }
    } else if (a == "--fullscreen") {
      options.fullscreen = true;
    } else if (a == "--windowed") {
      options.fullscreen = false;
    } else if (a == "--no-vsync") {
      options.vsync = false;
    } else if (a == "--mute") {
      options.audio = false;
    }
  }
  return ok;
}

DesktopApp::DesktopApp()
    : input_(std::make_unique<DesktopInput>()), renderer_(std::make_unique<GlRenderer>()) {}

DesktopApp::~DesktopApp() { close(); }

DesktopInput& DesktopApp::input() { return *input_; }
GlRenderer& DesktopApp::renderer() { return *renderer_; }
DesktopAudio* DesktopApp::audio() { return audio_ && audio_->isOpen() ? audio_.get() : nullptr; }
bool DesktopApp::isOpen() const { return window_ != nullptr; }

bool DesktopApp::open(const DesktopOptions& options) {
  if (window_) return true;
  options_ = options;
  quitting_ = false;
  focused_ = true;
  minimised_ = false;
  renderer_->setVisible(true);
  frames_ = 0;

  if (!options.videoDriver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str());
  // Touches stay touches and the mouse stays the mouse: no synthesised copies either way.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // A click that focuses the window still counts as a click.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // SIGINT and SIGTERM are the game's own (QuitSignals): SDL's handlers would only queue a quit event,
  // which a message box holding the loop never lets through.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::errorF("Desktop: no video ({0})", {SDL_GetError()});
    return false;
  }

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // A window larger than the screen's usable area (without panels and docks) is made smaller, aspect
  // kept, and centred in that area.
  int windowW = options.width, windowH = options.height;
  int windowX = static_cast<int>(SDL_WINDOWPOS_CENTERED), windowY = static_cast<int>(SDL_WINDOWPOS_CENTERED);
  SDL_Rect usable{};
  SDL_Rect display{};
  if (options.fullscreen && SDL_GetDisplayBounds(0, &display) == 0 && display.w > 0 && display.h > 0) {
    // Full screen is the display's size from the start, whether or not a window manager carries out the
    // request: a window left at --size would show only the lower left of a display-sized frame.
    windowW = display.w;
    windowH = display.h;
    windowX = display.x;
    windowY = display.y;
  } else if (!options.fullscreen && onRealScreen() && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 &&
      usable.h > 0) {
    fitWindowSize(windowW, windowH, usable.w, usable.h);
    if (windowW != options.width || windowH != options.height)
      Log::infoF("Desktop: a {0}x{1} window does not fit the screen's {2}x{3}; it opens at {4}x{5}",
                 {options.width, options.height, usable.w, usable.h, windowW, windowH});
    windowX = usable.x + (usable.w - windowW) / 2;
    windowY = usable.y + (usable.h - windowH) / 2;
  }
  bool gles = false;
  auto tryContext = [&](int profile, int major, int minor) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    window_ = SDL_CreateWindow(options.title.c_str(), windowX, windowY, windowW, windowH, flags);
    if (!window_) return false;
    context_ = SDL_GL_CreateContext(asWindow(window_));
    if (context_) return true;
    SDL_DestroyWindow(asWindow(window_));
    window_ = nullptr;
    return false;
  };
  if (!tryContext(SDL_GL_CONTEXT_PROFILE_CORE, 3, 3)) {
    const std::string first = SDL_GetError();
    if (!tryContext(SDL_GL_CONTEXT_PROFILE_ES, 3, 0)) {
      Log::errorF("Desktop: no OpenGL 3.3 or GLES 3 context ({0}; {1})", {first, SDL_GetError()});
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      return false;
    }
    gles = true;
  }
  SDL_GL_MakeCurrent(asWindow(window_), context_);
  pinGlDriver();
  vsync_ = false;
  if (options.vsync) vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  else SDL_GL_SetSwapInterval(0);
  Log::infoF("Desktop: {0} on {1}, {2} (vsync {3})",
             {reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)), SDL_GetCurrentVideoDriver(),
              vsync_ ? "on" : "off"});

  if (!renderer_->init(gles)) {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(asWindow(window_));
    context_ = window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }

  // A full-screen window takes the display's size once the window system has placed it; the engine's
  // screen is the drawable the window really has.
  SDL_PumpEvents();
  SDL_GL_GetDrawableSize(asWindow(window_), &drawableW_, &drawableH_);
  if (!Engine::initialized()) {
    EngineConfig config = options.engine;
    config.platform = PlatformId::LinuxDesktop;
    config.screenWidth = drawableW_;
    config.screenHeight = drawableH_;
    if (const int ram = SDL_GetSystemRAM(); ram > 0) config.systemMemoryMB = ram;
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(asWindow(window_)), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
      config.dpi = ddpi;
    Engine::init(config);
    engineOwned_ = true;
  }
  installMediaSystems();
  Application::setPlatform(PlatformId::LinuxDesktop);
  // The game reads its screen metrics once, at start-up: they stay while the window changes size, and
  // the picture is scaled into the window instead.
  Screen::setSize(drawableW_, drawableH_);
  gameW_ = drawableW_;
  gameH_ = drawableH_;
  updateSize();
  Engine::setInputFeed(input_.get());
  Engine::setRenderBackend(renderer_.get());
  // Game code captures through the platform hook; the window writes at its own size.
  Screenshot::setHandler(
      [](void* self, const std::string& path, int superSize) {
        if (superSize > 1) Log::infoF("Screenshot: written at the window's size, not {0} times it", {superSize});
        static_cast<DesktopApp*>(self)->requestScreenshot(path);
        return true;
      },
      this);

  if (options.dialogs) options.dialogs->attachWindow(window_);
  closeProbe_ = std::make_unique<WindowCloseProbe>(window_);
  QuitSignals::install(options.lastWords);
  if (options.audio) {
    audio_ = std::make_unique<DesktopAudio>();
    if (!audio_->open(options.audioDriver)) audio_.reset();  // logged; the game plays silent
  }
  return true;
}

void DesktopApp::updateSize() {
  if (!window_) return;
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(asWindow(window_), &ww, &wh);
  SDL_GL_GetDrawableSize(asWindow(window_), &dw, &dh);
  if (dw <= 0 || dh <= 0) return;  // minimised
  drawableW_ = dw;
  drawableH_ = dh;
  area_ = fitScreenArea(gameW_, gameH_, dw, dh);
  input_->setWindowSize(ww, wh, dw, dh);
  input_->setScreenArea(area_.x, area_.y, area_.w, area_.h, gameW_, gameH_);
  renderer_->setDrawableSize(dw, dh);
  renderer_->setScreenArea(area_.x, area_.y, area_.w, area_.h);
}

void DesktopApp::beginQuit() {
  if (quitting_) return;
  quitting_ = true;
  if (Engine::initialized()) Engine::notifyQuit();
}

void DesktopApp::setMinimised(bool minimised) {
  if (minimised == minimised_) return;
  minimised_ = minimised;
  renderer_->setVisible(!minimised);
  Engine::notifyPause(minimised);
}

void DesktopApp::handleWindowEvent(const void* raw) {
  const SDL_WindowEvent& w = *static_cast<const SDL_WindowEvent*>(raw);
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (focused_) {
        focused_ = false;
        input_->cancelAll();  // releases may never arrive while another window has the input
        Engine::notifyFocus(false);
      }
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (!focused_) {
        focused_ = true;
        Engine::notifyFocus(true);
      }
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      setMinimised(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      setMinimised(false);
      updateSize();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      updateSize();
      break;
    case SDL_WINDOWEVENT_CLOSE:
      beginQuit();
      break;
    default:
      break;
  }
}

void DesktopApp::pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        beginQuit();
        break;
      case SDL_WINDOWEVENT:
        handleWindowEvent(&e.window);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        setMinimised(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        setMinimised(false);
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.scancode == SDL_SCANCODE_F12 && !e.key.repeat) {
          requestScreenshot(screenshotName(options_.screenshotFolder, ++screenshotSerial_));
          break;
        }
        input_->handleEvent(e);
        break;
      default:
        input_->handleEvent(e);
        break;
    }
  }
}

bool DesktopApp::step(double deltaSeconds) {
  if (!window_) return false;
  pumpEvents();
  if (Application::quitRequested() || QuitSignals::raised()) beginQuit();
  if (quitting_) return false;

  if (options_.everyFrame) options_.everyFrame();
  Engine::runFrame(deltaSeconds);
  ++frames_;
  if (audio_) audio_->sync();
  if (!pendingScreenshot_.empty()) takeScreenshot();
  if (keepFrame_) renderer_->readPixels(frameRgba_, frameW_, frameH_);
  SDL_GL_SwapWindow(asWindow(window_));

  // Message boxes the game asked for go up between frames, on this (the main) thread. The loop stands
  // still meanwhile; run() counts that time as a pause, not as frames to catch up.
  modalShown_ = false;
  // Meanwhile the loop cannot hear the window being closed; the quit watcher listens for it instead.
  std::function<bool()> closeAsked;
  if (closeProbe_ && closeProbe_->available()) closeAsked = [probe = closeProbe_.get()] { return probe->closeAsked(); };
  if (options_.dialogs && options_.dialogs->waiting() > 0 && QuitSignals::enterModal(std::move(closeAsked))) {
    options_.dialogs->showWaiting();
    QuitSignals::leaveModal();
    modalShown_ = true;
    input_->cancelAll();  // releases made while the box had the input never reach the window
    // Keys, clicks and touches aimed at the game's window while the box was up are not played now (an
    // Escape meant for the box would open it again); a close of the window or a quit stays queued.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
    SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEWHEEL);
    SDL_FlushEvents(SDL_FINGERDOWN, SDL_FINGERMOTION);
  }

  if (Application::quitRequested() || QuitSignals::raised()) beginQuit();
  return !quitting_;
}

int DesktopApp::run() {
  if (!window_) return 1;
  const uint64_t freq = SDL_GetPerformanceFrequency();
  FramePacer pacer(freq);
  Uint64 last = SDL_GetPerformanceCounter();
  bool first = true;
  while (true) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const int fps = Application::targetFrameRate();
    double dt = static_cast<double>(start - last) / static_cast<double>(freq);
    if (first) dt = fps > 0 ? 1.0 / fps : 1.0 / 60.0;
    first = false;
    last = start;
    const uint64_t deadline = pacer.deadline(start, fps);
    if (!step(dt)) break;
    if (options_.maxFrames > 0 && frames_ >= options_.maxFrames) break;
    if (modalShown_) {
      // The time a message box was up is a pause: the next frame is one frame long.
      first = true;
      pacer.restart();
      continue;
    }
    // Keep to the target frame rate; vsync alone would run at the display's rate.
    const Uint64 now = SDL_GetPerformanceCounter();
    if (fps > 0 && now < deadline) {
      const double wait = static_cast<double>(deadline - now) / static_cast<double>(freq);
      std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
  }
  return 0;
}

void DesktopApp::requestScreenshot(std::string path) { pendingScreenshot_ = std::move(path); }

void DesktopApp::takeScreenshot() {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  std::string path = std::move(pendingScreenshot_);
  pendingScreenshot_.clear();
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (const std::filesystem::path full = std::filesystem::absolute(path, ec); !ec) path = full.lexically_normal().string();
  if (!renderer_->readPixels(rgba, w, h)) {
    Log::warning("Screenshot: the frame could not be read");
    return;
  }
  // A window has no use for alpha: write the picture as seen.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  if (!image::savePng(path, rgba.data(), w, h)) {
    Log::warningF("Screenshot: cannot write \"{0}\" ({1})", {path, std::strerror(errno)});
    return;
  }
  lastScreenshot_ = path;
  // One line names the file wherever the person looks: the log's, or (when the console shows no
  // information lines) the console's own.
  Log::infoF("Screenshot: {0} ({1}x{2})", {path, w, h});
  if (Log::echoLevel() > LogLevel::Info) {
    std::printf("Screenshot: %s (%dx%d)\n", path.c_str(), w, h);
    std::fflush(stdout);
  }
}

const std::vector<uint8_t>& DesktopApp::lastFrame(int& width, int& height) const {
  width = frameW_;
  height = frameH_;
  return frameRgba_;
}

void DesktopApp::close() {
  if (!window_) return;
  beginQuit();
  if (audio_) audio_->close();
  audio_.reset();
  if (options_.dialogs) options_.dialogs->detachWindow();
  QuitSignals::uninstall();
  closeProbe_.reset();
  Screenshot::setHandler(nullptr, nullptr);
  Engine::setRenderBackend(nullptr);
  Engine::setInputFeed(nullptr);
  if (engineOwned_) {
    Engine::shutdown();
    engineOwned_ = false;
  }
  SDL_GL_MakeCurrent(asWindow(window_), context_);
  renderer_->shutdown();
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(asWindow(window_));
  context_ = window_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  SDL_Quit();
}

int runDesktop(const DesktopOptions& options, std::function<void()> gameStart) {
  DesktopApp app;
  if (!app.open(options)) return kDesktopUnavailable;
  if (gameStart) gameStart();
  const int code = app.run();
  app.close();
  return code;
}

}  // namespace plat
