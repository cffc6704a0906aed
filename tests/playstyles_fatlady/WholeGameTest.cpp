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

}  // namespace
