#pragma once
// The ad service over the platform's video-ad package. It shows the package's default ad whatever the
// placement, pauses all audio for the show and resumes it when the package reports the show's end (which
// the package reports for every show it started, error or not). The package prepares its ads by itself.
//
// The package is the one attached (tests attach a scripted one), else the desktop's, which never has an
// ad ready.
#include <string>

#include "frame/Timer.h"
#include "platform/core/Object.h"
#include "platform/services/VideoAds.h"
#include "services/IAdService.h"

class AdServiceVideoMulti final : public IAdService, public plat::IVideoAdListener {
 public:
  // The game's id at the video-ad network: a setting, empty unless the app sets it.
  static inline std::string gameIdSetting;
  // Seconds after init at which the package's debug mode is switched off.
  static constexpr float kLateSetupDelay = 2;

  // null: the desktop's package again.
  static void attachPackage(plat::VideoAdPackage* package);
  static plat::VideoAdPackage& package();

  AdServiceVideoMulti() = default;
  ~AdServiceVideoMulti() override;
  AdServiceVideoMulti(const AdServiceVideoMulti&) = delete;
  AdServiceVideoMulti& operator=(const AdServiceVideoMulti&) = delete;

  std::string_view getName() const override { return "VideoMulti"; }
  // Arms the late set-up, becomes the package's listener and initialises the package with the game's id.
  void init() override;
  void lateSetup();
  bool hasAdReady(AdPlacement placement) override;
  void cacheAd(AdPlacement placement) override { (void)placement; }
  void showAd(AdPlacement placement) override;

  void onAdsReady(std::string_view placementId) override;
  void onAdsDidError(std::string_view message) override;
  void onAdsDidStart(std::string_view placementId) override;
  void onAdsDidFinish(std::string_view placementId, plat::VideoAdResult result) override;

  // Callbacks of an older form of the package; nothing calls them.
  void onVideoStarted();
  void adResult(bool result);
  void onVideoFinished();

 private:
  plat::ComponentHandle<Timer> m_lateSetupTimer;
  plat::VideoAdPackage* m_listenedTo = nullptr;
};
