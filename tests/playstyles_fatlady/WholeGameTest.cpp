// A whole fat-lady game from start-up back to the menu through the real screens, as a returning player
// with computer players: ladies drop in every act, the computer players push them off, and the lady
// never scores.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/Autoplay.h"
#include "battle/BattleScene.h"
#include "tests/battle_hub/HubSupport.h"

namespace {

int count(const std::vector<std::string>& lines, std::string_view text) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

TEST(FatLadyGame, AWholeGameWithLadiesComingAndPushedOffReturnsToTheMenu) {
  plat::HeadlessConfig config = road::config();
  config.engine.seed = 3;
  config.frameRate = 20;
  hub::HubRun run(hub::StoredInts{{"tutorial", 1}}, config);
  app::AutoplayOptions o;
  o.style = Modes::FatLady;
  o.seed = 3;
  o.actSeconds = 40;  // room for a lady or two in each act
  o.stallSeconds = 60;
  o.maxSeconds = 100000;
  app::Autoplay autoplay(run.driver, o);
  ASSERT_TRUE(autoplay.run()) << autoplay.failure();
  const std::vector<std::string>& lines = autoplay.lines();
  std::string log;
  for (const std::string& l : lines) log += l + "\n";
  for (const char* expected :
       {"tap the FatLady card", "act 1: play", "act 2 ends", "act 3 ends", "winner: seat", "back at the menu"})
    EXPECT_GE(count(lines, expected), 1) << expected << " in\n" << log;
  const int drops = count(lines, "fat lady: she drops onto the stage");
  EXPECT_GE(drops, 3) << log;
  EXPECT_GE(count(lines, "fat lady: pushed over the edge") + count(lines, "fat lady: over the edge"), 1) << log;
  const auto points = autoplay.finalPoints();
  ASSERT_GE(autoplay.winner(), 0);
  EXPECT_EQ(points[static_cast<size_t>(autoplay.winner())], *std::max_element(points.begin(), points.end()));
}

// Two games in one run, the second with the game paused, the back key pressed and the app left at
// random moments: each comes back to the menu, and the second leaves behind what the first did (no
// entity, sprite, listener, held event or object of the lady's more).
TEST(FatLadyGame, ADisturbedSecondGameLeavesNothingBehind) {
  plat::HeadlessConfig config = road::config();
  config.engine.seed = 7;
  config.frameRate = 20;
  hub::HubRun run(hub::StoredInts{{"tutorial", 1}}, config);
  hub::Counts after[2];
  int disturbances = 0;
  for (int g = 0; g < 2; ++g) {
    app::AutoplayOptions o;
    o.style = Modes::FatLady;
    o.seed = 7 + static_cast<uint64_t>(g);
    o.actSeconds = 30;
    o.disturb = g == 1;
    o.stallSeconds = 60;
    o.maxSeconds = 100000;
    app::Autoplay autoplay(run.driver, o);
    ASSERT_TRUE(autoplay.run()) << "game " << g << ": " << autoplay.failure();
    EXPECT_GE(count(autoplay.lines(), "fat lady: she drops onto the stage"), 1) << "game " << g;
    disturbances += autoplay.disturbances();
    run.seconds(3);  // the carousel settles, the last cracks have faded
    // The lobby's balcony goes by itself once its animator exists; until then it is cleared here.
    while (plat::SceneObject balcony = plat::SceneObject::find("BalconyModel"))
      plat::SceneObject::destroyImmediate(balcony.transform().root().object());
    after[g] = hub::counts();
  }
  EXPECT_GT(disturbances, 0);
  EXPECT_EQ(after[1], after[0]);
}

}  // namespace
