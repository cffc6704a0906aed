// The ad manager in the start scene of a headless game: absent unless the setting turns it on; on, it
// runs over the desktop's video-ad package, which never has an ad, and the menu's level choice and the
// lobby's exit abort its retries.
#include <gtest/gtest.h>

#include "platform/core/Audio.h"
#include "services/QuilloAdManager.h"
#include "tests/battle_hub/HubSupport.h"
#include "tests/support/LogCapture.h"

namespace {

// The setting and the manager's state are static and shared by the whole test program. The
// destructor restores them even when a fatal assertion leaves the test early. Declare the guard
// before the HubRun: locals are destroyed in reverse order, so the run then ends while the setting
// still holds.
struct SettingGuard {
  explicit SettingGuard(bool on) {
    QuilloAdManager::resetForTests();
    QuilloAdManager::enabledSetting = on;
  }
  ~SettingGuard() {
    QuilloAdManager::enabledSetting = false;
    QuilloAdManager::resetForTests();
  }
};

TEST(AdsInTheGame, OffByDefaultTheStartSceneHoldsNoManager) {
  // Read before the guard is made, because the guard writes the setting itself and would hide a
  // changed default.
  EXPECT_FALSE(QuilloAdManager::enabledSetting);
  SettingGuard off(false);
  testsupport::LogCapture log(plat::LogLevel::Info);
  hub::HubRun run;
  ASSERT_TRUE(run.reachBattle());
  run.seconds(1);
  EXPECT_EQ(plat::SceneObject::find("Main").getComponent<QuilloAdManager>(), nullptr);
  EXPECT_EQ(QuilloAdManager::Instance(), nullptr);
  EXPECT_EQ(QuilloAdManager::show(AdPlacement::Preroll, AdDisplayResult::NormalShown), AdDisplayResult::Fail);
  EXPECT_EQ(log.countContaining("AAAAA"), 0) << log.all();
}

TEST(AdsInTheGame, SwitchedOnItRunsOverTheDesktopPackageAndTheHandOversAbortItsRetries) {
  SettingGuard on(true);
  testsupport::LogCapture log(plat::LogLevel::Info);
  hub::HubRun run({{"tutorial", 1}, {"EverLaunchedVersion15", 1}});
  ASSERT_TRUE(run.reachBattle());
  run.seconds(0.5);
  QuilloAdManager* manager = QuilloAdManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(plat::SceneObject::find("Main").getComponent<QuilloAdManager>(), manager);
  EXPECT_EQ(manager->adServicesIncentivized.size(), 2u);
  EXPECT_EQ(log.countContaining("\nAAAAA\nLoaded CrossPromo\nAAAAA\n"), 1);
  EXPECT_EQ(log.countContaining("\nAAAAA\nLoaded VideoMulti\nAAAAA\n"), 1);
  EXPECT_FALSE(QuilloAdManager::hasAnyInterstitialsReady(AdPlacement::Preroll));

  EXPECT_EQ(QuilloAdManager::show(AdPlacement::Preroll, AdDisplayResult::IncentivizedShown), AdDisplayResult::Fail);
  EXPECT_FALSE(plat::Audio::paused());
  // The failed show has armed the retries. No time is run before the level is chosen, so only the
  // hand-over can have stopped the timer.
  EXPECT_TRUE(manager->retryTimer.get()->running);
  ASSERT_TRUE(BattleScene::m_menuMode);
  BattleScene::m_menuScene->levelSelected(Modes::Original);
  EXPECT_FALSE(manager->retryTimer.get()->running) << "the menu's hand-over aborts";
  run.seconds(0.5);

  // A new show arms the timer again, this time to test the way back to the menu.
  QuilloAdManager::show(AdPlacement::Preroll, AdDisplayResult::NormalShown);
  EXPECT_TRUE(manager->retryTimer.get()->running);
  MkEventManager::dispatchEvent(MkEventType::Scene, "to menu");
  EXPECT_FALSE(manager->retryTimer.get()->running) << "the lobby's exit aborts";
  // Two failed shows, two lines; retries in between write none.
  EXPECT_EQ(log.countContaining("\nAAAAA\nNo Preroll cached on any service.\nAAAAA\n"), 2);
}

}  // namespace
