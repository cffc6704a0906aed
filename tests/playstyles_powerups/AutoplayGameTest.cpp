// A whole power-up game played through the real screens by the autoplay, at the style's own act length:
// the card opens the style, pick-ups come and are taken (tenors grow and shrink, bombs go round), and
// the game ends back at the menu's carousel with the stage clear and no timer paused.
#include <gtest/gtest.h>

#include <string>

#include "app/Autoplay.h"
#include "tests/battle_hub/HubSupport.h"
#include "tests/playstyles_powerups/PowerupsSupport.h"

namespace {

using namespace pu;

TEST(PowerupsAutoplay, AWholeGameThroughTheScreensWithPickupsTakenBackToTheMenu) {
  plat::HeadlessConfig config = road::config();
  config.engine.seed = 21;
  config.frameRate = 20;
  hub::HubRun run({{"tutorial", 1}}, config);
  app::AutoplayOptions o;
  o.style = Modes::Powerups;
  o.seed = 21;
  o.maxSeconds = 100000;
  app::Autoplay autoplay(run.driver, o);
  SpawnLog made;
  bool grown = false, shrunk = false, bombCarried = false;
  autoplay.onPlayFrame = [&] {
    for (int seat : BS::m_activePlayers) {
      grown = grown || tenor(seat).sizeItemState() == PowerItemState::Positive;
      shrunk = shrunk || tenor(seat).sizeItemState() == PowerItemState::Negative;
    }
    bombCarried = bombCarried || liveBombs() > 0;
  };
  std::string log;
  const bool ok = autoplay.run();
  for (const std::string& l : autoplay.lines()) log += l + "\n";
  ASSERT_TRUE(ok) << autoplay.failure() << "\n" << log;
  for (const char* expected : {"tap the Powerups card", "act 1: play", "act 3 ends", "winner: seat", "back at the menu"})
    EXPECT_NE(log.find(expected), std::string::npos) << expected << " in\n" << log;
  EXPECT_GE(made.made.size(), 12u) << "pick-ups in every act";
  EXPECT_TRUE(grown);
  EXPECT_TRUE(shrunk);
  EXPECT_TRUE(bombCarried);
  EXPECT_EQ(itemsOnStage(), 0);
  EXPECT_EQ(liveSizeEffects(), 0);
  EXPECT_FALSE(root().timersPaused());
}

}  // namespace
