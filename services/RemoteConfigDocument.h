#pragma once
// The remote configuration's document: one JSON object whose keys give the promotion's settings. Read
// with nlohmann's parser; nothing here touches the network or the game.
//
// A key that is missing takes its default. A document that does not parse, is not an object, or holds
// a key with a value of the wrong kind (a text where a truth value belongs, a fraction or a number
// beyond 32 bits where a whole number belongs) is refused as a whole, with one line saying why.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct RemoteConfigValues {
  bool adEnabled = false;    // <prefix>"Enabled"
  std::string adLoadUrl;     // "addLoadUrl"
  std::string storeUrl;      // <prefix>"StoreUrl"
  int32_t version = 0;       // <prefix>"Version"
  int32_t maxViews = 0;      // "maxViews"
  int32_t skipAdsMod = 0;    // "skipRequest"
};

struct RemoteConfigParse {
  std::optional<RemoteConfigValues> values;  // nothing when refused
  std::string error;                         // why, when refused
};

RemoteConfigParse parseRemoteConfig(std::string_view text, std::string_view platformPrefix);
