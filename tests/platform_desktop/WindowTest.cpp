// The window and the game's screen: a resize keeps the screen and scales the picture into the window
// (bars where the aspects differ) with touches and the mouse mapped back; full screen and oversized
// windows agree with the engine; the loop's pacing, F12's folder, GL error reports, and message boxes
// put up by the loop on the main thread.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/DebugGui.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/desktop/DesktopInput.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/services/Dialogs.h"
#include "tests/platform_desktop/DesktopFixture.h"
#include "tests/platform_desktop/WindowManagerStandIn.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SdlEvents.h"

namespace {

using namespace plat;
namespace fs = std::filesystem;

bool realScreen() {
  const char* d = SDL_GetCurrentVideoDriver();
  return d && std::string(d) != "offscreen" && std::string(d) != "dummy";
}

void pushMouse(Uint32 type, int x, int y) { ASSERT_TRUE(sdlevents::pushMouse(type, x, y)); }

// The colour of the pixel (x, y from the top left) of a frame read with lastFrame.
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
Rgb pixel(const std::vector<uint8_t>& rgba, int width, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

// A red screen with a green square in its lower-left quarter (a second camera's viewport), so where the
// game's screen lands in the window can be seen and measured.
void redScreenWithGreenCorner() {
  Camera* red = SceneObject::create("Red").addComponent<Camera>();
  red->clearFlags = ClearFlags::SolidColor;
  red->backgroundColor = {1, 0, 0, 1};
  red->cullingMask = 0;
  Camera* green = SceneObject::create("Green").addComponent<Camera>();
  green->clearFlags = ClearFlags::SolidColor;
  green->backgroundColor = {0, 1, 0, 1};
  green->rect = {0, 0, 0.25f, 0.25f};
  green->depth = 1;
  green->cullingMask = 0;
}

TEST(DesktopWindow, FitsScreensAndWindows) {
  struct Fit {
    int w, h, usableW, usableH, wantW, wantH;
  };
  for (const Fit& f : {Fit{1600, 1000, 1280, 720, 1152, 720}, Fit{800, 600, 1280, 720, 800, 600},
                       Fit{1000, 2000, 1280, 720, 360, 720}, Fit{2560, 1440, 1280, 720, 1280, 720},
                       Fit{1280, 720, 1280, 720, 1280, 720}}) {
    int w = f.w, h = f.h;
    fitWindowSize(w, h, f.usableW, f.usableH);
    EXPECT_EQ(w, f.wantW) << f.w << "x" << f.h;
    EXPECT_EQ(h, f.wantH) << f.w << "x" << f.h;
  }
  struct Area {
    int gameW, gameH, drawW, drawH;
    ScreenArea want;
  };
  for (const Area& a : {Area{320, 240, 640, 240, {160, 0, 320, 240}}, Area{320, 240, 320, 480, {0, 120, 320, 240}},
                        Area{320, 240, 400, 300, {0, 0, 400, 300}}, Area{1280, 720, 1024, 768, {0, 96, 1024, 576}}}) {
    const ScreenArea got = fitScreenArea(a.gameW, a.gameH, a.drawW, a.drawH);
    EXPECT_EQ(got.x, a.want.x) << a.drawW << "x" << a.drawH;
    EXPECT_EQ(got.y, a.want.y) << a.drawW << "x" << a.drawH;
    EXPECT_EQ(got.w, a.want.w) << a.drawW << "x" << a.drawH;
    EXPECT_EQ(got.h, a.want.h) << a.drawW << "x" << a.drawH;
  }
}

class DesktopWindowTest : public desktoptest::DesktopTest {};

TEST_F(DesktopWindowTest, AResizeKeepsTheScreenAndLetterboxesThePictureAndTheInput) {
  openApp(320, 240);
  redScreenWithGreenCorner();
  app().keepLastFrame(true);
  SDL_SetWindowSize(static_cast<SDL_Window*>(app().sdlWindow()), 640, 240);
  ASSERT_TRUE(app().step(1.0 / 60));
  ASSERT_TRUE(app().step(1.0 / 60));  // the window system may give the new surface a frame late
  ASSERT_EQ(app().drawableWidth(), 640) << "the window did not take the new size";
  // The game's metrics stay what they were at start-up.
  EXPECT_EQ(Screen::width(), 320);
  EXPECT_EQ(Screen::height(), 240);
  const ScreenArea area = app().screenArea();
  EXPECT_EQ(area.x, 160);
  EXPECT_EQ(area.w, 320);
  EXPECT_EQ(area.h, 240);

  int w = 0, h = 0;
  const std::vector<uint8_t>& frame = app().lastFrame(w, h);
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 240);
  // The offscreen driver keeps its first surface whatever the window's size; a real window shows it.
  if (realScreen()) {
  EXPECT_EQ(pixel(frame, w, 20, 120), (Rgb{0, 0, 0})) << "left bar";
  EXPECT_EQ(pixel(frame, w, 620, 120), (Rgb{0, 0, 0})) << "right bar";
  EXPECT_EQ(pixel(frame, w, 400, 60), (Rgb{255, 0, 0})) << "the screen";
  EXPECT_EQ(pixel(frame, w, 170, 230), (Rgb{0, 255, 0})) << "the screen's lower-left corner";
  EXPECT_EQ(pixel(frame, w, 250, 230), (Rgb{255, 0, 0})) << "just past the corner's quarter";
  }
  if (const char* dir = std::getenv("GAME_TEST_SHOT_DIR")) {
    app().requestScreenshot(std::string(dir) + "/letterbox-" + SDL_GetCurrentVideoDriver() + ".png");
    ASSERT_TRUE(app().step(1.0 / 60));
  }

  // The mouse maps back into the game's screen; on a bar it lands on the screen's edge.
  pushMouse(SDL_MOUSEBUTTONDOWN, 160 + 100, 40);
  ASSERT_TRUE(app().step(1.0 / 60));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).position, (Vector2{100, 240 - 1 - 40}));
  pushMouse(SDL_MOUSEBUTTONUP, 5, 40);
  ASSERT_TRUE(app().step(1.0 / 60));
  EXPECT_EQ(Input::getTouch(0).position, (Vector2{0, 240 - 1 - 40}));

  // Twice the size: the picture doubles, a click still lands on the same game pixel.
  SDL_SetWindowSize(static_cast<SDL_Window*>(app().sdlWindow()), 640, 480);
  ASSERT_TRUE(app().step(1.0 / 60));
  EXPECT_EQ(Screen::width(), 320);
  EXPECT_EQ(app().screenArea().w, 640);
  pushMouse(SDL_MOUSEBUTTONDOWN, 200, 80);
  ASSERT_TRUE(app().step(1.0 / 60));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).position, (Vector2{100, 240 - 1 - 40}));
}

TEST_F(DesktopWindowTest, FullScreenWithASizeDrawsOnTheWholeWindow) {
  desktoptest::DesktopTest::TearDown();
  DesktopOptions o = desktoptest::offscreenOptions(320, 240);
  o.fullscreen = true;
  app_ = std::make_unique<DesktopApp>();
  ASSERT_TRUE(app_->open(o));
  redScreenWithGreenCorner();
  app().keepLastFrame(true);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(app().step(1.0 / 60));
  int ww = 0, wh = 0;
  SDL_GetWindowSize(static_cast<SDL_Window*>(app().sdlWindow()), &ww, &wh);
  // The engine, the drawable and the window are one size.
  EXPECT_EQ(Screen::width(), app().drawableWidth());
  EXPECT_EQ(Screen::height(), app().drawableHeight());
  EXPECT_EQ(ww, app().drawableWidth());
  EXPECT_EQ(wh, app().drawableHeight());
  if (const char* dir = std::getenv("GAME_TEST_SHOT_DIR")) {
    app().requestScreenshot(std::string(dir) + "/fullscreen-" + SDL_GetCurrentVideoDriver() + ".png");
    ASSERT_TRUE(app().step(1.0 / 60));
  }
  int w = 0, h = 0;
  const std::vector<uint8_t>& frame = app().lastFrame(w, h);
  ASSERT_GT(w, 0);
  std::printf("full screen: window %dx%d, drawable %dx%d, screen %dx%d\n", ww, wh, app().drawableWidth(),
              app().drawableHeight(), Screen::width(), Screen::height());
  EXPECT_EQ(pixel(frame, w, w - 2, 1), (Rgb{255, 0, 0})) << "the top-right corner shows the screen too";
  EXPECT_EQ(pixel(frame, w, 1, h - 2), (Rgb{0, 255, 0}));
}

TEST_F(DesktopWindowTest, AWindowLargerThanTheScreenIsFittedIntoItsUsableArea) {
  // Needs a screen with edges: the offscreen driver's windows are never seen.
  {
    DesktopApp probe;
    ASSERT_TRUE(probe.open(desktoptest::offscreenOptions(64, 64)));
    const bool real = realScreen();
    probe.close();
    if (!real) GTEST_SKIP() << "only a real screen (the Xvfb run) has edges";
  }
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  DesktopOptions o = desktoptest::offscreenOptions(usable.w * 2, usable.h * 2);
  app_ = std::make_unique<DesktopApp>();
  ASSERT_TRUE(app_->open(o));
  ASSERT_TRUE(app().step(1.0 / 60));
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(static_cast<SDL_Window*>(app().sdlWindow()), &x, &y);
  SDL_GetWindowSize(static_cast<SDL_Window*>(app().sdlWindow()), &w, &h);
  EXPECT_LE(w, usable.w);
  EXPECT_LE(h, usable.h);
  EXPECT_GE(x, usable.x);
  EXPECT_GE(y, usable.y);
  EXPECT_LE(x + w, usable.x + usable.w);
  EXPECT_LE(y + h, usable.y + usable.h);
  EXPECT_EQ(Screen::width(), app().drawableWidth());
  EXPECT_EQ(Screen::height(), app().drawableHeight());
}

// A click and a touch at one place of the window land on one pixel of the game's screen.
TEST(DesktopWindowInput, MouseAndTouchAgreeToThePixel) {
  constexpr int kW = 320, kH = 240;
  DesktopInput feed;
  feed.setWindowSize(kW, kH, kW, kH);
  struct Case {
    int mx, my;
    float tx, ty;
  };
  for (const Case& c : {Case{0, 0, 0.0f, 0.0f}, Case{kW - 1, kH - 1, 1.0f, 1.0f}, Case{kW - 1, 0, 1.0f, 0.0f}}) {
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.x = c.mx;
    m.button.y = c.my;
    SDL_Event t{};
    t.type = SDL_FINGERDOWN;
    t.tfinger.touchId = 1;
    t.tfinger.fingerId = 5;
    t.tfinger.x = c.tx;
    t.tfinger.y = c.ty;
    ASSERT_TRUE(feed.handleEvent(m));
    ASSERT_TRUE(feed.handleEvent(t));
    InputFrame frame;
    feed.poll(frame);
    ASSERT_EQ(frame.touchCount, 2);
    EXPECT_EQ(frame.touches[0].position, frame.touches[1].position) << c.mx << "," << c.my;
    // Let both go for the next case.
    m.type = SDL_MOUSEBUTTONUP;
    t.type = SDL_FINGERUP;
    feed.handleEvent(m);
    feed.handleEvent(t);
    feed.poll(frame);
    feed.poll(frame);
  }
}

TEST(DesktopWindowPacing, FramesAddUpToTheTargetRateNotToWholeMilliseconds) {
  for (uint64_t freq : {uint64_t{1'000'000'000}, uint64_t{1'000'000}}) {
    FramePacer pacer(freq);
    uint64_t now = 0, end = 0;
    for (int i = 0; i < 60; ++i) {
      end = pacer.deadline(now, 60);
      now = end;  // the frame slept exactly to its deadline
    }
    EXPECT_NEAR(static_cast<double>(end), static_cast<double>(freq), 1.0) << "60 frames at 60 fps take a second";
    // A loop that fell behind by more than a frame counts again from now, without a burst to catch up.
    const uint64_t late = now + freq;
    const uint64_t next = pacer.deadline(late, 60);
    EXPECT_NEAR(static_cast<double>(next - late), static_cast<double>(freq) / 60, 1.0);
  }
}

TEST_F(DesktopWindowTest, F12WritesIntoTheScreenshotFolderAndLogsTheFullPath) {
  desktoptest::DesktopTest::TearDown();
  const fs::path folder = fs::temp_directory_path() / ("desktop-shots-" + std::to_string(::getpid())) / "screenshots";
  fs::remove_all(folder.parent_path());
  DesktopOptions o = desktoptest::offscreenOptions(64, 64);
  o.screenshotFolder = folder.string();
  app_ = std::make_unique<DesktopApp>();
  ASSERT_TRUE(app_->open(o));
  testsupport::LogCapture log;  // the console shows no information lines meanwhile, as in a game's run
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = SDL_SCANCODE_F12;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  testing::internal::CaptureStdout();
  ASSERT_TRUE(app().step(1.0 / 60));
  ASSERT_TRUE(app().step(1.0 / 60));
  const std::string console = testing::internal::GetCapturedStdout();
  ASSERT_FALSE(app().lastScreenshot().empty()) << "no screenshot was written";
  const fs::path shot(app().lastScreenshot());
  EXPECT_TRUE(shot.is_absolute()) << shot;
  EXPECT_TRUE(fs::is_regular_file(shot)) << shot;
  EXPECT_EQ(fs::canonical(shot.parent_path()), fs::canonical(folder));
  bool logged = false;
  for (const auto& line : log.lines()) logged = logged || line.text.find(shot.string()) != std::string::npos;
  EXPECT_TRUE(logged) << "the log names the file by its full path";
  // And the console, in one line, though it shows no information lines.
  EXPECT_EQ(console, "Screenshot: " + shot.string() + " (64x64)\n");
  app().close();
  fs::remove_all(folder.parent_path());
}

#ifndef NDEBUG
TEST_F(DesktopWindowTest, DebugBuildsReportTheFirstGlErrorOfEachKind) {
  openApp(64, 64);
  testsupport::LogCapture log(LogLevel::Warning);
  for (int i = 0; i < 3; ++i) {
    glEnable(0x7fff);  // an enum GL does not know: GL_INVALID_ENUM, every frame
    ASSERT_TRUE(app().step(1.0 / 60));
  }
  int reports = 0;
  for (const auto& line : log.lines()) reports += line.text.find("GL: error 0x0500") != std::string::npos;
  EXPECT_EQ(reports, 1);
}
#endif

// Asks for a developer box every frame, as a tool of the game does.
class BoxAsker : public Behaviour {
 public:
  void update() override { DebugGui::box("--- Scaling debug ---\nDevice resolution: 320x240\nIPHONE_ASPECT_RATIO: False"); }
};

TEST_F(DesktopWindowTest, DeveloperBoxesAreDrawnOverThePictureInTheTopLeftCorner) {
  openApp(320, 240);
  redScreenWithGreenCorner();
  SceneObject::create("Tool").addComponent<BoxAsker>();
  app().keepLastFrame(true);
  ASSERT_TRUE(app().step(1.0 / 60));
  if (const char* dir = std::getenv("GAME_TEST_SHOT_DIR")) {
    app().requestScreenshot(std::string(dir) + "/debug-box-" + SDL_GetCurrentVideoDriver() + ".png");
    ASSERT_TRUE(app().step(1.0 / 60));
  }
  int w = 0, h = 0;
  const std::vector<uint8_t>& frame = app().lastFrame(w, h);
  ASSERT_EQ(w, 320);
  // The panel: dark where the red screen was, with white text on it; the rest of the screen untouched.
  const Rgb panel = pixel(frame, w, 10, 10);
  EXPECT_LT(panel.r, 100) << "a dark panel over the red";
  int white = 0;
  for (int y = 8; y < 40; ++y)
    for (int x = 8; x < 150; ++x) white += pixel(frame, w, x, y) == Rgb{255, 255, 255};
  EXPECT_GT(white, 30) << "text on the panel";
  EXPECT_EQ(pixel(frame, w, 300, 120), (Rgb{255, 0, 0}));
  EXPECT_EQ(DebugGui::boxCount(), 1);
}

// The person at the screen, as the message box sees them: notes where and when the box went up, keeps
// it up for a while, and clicks the first button.
struct BoxWitness {
  static inline std::thread::id thread;
  static inline const void* parent = nullptr;
  static inline int shown = 0;
  static inline std::string onReturn, onEscape;  // the buttons the box's keys press
  static int show(const void* data, int* pressed) {
    const auto& box = *static_cast<const SDL_MessageBoxData*>(data);
    thread = std::this_thread::get_id();
    parent = box.window;
    for (int i = 0; i < box.numbuttons; ++i) {
      if (box.buttons[i].flags & SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT) onReturn = box.buttons[i].text;
      if (box.buttons[i].flags & SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT) onEscape = box.buttons[i].text;
    }
    ++shown;
    // The person presses Escape at the game's window meanwhile (its events wait in the queue).
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    *pressed = 0;
    return 0;
  }
};

TEST_F(DesktopWindowTest, AMessageBoxGoesUpFromTheLoopOnTheMainThreadAndCountsAsAPause) {
  desktoptest::DesktopTest::TearDown();
  SdlDialogBackend backend;
  backend.setShowBox(&BoxWitness::show);
  Dialogs dialogs(backend);
  DesktopOptions o = desktoptest::offscreenOptions(64, 64);
  o.dialogs = &backend;
  o.maxFrames = 10;
  // deltas[k] and steps[k]: frame k's delta and the fixed steps run up to the end of frame k (read at
  // the start of frame k + 1, before it runs).
  std::vector<double> deltas;
  std::vector<int64_t> steps;
  std::string answer;
  int frame = 0;
  int afterBox = -1;  // the first frame run once the box was down
  bool backKey = false;
  o.everyFrame = [&] {
    dialogs.poll();
    backKey = backKey || Input::backKeyDown();
    if (frame > 0) {
      deltas.push_back(Time::deltaTime());
      steps.push_back(Engine::stats().fixedSteps);
    }
    if (afterBox < 0 && BoxWitness::shown > 0) afterBox = frame;
    if (frame++ == 2) {
      dialogs.show({"Quit the game", "Are you sure?", "Quit", "Cancel"},
                   [&](const DialogEvent& e) { answer = e.button; });
      EXPECT_EQ(BoxWitness::shown, 0) << "show returns before the box goes up";
    }
  };
  app_ = std::make_unique<DesktopApp>();
  ASSERT_TRUE(app_->open(o));
  EXPECT_EQ(app().run(), 0);
  EXPECT_EQ(BoxWitness::shown, 1);
  EXPECT_EQ(BoxWitness::thread, std::this_thread::get_id()) << "SDL wants message boxes on the main thread";
  EXPECT_EQ(BoxWitness::parent, app().sdlWindow()) << "the box belongs to the game's window";
  EXPECT_EQ(answer, "Quit");
  // As desktop dialogs go: Escape is Cancel, Enter the first (default) button; keys pressed at the game's
  // window while the box was up are not played once it is down (an Escape would open the box again).
  EXPECT_EQ(BoxWitness::onEscape, "Cancel");
  EXPECT_EQ(BoxWitness::onReturn, "Quit");
  EXPECT_FALSE(backKey) << "the Escape pressed while the box was up";
  // The 0.4 s the box was up is a pause: the frame after it is one frame long (1/60 s, the default
  // rate) and runs at most one fixed step, so nothing catches up. The other frames' lengths are the
  // machine's own and not checked here.
  ASSERT_EQ(afterBox, 3) << "the box goes up after the frame that asked for it";
  ASSERT_GT(deltas.size(), static_cast<size_t>(afterBox));
  EXPECT_NEAR(deltas[afterBox], 1.0 / 60, 1e-9) << "the frame after the box";
  EXPECT_LE(steps[afterBox] - steps[afterBox - 1], 1) << "fixed steps in the frame after the box";
  app().close();  // before the backend it was given goes
}

// A message box as SDL puts one up on X11: in a forked child of the game, the loop waiting for it to end
// (through interruptions). Nobody answers this one.
struct ForkedBox {
  static inline pid_t child = -1;
  static int show(const void*, int* pressed) {
    child = ::fork();
    if (child == 0) {
      ::alarm(5);  // a person who gives up after 5 s, so a game that waits for the box is seen to fail
      for (;;) ::pause();
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    *pressed = -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : -1;
  }
};

// SIGINT, SIGTERM and closing the window end the game within a second, in play and with a message box
// holding the loop (SDL's own, or one standing in for it in a forked child); the box goes with it and
// the game quits the ordinary way (its quit callbacks run, the store's owner flushes). The window is
// closed as a window manager closes it, so those rows need an X server.
TEST_F(DesktopWindowTest, QuitRequestsEndTheGameWithinASecondBoxUpOrNot) {
  desktoptest::DesktopTest::TearDown();
  testsupport::LogCapture log;
  const bool x11 = desktoptest::offscreenOptions().videoDriver == "x11";
  constexpr int kCloseWindow = 0;
  enum class Box { None, Forked, Sdl };
  struct Case {
    int request;  // a signal, or kCloseWindow
    Box box;
  };
  const Case cases[] = {{SIGTERM, Box::Forked}, {SIGINT, Box::Forked},      {SIGTERM, Box::None},
                        {SIGINT, Box::None},    {kCloseWindow, Box::Forked}, {kCloseWindow, Box::Sdl},
                        {kCloseWindow, Box::None}};
  for (const Case c : cases) {
    SCOPED_TRACE(testing::Message() << (c.request == SIGTERM ? "SIGTERM" : c.request == SIGINT ? "SIGINT" : "closed")
                                    << (c.box == Box::Forked ? ", forked box up" : c.box == Box::Sdl ? ", SDL's box up" : ""));
    if (c.request == kCloseWindow && !x11) continue;
    log.clear();
    SdlDialogBackend backend;
    backend.setShowBox(c.box == Box::Forked ? &ForkedBox::show : nullptr);
    Dialogs dialogs(backend);
    DesktopOptions o = desktoptest::offscreenOptions(64, 64);
    o.dialogs = &backend;
    o.maxFrames = 60 * 20;  // a stop for a game that would not quit
    bool dismissed = false;
    int frame = 0;
    o.everyFrame = [&] {
      dialogs.poll();
      if (frame++ == 2 && c.box != Box::None)
        dialogs.show({"Quit the game", "Are you sure?", "Quit", "Cancel"},
                     [&](const DialogEvent& e) { dismissed = e.outcome == DialogOutcome::Dismissed; });
    };
    ForkedBox::child = -1;
    app_ = std::make_unique<DesktopApp>();
    ASSERT_TRUE(app_->open(o));
    void* window = app().sdlWindow();
    std::atomic<int64_t> sentAt{0};
    std::thread sender([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      sentAt = std::chrono::steady_clock::now().time_since_epoch().count();
      if (c.request == kCloseWindow) EXPECT_TRUE(desktoptest::askWindowToClose(window));
      else ::kill(::getpid(), c.request);
    });
    EXPECT_EQ(app().run(), 0);
    const auto ended = std::chrono::steady_clock::now().time_since_epoch().count();
    sender.join();
    EXPECT_TRUE(app().quitting());
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::duration(ended - sentAt)).count(), 1.0);
    if (c.box == Box::Forked) {
      ASSERT_GT(ForkedBox::child, 0) << "the box went up";
      EXPECT_NE(::kill(ForkedBox::child, 0), 0) << "the box's process is gone";
    }
    if (c.box != Box::None) {
      EXPECT_EQ(log.countContaining("no message box"), 0) << "the box went up:\n" << log.all();
      dialogs.poll();
      EXPECT_TRUE(dismissed) << "the box is answered as dismissed";
    }
    app().close();
    app_.reset();
  }
}

}  // namespace
