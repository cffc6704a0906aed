// menu_shots: pictures of the menu's host screens through the desktop renderer, for a person to judge:
// the whole game started as the executable starts it on a fresh install that has done the tutorial, so
// the first visit opens on the host's briefing.
//   menu_shots [--out <folder>] [--offscreen] [--size WxH]
// Writes, into the folder (default "menu-shots"):
//   briefing.png        the host's first slide under the welcome banner
//   briefing_second.png the second slide under the second banner
//   host_message.png    the multiplayer reminder, armed ("Tap to return to menu" under the host)
//   credits.png         the credits page, fully faded in
//   menu.png            the curtain, logo and top buttons with the carousel
// Needs a display: run under xvfb-run -a, or with --offscreen (SDL's offscreen driver).
#include "battle/BattleScene.h"
#include "frame/MkEventManager.h"
#include "menu/MenuScene.h"
#include "tests/support/GameShots.h"

namespace {

void tap() { MkEventManager::dispatchEvent(MkEventType::State, "continue"); }

}  // namespace

int main(int argc, char** argv) {
  GameShots shots("menu_shots", "menu-shots");
  shots.echo(plat::LogLevel::Error);
  if (int rc = shots.open(argc, argv)) return rc;
  shots.startGame();  // a fresh install that has done the tutorial
  using BS = BattleScene;
  if (!shots.reachMenu() || !shots.runUntil([] { return BS::m_menuScene->isLoaded(); }, 30)) return shots.finish(1);
  MenuScene& menu = *BS::m_menuScene;
  shots.run(1.2);  // the host has risen and the first slide has faded in
  shots.take("briefing");
  tap();
  shots.run(1.2);
  shots.take("briefing_second");
  tap();
  shots.run(1.5);  // back on the carousel, the top buttons in
  shots.take("menu");

  menu.customBriefingSelected(CustomBriefingOptions::MultiplayerReminder);
  shots.run(1.0);
  shots.take("host_message");
  tap();
  shots.run(0.6);

  MkEventManager::dispatchEvent(MkEventType::Scene, "Credits");
  shots.run(1.2);
  shots.take("credits");

  return shots.finish(0);
}
