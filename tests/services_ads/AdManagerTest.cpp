// The ad manager over two scripted services: its set-up, the order it asks them in, the lines it writes,
// the retries and their abort.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>

#include "tests/services_ads/ScriptedAds.h"

namespace {

using namespace adstest;
using Lines = std::vector<std::string>;

TEST_F(AdsFixture, AStoredAdsRemovedKeyOfAnyValueSwitchesAdsOffBeforeAnythingIsLoaded) {
  // The presence of the key decides, not its value: 0 and -5 switch the ads off just as 1 does.
  for (int stored : {0, 1, -5}) {
    SCOPED_TRACE(stored);
    QuilloAdManager::resetForTests();
    QuilloAdManager::serviceLoader = &loadScripted;
    // These pointers are static and outlive a pass. Cleared here, a null promo after make() shows
    // that the loader did not run in this pass.
    Loaded::promo = Loaded::video = nullptr;
    calls().clear();
    store.set(QuilloAdManager::ADS_REMOVED_KEY, stored);
    make();
    driver.step();  // the first frame asks nobody
    EXPECT_EQ(QuilloAdManager::Instance(), nullptr);
    EXPECT_TRUE(QuilloAdManager::adsDisabled);
    EXPECT_EQ(Loaded::promo, nullptr) << "no service loaded";
    // With ads off there is no instance, so the static operations must cope without one: the show
    // fails, the readiness is false, and no service is called or line written.
    EXPECT_EQ(QuilloAdManager::show(AdPlacement::Preroll, AdDisplayResult::IncentivizedShown), AdDisplayResult::Fail);
    QuilloAdManager::abortIncomingAdDisplay();
    QuilloAdManager::cacheInterstitials(AdPlacement::Preroll);
    EXPECT_FALSE(QuilloAdManager::hasAnyInterstitialsReady(AdPlacement::Preroll));
    seconds(2);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(adLines().empty());
    // Whatever was stored, the key now reads 1, so 0 and -5 have been overwritten; the default of
    // -1 would show a missing key.
    EXPECT_EQ(store.getInt(QuilloAdManager::ADS_REMOVED_KEY, -1), 1);
    // The object goes before the next pass makes its own; managerObject holds only the latest one,
    // so the fixture's destructor could not clear up the earlier ones.
    plat::SceneObject::destroyImmediate(managerObject);
  }
}

TEST_F(AdsFixture, WithoutAManagerEveryStaticOperationDoesNothing) {
  EXPECT_EQ(QuilloAdManager::show(AdPlacement::Preroll, AdDisplayResult::NormalShown), AdDisplayResult::Fail);
  QuilloAdManager::abortIncomingAdDisplay();
  QuilloAdManager::showMoreApps();
  QuilloAdManager::cacheInterstitials(AdPlacement::Preroll);
  EXPECT_FALSE(QuilloAdManager::hasAnyInterstitialsReady(AdPlacement::Preroll));
  EXPECT_FALSE(QuilloAdManager::hasMoreAppsCacheReady());
  EXPECT_TRUE(adLines().empty());
  // Switching off works without a manager too: the key is written to the store, so the choice is
  // kept although no instance was there to take it.
  QuilloAdManager::disableAds();
  EXPECT_EQ(store.getInt(QuilloAdManager::ADS_REMOVED_KEY, -1), 1) << "switched off for good";
}

// The set-up loads both services into both lists, shuffles the normal list with the seeded random source
// and initialises the services in the shuffled order; the incentivized list keeps the loading order.
TEST_F(AdsFixture, SetUpShufflesTheNormalListOnTheSeededSourceAndKeepsTheIncentivizedOneInLoadingOrder) {
  std::set<Lines> orders;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    for (int run = 0; run < 2; ++run) {
      // The reset comes before the loader is set, in the same sequence as in the fixture's
      // constructor, and must be repeated because this test makes many managers.
      QuilloAdManager::resetForTests();
      QuilloAdManager::serviceLoader = &loadScripted;
      calls().clear();
      log.clear();
      make(seed);
      const Lines order = names(manager().adServices);
      EXPECT_EQ(names(manager().adServicesIncentivized), (Lines{"CrossPromo", "VideoMulti"}));
      // The two loading lines come first in loading order, then the init lines in shuffled order.
      // With VideoMulti shuffled to the front the log reads Loaded CrossPromo, Loaded VideoMulti,
      // VideoMulti.init(), CrossPromo.init().
      EXPECT_EQ(adLines(), (Lines{"Loaded CrossPromo", "Loaded VideoMulti", order[0] + ".init()", order[1] + ".init()"}));
      EXPECT_EQ(calls(), (Lines{order[0] + ".init()", order[1] + ".init()"}));
      if (run == 0) orders.insert(order);
      else EXPECT_EQ(orders.count(order), 1u) << "the same seed gives the same order";
      plat::SceneObject::destroyImmediate(managerObject);
    }
  }
  // Two services have just two possible orders, and the twelve seeds must bring up both; a shuffle
  // that did nothing would leave one.
  EXPECT_EQ(orders.size(), 2u) << "both orders come up";
}

TEST_F(AdsFixture, TheFirstFrameAsksEveryServiceWithNothingReadyToPrepareAPrerollAd) {
  make();
  // Set between make() and the first step: the loader creates the promo service during make(), and
  // the first frame asks for its readiness.
  Loaded::promo->ready = true;
  calls().clear();
  driver.step();
  Lines expected;
  // The expected calls follow the manager's current list, so the test does not depend on how the
  // seed shuffled it. With CrossPromo first they are its hasAdReady, then VideoMulti's hasAdReady
  // and cacheAd.
  for (const std::string& n : names(manager().adServices)) {
    expected.push_back(n + ".hasAdReady(Preroll)");
    if (n == "VideoMulti") expected.push_back(n + ".cacheAd(Preroll)");
  }
  EXPECT_EQ(calls(), expected);
  calls().clear();
  driver.runFrames(3);
  EXPECT_TRUE(calls().empty()) << "only the first frame";
}

// One call of show(): the readiness of both services, the kind of show asked for, the result, the
// single log line and the exact calls expected.
struct ShowCase {
  const char* name;
  bool promoReady, videoReady;
  AdDisplayResult preferred;
  AdDisplayResult result;
  std::string line;
  Lines callsInLoadingOrder;  // with the normal list in loading order
};

void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

// AdsFixture is a plain test fixture, so the parameter interface is added beside it to provide
// GetParam().
class AdShow : public AdsFixture, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(AdShow, TheIncentivizedListComesFirstInLoadingOrderThenTheNormalList) {
  const ShowCase& c = GetParam();
  // Seed 7 leaves the normal list in loading order; the other order is the next test's.
  make(7);
  // The call lists in the cases are written for this order; if the seed gave another one, stop
  // here instead of failing with misleading differences.
  ASSERT_EQ(names(manager().adServices), (Lines{"CrossPromo", "VideoMulti"}));
  // Uses up the first frame's own round of questions, so that after the clearing below only the
  // show's calls are listed.
  driver.step();
  Loaded::promo->ready = c.promoReady;
  Loaded::video->ready = c.videoReady;
  calls().clear();
  log.clear();
  EXPECT_EQ(QuilloAdManager::show(AdPlacement::Preroll, c.preferred), c.result);
  EXPECT_EQ(calls(), c.callsInLoadingOrder);
  EXPECT_EQ(adLines(), (Lines{c.line}));
  // The show may leave either order behind, so the names are sorted before comparing; this checks
  // that no service was dropped or doubled.
  Lines after = names(manager().adServices);
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, (Lines{"CrossPromo", "VideoMulti"})) << "reshuffled, nothing lost";
}

// The search stops at the first ready service, which is then shown and asked to cache the next ad.
// In the last case both lists are walked in vain, the incentivized one and then the normal one, so
// two services make four questions.
const ShowCase kShowCases[] = {
    {"incentivizedFromThePromo", true, true, AdDisplayResult::IncentivizedShown, AdDisplayResult::IncentivizedShown,
     "Preroll found on CrossPromo: IncentivizedShown",
     {"CrossPromo.hasAdReady(Preroll)", "CrossPromo.showAd(Preroll)", "CrossPromo.cacheAd(Preroll)"}},
    {"incentivizedFromTheVideo", false, true, AdDisplayResult::IncentivizedShown, AdDisplayResult::IncentivizedShown,
     "Preroll found on VideoMulti: IncentivizedShown",
     {"CrossPromo.hasAdReady(Preroll)", "VideoMulti.hasAdReady(Preroll)", "VideoMulti.showAd(Preroll)",
      "VideoMulti.cacheAd(Preroll)"}},
    {"normal", true, true, AdDisplayResult::NormalShown, AdDisplayResult::NormalShown,
     "Preroll found on CrossPromo: NormalShown",
     {"CrossPromo.hasAdReady(Preroll)", "CrossPromo.showAd(Preroll)", "CrossPromo.cacheAd(Preroll)"}},
    {"nothingReady", false, false, AdDisplayResult::IncentivizedShown, AdDisplayResult::Fail,
     "No Preroll cached on any service.",
     {"CrossPromo.hasAdReady(Preroll)", "VideoMulti.hasAdReady(Preroll)", "CrossPromo.hasAdReady(Preroll)",
      "VideoMulti.hasAdReady(Preroll)"}},
};
INSTANTIATE_TEST_SUITE_P(Cases, AdShow, ::testing::ValuesIn(kShowCases),
                         [](const ::testing::TestParamInfo<ShowCase>& i) { return std::string(i.param.name); });

TEST_F(AdsFixture, ANormalAdComesFromTheFirstReadyServiceOfTheShuffledList) {
  make(7);
  // Seed 7 puts CrossPromo first, so other seeds are tried until VideoMulti leads. The old manager
  // is destroyed before each new one is made, and the assertion after the loop catches the case
  // that no seed up to 19 does it.
  for (uint64_t seed = 1; seed < 20 && names(manager().adServices)[0] != "VideoMulti"; ++seed) {
    plat::SceneObject::destroyImmediate(managerObject);
    make(seed);
  }
  ASSERT_EQ(names(manager().adServices), (Lines{"VideoMulti", "CrossPromo"}));
  // Both are ready, so only the list's order can decide which one shows; CrossPromo must not even
  // be asked.
  Loaded::promo->ready = Loaded::video->ready = true;
  calls().clear();
  EXPECT_EQ(QuilloAdManager::show(AdPlacement::Preroll, AdDisplayResult::NormalShown), AdDisplayResult::NormalShown);
  EXPECT_EQ(calls(), (Lines{"VideoMulti.hasAdReady(Preroll)", "VideoMulti.showAd(Preroll)", "VideoMulti.cacheAd(Preroll)"}));
}

TEST_F(AdsFixture, AShownStartupAdIsNotFollowedByCaching) {
  const struct {
    AdPlacement placement;
    Lines calls;
  } cases[] = {
      {AdPlacement::Startup, {"CrossPromo.hasAdReady(Startup)", "CrossPromo.showAd(Startup)"}},
      {AdPlacement::CoinGuy, {"CrossPromo.hasAdReady(CoinGuy)", "CrossPromo.showAd(CoinGuy)", "CrossPromo.cacheAd(CoinGuy)"}},
  };
  make(7);
  Loaded::promo->ready = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(adPlacementName(c.placement)));
    calls().clear();
    // Called directly on the incentivized list, which stays in loading order, so CrossPromo is
    // asked first for both placements and the cases differ only in the caching after the show.
    EXPECT_EQ(manager().showAdOnFirstAvailableServiceAndReCache(c.placement, manager().adServicesIncentivized,
                                                                 AdDisplayResult::NormalShown),
              AdDisplayResult::NormalShown);
    EXPECT_EQ(calls(), c.calls);
  }
}

// Nothing ready: one line, then a silent try every second until a service has an ad, which ends them.
TEST_F(AdsFixture, NothingReadySaysSoOnceThenRetriesSilentlyEverySecondUntilAnAdIsShown) {
  make(7);
  driver.step();
  log.clear();
  calls().clear();
  EXPECT_EQ(QuilloAdManager::show(AdPlacement::Preroll, AdDisplayResult::NormalShown), AdDisplayResult::Fail);
  EXPECT_EQ(adLines(), (Lines{"No Preroll cached on any service."}));
  // A normal show walks the normal list only, so one try is two questions.
  const Lines oneTry{"CrossPromo.hasAdReady(Preroll)", "VideoMulti.hasAdReady(Preroll)"};
  EXPECT_EQ(calls(), oneTry);
  calls().clear();
  // Together with the 2.2 s below this makes 3.1 s, which takes in the tries at 1, 2 and 3 s:
  // three times two questions, six calls. The times stay a tenth of a second off the full seconds
  // so that rounding of the frame time cannot add or lose a try.
  seconds(0.9);
  EXPECT_TRUE(calls().empty()) << "not before a second";
  seconds(2.2);  // 3.1 s after the show
  EXPECT_EQ(calls().size(), 3 * oneTry.size()) << "one try a second, the order kept";
  EXPECT_EQ(adLines().size(), 1u) << "the retries write nothing";

  Loaded::video->ready = true;
  calls().clear();
  // Moves from 3.1 to 4.1 s, past exactly one more try, the one at 4 s.
  seconds(1);
  Lines expected;  // the order the show's reshuffle left, up to the video service
  // If the reshuffle put VideoMulti first, CrossPromo is not asked at all and three calls are
  // expected in total; otherwise four.
  for (const std::string& n : names(manager().adServices)) {
    expected.push_back(n + ".hasAdReady(Preroll)");
    if (n == "VideoMulti") break;
  }
  expected.insert(expected.end(), {"VideoMulti.showAd(Preroll)", "VideoMulti.cacheAd(Preroll)"});
  EXPECT_EQ(calls(), expected);
  // The log was not cleared since the show, so the failed show, the successful retry and the end
  // of the retries appear as three lines.
  EXPECT_EQ(adLines(), (Lines{"No Preroll cached on any service.", "Preroll found on VideoMulti: NormalShown",
                              "Stopped repeated attempts to load and display Preroll"}));
  calls().clear();
  seconds(3);
  EXPECT_TRUE(calls().empty()) << "the retries ended with the show";
  EXPECT_FALSE(manager().retryTimer.get()->running);
}

TEST_F(AdsFixture, AbortStopsTheRetriesAndALaterShowStartsAfresh) {
  make(7);
  driver.step();
  QuilloAdManager::show(AdPlacement::Preroll, AdDisplayResult::IncentivizedShown);
  // One retry has run at 1 s and the next is due at 2 s, so the abort falls between two tries.
  seconds(1.5);
  calls().clear();
  log.clear();
  QuilloAdManager::abortIncomingAdDisplay();
  // The timer object outlives the abort and is used again by the next show, so it must be left
  // with nothing of the old one: not running, looping or paused, and with no callback.
  Timer* t = manager().retryTimer.get();
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->running);
  EXPECT_FALSE(t->isLooping());
  EXPECT_FALSE(t->paused());
  EXPECT_EQ(t->timerReachedZero.size(), 0) << "no callback left";
  seconds(3);
  EXPECT_TRUE(calls().empty());

  EXPECT_EQ(QuilloAdManager::show(AdPlacement::CoinGuy, AdDisplayResult::NormalShown), AdDisplayResult::Fail);
  EXPECT_EQ(adLines(), (Lines{"No CoinGuy cached on any service."}));
  calls().clear();
  seconds(1.1);
  // Two calls in 1.1 s are one try over the normal list. The aborted show wanted an incentivized
  // ad; a callback left from it would add further questions, and for Preroll.
  EXPECT_EQ(calls().size(), 2u) << "retrying the new placement, the normal list only";
  for (const std::string& c : calls()) EXPECT_NE(c.find("(CoinGuy)"), std::string::npos) << c;
  // Called while the CoinGuy retries are running, so the silence that follows shows that switching
  // off stops a timer already armed.
  QuilloAdManager::disableAds();
  calls().clear();
  seconds(2);
  EXPECT_TRUE(calls().empty()) << "switching ads off aborts too";
  EXPECT_EQ(QuilloAdManager::show(AdPlacement::Preroll, AdDisplayResult::NormalShown), AdDisplayResult::Fail);
  EXPECT_EQ(store.getInt(QuilloAdManager::ADS_REMOVED_KEY, -1), 1);
}

TEST_F(AdsFixture, EveryShowReshufflesTheNormalListAndMoreAppsShowsOnlyWhatIsReadyWithoutReshuffling) {
  make(7);
  calls().clear();
  QuilloAdManager::showMoreApps();
  // Each service is asked once, for the Preroll placement; nothing is ready, so neither a show nor
  // a caching follows.
  EXPECT_EQ(calls(), (Lines{"CrossPromo.hasAdReady(Preroll)", "VideoMulti.hasAdReady(Preroll)"})) << "nothing shown";
  EXPECT_FALSE(manager().retryTimer.get()->running) << "and no retry armed";

  Loaded::promo->ready = Loaded::video->ready = true;
  std::set<Lines> orders;
  for (int i = 0; i < 8; ++i) {
    QuilloAdManager::showMoreApps();
    orders.insert(names(manager().adServices));
  }
  // The set collects the order after each of the eight calls; one entry means that it never
  // changed.
  EXPECT_EQ(orders, (std::set<Lines>{{"CrossPromo", "VideoMulti"}})) << "more apps keeps the order";
  for (int i = 0; i < 8; ++i) {
    // The set is not cleared in between, so a single show that leaves VideoMulti in front is
    // enough to bring it to two entries.
    QuilloAdManager::show(AdPlacement::Preroll, AdDisplayResult::NormalShown);
    orders.insert(names(manager().adServices));
  }
  EXPECT_EQ(orders.size(), 2u) << "the shows reshuffle";
}

}  // namespace
