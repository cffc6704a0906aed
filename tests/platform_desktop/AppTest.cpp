// The window and its loop: F12 screenshots, resizing, the frame rate, runDesktop's start and quit, and
// what happens without a display.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/core/Device.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/desktop/DesktopApp.h"
#include "tests/platform_desktop/DesktopFixture.h"

namespace {

using namespace plat;
namespace fs = std::filesystem;

// The process id keeps parallel runs apart, and anything left under the same name is removed
// first.
fs::path freshFolder(const char* name) {
  fs::path p = fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

TEST(DesktopApp, F12WritesAScreenshotIntoTheFolder) {
  const fs::path folder = freshFolder("desktop-f12");
  DesktopOptions o = desktoptest::offscreenOptions();
  o.screenshotFolder = folder.string();
  DesktopApp app;
  ASSERT_TRUE(app.open(o));
  // Zeroed fields mean no modifier keys and no key repeat.
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = SDL_SCANCODE_F12;
  // SDL returns 1 when the event is queued; the next step then handles it like a real key press.
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  ASSERT_TRUE(app.step(1.0 / 60));
  const fs::path shot = app.lastScreenshot();
  EXPECT_EQ(shot.parent_path(), folder);
  EXPECT_EQ(shot.extension(), ".png");
  EXPECT_GT(fs::file_size(shot), 0u);
  app.close();
  fs::remove_all(folder);
}

// The game reads its screen metrics once: a resize scales the picture into the window instead.
TEST(DesktopApp, ResizingTheWindowKeepsTheScreenAndScalesThePicture) {
  DesktopApp app;
  ASSERT_TRUE(app.open(desktoptest::offscreenOptions(320, 240)));
  EXPECT_EQ(Screen::width(), 320);
  EXPECT_EQ(Screen::height(), 240);
  // Both sizes are 4:3, so the picture grows by 1.25 each way and fills the window.
  SDL_SetWindowSize(static_cast<SDL_Window*>(app.sdlWindow()), 400, 300);
  ASSERT_TRUE(app.step(1.0 / 60));
  EXPECT_EQ(Screen::width(), 320);
  EXPECT_EQ(Screen::height(), 240);
  EXPECT_EQ(app.drawableWidth(), 400);
  EXPECT_EQ(app.screenArea().w, 400);  // the same aspect: no bars
  EXPECT_EQ(app.screenArea().h, 300);
  app.close();
}

// The low-end choices read the device's memory, so the desktop reports the machine's own.
TEST(DesktopApp, TheEngineKnowsTheMachinesMemory) {
  DesktopApp app;
  ASSERT_TRUE(app.open(desktoptest::offscreenOptions(320, 240)));
  // Both numbers are in megabytes, the unit SDL reports.
  EXPECT_EQ(Application::systemMemorySize(), SDL_GetSystemRAM());
  app.close();
}

TEST(DesktopApp, RunKeepsToTheTargetFrameRate) {
  DesktopOptions o = desktoptest::offscreenOptions();
  // Makes run return by itself, without a quit request.
  o.maxFrames = 6;
  DesktopApp app;
  ASSERT_TRUE(app.open(o));
  Application::setTargetFrameRate(50);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(app.run(), 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(Time::frameCount(), 6);
  // 0.09 s instead of the nominal 0.1 s leaves room for timer rounding. There is no upper bound,
  // since a busy machine may take longer.
  EXPECT_GE(seconds, 5 * 0.018) << "five waits of about 1/50 s between six frames";
  app.close();
}

// Shared counters, because the behaviour is created inside addComponent and is gone by the time
// the results are checked. Tests reset the ones they use.
int updates = 0, quits = 0, starts = 0;

class QuitsOnItsThirdFrame : public Behaviour {
 public:
  void update() override {
    // Comparing for equality asks for the quit once, even if another update followed.
    if (++updates == 3) Application::quit();
  }
  void onApplicationQuit() override { ++quits; }
};

TEST(DesktopApp, RunDesktopStartsTheGameAndEndsThroughTheQuitPath) {
  updates = quits = starts = 0;
  const int code = runDesktop(desktoptest::offscreenOptions(), [] {
    ++starts;
    SceneObject::create("Game").addComponent<QuitsOnItsThirdFrame>();
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(starts, 1);
  // The loop ends with the frame that asked to quit: there is no fourth update.
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(Engine::initialized()) << "the engine is shut down after the loop";
}

TEST(DesktopApp, WithoutAWindowNothingStarts) {
  starts = 0;
  DesktopOptions o = desktoptest::offscreenOptions();
  // SDL knows no driver of this name, so no window can open. runDesktop then returns its own code
  // before calling the start function, and the engine is not left running.
  o.videoDriver = "no-such-driver";
  EXPECT_EQ(runDesktop(o, [] { ++starts; }), kDesktopUnavailable);
  EXPECT_EQ(starts, 0);
  EXPECT_FALSE(Engine::initialized());
}

}  // namespace
