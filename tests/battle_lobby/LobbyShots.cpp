// lobby_shots: the lobby through the desktop renderer, for a person to judge. The whole game starts as
// the executable starts it (with every asset), goes from the menu to the Original style's lobby, and
// four players join with the corner keys Q, P, Z and M.
//   lobby_shots [--out <folder>] [--size WxH] [--offscreen]
// Writes, into the folder (default "lobby-shots"):
//   lobby_zoom_N.png  the camera's way from the menu into the lobby, every 0.4 s
//   lobby_free.png    the lobby once its corners have come in: four free corners, back and info buttons
//   lobby_joined.png  all four seats joined: the tenors on their corner spots, the start cluster and the
//                     twist panel
// Needs a display: run under xvfb-run -a, or with --offscreen (SDL's offscreen driver).
#include <cstdio>
#include <string>

#include "tests/battle_lobby/LobbyDesktop.h"
#include "tests/support/GameShots.h"

int main(int argc, char** argv) {
  GameShots shots("lobby_shots", "lobby-shots");
  shots.echo(plat::LogLevel::Warning);
  if (int rc = shots.open(argc, argv)) return rc;
  lobbydesk::Driver d{shots.app(), shots.options().width, shots.options().height};
  if (!d.startToMenu(shots.services())) {
    std::fprintf(stderr, "lobby_shots: the menu was not reached\n");
    return shots.finish(1);
  }
  // The camera's way from the menu into the lobby, a picture every 0.4 s.
  d.seconds(0.5);
  BattleScene::m_menuScene->levelSelected(Modes::Original);
  for (int i = 1; i <= 12; ++i) {
    d.seconds(0.4);
    shots.take("lobby_zoom_" + std::to_string(i));
  }
  if (!d.enterLobby(false)) {
    std::fprintf(stderr, "lobby_shots: the lobby was not reached\n");
    return shots.finish(1);
  }
  d.seconds(0.5);
  shots.take("lobby_free");
  d.tapCornerKeys();
  d.seconds(2.0);
  int joined = 0;
  for (int s = 0; s < 4; ++s)
    if (lobbydesk::controller(s)->m_activeControllerType == ControllerType::JOINED) ++joined;
  std::printf("%d seats joined\n", joined);
  shots.take("lobby_joined");
  return shots.finish(joined == 4 ? 0 : 1);
}
