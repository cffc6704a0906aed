// The video-ad package's bookkeeping of a show, and the video-ad service over a scripted package: the
// audio paused for a show always comes back, and nothing else resumes a pause that is not the show's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/services_ads/ScriptedAds.h"

namespace {

using namespace adstest;
using plat::VideoAdResult;

// Writes down what reaches it.
class Heard final : public plat::IVideoAdListener {
 public:
  // Each callback adds one line to the same list, so a single comparison checks both the content
  // and the order across the different kinds of report. The views are copied into strings, so the
  // list does not depend on the caller's text.
  void onAdsReady(std::string_view id) override { seen.push_back("ready " + std::string(id)); }
  void onAdsDidError(std::string_view m) override { seen.push_back("error " + std::string(m)); }
  void onAdsDidStart(std::string_view id) override { seen.push_back("start " + std::string(id)); }
  void onAdsDidFinish(std::string_view id, VideoAdResult r) override {
    seen.push_back("finish " + std::string(id) + " " + std::string(plat::videoAdResultName(r)));
  }
  std::vector<std::string> seen;
};

// Each case starts one show and then lets the network report. Whatever happens, the listener must
// hear one finish, and the package must no longer count as showing.
TEST(VideoAdPackage, EveryShowItStartedEndsWithOneFinishAndStrayReportsAreDropped) {
  const std::string id(plat::VideoAdPackage::kDefaultPlacement);
  struct Case {
    const char* name;
    bool initialise;
    ScriptedVideoAds::OnShow onShow;
    // A plain function pointer is enough because the lambdas in the table capture nothing and get
    // the package as an argument.
    void (*network)(ScriptedVideoAds&);  // what the network reports after the show began
    std::vector<std::string> heard;
    int warnings;
  };
  const Case cases[] = {
      {"finished", true, ScriptedVideoAds::OnShow::Start, [](ScriptedVideoAds& p) { p.reportFinished(VideoAdResult::Finished); },
       {"start " + id, "finish " + id + " Finished"}, 0},
      {"error while showing", true, ScriptedVideoAds::OnShow::Start, [](ScriptedVideoAds& p) { p.reportError("lost"); },
       {"start " + id, "error lost", "finish " + id + " Failed"}, 0},
      {"refused", true, ScriptedVideoAds::OnShow::Refuse, [](ScriptedVideoAds&) {},
       {"error no video ad is ready", "finish " + id + " Failed"}, 0},
      {"not initialised", false, ScriptedVideoAds::OnShow::Start, [](ScriptedVideoAds&) {},
       {"error the video-ad package was not initialised", "finish " + id + " Failed"}, 0},
      {"a second end and a late start are dropped", true, ScriptedVideoAds::OnShow::Start,
       [](ScriptedVideoAds& p) {
         // This first finish ends the show as Skipped. The second finish and the late start then
         // find no show running and are dropped with a warning each, which makes the two warnings;
         // the late error is still passed on, but brings no further finish.
         p.reportFinished(VideoAdResult::Skipped);
         p.reportFinished(VideoAdResult::Finished);
         p.reportStarted();
         p.reportError("late");
       },
       {"start " + id, "finish " + id + " Skipped", "error late"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so that the warnings of one are not counted in the next.
    testsupport::LogCapture warnings(plat::LogLevel::Warning);
    ScriptedVideoAds package;
    Heard heard;
    package.setListener(&heard);
    package.onShow = c.onShow;
    // Without initialising, show() must still answer: an error and a Failed finish, but no start.
    if (c.initialise) package.initialize("game-1");
    package.show();
    c.network(package);
    EXPECT_EQ(heard.seen, c.heard);
    EXPECT_FALSE(package.showing());
    EXPECT_EQ(warnings.warnings(), c.warnings) << warnings.all();
  }
}

// The refused second show is heard as an error without a finish of its own, since the one finish
// belongs to the show still running.
TEST(VideoAdPackage, ASecondShowWhileOneRunsIsRefusedAndTheRunningOneStillEndsOnce) {
  ScriptedVideoAds package;
  Heard heard;
  package.setListener(&heard);
  package.initialize("game-1");
  package.show();
  package.show();
  package.reportFinished(VideoAdResult::Finished);
  const std::string id(plat::VideoAdPackage::kDefaultPlacement);
  EXPECT_EQ(heard.seen, (std::vector<std::string>{"start " + id, "error a video ad is already showing",
                                                  "finish " + id + " Finished"}));
  // The second show was turned away before it reached the network.
  EXPECT_EQ(package.shows, 1);
}

TEST(VideoAdPackage, TheDesktopPackageNeverHasAnAdAndEndsAShowAtOnce) {
  plat::DesktopVideoAds desktop;
  Heard heard;
  desktop.setListener(&heard);
  EXPECT_FALSE(desktop.isReady());
  desktop.initialize("game-1");
  EXPECT_FALSE(desktop.isReady());
  desktop.show();
  EXPECT_FALSE(desktop.showing());
  // Two reports are expected although no ad ever started. Only the last is compared word for word;
  // the size is asserted first so that the index is valid.
  ASSERT_EQ(heard.seen.size(), 2u);
  EXPECT_EQ(heard.seen[1], "finish " + std::string(plat::VideoAdPackage::kDefaultPlacement) + " Failed");
}

// The real video-ad service behind the manager, over the scripted package.
class VideoService : public AdsFixture {
 protected:
  // The base constructor has already run and set realVideo to false, so it is switched on here.
  // The package and game id must be in place before make(), which loads and initialises the
  // service.
  VideoService() {
    Loaded::realVideo = true;
    AdServiceVideoMulti::attachPackage(&package);
    AdServiceVideoMulti::gameIdSetting = "game-42";
  }
  // Members are destroyed before the base class's destructor runs, so leaving the manager to
  // AdsFixture would be too late: the service would still be attached to a package that no longer
  // exists.
  ~VideoService() override {
    // The service lets go of the package before the package goes.
    if (managerObject) plat::SceneObject::destroyImmediate(managerObject);
    AdServiceVideoMulti::gameIdSetting.clear();
  }
  ScriptedVideoAds package;
};

TEST_F(VideoService, InitGivesTheGameIdAndSwitchesTheDebugModeOffTwoSecondsLater) {
  make();
  EXPECT_TRUE(package.initialized());
  EXPECT_EQ(package.gameId(), "game-42");
  // Checked at 1.9 s and again at 2.1 s, just before and just after the switch.
  seconds(1.9);
  EXPECT_TRUE(package.debugMode());
  seconds(0.2);
  EXPECT_FALSE(package.debugMode());
}

TEST_F(VideoService, TheAudioPausedForAShowComesBackWhateverEndsIt) {
  struct Case {
    const char* name;
    ScriptedVideoAds::OnShow onShow;
    bool errorWhileShowing;
  };
  const Case cases[] = {
      {"the ad plays to its end", ScriptedVideoAds::OnShow::Start, false},
      {"the network reports an error while showing", ScriptedVideoAds::OnShow::Start, true},
      {"the network cannot start the ad", ScriptedVideoAds::OnShow::Refuse, false},
  };
  // One manager serves all three cases in turn, so a pause or a show left over from one would
  // carry into the next.
  make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    package.onShow = c.onShow;
    // The package says it is ready in each case, so the manager reports NormalShown even where the
    // network then refuses to start the ad.
    ASSERT_EQ(QuilloAdManager::show(AdPlacement::Preroll, AdDisplayResult::NormalShown), AdDisplayResult::NormalShown);
    // A refused show has already ended when show() returns, so only a started one can be caught
    // with the audio paused and needs a report to end it.
    if (c.onShow == ScriptedVideoAds::OnShow::Start) {
      EXPECT_TRUE(plat::Audio::paused()) << "paused while the ad plays";
      if (c.errorWhileShowing) package.reportError("playback failed");
      else package.reportFinished(VideoAdResult::Finished);
    }
    EXPECT_FALSE(plat::Audio::paused());
    EXPECT_FALSE(package.showing());
  }
}

// The cross-promotion pauses the audio for its own player; an error of the video network must not end
// that pause (only the end of the promotion does).
TEST_F(VideoService, AnErrorWithoutAShowLeavesAPauseThatIsNotTheServicesAlone) {
  // No show is started in this test, so the pause set next belongs to someone else, and neither an
  // error nor a finish from the network may lift it.
  make();
  plat::Audio::setPaused(true);
  package.reportError("network gone");
  EXPECT_TRUE(plat::Audio::paused());
  {
    // Captured in a block of its own, so that the count covers the stray finish only and not the
    // error before it.
    testsupport::LogCapture warnings(plat::LogLevel::Warning);
    package.reportFinished(VideoAdResult::Finished);
    EXPECT_EQ(warnings.warnings(), 1) << "a stray end is dropped";
  }
  EXPECT_TRUE(plat::Audio::paused());
}

TEST_F(VideoService, ReadinessIsThePackagesAndItsReadyReportGoesToThePlatformLog) {
  make();
  package.ready = false;
  // The scripted promo service is not ready by default, so the answer here depends on the package
  // alone.
  EXPECT_FALSE(QuilloAdManager::hasAnyInterstitialsReady(AdPlacement::CoinGuy));
  package.ready = true;
  EXPECT_TRUE(QuilloAdManager::hasAnyInterstitialsReady(AdPlacement::CoinGuy));
  log.clear();
  package.reportReady("rewardedVideo");
  // The whole log is compared, not adLines(), because the ready report is a plain line without the
  // frame around the manager's messages.
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"ready rewardedVideo"}));
}

}  // namespace
