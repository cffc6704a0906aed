#pragma once
// The promotion's provider, on the cross-promotion object: it owns the remote configuration and the
// video download, keeps the counts of readiness queries and views under the configuration's version
// (stored under "requests", "adViews" and "seen"), and decides when the promotion is ready.
//
// Ready: fewer views than the configuration's maxViews, the promotion enabled, the video on disk, and
// then every (skipRequest + 1)-th counted query (never with skipRequest -1). A new configuration version
// starts the counts again and deletes the old video; with autoCacheNewOnConfigChange the new one is
// downloaded at once. Counts stop at the largest int; negative stored counts read as 0.
#include <string_view>

#include "platform/core/Object.h"
#include "services/FileLoader.h"
#include "services/RemoteConfigStuff.h"

class CrossPromoVideoPlayer;

class AdproviderQuilloInternal : public plat::Behaviour {
 public:
  static constexpr std::string_view kRequestsKey = "requests";
  static constexpr std::string_view kViewsKey = "adViews";
  static constexpr std::string_view kSeenKey = "seen";
  static constexpr std::string_view kPlayerTemplate = "PromoVideoRoot";

  plat::ComponentHandle<RemoteConfigStuff> settingsLoader;
  plat::ComponentHandle<FileLoader> fileLoader;
  int requestCount = 0;
  int views = 0;
  int lastSeenVersion = 0;
  bool autoCacheNewOnConfigChange = false;

  void awake() override;
  void onDestroy() override;
  bool setField(std::string_view key, std::string_view value) override;

  void onConfigChanged();
  void cacheNewAd();
  bool hasAdReady();
  // Counts the view and shows the player; returns it (null when it could not be made).
  CrossPromoVideoPlayer* showAd();
};
