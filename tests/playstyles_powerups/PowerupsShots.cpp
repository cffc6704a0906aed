// powerup_shots: the power-up style through the desktop renderer, for a person to judge: the whole game
// started as the executable starts it, the style chosen, three seats joined and the game begun, then
// the pick-ups' effects on the tenors.
//   powerup_shots [--out <folder>] [--offscreen] [--size WxH]
// Writes, into the folder (default "powerup-shots"):
//   pickups.png  the four pick-ups lying on their points (grow, shrink, shout, bomb)
//   grown.png    seat 0 (red) grown, beside seat 1 (blue) at his normal size
//   shrunk.png   seat 1 shrunk beside seat 0 at his normal size
//   bomb.png     the ticking bomb over the head of seat 2 (orange)
// Needs a display: run under xvfb-run -a, or with --offscreen (SDL's offscreen driver).
#include <cstdio>
#include <string>

#include "actors/BigGuyEffect.h"
#include "actors/CharacterLogic.h"
#include "actors/PowerupItem.h"
#include "actors/PowerupSpawner.h"
#include "actors/SmallGuyEffect.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "frame/MkEventManager.h"
#include "platform/core/Resources.h"
#include "playstyles/powerups/InGame.h"
#include "tests/support/GameShots.h"

namespace {

using BS = BattleScene;

CharacterLogic* tenor(int seat) { return dynamic_cast<CharacterLogic*>(BS::m_players[static_cast<size_t>(seat)]); }

// The tenor stands still at `at`, facing the camera's bottom edge.
void place(int seat, plat::Vector3 at) {
  CharacterLogic* t = tenor(seat);
  if (!t) return;
  t->setPosition(at);
  t->zeroVelocity();
  t->setHeading(180);
  t->freeze();
}

// The effect of a pick-up handed to a tenor as his touch would.
void give(Powerups kind, int seat) {
  CharacterLogic* t = tenor(seat);
  auto tmpl = plat::Resources::load<plat::Template>(PowerupSpawner::kTemplatePaths[static_cast<size_t>(kind)]);
  plat::SceneObject o = plat::SceneObject::instantiate(tmpl);
  o.transform().setPosition({40, 0, 40});
  if (auto* item = o.getComponent<PowerupItem>(); item && t) item->giveTo(t, t->getSceneProp());
  plat::SceneObject::destroy(o);
}

}  // namespace

int main(int argc, char** argv) {
  GameShots shots("powerup_shots", "powerup-shots");
  shots.echo(plat::LogLevel::Warning);
  if (int rc = shots.open(argc, argv)) return rc;
  shots.startGame(GameStartFlags{.tutorialDone = true, .infoSeen = true});
  if (!shots.reachMenu()) return shots.finish(1);

  shots.run(1);
  shots.pickStyle(Modes::Powerups);
  shots.run(3);
  for (int seat = 0; seat < 3; ++seat) GameShots::tapSeat(seat);
  shots.run(1.5);
  MkEventManager::dispatchEvent(MkEventType::State, "play");
  const bool started = shots.runUntil(
      [] { return standsIn<GameMode::Powerups::Play>(BS::powerupsModeState); }, 20);
  if (!started)
    std::fprintf(stderr, "powerup_shots: the game did not start as expected (state %s)\n",
                 std::string(BS::stateName()).c_str());
  PowerupSpawner* spawner = PowerupSpawner::instance();
  if (spawner) spawner->stopSpawning();  // only the pick-ups placed here
  place(0, {-1.0f, 0, 0.3f});
  place(1, {1.0f, 0, 0.3f});
  place(2, {0, 0, -1.6f});
  place(3, {0, 0, 2.0f});  // the computer player who filled the fourth seat
  shots.run(0.5);

  for (size_t i = 0; i < PowerupSpawner::fixedPointsScaled.size(); ++i) {
    auto tmpl = plat::Resources::load<plat::Template>(PowerupSpawner::kTemplatePaths[i]);
    plat::SceneObject o = plat::SceneObject::instantiate(tmpl);
    o.transform().setPosition(PowerupSpawner::kFixedPoints[i] * (BattleParams::STAGE_RADIUS / 4.5f));
  }
  shots.run(1.5);
  shots.takePhase("pickups", started);
  PowerupItem::destroyAllItems();

  give(Powerups::MegaSize, 0);
  shots.run(1.2);  // the puff clears
  shots.takePhase("grown", started && tenor(0)->sizeItemState() == PowerItemState::Positive);

  give(Powerups::MiniSize, 1);
  BigGuyEffect::destroyAllActiveEffects();
  shots.run(1.2);
  shots.takePhase("shrunk", started && tenor(1)->sizeItemState() == PowerItemState::Negative);
  SmallGuyEffect::destroyAllActiveEffects();

  give(Powerups::Bomb, 2);
  shots.run(1.0);
  shots.takePhase("bomb", started);
  return shots.finish(shots.allReached() ? 0 : 1);
}
