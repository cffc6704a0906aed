/*
 * Tracks one show at a time for whatever network a subclass supplies. show raises showing_ and
 * asks the network to start; the network answers through the report methods, which tell the
 * listener and end the show through finish, where showing_ is lowered again.
 */
#include "platform/services/VideoAds.h"

#include "platform/core/Log.h"

namespace plat {

std::string_view videoAdResultName(VideoAdResult result) {
  switch (result) {
    case VideoAdResult::Failed: return "Failed";
    case VideoAdResult::Skipped: return "Skipped";
    case VideoAdResult::Finished: return "Finished";
  }
  return "?";
}

void VideoAdPackage::initialize(std::string_view gameId) {
  gameId_.assign(gameId);
  // Raised before the network is called, so an isReady asked from a report made inside that call
  // already consults the network.
  initialized_ = true;
  networkInitialize(gameId);
}

void VideoAdPackage::show() {
  if (showing_) {
    if (listener_) listener_->onAdsDidError("a video ad is already showing");
    return;
  }
  // Raised before networkShow, since a start or an end reported from inside that call would
  // otherwise be dropped.
  showing_ = true;
  if (!initialized_) {
    reportError("the video-ad package was not initialised");
  } else if (!networkShow()) {
    reportError("no video ad is ready");
  }
}

void VideoAdPackage::reportReady(std::string_view placementId) {
  if (listener_) listener_->onAdsReady(placementId);
}

void VideoAdPackage::reportStarted() {
  if (!showing_) {
    Log::warning("VideoAdPackage: the network reported a start while no video ad was showing; dropped");
    return;
  }
  if (listener_) listener_->onAdsDidStart(kDefaultPlacement);
}

void VideoAdPackage::reportError(std::string_view message) {
  if (listener_) listener_->onAdsDidError(message);
  if (showing_) finish(VideoAdResult::Failed);
}

void VideoAdPackage::reportFinished(VideoAdResult result) {
  if (!showing_) {
    Log::warning("VideoAdPackage: the network reported an end while no video ad was showing; dropped");
    return;
  }
  finish(result);
}

void VideoAdPackage::finish(VideoAdResult result) {
  showing_ = false;  // first: the listener may show the next one
  if (listener_) listener_->onAdsDidFinish(kDefaultPlacement, result);
}

}  // namespace plat
