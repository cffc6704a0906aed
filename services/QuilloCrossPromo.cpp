/*
 * Adapts the cross-promotion provider to the ad service interface, ignoring the placement
 * throughout. init must run first, since the other calls work through the provider handle it
 * fills.
 */
#include "services/QuilloCrossPromo.h"

#include "frame/ResourcesHelper.h"
#include "platform/core/Audio.h"
#include "services/AdproviderQuilloInternal.h"
#include "services/CrossPromoVideoPlayer.h"

void QuilloCrossPromo::init() {
  plat::SceneObject o = ResourcesHelper::LoadAndInstantiate(kTemplatePath);
  // Without the template object the handle stays null: hasAdReady then answers false, and cacheAd
  // and showAd do nothing.
  promoProvide = o.alive() ? o.getComponent<AdproviderQuilloInternal>() : nullptr;
}

bool QuilloCrossPromo::hasAdReady(AdPlacement placement) {
  (void)placement;
  AdproviderQuilloInternal* p = promoProvide.get();
  return p && p->hasAdReady();
}

void QuilloCrossPromo::cacheAd(AdPlacement placement) {
  (void)placement;
  if (AdproviderQuilloInternal* p = promoProvide.get()) p->cacheNewAd();
}

void QuilloCrossPromo::showAd(AdPlacement placement) {
  (void)placement;
  AdproviderQuilloInternal* p = promoProvide.get();
  if (!p) return;
  CrossPromoVideoPlayer* player = p->showAd();
  plat::Audio::setPaused(true);
  // Closing the player is what resumes the audio, through onPromoEnd.
  if (player) player->promoClosedEvent.subscribe(this, &QuilloCrossPromo::onPromoEnd);
  else onPromoEnd();  // nothing is on screen to close: the audio goes on at once
}

void QuilloCrossPromo::onPromoEnd() { plat::Audio::setPaused(false); }
