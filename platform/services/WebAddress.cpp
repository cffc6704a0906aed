/*
 * Reads addresses with libcurl's URL parser and judges them by scheme and host text.
 * parseWebAddress and resolveWebAddress first refuse empty or overlong text and text with spaces
 * or control characters, then build the result through fromHandle, which lowers the scheme. The
 * checks rely on that, as they compare schemes exactly. They write to why only when they refuse.
 */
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

// curl allocates the string, so it is copied and given back with curl_free. A missing part and a
// failed read both come back as nothing.
std::optional<std::string> part(CURLU* u, CURLUPart which, unsigned flags = 0) {
  char* out = nullptr;
  if (curl_url_get(u, which, &out, flags) != CURLUE_OK || !out) return std::nullopt;
  std::string s(out);
  curl_free(out);
  return s;
}

bool hasControlOrSpace(std::string_view s) {
  // Read as unsigned, so bytes from 0x80 up, as in UTF-8, do not turn negative and count as
  // control characters.
  for (unsigned char c : s)
    if (c <= 0x20 || c == 0x7f) return true;
  return false;
}

std::optional<WebAddress> fromHandle(CURLU* u) {
  auto url = part(u, CURLUPART_URL);
  auto scheme = part(u, CURLUPART_SCHEME);
  auto host = part(u, CURLUPART_HOST);
  // A missing host is no failure here: it becomes an empty string, which the fetch and open checks
  // refuse for http and https.
  if (!url || !scheme) return std::nullopt;
  for (char& c : *scheme)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return WebAddress{std::move(*url), std::move(*scheme), host ? std::move(*host) : std::string()};
}

// Only a is folded, so b has to be given in lower case.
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

bool isLocalNetworkHost(std::string_view host) {
  if (isLoopbackHost(host)) return true;
  std::string h(host);
  for (char& c : h)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // More than 10 characters means something stands before the dot: "api.localhost" matches,
  // ".localhost" alone does not.
  if (h.size() > 10 && h.compare(h.size() - 10, 10, ".localhost") == 0) return true;
  // inet_pton takes no brackets, so "[fe80::1]" is tried as "fe80::1".
  if (h.size() >= 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
  auto privateV4 = [](uint32_t a) {
    const uint32_t b0 = a >> 24, b1 = (a >> 16) & 0xff;
    // The masks pick ranges of the second octet: 31 & 0xf0 is 16, so 172.31 is private, while
    // 172.32 is not; 127 & 0xc0 is 64, so 100.127 is shared, while 100.128 is not.
    return b0 == 0 || b0 == 10 || b0 == 127 || (b0 == 172 && (b1 & 0xf0) == 16) || (b0 == 192 && b1 == 168) ||
           (b0 == 169 && b1 == 254) || (b0 == 100 && (b1 & 0xc0) == 64);
  };
  in_addr v4{};
  if (inet_pton(AF_INET, h.c_str(), &v4) == 1) return privateV4(ntohl(v4.s_addr));
  const size_t zone = h.find('%');  // fe80::1%eth0
  if (zone != std::string::npos) h.resize(zone);
  in6_addr v6{};
  // Text that is neither an IPv4 nor an IPv6 address is a name, and counts as not local.
  if (inet_pton(AF_INET6, h.c_str(), &v6) != 1) return false;
  const uint8_t* b = v6.s6_addr;
  bool zero10 = true;
  for (int i = 0; i < 10; ++i) zero10 = zero10 && b[i] == 0;
  if (zero10 && b[10] == 0xff && b[11] == 0xff)  // ::ffff:a.b.c.d
    return privateV4((uint32_t{b[12]} << 24) | (uint32_t{b[13]} << 16) | (uint32_t{b[14]} << 8) | b[15]);
  bool unspecified = true;
  for (int i = 0; i < 16; ++i) unspecified = unspecified && b[i] == 0;
  // The mask 0xfe takes in both fc and fd, as 0xfd & 0xfe is 0xfc.
  return unspecified || (b[0] & 0xfe) == 0xfc || (b[0] == 0xfe && (b[1] & 0xc0) == 0x80);
}

bool isAllowedRedirect(const WebAddress& from, const WebAddress& to, std::string* why) {
  if (from.scheme == "https" && to.scheme != "https") {
    if (why) *why = "it leaves https for " + to.scheme;
    return false;
  }
  // Only the step from public to local is barred; a local host may redirect to another local one.
  if (!isLocalNetworkHost(from.host) && isLocalNetworkHost(to.host)) {
    if (why) *why = "a public host may not send the game to this machine or a private network";
    return false;
  }
  return true;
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
