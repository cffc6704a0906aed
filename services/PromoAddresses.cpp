/*
 * Decides whether an address may be used: parse it, check the scheme, then look for its host in
 * the setting.
 */
#include "services/PromoAddresses.h"

#include "platform/services/WebAddress.h"

namespace {

// Changes only ASCII letters, so the result does not depend on the locale.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

bool PromoAddresses::isAllowed(std::string_view url, std::string* why) {
  const auto address = plat::parseWebAddress(url);
  if (!address) {
    if (why) *why = "it is not a web address";
    return false;
  }
  if (!(address->scheme == "https" || (address->scheme == "http" && plat::isLoopbackHost(address->host)))) {
    if (why) *why = address->scheme == "http" ? "plain http is only allowed to this machine" : "only https is allowed";
    return false;
  }
  const std::string host = lower(address->host);
  // Hosts must match whole: "example.org" does not admit "cdn.example.org". Loopback hosts need an
  // entry too.
  for (const std::string& allowed : allowedHostsSetting)
    if (!allowed.empty() && lower(allowed) == host) return true;
  if (why) *why = "the host \"" + address->host + "\" is not an allowed host";
  return false;
}
