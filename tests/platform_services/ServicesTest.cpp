/*
 * Builds the whole plat::Services bundle and checks its two ways of running. Without options it
 * works in a temporary folder, with recorders in place of the browser and dialogs; with a
 * dataFolder it keeps its files for the next bundle.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/services/Services.h"
#include "tests/platform_services/ServicesTestSupport.h"

namespace {

namespace fs = std::filesystem;

TEST(ServicesBundle, AHeadlessRunGetsStandInsAndLeavesNothingBehind) {
  testsupport::LogCapture log;
  fs::path root;
  {
    // The inner block destroys the bundle before the folder is looked for, so root is copied out
    // first.
    plat::Services services;
    root = services.dataFolder().root();
    EXPECT_TRUE(services.dataFolder().isTemporary());
    EXPECT_TRUE(services.store().persistent());
    ASSERT_NE(services.urlRecorder(), nullptr);
    ASSERT_NE(services.scriptedDialogs(), nullptr);
    EXPECT_FALSE(services.locale().empty());

    services.store().set("GameStartTotal", 1);
    // The click is scripted before the dialog is shown, and the callback must have stored it once
    // poll() returns.
    services.scriptedDialogs()->clickButton("Quit");
    std::string answer;
    services.dialogs().show({"Quit", "Leave?", "Quit", "Stay"}, [&](const plat::DialogEvent& e) { answer = e.button; });
    EXPECT_TRUE(services.urls().open("https://example.com/"));
    services.poll();
    EXPECT_EQ(answer, "Quit");
    EXPECT_EQ(services.urlRecorder()->opened.size(), 1u);
    services.shutdown();
    EXPECT_EQ(services.store().pendingChanges(), 0u);
  }
  EXPECT_FALSE(fs::exists(root));
  EXPECT_EQ(log.warnings(), 0) << log.all();
}

TEST(ServicesBundle, ADesktopFolderIsKeptAndReopened) {
  auto scratch = plat::DataFolder::temporary("bundle-test");
  fs::path prefs = scratch->root() / "prefs";
  {
    plat::Services services({.dataFolder = prefs});
    EXPECT_FALSE(services.dataFolder().isTemporary());
    // No shutdown() or poll() follows: destroying the bundle must be enough to save the value.
    services.store().set("EverLaunchedVersion15", 1);
  }
  plat::Services again({.dataFolder = prefs});
  EXPECT_EQ(again.store().getInt("EverLaunchedVersion15"), 1);
}

}  // namespace
