/*
 * Turns the text of the document into a RemoteConfigValues or a one-line reason for refusing it.
 * The three typed readers share one contract: a missing key leaves the caller's default alone and
 * counts as success, while a value of the wrong kind fills in the error and returns false.
 * parseRemoteConfig runs them over a local set of values and hands it over only when they have all
 * succeeded.
 */
#include "services/RemoteConfigDocument.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

std::string kindOf(const Json& v) { return v.type_name(); }

bool readBool(const Json& doc, const std::string& key, bool& out, std::string& error) {
  auto it = doc.find(key);
  if (it == doc.end()) return true;
  if (!it->is_boolean()) {
    error = "\"" + key + "\" is a " + kindOf(*it) + ", not a boolean";
    return false;
  }
  out = it->get<bool>();
  return true;
}

bool readText(const Json& doc, const std::string& key, std::string& out, std::string& error) {
  auto it = doc.find(key);
  if (it == doc.end()) return true;
  if (!it->is_string()) {
    error = "\"" + key + "\" is a " + kindOf(*it) + ", not a string";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

// The unsigned case has to come first: the parser stores whole numbers of 0 or more as unsigned,
// and one above the signed 64-bit range would turn negative if read as int64_t.
bool readInt(const Json& doc, const std::string& key, int32_t& out, std::string& error) {
  auto it = doc.find(key);
  if (it == doc.end()) return true;
  constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  if (it->is_number_unsigned()) {
    const uint64_t u = it->get<uint64_t>();
    // 2147483647 is still taken and 2147483648 is refused, not wrapped to a negative number.
    if (u > static_cast<uint64_t>(hi)) {
      error = "\"" + key + "\" is beyond 32 bits";
      return false;
    }
    out = static_cast<int32_t>(u);
    return true;
  }
  if (it->is_number_integer()) {
    const int64_t v = it->get<int64_t>();
    if (v < lo || v > hi) {
      error = "\"" + key + "\" is beyond 32 bits";
      return false;
    }
    out = static_cast<int32_t>(v);
    return true;
  }
  // type_name() says "number" for a fraction too, which would make the message contradict itself.
  // 2.0 also counts as a fraction here.
  error = "\"" + key + "\" is a " + std::string(it->is_number_float() ? "fraction" : kindOf(*it)) +
          ", not a whole number";
  return false;
}

}  // namespace

RemoteConfigParse parseRemoteConfig(std::string_view text, std::string_view platformPrefix) {
  RemoteConfigParse result;
  // No exceptions: a document that does not parse comes back discarded.
  const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) {
    result.error = "the document is not JSON";
    return result;
  }
  if (!doc.is_object()) {
    result.error = "the document is a " + kindOf(doc) + ", not an object";
    return result;
  }
  const std::string prefix(platformPrefix);
  RemoteConfigValues v;
  // The chain stops at the first reader that fails, so the error names that key, and the
  // half-filled v is dropped.
  if (readBool(doc, prefix + "Enabled", v.adEnabled, result.error) &&
      readText(doc, "addLoadUrl", v.adLoadUrl, result.error) &&
      readText(doc, prefix + "StoreUrl", v.storeUrl, result.error) &&
      readInt(doc, prefix + "Version", v.version, result.error) &&
      readInt(doc, "maxViews", v.maxViews, result.error) &&
      readInt(doc, "skipRequest", v.skipAdsMod, result.error))
    result.values = std::move(v);
  return result;
}
