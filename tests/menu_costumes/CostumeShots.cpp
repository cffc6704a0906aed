// costume_shots: pictures of the costume screen and of a costume on the stage, through the desktop
// renderer, for a person to judge: the whole game started as the executable starts it, the carousel's
// Original card opening the costume screen, a costume chosen there, four seats joined and the game begun.
//   costume_shots [--out <folder>] [--offscreen] [--size WxH] [--costume santa|penguin|wrestlerush|springplate]
// Writes, into the folder (default "costume-shots"):
//   costume_select.png  the title and the five costume pictures in a row, the back button top left
//   costume_stage.png   four tenors in the chosen costume (default Penguin) on the stage, a few seconds in
// Needs a display: run under xvfb-run -a, or with --offscreen (SDL's offscreen driver).
#include <cstdio>
#include <string>
#include <string_view>

#include "battle/BattleScene.h"
#include "frame/MkEventManager.h"
#include "menu/MenuScene.h"
#include "menu/MutatorSelectState.h"
#include "playstyles/mutators/MutatorManager.h"
#include "tests/support/GameShots.h"

namespace {

GameModeMutator costumeArgument(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string_view(argv[i]) != "--costume") continue;
    const std::string_view c = argv[i + 1];
    if (c == "santa") return GameModeMutator::Santa;
    if (c == "wrestlerush") return GameModeMutator::WrestleRush;
    if (c == "springplate") return GameModeMutator::SpringPlate;
  }
  return GameModeMutator::Penguin;
}

}  // namespace

int main(int argc, char** argv) {
  const GameModeMutator costume = costumeArgument(argc, argv);
  GameShots shots("costume_shots", "costume-shots");
  shots.echo(plat::LogLevel::Warning);
  if (int rc = shots.open(argc, argv)) return rc;
  shots.startGame(GameStartFlags{.tutorialDone = true, .infoSeen = true});
  if (!shots.reachMenu()) return shots.finish(1);

  using BS = BattleScene;
  shots.run(1.5);
  MenuScene& menu = *BS::m_menuScene;
  menu.mutatorStateSelected(Modes::Original);
  shots.run(2.4);  // drawn after 0.25 s; the title fades in after another second
  shots.take("costume_select");

  // The costume's own button, as a finger's release would send it.
  MkEventManager::dispatchEvent(MkEventType::State, "mutatorSelected", static_cast<int>(costume));
  shots.run(3);  // the lobby opens
  for (int seat = 0; seat < 4; ++seat) GameShots::tapSeat(seat);
  shots.run(1.5);
  MkEventManager::dispatchEvent(MkEventType::State, "play");
  shots.run(7);  // the lobby closes and the countdown runs
  if (MutatorManager::currentMutator() != costume || !BS::isInGame())
    std::fprintf(stderr, "costume_shots: the game did not start in the costume (state %s)\n",
                 std::string(BS::stateName()).c_str());
  shots.take("costume_stage");
  return shots.finish(0);
}
