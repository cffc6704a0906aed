// fatlady_shots: the fat-lady style through the desktop renderer, for a person to judge. The game starts
// as the executable starts it; four players join in the lobby and start; in play the lady's entrance is
// started at once instead of after the timer's 12 to 16 s.
//   fatlady_shots [--out <folder>] [--size WxH] [--offscreen]
// Writes, into the folder (default "fatlady-shots"):
//   lady_shadow.png     her entrance begun: her shadow grows at the stage centre, she is not there yet
//   lady_entrance.png   half a second after her spawn: she drops from above in her entry clip
//   lady_on_stage.png   landed, singing and turning in the light, the tenors thrown back by the blast
//   lady_cracks.png     a few seconds of her song later: glass cracks along the screen's edges
// Needs a display: run under xvfb-run -a, or with --offscreen (SDL's offscreen driver).
#include <cstdio>
#include <string>

#include "actors/GlassCrackEffect.h"
#include "battle/BattleScene.h"
#include "battle/BattleSetupState.h"
#include "controls/InfoCard.h"
#include "controls/PlayButtonCluster.h"
#include "playstyles/fatlady/InGame.h"
#include "tests/support/GameShots.h"

namespace {

using BS = BattleScene;
GameMode::FatLady::InGame& style() { return *BS::fatLadyGameState; }

std::string ladyDetail() {
  char d[120];
  const plat::Vector3 p =
      style().isLadyObjectAlive() ? style().lady->sceneProp().transform().position() : plat::Vector3{};
  std::snprintf(d, sizeof d, "lady at %.2f, %.2f, holder %d, %d cracks", p.x, p.z, BS::m_highlightedPlayer,
                GlassCrackEffect::countAll());
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  GameShots shots("fatlady_shots", "fatlady-shots");
  shots.echo(plat::LogLevel::Error);
  if (int rc = shots.open(argc, argv)) return rc;
  shots.startGame(GameStartFlags{.tutorialDone = true, .infoSeen = true});
  if (!shots.reachMenu()) return shots.finish(1);
  shots.run(1);
  shots.pickStyle(Modes::FatLady);
  bool ok = shots.runUntil(GameShots::inLobby, 10);
  shots.run(5);  // the controllers come 4.7 s into this style's lobby
  for (int seat = 0; seat < BS::kSeats; ++seat) {
    GameShots::tapSeat(seat);
    shots.run(0.3);
  }
  shots.run(1.5);
  if (ok && BS::m_setupState->m_playButtonCluster) BS::m_setupState->m_playButtonCluster->tapped();
  ok = ok && shots.runUntil([] { return standsIn<GameMode::FatLady::Play>(BS::fatLadyGameState); }, 20);
  shots.run(1);

  // Her entrance: the shadow grows while she falls; she spawns 1.8 s in and lands 1.4 s later.
  if (ok) style().ladyFall->startLadyEntrance();
  shots.run(1.2);
  shots.takePhase("lady_shadow", ok && !style().isLadyObjectAlive() && style().ladyFall->hasShadow());
  shots.run(1.1);
  std::printf("fatlady_shots: entrance: %s\n", ladyDetail().c_str());
  shots.takePhase("lady_entrance", ok && style().isLadyObjectAlive() && style().ladyFall->hasShadow());

  // Landed and singing in the light.
  ok = ok && shots.runUntil([] { return BS::m_highlightedPlayer == 4; }, 3);
  shots.run(1.2);
  std::printf("fatlady_shots: on the stage: %s\n", ladyDetail().c_str());
  shots.takePhase("lady_on_stage", ok && BS::m_highlightedPlayer == 4);

  // Her song cracks the glass.
  ok = ok && shots.runUntil([] { return GlassCrackEffect::countAll() >= 6; }, 15);
  std::printf("fatlady_shots: cracks: %s\n", ladyDetail().c_str());
  shots.takePhase("lady_cracks", ok && GlassCrackEffect::countAll() >= 6);
  return shots.finish(shots.allReached() ? 0 : 1);
}
