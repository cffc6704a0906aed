#pragma once
// The promotion's remote configuration: a small JSON document (see RemoteConfigDocument.h) fetched over
// https from the address of `configAddressSetting`, empty by default, so nothing is fetched unless the
// app sets it. One fetch per process, started when the first configuration behaviour wakes.
//
// Until a fetch completes the values are the defaults (promotion off, no addresses, version 0, no views).
// A completed fetch takes the document's values, writes "loaded True target url <address>" (or False) to
// the log, sets `loaded` and raises `configChangedEvent`. A fetch that fails in any way (no answer, an
// error status, a document that is refused, too large or too slow) changes nothing and says why once.
// Nothing waits for the fetch: it runs beside the frames and its answer is taken in once a frame.
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/CallbackList.h"
#include "platform/core/Object.h"
#include "platform/services/WebClient.h"
#include "services/RemoteConfigDocument.h"

class RemoteConfigStuff : public plat::Behaviour {
 public:
  static constexpr std::string_view PLATFORM_PREFIX = "android";
  // The largest document taken, and how long a fetch may take.
  static constexpr int64_t kMaxDocumentBytes = 64 << 10;
  static constexpr double kConnectTimeout = 10, kStallTimeout = 10, kTotalTimeout = 30;

  // Where the configuration is fetched from; empty: nowhere. Setting: the app may set it.
  static inline std::string configAddressSetting;

  using ConfigChanged = CallbackList<void(), 8>;
  ConfigChanged configChangedEvent{"RemoteConfigStuff.configChangedEvent"};

  bool adEnabled = false;
  std::string adLoadUrl;
  std::string storeUrl;
  int version = 0;
  int maxViews = 0;
  int skipAdsMod = 0;
  bool loaded = false;

  void awake() override;
  void onDestroy() override;

  // Takes the values of a document that was read, logs, sets `loaded` and raises the event.
  void onSettingsLoaded(const RemoteConfigValues& values);

  // Whether this process has started its one fetch.
  static bool fetchStarted() { return s_fetchStarted; }
  // Lets the next configuration behaviour fetch again (between tests).
  static void resetForTests() { s_fetchStarted = false; }

 private:
  void fetch();
  void onFetched(const plat::WebResult& result);

  static inline bool s_fetchStarted = false;
  plat::WebRequest m_request;
};
