// A whole power-up game played through the real screens by the autoplay, at the style's own act length:
// the card opens the style, pick-ups come and are taken (tenors grow and shrink, bombs go round), and
// the game ends back at the menu's carousel with the stage clear and no timer paused; so do games that
// are paused, backed out of and left at random moments.
#include <gtest/gtest.h>

#include <string>

#include "app/Autoplay.h"
#include "frame/Timer.h"
#include "tests/battle_hub/HubSupport.h"
#include "tests/playstyles_powerups/PowerupsSupport.h"

namespace {

using namespace pu;

TEST(PowerupsAutoplay, AWholeGameThroughTheScreensWithPickupsTakenBackToTheMenu) {
  pu::WholeGame game;
  app::Autoplay& autoplay = game.autoplay;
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

// Games disturbed at random moments (paused and resumed, the back key, the app left and come back to)
// still end at the menu, each with the stage clear and no timer left paused.
TEST(PowerupsAutoplay, DisturbedGamesComeBackToTheMenuWithNothingLeftBehind) {
  plat::HeadlessConfig config = road::config();
  config.engine.seed = 5;
  config.frameRate = 20;
  hub::HubRun run({{"tutorial", 1}}, config);
  Timer* other = Timer::create();  // a timer of another screen, counting through the games
  other->setTimer(100000, [] {}, false);
  int disturbances = 0;
  for (uint64_t seed : {30u, 31u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    app::AutoplayOptions o;
    o.style = Modes::Powerups;
    o.seed = seed;
    o.disturb = true;
    o.maxSeconds = 100000;
    app::Autoplay autoplay(run.driver, o);
    const bool ok = autoplay.run();
    std::string log;
    for (const std::string& l : autoplay.lines()) log += l + "\n";
    ASSERT_TRUE(ok) << autoplay.failure() << "\n" << log;
    disturbances += autoplay.disturbances();
    run.seconds(1);
    EXPECT_EQ(itemsOnStage(), 0);
    EXPECT_EQ(liveBombs(), 0);
    EXPECT_EQ(liveSizeEffects(), 0);
    EXPECT_FALSE(other->paused());
  }
  EXPECT_GT(disturbances, 10);
}

}  // namespace
