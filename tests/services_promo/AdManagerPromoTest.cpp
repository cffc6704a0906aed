// The promotion through the ad manager, as the game would run it once ads are switched on: the
// configuration names a new version and its video, the manager's first frame asks for caching, the
// video arrives, and a show plays it with the game's audio paused until the player is closed.
#include <gtest/gtest.h>

#include "services/QuilloAdManager.h"
#include "tests/services_promo/PromoWorld.h"

namespace {

TEST(PromoThroughTheAdManager, ANewVersionsVideoIsCachedShownAndClosed) {
  promotest::PromoWorld w;
  const std::string video = promotest::readBytes(promotest::testVideoPath());
  std::atomic<int> videoHits{0};
  w.server.server.Get("/promo.mp4", [&](const httplib::Request&, httplib::Response& res) {
    ++videoHits;
    res.set_content(video, "video/mp4");
  });
  std::string document;
  w.server.server.Get("/config", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(document, "application/json");
  });
  document = "{\"androidEnabled\": true, \"androidVersion\": 2, \"maxViews\": 1, \"addLoadUrl\": \"" +
             w.serve("/promo.mp4") + "\", \"androidStoreUrl\": \"https://store.example.org/game\"}";
  RemoteConfigStuff::configAddressSetting = w.serve("/config");
  QuilloAdManager::resetForTests();
  plat::SceneObject holder = plat::SceneObject::create("Main");
  ASSERT_NE(holder.addComponent<QuilloAdManager>(), nullptr);
  ASSERT_NE(QuilloAdManager::Instance(), nullptr);

  ASSERT_TRUE(w.runUntil([&] { return w.hasVideo(); }));
  EXPECT_EQ(videoHits.load(), 1);
  ASSERT_TRUE(QuilloAdManager::hasAnyInterstitialsReady(AdPlacement::Preroll));
  EXPECT_EQ(QuilloAdManager::show(AdPlacement::Preroll, AdDisplayResult::NormalShown), AdDisplayResult::NormalShown);
  EXPECT_TRUE(plat::Audio::paused());
  plat::ComponentHandle<CrossPromoVideoPlayer> player = CrossPromoVideoPlayer::instance();
  ASSERT_TRUE(player);
  ASSERT_TRUE(w.runUntil([&] { return player && player.get()->onCompleteRoot.activeSelf(); }, 30));
  EXPECT_TRUE(plat::Audio::paused());
  player.get()->Ui_click_Hide();
  EXPECT_FALSE(plat::Audio::paused());
  // Its one view is spent: nothing is ready any more, and the video stays for a later version's check.
  EXPECT_FALSE(QuilloAdManager::hasAnyInterstitialsReady(AdPlacement::Preroll));
  EXPECT_TRUE(w.hasVideo());
  EXPECT_EQ(w.store().getInt("adViews"), 1);
  EXPECT_EQ(w.store().getInt("seen"), 2);
  plat::SceneObject::destroyImmediate(holder);
  QuilloAdManager::resetForTests();
}

}  // namespace
