#pragma once
// The game's own promotion video as an ad service ("CrossPromo"). `init` makes the cross-promotion
// object from the template "QuilloCrossPromo", whose provider fetches the remote configuration,
// downloads the video and decides readiness; a show plays it full-screen with the game's audio paused
// until the player closes.
#include "platform/core/Object.h"
#include "services/AdproviderQuilloInternal.h"
#include "services/IAdService.h"

class QuilloCrossPromo final : public IAdService {
 public:
  static constexpr std::string_view kTemplatePath = "QuilloCrossPromo";

  std::string_view getName() const override { return "CrossPromo"; }
  void init() override;
  bool hasAdReady(AdPlacement placement) override;
  void cacheAd(AdPlacement placement) override;
  // The provider's show, then the global audio pauses until the new player closes.
  void showAd(AdPlacement placement) override;
  // The player closed: the audio paused for it goes on.
  void onPromoEnd();

  plat::ComponentHandle<AdproviderQuilloInternal> promoProvide;
};
