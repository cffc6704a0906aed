#pragma once
// The game's own promotion video as an ad service ("CrossPromo"). Its provider, the remote configuration
// and the video player are not part of the game yet, so it has nothing to prepare and never an ad ready.
#include "services/IAdService.h"

class QuilloCrossPromo final : public IAdService {
 public:
  std::string_view getName() const override { return "CrossPromo"; }
  void init() override {}
  bool hasAdReady(AdPlacement placement) override {
    (void)placement;
    return false;
  }
  void cacheAd(AdPlacement placement) override { (void)placement; }
  // Never asked while nothing is ready; it shows nothing, so it pauses nothing either.
  void showAd(AdPlacement placement) override { (void)placement; }
  // The player closed: the audio paused for it goes on.
  void onPromoEnd();
};
