#pragma once
// Web addresses the game may use. Addresses are read by libcurl's own parser, and what is handed on is
// the parser's normalised form, so the address that was checked is the address that is used.
#include <optional>
#include <string>
#include <string_view>

namespace plat {

struct WebAddress {
  std::string url;     // normalised
  std::string scheme;  // lower case
  std::string host;    // as the parser gives it (IPv6 in brackets)
};

// Nothing when the text is not an absolute address with a scheme (the host may be empty, as in file:).
std::optional<WebAddress> parseWebAddress(std::string_view text);

// 127.0.0.0/8, ::1 and "localhost".
bool isLoopbackHost(std::string_view host);

// Loopback, and the addresses of private, link-local and shared networks (10/8, 172.16/12, 192.168/16,
// 169.254/16, 100.64/10, 0/8, fc00::/7, fe80::/10, IPv4-mapped forms of these), and names under
// "localhost". Host names are not resolved: a name is judged by its text.
bool isLocalNetworkHost(std::string_view host);

// Whether a redirect from `from` to `to` may be followed (both already fetchable): never from https to
// http, and never from a public host to this machine or a private network.
bool isAllowedRedirect(const WebAddress& from, const WebAddress& to, std::string* why = nullptr);

// Whether the game may fetch from the address: https anywhere, http only to this machine (tests).
// On refusal `why` (when given) says why.
bool isFetchableAddress(const WebAddress& address, std::string* why = nullptr);
// Whether the game may hand the address to the system's browser: http and https.
bool isOpenableAddress(const WebAddress& address, std::string* why = nullptr);

// Resolves `location` (absolute, or relative as a redirect may give it) against `base`.
std::optional<WebAddress> resolveWebAddress(const std::string& base, std::string_view location);

}  // namespace plat
