/*
 * Bridges the game's ad calls to a video-ad package and keeps the audio paused while an ad shows.
 * init must come first, since it registers this object as the listener whose callbacks resume the
 * audio after showAd has paused it.
 */
#include "services/AdServiceVideoMulti.h"

#include <string>

#include "platform/core/Audio.h"
#include "platform/core/Log.h"

namespace {
plat::VideoAdPackage* g_attached = nullptr;
}

void AdServiceVideoMulti::attachPackage(plat::VideoAdPackage* package) { g_attached = package; }

plat::VideoAdPackage& AdServiceVideoMulti::package() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  static plat::DesktopVideoAds desktop;
  return g_attached ? *g_attached : desktop;
}

AdServiceVideoMulti::~AdServiceVideoMulti() {
  // The timer's callback points at this object, so a timer still pending must not outlive it.
  if (Timer* t = m_lateSetupTimer.get()) t->destroy();
  // Uses the remembered package because another may have been attached since init, and clears the
  // listener only if nobody else has taken the place.
  if (m_listenedTo && m_listenedTo->listener() == this) m_listenedTo->setListener(nullptr);
}

void AdServiceVideoMulti::init() {
  if (Timer* t = Timer::doThisAndSelfDestruct(kLateSetupDelay, Timer::Callback(this, &AdServiceVideoMulti::lateSetup)))
    m_lateSetupTimer = t;
  plat::VideoAdPackage& p = package();
  m_listenedTo = &p;
  // Set before initialize, so that a callback made during initialisation already reaches this
  // object.
  p.setListener(this);
  p.initialize(gameIdSetting);
}

void AdServiceVideoMulti::lateSetup() { package().setDebugMode(false); }

bool AdServiceVideoMulti::hasAdReady(AdPlacement placement) {
  (void)placement;
  return package().isReady();
}

void AdServiceVideoMulti::showAd(AdPlacement placement) {
  (void)placement;
  // Paused before show rather than waiting for onAdsDidStart, so game sound does not run into the
  // ad.
  plat::Audio::setPaused(true);
  package().show();
}

void AdServiceVideoMulti::onAdsReady(std::string_view placementId) {
  plat::Log::info(std::string("ready ").append(placementId));
}

// The package ends the show that failed with onAdsDidFinish, which resumes the audio; resuming here as
// well would also undo a pause that is not ours (the cross-promotion's).
void AdServiceVideoMulti::onAdsDidError(std::string_view message) { (void)message; }

void AdServiceVideoMulti::onAdsDidStart(std::string_view placementId) {
  (void)placementId;
  plat::Audio::setPaused(true);
}

void AdServiceVideoMulti::onAdsDidFinish(std::string_view placementId, plat::VideoAdResult result) {
  (void)placementId;
  (void)result;
  plat::Audio::setPaused(false);
}

void AdServiceVideoMulti::onVideoStarted() { plat::Audio::setPaused(true); }

void AdServiceVideoMulti::adResult(bool result) {
  (void)result;
  plat::Audio::setPaused(false);
}

void AdServiceVideoMulti::onVideoFinished() { plat::Audio::setPaused(false); }
