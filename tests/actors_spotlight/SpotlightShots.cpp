// spotlight_shots: the main spotlight through the game's camera and the desktop renderer, for a person
// to judge. The whole game starts as the executable starts it; the play style's calls around the light
// (act running, light placed) are made here directly.
//   spotlight_shots [--out <folder>] [--size WxH] [--offscreen]
// Writes, into the folder (default "spotlight-shots"):
//   spotlight_holder.png   four tenors in a game; seat 0 walked into the light, took it and is followed
//                          by it, the disc showing the lit floor under him, the cone above
//   spotlight_free.png     the light just placed, dimmed and free, in the phantom style's smaller size
// Needs a display: run under xvfb-run -a, or with --offscreen (SDL's offscreen driver).
#include <cstdio>
#include <string>

#include "actors/CharacterLogic.h"
#include "actors/SpotlightLogic.h"
#include "battle/BattleScene.h"
#include "battle/CameraLogic.h"
#include "controls/TouchControllerLogic.h"
#include "playstyles/original/Params.h"
#include "tests/support/GameShots.h"

namespace {

using BS = BattleScene;

void shoot(GameShots& shots, const std::string& name) {
  const plat::Vector3 l = BS::m_mainSpotlight ? BS::m_mainSpotlight->getPosition() : plat::Vector3{};
  char detail[80];
  std::snprintf(detail, sizeof detail, "light at %.2f, %.2f, holder %d", l.x, l.z, BS::m_highlightedPlayer);
  shots.take(name, detail);
}

// A game of four seats on the stage of `mode`, the camera in play, the act running.
void startGame(GameShots& shots, Modes mode) {
  shots.pickStyle(mode);
  shots.run(0.5);
  for (int seat = 0; seat < BS::kSeats; ++seat) {
    BS::m_activePlayers.add(seat);
    if (TouchControllerLogic* c = seatController(seat)) {
      c->m_activeControllerType = ControllerType::JOINED;
      c->setState(ControllerStates::IDLE);
      c->showController(ControllerType::GAME, true);
    }
  }
  BS::resetScene(false);
  BS::resetStage();
  SpotlightLogic::calculateFixedPoints();
  BS::lightsOn();
  if (BS::m_cameraLogic) BS::m_cameraLogic->m_cameraState = CameraState::Ingame;
  GameMode::Original::Params::ROUND_ON = true;
  BS::m_mainSpotlight->m_active = true;
}

}  // namespace

int main(int argc, char** argv) {
  GameShots shots("spotlight_shots", "spotlight-shots");
  shots.echo(plat::LogLevel::Warning);
  if (int rc = shots.open(argc, argv)) return rc;
  shots.startGame();
  if (!shots.reachMenu() || !BS::m_mainSpotlight) return shots.finish(1);
  int result = 0;
  shots.run(0.5);

  // The light comes on; seat 0 stands in it and takes it (the catch of the physics step), then
  // strolls off a little with the light following him.
  startGame(shots, Modes::Original);
  BS::spawnSpotlight(plat::Vector3{1.0f, 0.2f, -0.6f}, 1);
  const plat::Vector3 spots[] = {{1.2f, 0, -0.4f}, {-2.2f, 0, 1.6f}, {-1.6f, 0, -2.4f}, {2.6f, 0, 2.0f}};
  for (int seat = 0; seat < BS::kSeats; ++seat) {
    BS::resetPlayer(seat);
    BS::spawnPlayer(seat, spots[seat], true);
  }
  shots.run(0.5);
  if (BS::m_highlightedPlayer != 0) {
    std::fprintf(stderr, "spotlight_shots: seat 0 did not take the light (holder %d)\n", BS::m_highlightedPlayer);
    result = 1;
  }
  if (ICharacter* t = BS::m_players[0]) t->setPosition(plat::Vector3{0.6f, 0, -0.9f});
  shots.run(1.5);
  shoot(shots, "spotlight_holder");

  // The phantom style's light, just placed: smaller, dimmed, free.
  startGame(shots, Modes::Phantom);
  for (int seat = 0; seat < BS::kSeats; ++seat) {
    BS::resetPlayer(seat);
    BS::spawnPlayer(seat, spots[(seat + 1) % 4], true);
  }
  BS::m_mainSpotlight->spawn(SpotlightLogic::fixedPoints[0], 20);
  shots.run(1.5);
  shoot(shots, "spotlight_free");
  return shots.finish(result);
}
