// carousel_shots: the menu's card carousel through the desktop renderer, for a person to judge. The whole
// game starts as the executable starts it (with every asset), past its first run, on to the carousel.
//   carousel_shots [--out <folder>] [--size WxH] [--offscreen]
// Writes, into the folder (default "carousel-shots"):
//   carousel.png       the row settled on the Original card, the top buttons in
//   carousel_drag.png  the row held half-way between the Original and the Phantom cards
// Needs a display: run under xvfb-run -a, or with --offscreen (SDL's offscreen driver).
#include <cstdio>

#include "tests/menu_carousel/CarouselDesktop.h"
#include "tests/support/GameShots.h"

int main(int argc, char** argv) {
  GameShots shots("carousel_shots", "carousel-shots", lobbydesk::kFrame);
  shots.echo(plat::LogLevel::Warning);
  if (int rc = shots.open(argc, argv)) return rc;
  const int width = shots.options().width, height = shots.options().height;
  lobbydesk::Driver d{shots.app(), width, height};
  carouseldesk::Mouse mouse{d};
  if (!carouseldesk::startToCarousel(d, shots.services())) {
    std::fprintf(stderr, "carousel_shots: the carousel was not reached\n");
    return shots.finish(1);
  }
  carouseldesk::settleOn(d, 1);
  d.seconds(0.5);
  shots.take("carousel");
  const int y = height / 2;
  mouse.down(width / 2 + 150, y);
  for (int i = 1; i <= 10; ++i) mouse.to(width / 2 + 150 - 31 * i, y);  // 310 px: 248 units
  d.frames(20);
  shots.take("carousel_drag");
  mouse.up(width / 2 - 160, y);
  d.frames(30);
  return shots.finish(0);
}
