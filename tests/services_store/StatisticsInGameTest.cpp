#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/services/Services.h"
#include "services/ExtraStatistics.h"
#include "services/RvSaveInterface.h"
#include "tests/frame_road/RoadSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using plat::UtcTime;

// ---- in the running game ----

// The start object carries the statistics: a headless game started on a real store file, quit, and
// started again on the same folder.
TEST(StatisticsInTheGame, TheStartObjectCountsStartsAndKeepsTheLeaveTimeAcrossRuns) {
  auto folder = plat::DataFolder::temporary("services-store-game");
  ASSERT_TRUE(folder);
  plat::ManualWallClock clock(UtcTime::fromCivil(2024, 5, 17, 20, 0));
  const auto oneRun = [&] {
    plat::ServicesSetup setup;
    setup.dataFolder = folder->root();
    setup.clock = &clock;
    plat::Services services(setup);
    {
      road::GameRun run(road::config(), &services);
      run.driver.runFrames(5);
      plat::ScriptEvent quit;
      quit.kind = plat::ScriptEvent::Kind::Quit;
      run.driver.inject(quit);
      run.driver.runFrames(5);
      EXPECT_TRUE(run.driver.finished());
    }
    services.shutdown();
  };
  oneRun();
  clock.advanceSeconds(7200);
  oneRun();
  plat::KeyValueStore store(*folder);
  EXPECT_EQ(store.getInt("returnsTotal"), 2);
  EXPECT_EQ(RvSaveInterface::decodeDate(store.getString("lastReturnToGame")), clock.now());
}

TEST(StatisticsInTheGame, ADamagedStoreFileLeavesTheGameRunningOnDefaultsWithOneWarning) {
  auto folder = plat::DataFolder::temporary("services-store-damaged");
  ASSERT_TRUE(folder);
  {
    std::ofstream out(folder->root() / "store.db", std::ios::binary);
    out << "SQLite format 3" << std::string(200, '\x5a');
  }
  testsupport::LogCapture log(plat::LogLevel::Warning);
  plat::ServicesSetup setup;
  setup.dataFolder = folder->root();
  plat::Services services(setup);
  road::GameRun run(road::config(), &services);
  EXPECT_TRUE(run.reachBattle());
  EXPECT_EQ(ExtraStatistics::returnsToGameTotal, 1);
  EXPECT_TRUE(ExtraStatistics::readyToShowMultiplayerReminder());
  // One warning about the file (the rest of the log is the loading's business), and the facade and the
  // statistics read and write the new empty store in silence.
  EXPECT_EQ(log.countContaining(plat::LogLevel::Warning, "Key-value store"), 1) << log.all();
  EXPECT_EQ(log.countContaining("moved it aside"), 1) << log.all();
  EXPECT_EQ(log.countContaining("RvSaveInterface"), 0) << log.all();
  EXPECT_TRUE(services.store().persistent());
  EXPECT_EQ(services.store().getInt("returnsTotal"), 1);
}

}  // namespace
