#include "platform/services/WebAddress.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <memory>

namespace plat {
namespace {

constexpr size_t kMaxAddressLength = 4096;

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

std::optional<std::string> part(CURLU* u, CURLUPart which, unsigned flags = 0) {
  char* out = nullptr;
  if (curl_url_get(u, which, &out, flags) != CURLUE_OK || !out) return std::nullopt;
  std::string s(out);
  curl_free(out);
  return s;
}

bool hasControlOrSpace(std::string_view s) {
  for (unsigned char c : s)
    if (c <= 0x20 || c == 0x7f) return true;
  return false;
}

std::optional<WebAddress> fromHandle(CURLU* u) {
  auto url = part(u, CURLUPART_URL);
  auto scheme = part(u, CURLUPART_SCHEME);
  auto host = part(u, CURLUPART_HOST);
  if (!url || !scheme) return std::nullopt;
  for (char& c : *scheme)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return WebAddress{std::move(*url), std::move(*scheme), host ? std::move(*host) : std::string()};
}

bool lowerEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<WebAddress> parseWebAddress(std::string_view text) {
  if (text.empty() || text.size() > kMaxAddressLength || hasControlOrSpace(text)) return std::nullopt;
  UrlHandle u(curl_url());
  if (!u) return std::nullopt;
  std::string s(text);
  // No scheme guessing: "example.com" is not an address.
  if (curl_url_set(u.get(), CURLUPART_URL, s.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return std::nullopt;
  return fromHandle(u.get());
}

bool isLoopbackHost(std::string_view host) {
  if (lowerEquals(host, "localhost")) return true;
  if (host == "[::1]" || host == "::1") return true;
  std::string h(host);
  in_addr v4{};
  if (inet_pton(AF_INET, h.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  return false;
}

bool isFetchableAddress(const WebAddress& address, std::string* why) {
  if ((address.scheme == "https" || address.scheme == "http") && address.host.empty()) {
    if (why) *why = "the address names no host";
    return false;
  }
  if (address.scheme == "https") return true;
  if (address.scheme == "http") {
    if (isLoopbackHost(address.host)) return true;
    if (why) *why = "plain http is only allowed to this machine";
    return false;
  }
  if (why) *why = "the scheme \"" + address.scheme + "\" is not allowed";
  return false;
}

bool isOpenableAddress(const WebAddress& address, std::string* why) {
  if ((address.scheme == "https" || address.scheme == "http") && !address.host.empty()) return true;
  if (address.host.empty() && (address.scheme == "https" || address.scheme == "http")) {
    if (why) *why = "the address names no host";
    return false;
  }
  if (why) *why = "the scheme \"" + address.scheme + "\" is not allowed";
  return false;
}

std::optional<WebAddress> resolveWebAddress(const std::string& base, std::string_view location) {
  if (location.empty() || location.size() > kMaxAddressLength || hasControlOrSpace(location)) return std::nullopt;
  UrlHandle u(curl_url());
  if (!u || curl_url_set(u.get(), CURLUPART_URL, base.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return std::nullopt;
  std::string loc(location);
  // With a base already set, a relative location is resolved against it.
  if (curl_url_set(u.get(), CURLUPART_URL, loc.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return std::nullopt;
  return fromHandle(u.get());
}

}  // namespace plat
