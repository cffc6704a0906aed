// The completion flag over what the store holds: its own key, or an older version's launch mark when
// the key is missing; read once per process; written through to the file at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "platform/services/DataFolder.h"
#include "platform/services/KeyValueStore.h"
#include "playstyles/tutorial/TutorialData.h"
#include "services/RvSaveInterface.h"
#include "tests/support/LogCapture.h"

namespace {

class TutorialFlag : public ::testing::Test {
 protected:
  TutorialFlag() {
    RvSaveInterface::attachStore(store.get());
    TutorialData::resetForTests();
  }
  ~TutorialFlag() override {
    RvSaveInterface::attachStore(nullptr);
    TutorialData::resetForTests();
  }

  plat::DataFolder folder = std::move(*plat::DataFolder::temporary("tutorial-flag-test"));
  std::unique_ptr<plat::KeyValueStore> store = std::make_unique<plat::KeyValueStore>(folder);
};

struct StoredCase {
  const char* name;
  std::optional<int> tutorial;
  std::optional<int> everLaunched;
  bool completed;
  int storedAfter;  // "tutorial" after the first read
};

void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class TutorialFlagStored : public TutorialFlag, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(TutorialFlagStored, ReadsTheFlagAndStoresWhatItConcluded) {
  const StoredCase& c = GetParam();
  if (c.tutorial) store->set("tutorial", *c.tutorial);
  if (c.everLaunched) store->set("EverLaunchedVersion15", *c.everLaunched);
  EXPECT_EQ(TutorialData::isTutorialCompleted(), c.completed);
  ASSERT_TRUE(store->hasKey("tutorial"));
  EXPECT_EQ(store->getInt("tutorial", -100), c.storedAfter);
  // The older version's mark is only read, never changed.
  EXPECT_EQ(store->hasKey("EverLaunchedVersion15"), c.everLaunched.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TutorialFlagStored,
    ::testing::Values(
        // No key of its own: an older version that had launched counts as completed.
        StoredCase{"BothAbsent", {}, {}, false, 0}, StoredCase{"NoKeyNotLaunched", {}, 0, false, 0},
        StoredCase{"NoKeyLaunched", {}, 1, true, 1}, StoredCase{"NoKeyLaunchMarkTwo", {}, 2, false, 0},
        // Its own key wins over the launch mark; any value but 0 is completed.
        StoredCase{"ZeroAlone", 0, {}, false, 0}, StoredCase{"ZeroThoughLaunched", 0, 1, false, 0},
        StoredCase{"ZeroNotLaunched", 0, 0, false, 0}, StoredCase{"OneAlone", 1, {}, true, 1},
        StoredCase{"OneNotLaunched", 1, 0, true, 1}, StoredCase{"OneLaunched", 1, 1, true, 1},
        StoredCase{"SevenAlone", 7, {}, true, 7}, StoredCase{"MinusTwoNotLaunched", -2, 0, true, -2},
        StoredCase{"MinusOneLaunched", -1, 1, true, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialFlag, IsReadOncePerProcessAndWrittenThroughTheSetter) {
  EXPECT_FALSE(TutorialData::isTutorialCompleted());
  // Something else writing the key later is not seen in this process...
  store->set("tutorial", 1);
  EXPECT_FALSE(TutorialData::isTutorialCompleted());
  // ...but it is at the next start.
  TutorialData::resetForTests();
  EXPECT_TRUE(TutorialData::isTutorialCompleted());

  TutorialData::setTutorialCompleted(false);
  EXPECT_FALSE(TutorialData::isTutorialCompleted());
  EXPECT_EQ(store->getInt("tutorial", -1), 0);
  TutorialData::setTutorialCompleted(true);
  EXPECT_TRUE(TutorialData::isTutorialCompleted());
  EXPECT_EQ(store->getInt("tutorial", -1), 1);
}

// A run that dies right after the carousel opened still finds the tutorial completed: the write has
// reached the file before the process ends, without the store's closing flush.
TEST_F(TutorialFlag, TheWriteIsOnTheDiskAtOnce) {
  ASSERT_TRUE(store->persistent());
  EXPECT_FALSE(TutorialData::isTutorialCompleted());
  TutorialData::setTutorialCompleted(true);
  EXPECT_EQ(store->pendingChanges(), 0u);
  // A second store on the same file while the first is still open: what a new process would read.
  plat::KeyValueStore reader(folder);
  EXPECT_EQ(reader.getInt("tutorial", -1), 1);
}

// The carousel sets the flag at every entry: only a change reaches the disk. Another value left
// pending shows whether the setter flushed.
TEST_F(TutorialFlag, OnlyAChangeIsWrittenAndFlushed) {
  struct Case {
    const char* name;
    std::optional<int> stored;
    bool set;
    bool flushes;
  };
  const Case cases[] = {{"completed again", 1, true, false},
                        {"not completed again", 0, false, false},
                        {"first run, not completed", {}, false, false},
                        {"now completed", 0, true, true},
                        {"first run, now completed", {}, true, true},
                        {"completed taken back", 1, false, true}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store = std::make_unique<plat::KeyValueStore>(folder, "case" + std::to_string(++n) + ".db");
    RvSaveInterface::attachStore(store.get());
    TutorialData::resetForTests();
    if (c.stored) store->set("tutorial", *c.stored);
    ASSERT_TRUE(store->flush());
    store->set("other", 5);
    ASSERT_EQ(store->pendingChanges(), 1u);

    TutorialData::setTutorialCompleted(c.set);
    EXPECT_EQ(TutorialData::isTutorialCompleted(), c.set);
    EXPECT_EQ(store->getInt("tutorial", -1), c.set ? 1 : 0);
    EXPECT_EQ(store->pendingChanges() == 0, c.flushes);
  }
}

TEST_F(TutorialFlag, WithoutAStoreTheFlagIsFalseAndAWriteLastsTheRun) {
  RvSaveInterface::attachStore(nullptr);
  testsupport::LogCapture warnings(plat::LogLevel::Warning);
  EXPECT_FALSE(TutorialData::isTutorialCompleted());
  TutorialData::setTutorialCompleted(true);
  EXPECT_TRUE(TutorialData::isTutorialCompleted());
  EXPECT_GE(warnings.size(), 1u);
}

}  // namespace
