// The desktop renderer's frame on the real game screen: a game of four tenors in the middle of an act,
// played by the autoplay's taps, at 1280 x 720 on Mesa's software renderer (LP_NUM_THREADS=4 unless the
// environment says otherwise). Goal: under a quarter of the 16.7 ms budget. The figure is the whole
// frame the window draws (the game's own logic is about 0.15 ms of it).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <SDL2/SDL.h>

#include <cstdlib>

#include "app/Autoplay.h"
#include "app/GameStart.h"
#include "battle/BattleScene.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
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

void BM_GameScreenFrame(benchmark::State& state) {
  setenv("LP_NUM_THREADS", "4", 0);
  plat::Log::setSink([](plat::LogLevel, std::string_view) {});
  {
    plat::Services services;
    plat::DesktopOptions o;
    o.width = 1280;
    o.height = 720;
    o.videoDriver = "offscreen";
    o.audio = false;
    o.vsync = false;
    plat::DesktopApp app;
    if (!app.open(o)) {
      state.SkipWithError("no offscreen GL here");
      plat::Log::setSink(nullptr);
      return;
    }
    if (const char* env = std::getenv("GAME_RESOURCE_DIR"); !env || !*env) plat::Resources::setRoot(GAME_RESOURCE_DIR);
    services.store().set("tutorial", 1);
    app::startGame(&services);
    double clock = 0;
    app::AutoplayOptions a;
    a.style = Modes::Original;
    a.seed = 9;
    a.actSeconds = 1000000;
    app::Autoplay autoplay(pushFinger, [&clock] { return clock; }, a);
    auto frame = [&](double dt) {
      autoplay.frame();
      app.step(dt);
      clock += dt;
    };
    for (int i = 0; i < 60 * 120 && !battleInPlay(); ++i) frame(kWarmUpFrame);
    for (int i = 0; i < kWarmUpFrames; ++i) frame(1.0 / 60);  // ten seconds into the act
    const bool playing = battleInPlay();
    int64_t frames = 0, draws = 0, uploads = 0, bytes = 0;
    for (auto _ : state) {
      frame(1.0 / 60);
      glFinish();  // drawn, not only queued
      const plat::GlRenderer::FrameStats& f = app.renderer().lastFrame();
      draws += f.drawCalls;
      uploads += f.meshUploads;
      bytes += f.bytesUploaded;
      ++frames;
    }
    const double n = frames ? static_cast<double>(frames) : 1;
    state.counters["in_play"] = playing && battleInPlay();
    state.counters["draw_calls"] = static_cast<double>(draws) / n;
    state.counters["mesh_uploads"] = static_cast<double>(uploads) / n;
    state.counters["kb_uploaded"] = static_cast<double>(bytes) / n / 1024;
    app.close();
    services.shutdown();
  }
  plat::Log::setSink(nullptr);
}
BENCHMARK(BM_GameScreenFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
