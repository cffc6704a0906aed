#pragma once
// The ad manager: which ad service shows a full-screen ad for a placement.
//
// Set-up (the behaviour's creation): with anything stored under "adsRemoved" ads are off for good and
// nothing is loaded. Otherwise it loads the cross-promotion service and the video-ad service, both able
// to serve incentivized ads, shuffles the normal list (the incentivized one keeps the loading order),
// initialises the services in the shuffled order and becomes the instance. Its first frame asks every
// service with nothing ready to prepare a Preroll ad.
//
// show: the first ready service shows (the incentivized list first when an incentivized ad is wanted);
// a service that showed anything but a Startup ad is asked to prepare the next one. With nothing ready it
// says so once and tries again every second, silently, until an ad is shown or the attempt is aborted.
// Every show reshuffles the normal list.
//
// Ads and the cross-promotion are off unless the app turns `enabledSetting` on: off, the start scene
// holds no manager, every static operation takes its "no manager" case and nothing goes over the network.
//
// Every line goes to the debug log framed by "A", placements and results by their names.
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "frame/Timer.h"
#include "platform/core/Object.h"
#include "services/IAdService.h"

class QuilloAdManager : public plat::Behaviour {
 public:
  static constexpr AdPlacement DEFAULT_AD_PLACEMENT = AdPlacement::Preroll;
  static constexpr std::string_view ADS_REMOVED_KEY = "adsRemoved";
  static constexpr std::string_view LOG_SYMBOL = "A";
  static constexpr float RETRY_INTERVAL = 1;

  // Whether the start scene holds a manager at all.
  static inline bool enabledSetting = false;

  // The services a set-up loads, in loading order; the default loads the cross-promotion, then the
  // video-ad service. Tests put scripted services in their place.
  using ServiceLoader = void (*)(QuilloAdManager& manager);
  static void loadDefaultServices(QuilloAdManager& manager);
  static inline ServiceLoader serviceLoader = &loadDefaultServices;

  // The set-up manager; null before set-up, when ads were off at set-up, and once it is gone.
  static QuilloAdManager* Instance();
  static inline bool adsDisabled = false;

  // ---- static operations ----
  static AdDisplayResult show(AdPlacement placement, AdDisplayResult preferredResult);
  // Cancels a pending retry.
  static void abortIncomingAdDisplay();
  // Ads off for good: any retry aborted, 1 stored under "adsRemoved".
  static void disableAds();
  static void showMoreApps();
  static void cacheInterstitials(AdPlacement placement);
  static bool hasAnyInterstitialsReady(AdPlacement placement);
  static bool hasMoreAppsCacheReady() { return false; }
  // Ads on again and no instance (between tests).
  static void resetForTests();

  // ---- the behaviour ----
  QuilloAdManager() = default;
  ~QuilloAdManager() override;
  QuilloAdManager(const QuilloAdManager&) = delete;
  QuilloAdManager& operator=(const QuilloAdManager&) = delete;

  void awake() override;
  void start() override;
  void onDestroy() override;

  template <class Service>
  void loadService(bool isIncentivizedAdSupported) {
    loadService(std::make_unique<Service>(), isIncentivizedAdSupported);
  }
  void loadService(std::unique_ptr<IAdService> service, bool isIncentivizedAdSupported);
  void shufflePriorityList();
  void cacheOneInterstitial(AdPlacement placement);
  bool hasAnyInterstitialReady(AdPlacement placement);
  AdDisplayResult displayAndReload(AdPlacement placement, AdDisplayResult preferredResult);
  AdDisplayResult showAdOnFirstAvailableServiceAndReCache(AdPlacement placement,
                                                         std::span<IAdService* const> serviceList,
                                                         AdDisplayResult successCode);
  void repeatedTryToShow(AdPlacement placement, AdDisplayResult desiredResult);
  void cancelAttemptingToShowAd();
  void cacheMoreApps() {}

  // In priority order (shuffled), and the incentivized ones in loading order.
  std::vector<IAdService*> adServices;
  std::vector<IAdService*> adServicesIncentivized;
  plat::ComponentHandle<Timer> retryTimer;

 private:
  // The two tries of a show: the incentivized list when wanted, then the normal list.
  AdDisplayResult tryToShow(AdPlacement placement, AdDisplayResult preferredResult);
  void armRetry(AdPlacement placement, AdDisplayResult desiredResult);
  void retryPending();

  std::vector<std::unique_ptr<IAdService>> m_services;  // owns every loaded service
  AdPlacement m_retryPlacement = DEFAULT_AD_PLACEMENT;
  AdDisplayResult m_retryResult = AdDisplayResult::NormalShown;
};
