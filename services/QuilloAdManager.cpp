/*
 * Routes ad requests from static entry points to the one manager that finished awake, which walks
 * its service lists for one that is ready. A show that finds nothing leaves its placement and
 * wanted result in m_retryPlacement and m_retryResult, and the timer brings them back through
 * retryPending until an ad shows or the attempt is cancelled. The adsDisabled flag is shared by
 * all of this and checked mostly at the entry points, not in the show path itself.
 */
#include "services/QuilloAdManager.h"

#include <initializer_list>
#include <string>

#include "frame/EasyDebug.h"
#include "frame/MiscTools.h"
#include "platform/services/KeyValueStore.h"
#include "services/AdServiceVideoMulti.h"
#include "services/QuilloCrossPromo.h"
#include "services/RvSaveInterface.h"

std::string_view adPlacementName(AdPlacement placement) {
  switch (placement) {
    case AdPlacement::Default: return "Default";
    case AdPlacement::Startup: return "Startup";
    case AdPlacement::CoinGuy: return "CoinGuy";
    case AdPlacement::Preroll: return "Preroll";
  }
  return "?";
}

std::string_view adDisplayResultName(AdDisplayResult result) {
  switch (result) {
    case AdDisplayResult::Fail: return "Fail";
    case AdDisplayResult::NormalShown: return "NormalShown";
    case AdDisplayResult::IncentivizedShown: return "IncentivizedShown";
  }
  return "?";
}

namespace {

plat::ComponentHandle<QuilloAdManager> s_instance;

void log(std::string_view message) { EasyDebug::Log(QuilloAdManager::LOG_SYMBOL, message); }

std::string joined(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out += p;
  return out;
}

}  // namespace

// ---- static operations ----

QuilloAdManager* QuilloAdManager::Instance() { return s_instance.get(); }

void QuilloAdManager::loadDefaultServices(QuilloAdManager& manager) {
  manager.loadService<QuilloCrossPromo>(true);
  manager.loadService<AdServiceVideoMulti>(true);
}

// Fail means only that nothing was shown now: a retry may be armed and show the ad later. The
// shuffle follows either outcome, while retries enter further down and keep the order they find.
AdDisplayResult QuilloAdManager::show(AdPlacement placement, AdDisplayResult preferredResult) {
  QuilloAdManager* manager = Instance();
  if (adsDisabled || !manager) return AdDisplayResult::Fail;
  const AdDisplayResult result = manager->displayAndReload(placement, preferredResult);
  manager->shufflePriorityList();
  return result;
}

void QuilloAdManager::abortIncomingAdDisplay() {
  if (QuilloAdManager* manager = Instance()) manager->cancelAttemptingToShowAd();
}

void QuilloAdManager::disableAds() {
  if (adsDisabled) return;
  // The pending retry has to be cancelled here because tryToShow does not look at adsDisabled.
  abortIncomingAdDisplay();
  adsDisabled = true;
  RvSaveInterface::saveValue(ADS_REMOVED_KEY, 1);
}

void QuilloAdManager::showMoreApps() {
  QuilloAdManager* manager = Instance();
  // Asking for readiness first keeps a press with nothing loaded from arming a retry that would
  // open an ad later. The same call answers false when ads are disabled.
  if (manager && manager->hasAnyInterstitialReady(AdPlacement::Preroll))
    manager->displayAndReload(AdPlacement::Preroll, AdDisplayResult::NormalShown);
}

void QuilloAdManager::cacheInterstitials(AdPlacement placement) {
  QuilloAdManager* manager = Instance();
  if (!adsDisabled && manager) manager->cacheOneInterstitial(placement);
}

bool QuilloAdManager::hasAnyInterstitialsReady(AdPlacement placement) {
  QuilloAdManager* manager = Instance();
  return !adsDisabled && manager && manager->hasAnyInterstitialReady(placement);
}

void QuilloAdManager::resetForTests() {
  adsDisabled = false;
  s_instance.reset();
  serviceLoader = &loadDefaultServices;
}

// ---- the behaviour ----

QuilloAdManager::~QuilloAdManager() {
  // The services go before anything they listen to.
  adServices.clear();
  adServicesIncentivized.clear();
  // The owners go last, because both lists above hold plain pointers to these objects.
  m_services.clear();
}

void QuilloAdManager::awake() {
  const plat::KeyValueStore* store = RvSaveInterface::store();
  // Presence alone counts, so a stored 0 turns ads off as well. Returning here leaves s_instance
  // unset, and the static operations then find no manager.
  if (store && store->hasKey(ADS_REMOVED_KEY)) {
    disableAds();
    return;
  }
  retryTimer = Timer::create();
  adServices.clear();
  adServicesIncentivized.clear();
  if (serviceLoader) serviceLoader(*this);
  shufflePriorityList();
  for (IAdService* service : adServices) {
    service->init();
    log(joined({service->getName(), ".init()"}));
  }
  // Set last, so static calls made while services load and initialise do not reach a half-built
  // manager.
  s_instance = this;
}

void QuilloAdManager::start() {
  if (!adsDisabled) cacheOneInterstitial(AdPlacement::Preroll);
}

void QuilloAdManager::onDestroy() {
  if (Timer* t = retryTimer.get()) t->destroy();
  retryTimer.reset();
  // A manager that never became the instance leaves the current one in place.
  if (s_instance.get() == this) s_instance.reset();
}

void QuilloAdManager::loadService(std::unique_ptr<IAdService> service, bool isIncentivizedAdSupported) {
  if (!service) return;
  // The plain pointer is taken before the move, which empties `service`.
  IAdService* s = service.get();
  m_services.push_back(std::move(service));
  adServices.push_back(s);
  log(joined({"Loaded ", s->getName()}));
  if (isIncentivizedAdSupported) adServicesIncentivized.push_back(s);
}

void QuilloAdManager::shufflePriorityList() { MiscTools::shuffleArray(adServices); }

// Despite the name, it asks every service that has nothing ready, not just one.
void QuilloAdManager::cacheOneInterstitial(AdPlacement placement) {
  if (adsDisabled) return;
  for (IAdService* service : adServices)
    if (!service->hasAdReady(placement)) service->cacheAd(placement);
}

bool QuilloAdManager::hasAnyInterstitialReady(AdPlacement placement) {
  if (adsDisabled) return false;
  for (IAdService* service : adServices)
    if (service->hasAdReady(placement)) return true;
  return false;
}

// successCode is what the caller wants reported for this list; the service itself does not confirm
// it. A list with nothing ready, or an empty one, gives Fail.
AdDisplayResult QuilloAdManager::showAdOnFirstAvailableServiceAndReCache(AdPlacement placement,
                                                                         std::span<IAdService* const> serviceList,
                                                                         AdDisplayResult successCode) {
  for (IAdService* service : serviceList) {
    if (!service->hasAdReady(placement)) continue;
    log(joined({adPlacementName(placement), " found on ", service->getName(), ": ", adDisplayResultName(successCode)}));
    service->showAd(placement);
    if (placement != AdPlacement::Startup) service->cacheAd(placement);
    return successCode;
  }
  return AdDisplayResult::Fail;
}

// Wanting IncentivizedShown can still end in NormalShown, so callers must read the result before
// granting anything. A service loaded without incentivized support is reached only by the second
// try.
AdDisplayResult QuilloAdManager::tryToShow(AdPlacement placement, AdDisplayResult preferredResult) {
  if (preferredResult == AdDisplayResult::IncentivizedShown) {
    const AdDisplayResult r =
        showAdOnFirstAvailableServiceAndReCache(placement, adServicesIncentivized, AdDisplayResult::IncentivizedShown);
    if (r != AdDisplayResult::Fail) return r;
  }
  return showAdOnFirstAvailableServiceAndReCache(placement, adServices, AdDisplayResult::NormalShown);
}

AdDisplayResult QuilloAdManager::displayAndReload(AdPlacement placement, AdDisplayResult preferredResult) {
  const AdDisplayResult shown = tryToShow(placement, preferredResult);
  if (shown != AdDisplayResult::Fail) return shown;
  log(joined({"No ", adPlacementName(placement), " cached on any service."}));
  // Only the first failure is logged; later tries go through repeatedTryToShow, which stays silent
  // until one succeeds.
  armRetry(placement, preferredResult);
  return AdDisplayResult::Fail;
}

void QuilloAdManager::repeatedTryToShow(AdPlacement placement, AdDisplayResult desiredResult) {
  if (tryToShow(placement, desiredResult) != AdDisplayResult::Fail) {
    log(joined({"Stopped repeated attempts to load and display ", adPlacementName(placement)}));
    if (Timer* t = retryTimer.get()) t->resetClear();
    return;
  }
  // Each failed try arms the next one, with the same placement and result.
  armRetry(placement, desiredResult);
}

void QuilloAdManager::cancelAttemptingToShowAd() {
  if (Timer* t = retryTimer.get()) t->resetClear();
}

void QuilloAdManager::armRetry(AdPlacement placement, AdDisplayResult desiredResult) {
  // The timer callback takes no arguments, so the request waits in these two members. There is one
  // slot: a Startup request that fails while a Preroll retry is pending replaces it.
  m_retryPlacement = placement;
  m_retryResult = desiredResult;
  if (Timer* t = retryTimer.get()) t->setTimer(RETRY_INTERVAL, Timer::Callback(this, &QuilloAdManager::retryPending), false);
}

void QuilloAdManager::retryPending() { repeatedTryToShow(m_retryPlacement, m_retryResult); }
