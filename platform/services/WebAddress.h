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

// Whether the game may fetch from the address: https anywhere, http only to this machine (tests).
// On refusal `why` (when given) says why.
bool isFetchableAddress(const WebAddress& address, std::string* why = nullptr);
// Whether the game may hand the address to the system's browser: http and https.
bool isOpenableAddress(const WebAddress& address, std::string* why = nullptr);

// Resolves `location` (absolute, or relative as a redirect may give it) against `base`.
std::optional<WebAddress> resolveWebAddress(const std::string& base, std::string_view location);

}  // namespace plat
