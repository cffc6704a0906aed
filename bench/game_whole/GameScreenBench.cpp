// The desktop renderer's frame on the real game screens, at 1280 x 720 on Mesa's software renderer
// (LP_NUM_THREADS=4 unless the environment says otherwise), the autoplay's taps going in as fingers:
//   BM_GameScreenFrame/menu    the card carousel of the menu, held still
//   BM_GameScreenFrame/lobby   the lobby with seat 0 joined and the start cluster shown, held still
//   BM_GameScreenFrame/play    a game of four tenors ten seconds into an act
// Goal: under half the 16.7 ms budget. The figure is the whole frame the window draws (the game's own
// logic is about 0.015 ms of it). `peak_rss_mb` is the process's largest resident size so far.
//   BM_StartUpToMenu           from opening the window to the first drawn frame of the menu
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <SDL2/SDL.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>

#include "app/Autoplay.h"
#include "app/GameStart.h"
#include "battle/BattleSetupState.h"
#include "controls/PlayButtonCluster.h"
#include "battle/BattleScene.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "menu/MenuScene.h"
#include "menu/SlidingMenuState.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/desktop/GlRenderer.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/services/Services.h"
#include "playstyles/shared/InGame.h"
#include "playstyles/shared/Play.h"
#include "tests/support/BattleInPlay.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/SdlEvents.h"

namespace {

// A sanitizer build (CTest runs every benchmark once) reaches play in longer frames.
#ifdef NDEBUG
constexpr double kWarmUpFrame = 1.0 / 60;
constexpr int kWarmUpFrames = 600;
#else
constexpr double kWarmUpFrame = 1.0 / 10;
constexpr int kWarmUpFrames = 20;
#endif

void pushFinger(const plat::ScriptEvent& e) { sdlevents::pushScriptFinger(e); }

using testsupport::battleInPlay;

enum class Screen { Menu, Lobby, Play };

IState* menuScreen() {
  using BS = BattleScene;
  return BS::m_menuScene && BS::m_menuMode && BS::m_menuScene->isLoaded()
             ? BS::m_menuScene->uiStateMachine().getCurrentState()
             : nullptr;
}
bool onCarousel() {
  return BattleScene::m_menuScene && menuScreen() == static_cast<IState*>(BattleScene::m_menuScene->slidingState());
}
bool inLobby() {
  using BS = BattleScene;
  return BS::m_setupState && BS::m_stateMachine->getCurrentState() == BS::m_setupState && BS::m_activePlayers.contains(0) &&
         BS::m_setupState->m_playButtonCluster && BS::m_setupState->m_playButtonCluster->m_isVisible;
}

double peakRssMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024;
}

// The window at 1280 x 720 offscreen, the game started past its tutorial. False when there is no GL.
bool openGame(plat::DesktopApp& app, plat::Services& services) {
  setenv("LP_NUM_THREADS", "4", 0);
  plat::DesktopOptions o;
  o.width = 1280;
  o.height = 720;
  o.videoDriver = "offscreen";
  o.audio = false;
  o.vsync = false;
  if (!app.open(o)) return false;
  if (const char* env = std::getenv("GAME_RESOURCE_DIR"); !env || !*env) plat::Resources::setRoot(GAME_RESOURCE_DIR);
  services.store().set("tutorial", 1);
  app::startGame(&services);
  return true;
}

void BM_GameScreenFrame(benchmark::State& state) {
  const auto screen = static_cast<Screen>(state.range(0));
  plat::Log::setSink([](plat::LogLevel, std::string_view) {});
  {
    plat::Services services;
    plat::DesktopApp app;
    if (!openGame(app, services)) {
      state.SkipWithError("no offscreen GL here");
      plat::Log::setSink(nullptr);
      return;
    }
    double clock = 0;
    app::AutoplayOptions a;
    a.style = Modes::Original;
    a.seed = 9;
    a.actSeconds = 1000000;
    app::Autoplay autoplay(pushFinger, [&clock] { return clock; }, a);
    bool tapping = true;  // the autoplay holds still on the menu and the lobby once they are reached
    // Every frame is finished before the next: the offscreen surface's swap does not wait for the
    // rasterisers, so frames that upload nothing (the menu) would pile up and be drawn all at once.
    auto frame = [&](double dt) {
      if (tapping) autoplay.frame();
      app.step(dt);
      glFinish();
      clock += dt;
    };
    const auto reached = [screen] {
      return screen == Screen::Menu ? onCarousel() : screen == Screen::Lobby ? inLobby() : battleInPlay();
    };
    for (int i = 0; i < 60 * 120 && !reached(); ++i) frame(kWarmUpFrame);
    tapping = screen == Screen::Play;
    for (int i = 0; i < kWarmUpFrames; ++i) frame(1.0 / 60);  // ten seconds on the screen
    const bool there = reached();
    int64_t frames = 0, draws = 0, uploads = 0, bytes = 0;
    for (auto _ : state) {
      frame(1.0 / 60);  // drawn, not only queued
      const plat::GlRenderer::FrameStats& f = app.renderer().lastFrame();
      draws += f.drawCalls;
      uploads += f.meshUploads;
      bytes += f.bytesUploaded;
      ++frames;
    }
    const double n = frames ? static_cast<double>(frames) : 1;
    state.counters["on_screen"] = there && reached();
    state.counters["draw_calls"] = static_cast<double>(draws) / n;
    state.counters["mesh_uploads"] = static_cast<double>(uploads) / n;
    state.counters["kb_uploaded"] = static_cast<double>(bytes) / n / 1024;
    state.counters["peak_rss_mb"] = peakRssMb();
    app.close();
    services.shutdown();
  }
  plat::Log::setSink(nullptr);
}
BENCHMARK(BM_GameScreenFrame)
    ->ArgName("screen")
    ->Arg(static_cast<int>(Screen::Menu))
    ->Arg(static_cast<int>(Screen::Lobby))
    ->Arg(static_cast<int>(Screen::Play))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Opening the window, the game's start-up and the menu's loading, to the first frame that shows it.
void BM_StartUpToMenu(benchmark::State& state) {
  plat::Log::setSink([](plat::LogLevel, std::string_view) {});
  for (auto _ : state) {
    plat::Services services;
    plat::DesktopApp app;
    if (!openGame(app, services)) {
      state.SkipWithError("no offscreen GL here");
      break;
    }
    int frames = 0;
    while (frames < 60 * 60 && !menuScreen()) {
      app.step(1.0 / 60);
      ++frames;
    }
    app.step(1.0 / 60);  // the menu's first frame
    glFinish();
    state.PauseTiming();
    state.counters["frames_to_menu"] = frames + 1;
    app.close();
    services.shutdown();
    state.ResumeTiming();
  }
  plat::Log::setSink(nullptr);
}
BENCHMARK(BM_StartUpToMenu)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
