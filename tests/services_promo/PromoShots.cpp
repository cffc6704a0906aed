// promo_shots: the promotion player on the desktop renderer, for a person to judge, with a check of a
// few pixels so that a run under Xvfb fails when the picture is missing.
//   promo_shots [--out <folder>] [--size WxH] [--offscreen]
// Writes, into the folder (default "promo-shots"):
//   playing.png   3 seconds in: the test video's picture (letterboxed, full screen) and "6" top right
//   endcard.png   after the end: the shaded last picture, "Thanks for watching!", the gold store button
//                 and the grey close button
// Exits 1 when the centre of the playing picture is dark or the end card's close button is not grey.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/Camera.h"
#include "platform/core/Resources.h"
#include "services/CrossPromoVideoPlayer.h"
#include "tests/support/ShotHarness.h"

namespace {

// The pixel at (x, y) from the top of the last frame drawn.
bool pixel(plat::DesktopApp& app, int x, int y, int rgb[3]) {
  int w = 0, h = 0;
  const std::vector<uint8_t>& px = app.lastFrame(w, h);
  if (x < 0 || y < 0 || x >= w || y >= h || px.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) return false;
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
  for (int k = 0; k < 3; ++k) rgb[k] = px[i + static_cast<size_t>(k)];
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  ShotHarness shots("promo_shots", "promo-shots");
  if (int rc = shots.open(argc, argv)) return rc;
  int failures = 0;
  {
    registerCrossPromoTemplates();
    // The game behind: a plain stage colour, hidden by the player.
    plat::SceneObject stage = plat::SceneObject::create("Stage Camera");
    plat::Camera* cam = stage.addComponent<plat::Camera>();
    cam->clearFlags = plat::ClearFlags::SolidColor;
    cam->backgroundColor = plat::Color{0.3f, 0.1f, 0.35f, 1};
    shots.frames(5);

    const std::string video = plat::Resources::root() + "/Video/PromoTest.mp4";
    int closed = 0;
    CrossPromoVideoPlayer* player = CrossPromoVideoPlayer::showPlayer("PromoVideoRoot", video, "https://store.example.org/game");
    if (!player) {
      std::fprintf(stderr, "promo_shots: no player\n");
      return shots.finish(1);
    }
    player->promoClosedEvent.subscribe([&closed] { ++closed; });
    const plat::ComponentHandle<CrossPromoVideoPlayer> handle(player);
    shots.app().keepLastFrame(true);
    shots.run(3.0);
    shots.take("playing", "3 s in, 6 seconds left");
    const int cw = shots.app().drawableWidth(), ch = shots.app().drawableHeight();
    int rgb[3] = {};
    if (!pixel(shots.app(), cw / 2, ch / 2, rgb) || rgb[0] + rgb[1] + rgb[2] < 90) {
      std::fprintf(stderr, "promo_shots: the centre of the playing picture is dark (%d %d %d)\n", rgb[0], rgb[1], rgb[2]);
      ++failures;
    }
    shots.runUntil([&] { return handle && handle.get()->onCompleteRoot.activeSelf(); }, 12);
    shots.run(0.5);
    shots.take("endcard", "the end card over the last picture");
    // The close button, 100 px below the centre (pixel rows count from the top here).
    if (!pixel(shots.app(), cw / 2 - 80, ch / 2 + 100, rgb) || std::abs(rgb[0] - 89) > 30 || std::abs(rgb[2] - 102) > 30) {
      std::fprintf(stderr, "promo_shots: no grey close button on the end card (%d %d %d)\n", rgb[0], rgb[1], rgb[2]);
      ++failures;
    }
    if (handle) handle.get()->Ui_click_Hide();
    shots.frames(2);
    if (closed != 1) ++failures;
  }
  return shots.finish(failures ? 1 : 0);
}
