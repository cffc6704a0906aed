#pragma once
// A real store file in a temporary folder, attached to the facade, and a wall clock that moves only
// when told. `restartStore` closes the store and opens a new one on the same file, as a new process
// would, with the statistics back at process start.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/services/DataFolder.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/WallClock.h"
#include "services/ExtraStatistics.h"
#include "services/RvSaveInterface.h"
#include "tests/support/LogCapture.h"

namespace services_store {

class StoreFixture : public ::testing::Test {
 protected:
  StoreFixture() {
    openStore();
    ExtraStatistics::attachClock(&clock);
    ExtraStatistics::resetForTests();
  }
  ~StoreFixture() override {
    RvSaveInterface::attachStore(nullptr);
    ExtraStatistics::attachClock(nullptr);
    ExtraStatistics::resetForTests();
    ExtraStatistics::roundStartEvent.clear();
    ExtraStatistics::roundEndEvent.clear();
  }

  void openStore() {
    store = std::make_unique<plat::KeyValueStore>(folder);
    RvSaveInterface::attachStore(store.get());
  }
  // A new store on a new, empty file.
  void emptyStore() {
    RvSaveInterface::attachStore(nullptr);
    store.reset();
    std::filesystem::remove(file);
    openStore();
  }
  void restartStore() {
    RvSaveInterface::attachStore(nullptr);
    store.reset();
    ExtraStatistics::resetForTests();
    openStore();
  }

  testsupport::LogCapture log{plat::LogLevel::Warning};
  plat::DataFolder folder = std::move(*plat::DataFolder::temporary("services-store-test"));
  std::filesystem::path file = folder.root() / std::string(plat::KeyValueStore::kDefaultFileName);
  plat::ManualWallClock clock{plat::UtcTime::fromCivil(2024, 5, 17, 9, 30, 12, 1'234'567)};
  std::unique_ptr<plat::KeyValueStore> store;
};

}  // namespace services_store
