#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "services/AdproviderQuilloInternal.h"
#include "services/QuilloCrossPromo.h"
#include "tests/services_promo/PromoWorld.h"
#include "tests/support/LogCapture.h"

namespace {

using promotest::PromoWorld;
using testsupport::LogCapture;

struct ProviderWorld : PromoWorld {
  ProviderWorld() {
    video = promotest::readBytes(promotest::testVideoPath());
    auto& s = server.server;
    s.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(document, "application/json");
    });
    s.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    s.Get("/promo.mp4", [this](const httplib::Request&, httplib::Response& res) {
      ++videoHits;
      res.set_content(video, "video/mp4");
    });
  }

  void storeCounts(int requests, int views, int seen) {
    store().set("requests", requests);
    store().set("adViews", views);
    store().set("seen", seen);
  }
  void putVideo() { ASSERT_TRUE(folder().writeFile("promo.mp4", video)); }

  // The provider on its own object, its configuration fetched from /config (or not at all).
  AdproviderQuilloInternal* make(bool autoCache, const std::string& configPath = "/config") {
    RemoteConfigStuff::configAddressSetting = configPath.empty() ? std::string() : serve(configPath);
    plat::SceneObject o = plat::SceneObject::create("CrossPromo");
    return o.addConfigured<AdproviderQuilloInternal>([&](AdproviderQuilloInternal& p) { p.autoCacheNewOnConfigChange = autoCache; });
  }
  // A configuration taken as if fetched.
  static void configure(AdproviderQuilloInternal& p, int maxViews, int skip, bool enabled = true) {
    RemoteConfigValues v;
    v.adEnabled = enabled;
    v.maxViews = maxViews;
    v.skipAdsMod = skip;
    v.adLoadUrl = "https://cdn.example.org/promo.mp4";
    p.settingsLoader.get()->onSettingsLoaded(v);
  }

  std::string document = "{}";
  std::string video;
  std::atomic<int> videoHits{0};
};

// The version table: the stored "seen" against the fetched version. A new version starts the counts
// again, deletes the old video and, with autoCacheNewOnConfigChange, downloads the new one.
TEST(PromoProvider, ANewConfigurationVersionStartsAgainAndDownloadsWhenAsked) {
  struct Case {
    int seen;
    const char* document;
    bool autoCache;
    bool reset;
    bool downloads;
  };
  for (const Case& c : {Case{0, "{}", true, false, false}, Case{0, "{\"androidVersion\": 0}", true, false, false},
                        Case{0, "{\"androidVersion\": 1}", true, true, true},
                        Case{0, "{\"androidVersion\": 1}", false, true, false},
                        Case{3, "{\"androidVersion\": 3}", true, false, false},
                        Case{3, "{\"androidVersion\": 2}", false, true, false},
                        Case{-4, "{\"androidVersion\": -4}", true, false, false}}) {
    SCOPED_TRACE(std::string(c.document) + " seen " + std::to_string(c.seen) + (c.autoCache ? " auto" : ""));
    ProviderWorld w;
    w.storeCounts(5, 2, c.seen);
    w.putVideo();
    ASSERT_TRUE(w.folder().writeFile("promo.mp4", "the old video"));
    w.document = c.document;
    // Every configuration names the video: only a new version with the flag may fetch it.
    w.document.insert(1, std::string("\"addLoadUrl\": \"") + w.serve("/promo.mp4") + "\"" + (w.document.size() > 2 ? ", " : ""));
    AdproviderQuilloInternal* p = w.make(c.autoCache);
    EXPECT_EQ(p->requestCount, 5);
    EXPECT_EQ(p->views, 2);
    EXPECT_EQ(p->lastSeenVersion, c.seen);
    ASSERT_TRUE(w.runUntil([&] { return p->settingsLoader.get()->loaded; }));
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(w.store().getInt("requests", -1), c.reset ? 0 : 5);
    EXPECT_EQ(w.store().getInt("adViews", -1), c.reset ? 0 : 2);
    EXPECT_EQ(p->requestCount, c.reset ? 0 : 5);
    EXPECT_EQ(p->views, c.reset ? 0 : 2);
    EXPECT_EQ(w.store().getInt("seen", -99), p->settingsLoader.get()->version);
    EXPECT_EQ(w.videoHits.load(), c.downloads ? 1 : 0);
    const std::optional<std::string> file = w.folder().readFile("promo.mp4");
    if (c.downloads) EXPECT_TRUE(file && *file == w.video);
    else if (c.reset) EXPECT_FALSE(file);
    else EXPECT_EQ(file.value_or(""), "the old video");
  }
}

// A fetch that fails resets nothing and deletes nothing.
TEST(PromoProvider, AFailedFetchResetsNothing) {
  ProviderWorld w;
  w.storeCounts(7, 1, 2);
  ASSERT_TRUE(w.folder().writeFile("promo.mp4", "kept"));
  AdproviderQuilloInternal* p = w.make(true, "/broken");
  ASSERT_TRUE(w.settle());
  w.runFor(0.05);
  EXPECT_FALSE(p->settingsLoader.get()->loaded);
  EXPECT_EQ(w.store().getInt("requests"), 7);
  EXPECT_EQ(w.store().getInt("adViews"), 1);
  EXPECT_EQ(w.store().getInt("seen"), 2);
  EXPECT_EQ(w.folder().readFile("promo.mp4").value_or(""), "kept");
  EXPECT_FALSE(p->hasAdReady());
}

// skipRequest: every (skip + 1)-th counted query is ready; -1 never, nor the largest int (whose + 1 does
// not overflow here).
TEST(PromoProvider, SkipRequestSpacesTheReadyAnswers) {
  struct Case {
    int skip;
    std::vector<bool> ready;
  };
  for (const Case& c : {Case{0, {true, true, true, true}}, Case{1, {false, true, false, true}},
                        Case{2, {false, false, true, false, false, true}}, Case{-1, {false, false, false, false}},
                        Case{INT_MAX, {false, false, false, false}}, Case{INT_MIN, {false, false, false}}}) {
    SCOPED_TRACE("skipRequest " + std::to_string(c.skip));
    ProviderWorld w;
    w.putVideo();
    AdproviderQuilloInternal* p = w.make(false, "");
    ProviderWorld::configure(*p, 100, c.skip);
    for (size_t i = 0; i < c.ready.size(); ++i) EXPECT_EQ(p->hasAdReady(), c.ready[i]) << "query " << i + 1;
    EXPECT_EQ(w.store().getInt("requests"), static_cast<int>(c.ready.size()));
  }
}

// maxViews 3: after three shows the promotion is no longer ready and no more queries are counted; a
// promotion switched off, or without its video, counts nothing either.
TEST(PromoProvider, MaxViewsEndsTheShowsAndUncountedQueriesStayUncounted) {
  ProviderWorld w;
  w.putVideo();
  AdproviderQuilloInternal* p = w.make(false, "");
  ProviderWorld::configure(*p, 3, 0);
  for (int show = 0; show < 3; ++show) {
    ASSERT_TRUE(p->hasAdReady()) << "show " << show;
    CrossPromoVideoPlayer* player = p->showAd();
    ASSERT_NE(player, nullptr);
    player->Ui_click_Hide();
    w.frame();
  }
  EXPECT_EQ(w.store().getInt("adViews"), 3);
  EXPECT_FALSE(p->hasAdReady());
  EXPECT_FALSE(p->hasAdReady());
  EXPECT_EQ(w.store().getInt("requests"), 3);

  ProviderWorld::configure(*p, 10, 0, false);
  EXPECT_FALSE(p->hasAdReady());
  ProviderWorld::configure(*p, 10, 0, true);
  ASSERT_TRUE(w.folder().remove("promo.mp4"));
  EXPECT_FALSE(p->hasAdReady());
  EXPECT_EQ(w.store().getInt("requests"), 3);
}

// Negative stored counts read as 0; counts at the largest int stay there; "seen" reads as stored.
TEST(PromoProvider, StoredCountsAreReadSafelyAndNeverOverflow) {
  {
    ProviderWorld w;
    w.storeCounts(-5, -2, -3);
    AdproviderQuilloInternal* p = w.make(false, "");
    EXPECT_EQ(p->requestCount, 0);
    EXPECT_EQ(p->views, 0);
    EXPECT_EQ(p->lastSeenVersion, -3);
  }
  ProviderWorld w;
  w.storeCounts(INT_MAX, INT_MAX - 1, 0);
  w.putVideo();
  AdproviderQuilloInternal* p = w.make(false, "");
  ProviderWorld::configure(*p, INT_MAX, 0);
  EXPECT_TRUE(p->hasAdReady());
  EXPECT_EQ(w.store().getInt("requests"), INT_MAX);
  p->showAd()->Ui_click_Hide();
  EXPECT_EQ(p->views, INT_MAX);
  EXPECT_FALSE(p->hasAdReady());  // INT_MAX views of INT_MAX
  p->showAd()->Ui_click_Hide();
  EXPECT_EQ(w.store().getInt("adViews"), INT_MAX);
}

// The caching request does not look at whether the promotion is on: a loaded configuration and no
// video downloads it; before a configuration arrives nothing is asked.
TEST(PromoProvider, CachingDownloadsOnceAConfigurationIsLoadedEvenWhenSwitchedOff) {
  ProviderWorld w;
  w.document = "{\"androidEnabled\": false, \"addLoadUrl\": \"" + w.serve("/promo.mp4") + "\"}";
  AdproviderQuilloInternal* p = w.make(false);
  p->cacheNewAd();
  EXPECT_EQ(w.services.web().running(), 1);  // only the configuration
  ASSERT_TRUE(w.runUntil([&] { return p->settingsLoader.get()->loaded; }));
  p->cacheNewAd();
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(w.videoHits.load(), 1);
  EXPECT_TRUE(w.hasVideo());
  EXPECT_FALSE(p->hasAdReady());
  p->cacheNewAd();  // the video is there: nothing more
  w.settle();
  EXPECT_EQ(w.videoHits.load(), 1);
}

// The ad service: "CrossPromo", its object from the template, a show pauses the game's audio until the
// player closes.
TEST(PromoService, TheServiceShowsThePromotionWithTheGamesAudioPausedUntilItCloses) {
  ProviderWorld w;
  w.putVideo();
  QuilloCrossPromo service;
  EXPECT_EQ(service.getName(), "CrossPromo");
  EXPECT_FALSE(service.hasAdReady(AdPlacement::Preroll));  // no provider yet
  service.init();
  AdproviderQuilloInternal* p = service.promoProvide.get();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->autoCacheNewOnConfigChange);
  EXPECT_TRUE(p->object().keptAcrossLoads());
  EXPECT_FALSE(service.hasAdReady(AdPlacement::Preroll));
  ProviderWorld::configure(*p, 1, 0);
  ASSERT_TRUE(service.hasAdReady(AdPlacement::Preroll));
  service.showAd(AdPlacement::Preroll);
  EXPECT_TRUE(plat::Audio::paused());
  plat::ComponentHandle<CrossPromoVideoPlayer> player = CrossPromoVideoPlayer::instance();
  ASSERT_TRUE(player);
  w.frame();
  ASSERT_TRUE(player);
  player.get()->Ui_click_Hide();
  EXPECT_FALSE(plat::Audio::paused());
  EXPECT_EQ(CrossPromoVideoPlayer::instance(), nullptr);
  EXPECT_FALSE(service.hasAdReady(AdPlacement::Preroll));  // its one view is spent
}

}  // namespace
