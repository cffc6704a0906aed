/*
 * Decides when the cross-promotion may be shown and keeps its counts in the save store. awake
 * creates the configuration and download components and loads the counts; a changed configuration
 * resets them and fetches a new video. hasAdReady then gates showAd, and both update the stored
 * counts.
 */
#include "services/AdproviderQuilloInternal.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/core/Log.h"
#include "platform/services/KeyValueStore.h"
#include "services/CrossPromoVideoPlayer.h"
#include "services/FileLoader.h"
#include "services/RemoteConfigStuff.h"
#include "services/RvSaveInterface.h"

namespace {

int readInt(std::string_view key) {
  // Goes straight to the key-value store when there is one, and through RvSaveInterface otherwise;
  // storeInt takes the same route, so both see the same value.
  if (plat::KeyValueStore* s = RvSaveInterface::store()) return s->getInt(key, 0);
  return RvSaveInterface::loadValueInt(key);
}

void storeInt(std::string_view key, int value) {
  if (plat::KeyValueStore* s = RvSaveInterface::store()) s->set(key, static_cast<int32_t>(value));
  else RvSaveInterface::saveValue(key, value);
}

int countUp(int n) { return n < INT_MAX ? n + 1 : n; }

}  // namespace

void AdproviderQuilloInternal::awake() {
  settingsLoader = object().addComponent<RemoteConfigStuff>();  // its wake starts the fetch
  fileLoader = object().addComponent<FileLoader>();
  if (RemoteConfigStuff* c = settingsLoader.get())
    c->configChangedEvent.subscribe(this, &AdproviderQuilloInternal::onConfigChanged);
  requestCount = std::max(readInt(kRequestsKey), 0);
  views = std::max(readInt(kViewsKey), 0);
  lastSeenVersion = readInt(kSeenKey);
  plat::SceneObject::dontDestroyOnLoad(object());
}

void AdproviderQuilloInternal::onDestroy() {
  if (RemoteConfigStuff* c = settingsLoader.get())
    c->configChangedEvent.unsubscribe(this, &AdproviderQuilloInternal::onConfigChanged);
}

// Returns true only when the value was taken; an unknown key or spelling leaves the flag
// unchanged.
bool AdproviderQuilloInternal::setField(std::string_view key, std::string_view value) {
  if (key != "autoCacheNewOnConfigChange") return false;
  if (value == "true" || value == "1") autoCacheNewOnConfigChange = true;
  else if (value == "false" || value == "0") autoCacheNewOnConfigChange = false;
  else return false;
  return true;
}

void AdproviderQuilloInternal::onConfigChanged() {
  RemoteConfigStuff* c = settingsLoader.get();
  // Any difference counts as new, a lower version number too.
  if (!c || lastSeenVersion == c->version) return;
  lastSeenVersion = c->version;
  storeInt(kSeenKey, lastSeenVersion);
  views = 0;
  storeInt(kViewsKey, views);
  requestCount = 0;
  storeInt(kRequestsKey, requestCount);
  // Must come before cacheNewAd, which does nothing while a file is loaded.
  if (FileLoader* f = fileLoader.get()) f->clearFile();
  if (autoCacheNewOnConfigChange) cacheNewAd();
}

void AdproviderQuilloInternal::cacheNewAd() {
  RemoteConfigStuff* c = settingsLoader.get();
  FileLoader* f = fileLoader.get();
  if (c && f && !f->hasFileLoaded() && c->loaded) f->loadData(c->adLoadUrl);
}

bool AdproviderQuilloInternal::hasAdReady() {
  RemoteConfigStuff* c = settingsLoader.get();
  FileLoader* f = fileLoader.get();
  if (!c || !f) return false;
  // Queries refused here are not counted, so the skip cycle only advances while an ad could be
  // shown.
  if (views >= c->maxViews || !c->adEnabled || !f->hasFileLoaded()) return false;
  // Asking changes the answer: with skipAdsMod 2 the modulus is 3, so counted queries 3, 6 and 9
  // are ready and those between are not. Call this once per opportunity.
  requestCount = countUp(requestCount);
  storeInt(kRequestsKey, requestCount);
  // In 64 bits: skipRequest + 1 never overflows, and -1 makes the modulus 0, which is never ready.
  const int64_t modulus = int64_t{c->skipAdsMod} + 1;
  return modulus != 0 && int64_t{requestCount} % modulus == 0;
}

CrossPromoVideoPlayer* AdproviderQuilloInternal::showAd() {
  // Counted before the player is made, so a player that could not be created still uses up a view.
  views = countUp(views);
  storeInt(kViewsKey, views);
  // Flushed at once, so the view is not left waiting for a later save.
  if (plat::KeyValueStore* s = RvSaveInterface::store()) s->flush();
  RemoteConfigStuff* c = settingsLoader.get();
  FileLoader* f = fileLoader.get();
  return CrossPromoVideoPlayer::showPlayer(kPlayerTemplate, f ? f->mediaPath() : std::string(),
                                           c ? c->storeUrl : std::string());
}
