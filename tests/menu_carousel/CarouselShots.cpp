// carousel_shots: the menu's card carousel through the desktop renderer, for a person to judge. The whole
// game starts as the executable starts it (with every asset), past its first run, on to the carousel.
//   carousel_shots [--out <folder>] [--size WxH] [--offscreen]
// Writes, into the folder (default "carousel-shots"):
//   carousel.png       the row settled on the Original card, the top buttons in
//   carousel_drag.png  the row held half-way between the Original and the Phantom cards
// Needs a display: run under xvfb-run -a, or with --offscreen (SDL's offscreen driver).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "tests/menu_carousel/CarouselDesktop.h"

int main(int argc, char** argv) {
  plat::DesktopOptions options;
  options.width = 1024;
  options.height = 768;
  options.audio = false;
  options.vsync = false;
  options.title = "carousel shots";
  std::string folder = "carousel-shots";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) {
      folder = argv[++i];
    } else if (a == "--offscreen") {
      options.videoDriver = "offscreen";
    } else if (a == "--size" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2) {
        std::fprintf(stderr, "--size wants WxH\n");
        return 2;
      }
    } else {
      std::fprintf(stderr, "usage: carousel_shots [--out <folder>] [--size WxH] [--offscreen]\n");
      return 2;
    }
  }
  std::filesystem::create_directories(folder);
  plat::Log::setEchoLevel(plat::LogLevel::Warning);

  plat::Services services;
  plat::DesktopApp app;
  if (!app.open(options)) {
    std::fprintf(stderr, "carousel_shots: no window could be opened (run under xvfb-run -a, or pass --offscreen)\n");
    return plat::kDesktopUnavailable;
  }
  if (const char* env = std::getenv("GAME_RESOURCE_DIR"); !env || !*env) plat::Resources::setRoot(GAME_RESOURCE_DIR);
  int result = 0;
  {
    lobbydesk::Driver d{app, options.width, options.height};
    carouseldesk::Mouse mouse{d};
    auto shoot = [&](const char* name) {
      app.requestScreenshot(folder + "/" + name + ".png");
      app.step(lobbydesk::kFrame);
      std::printf("wrote %s/%s.png\n", folder.c_str(), name);
    };
    if (!carouseldesk::startToCarousel(d, services)) {
      std::fprintf(stderr, "carousel_shots: the carousel was not reached\n");
      result = 1;
    } else {
      carouseldesk::settleOn(d, 1);
      d.seconds(0.5);
      shoot("carousel");
      const int y = options.height / 2;
      mouse.down(options.width / 2 + 150, y);
      for (int i = 1; i <= 10; ++i) mouse.to(options.width / 2 + 150 - 31 * i, y);  // 310 px: 248 units
      d.frames(20);
      shoot("carousel_drag");
      mouse.up(options.width / 2 - 160, y);
      d.frames(30);
    }
  }
  app.close();
  services.shutdown();
  return result;
}
