/*
 * Starts the process's one configuration fetch and publishes its answer. awake() claims the static
 * flag and calls fetch(); the answer goes through onFetched(), which parses it, to
 * onSettingsLoaded(), which copies the values and raises the event. m_request is held from the
 * request until its answer or onDestroy(), whichever comes first.
 */
#include "services/RemoteConfigStuff.h"

#include "platform/core/Log.h"
#include "platform/services/Services.h"

namespace {

plat::WebClient* webClient() {
  plat::Services* s = plat::Services::current();
  return s ? &s->web() : nullptr;
}

}  // namespace

void RemoteConfigStuff::awake() {
  if (s_fetchStarted) return;
  // Set before fetch() looks at the address, so an empty address uses up the one attempt too: the
  // setting must be in place before the first awake().
  s_fetchStarted = true;
  fetch();
}

void RemoteConfigStuff::fetch() {
  if (configAddressSetting.empty()) return;  // no configuration service is set: the defaults stand
  plat::WebClient* web = webClient();
  if (!web) {
    plat::Log::warning("RemoteConfigStuff: no web client; the configuration is not fetched");
    return;
  }
  plat::WebOptions options;
  options.connectTimeout = kConnectTimeout;
  options.stallTimeout = kStallTimeout;
  options.totalTimeout = kTotalTimeout;
  options.maxBytes = kMaxDocumentBytes;
  options.maxRedirects = 0;  // the address is the one set, never another
  // The answer can arrive after this behaviour is gone. The handle then gives null and the answer
  // is dropped, where a captured this would dangle.
  const plat::ComponentHandle<RemoteConfigStuff> self(this);
  m_request = web->get(configAddressSetting, options, [self](const plat::WebResult& result) {
    if (RemoteConfigStuff* c = self.get()) c->onFetched(result);
  });
}

void RemoteConfigStuff::onFetched(const plat::WebResult& result) {
  m_request = {};
  if (!result.succeeded()) {
    plat::Log::warningF("RemoteConfigStuff: the configuration was not fetched ({0})", {result.errorText});
    return;
  }
  const RemoteConfigParse parse = parseRemoteConfig(result.body, PLATFORM_PREFIX);
  if (!parse.values) {
    plat::Log::warningF("RemoteConfigStuff: the configuration from {0} is refused: {1}", {result.url, parse.error});
    return;
  }
  onSettingsLoaded(*parse.values);
}

void RemoteConfigStuff::onSettingsLoaded(const RemoteConfigValues& values) {
  adEnabled = values.adEnabled;
  adLoadUrl = values.adLoadUrl;
  storeUrl = values.storeUrl;
  version = values.version;
  maxViews = values.maxViews;
  skipAdsMod = values.skipAdsMod;
  plat::Log::info("loaded " + std::string(adEnabled ? "True" : "False") + " target url " + adLoadUrl);
  // Raised after the values and the flag are in place, so a listener can read them all from this
  // object.
  loaded = true;
  configChangedEvent.invoke();
}

void RemoteConfigStuff::onDestroy() {
  // The services may already be gone when this runs; there is then no client to release the
  // request on.
  if (m_request.valid())
    if (plat::WebClient* web = webClient()) web->release(m_request);
  m_request = {};
}
