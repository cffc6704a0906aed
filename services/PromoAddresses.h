#pragma once
// Which web addresses the promotion (its video and store page) and the menu's two web links may use:
// https on a host of the allowed-hosts setting, or plain http to this machine (for tests) when that host
// is allowed too. The setting is empty by default, so no address is used until the app names its hosts.
#include <string>
#include <string_view>
#include <vector>

class PromoAddresses {
 public:
  PromoAddresses() = delete;

  // Host names compared without regard to case ("cdn.example.org", "127.0.0.1").
  static inline std::vector<std::string> allowedHostsSetting;

  // False, with `why` when given, for an address that breaks the rule above.
  static bool isAllowed(std::string_view url, std::string* why = nullptr);
};
