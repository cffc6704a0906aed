// tenors: starts the engine and the game. With a display it opens a window (the desktop backend);
// without one, or with --headless, the run is headless and ends with a summary of what it did.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Autoplay.h"
#include "app/GameStart.h"
#include "app/Options.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/services/Services.h"
#ifdef TENORS_HAS_DESKTOP
#include "platform/desktop/DesktopApp.h"
#include "platform/desktop/DesktopServices.h"
#endif

namespace {

int runHeadless(const app::Options& opt) {
  plat::HeadlessConfig config;
  config.engine.seed = app::runSeed(opt, false, 0);
  if (opt.width > 0) {
    // The screen size drives the layout, so other screens can be tried headless too.
    config.engine.screenWidth = opt.width;
    config.engine.screenHeight = opt.height;
  }
#ifndef NDEBUG
  config.engine.debugBuild = true;
#endif
  plat::Services services;  // a temporary data folder, never the user's
  plat::HeadlessDriver driver(config);
  if (!opt.style.empty()) {
    // One whole game through the screens. Every style but the tutorial starts as a returning player's
    // run (the tutorial plays only on a first run, from an empty store).
    const Modes style = app::autoplayStyleNamed(opt.style);
    if (style != Modes::Tutorial) services.store().set("tutorial", 1);
    app::startGame(&services);
    app::AutoplayOptions a;
    a.style = style;
    a.seed = config.engine.seed;
    a.echo = true;
    app::Autoplay autoplay(driver, a);
    const bool ok = autoplay.run();
    std::printf("tenors headless: %s game of seed %llu %s after %.1f s (%lld frames)\n", app::autoplayStyleName(style),
                static_cast<unsigned long long>(a.seed), ok ? "reached the menu again" : "did not reach its end",
                driver.clock(), static_cast<long long>(driver.framesRun()));
    if (!driver.finished()) plat::Engine::notifyQuit();
    services.shutdown();
    return ok ? 0 : 1;
  }
  app::startGame(&services);
  const int64_t frames = opt.frames >= 0 ? opt.frames : static_cast<int64_t>(opt.seconds * driver.frameRate() + 0.5);
  for (int64_t i = 0; i < frames && driver.step(); ++i) services.poll();
  const plat::EngineStats s = plat::Engine::stats();
  std::printf("tenors headless: %lld frames (%.2f s at %.0f fps), %lld fixed steps, %d objects, %d behaviours, seed %llu, "
              "screen %dx%d%s\n",
              static_cast<long long>(s.frames), driver.clock(), driver.frameRate(), static_cast<long long>(s.fixedSteps),
              s.liveObjects, s.liveBehaviours, static_cast<unsigned long long>(config.engine.seed), plat::Screen::width(),
              plat::Screen::height(), driver.finished() ? ", quit" : "");
  std::printf("%s", app::startupSummary().c_str());
  if (!driver.finished()) plat::Engine::notifyQuit();
  services.shutdown();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  app::Options opt;
  std::string error;
  if (!app::parseOptions(argc, argv, opt, error)) {
    std::fprintf(stderr, "tenors: %s\n%s", error.c_str(), app::usage());
    return 2;
  }
  if (opt.help) {
    std::fputs(app::usage(), stdout);
    return 0;
  }
  // Information lines are for the log's sink; the console shows them only when asked.
  plat::Log::setEchoLevel(opt.verbose ? plat::LogLevel::Info : plat::LogLevel::Warning);
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
#ifdef TENORS_HAS_DESKTOP
  if (!opt.headless && display) {
    plat::DesktopOptions d;
    if (!plat::parseDesktopArgs(argc, argv, d)) return 2;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    d.engine.seed =
        app::runSeed(opt, true, static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    // Shown whatever the log level, so an evening's game can be replayed with --seed.
    plat::Log::infoF("Random seed {0}", {std::to_string(d.engine.seed)});
    std::printf("tenors: seed %llu (replay with --seed %llu)\n", static_cast<unsigned long long>(d.engine.seed),
                static_cast<unsigned long long>(d.engine.seed));
#ifndef NDEBUG
    d.engine.debugBuild = true;
#endif
    plat::DesktopServices desktop;  // the per-user folder, the system's opener, message boxes, locale
    plat::Services services(desktop.setup());
    d.everyFrame = [&] { services.poll(); };
    d.lastWords = [&services] { services.store().flush(); };
    d.dialogs = &desktop.dialogs;  // message boxes go up from the loop, on the main thread
    d.screenshotFolder = (services.dataFolder().root() / "screenshots").string();
    const int code = plat::runDesktop(d, [&services] { app::startGame(&services); });
    services.shutdown();
    if (code != plat::kDesktopUnavailable) return code;
    plat::Log::info("No window could be opened; running headless");
  }
#else
  if (!opt.headless && display) plat::Log::info("This build has no window backend; running headless");
#endif
  return runHeadless(opt);
}
