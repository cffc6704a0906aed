// The twist toggles' stored states: what a run starts with, given what earlier runs stored.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>

#include "platform/services/DataFolder.h"
#include "platform/services/KeyValueStore.h"
#include "playstyles/twists/TwistStates.h"
#include "services/RvSaveInterface.h"
#include "tests/support/LogCapture.h"

namespace battle_params {
namespace {

class TwistStatesTest : public ::testing::Test {
 protected:
  TwistStatesTest() { RvSaveInterface::attachStore(store.get()); }
  ~TwistStatesTest() override { RvSaveInterface::attachStore(nullptr); }

  testsupport::LogCapture log{plat::LogLevel::Warning};
  plat::DataFolder folder = std::move(*plat::DataFolder::temporary("twist-states-test"));
  std::unique_ptr<plat::KeyValueStore> store = std::make_unique<plat::KeyValueStore>(folder);
};

using States = std::array<bool, kTwistSlots>;  // DEFAULT, FAST, AI, BULL_ENABLED

TEST_F(TwistStatesTest, StartUpFlagsFollowTheStoredKeys) {
  struct Case {
    const char* stored;
    std::optional<int> speed, ai;
    States flags;
  };
  const Case cases[] = {
      {"nothing", std::nullopt, std::nullopt, {true, false, true, true}},
      // Speed and bulls share one key: both slots take it.
      {"speed 1", 1, std::nullopt, {true, true, true, true}},
      {"speed 0", 0, std::nullopt, {true, false, true, false}},
      {"ai 0", std::nullopt, 0, {true, false, false, true}},
      {"ai 1, speed 0", 0, 1, {true, false, true, false}},
      // A bool reads true above 0; a negative int does not count as stored.
      {"speed 2", 2, std::nullopt, {true, true, true, true}},
      {"speed -1, ai -1", -1, -1, {true, false, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    store = std::make_unique<plat::KeyValueStore>(folder, c.stored);
    RvSaveInterface::attachStore(store.get());
    if (c.speed) store->set("speedTwistState", *c.speed);
    if (c.ai) store->set("aiTwistState", *c.ai);
    EXPECT_EQ(TwistStates::storedStates(), c.flags);
    EXPECT_FALSE(TwistStates::storedState(TwistType::LAST_TWIST_ENUM));
  }
}

// A toggle stores its new state; the next run starts the speed and the bull slot from whichever of
// the two was toggled last.
TEST_F(TwistStatesTest, ATogglesStateReachesTheNextRun) {
  TwistStates::saveState(TwistType::FAST, true);
  EXPECT_EQ(TwistStates::storedStates(), (States{true, true, true, true}));

  TwistStates::saveState(TwistType::BULL_ENABLED, false);
  EXPECT_EQ(TwistStates::storedStates(), (States{true, false, true, false}));

  TwistStates::saveState(TwistType::AI, false);
  EXPECT_EQ(store->getInt("aiTwistState", -1), 0);
  TwistStates::saveState(TwistType::AI, true);
  EXPECT_EQ(store->getInt("aiTwistState", -1), 1);

  TwistStates::saveState(TwistType::DEFAULT, false);
  EXPECT_EQ(store->size(), 2u);
  EXPECT_TRUE(TwistStates::storedState(TwistType::DEFAULT));
}

}  // namespace
}  // namespace battle_params
