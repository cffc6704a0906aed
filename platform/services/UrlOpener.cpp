/*
 * Parses an address, checks its scheme and host, and hands the parser's normalised form to the
 * handler.
 */
#include "platform/services/UrlOpener.h"

#include "platform/core/Log.h"
#include "platform/services/WebAddress.h"

namespace plat {

bool UrlOpener::open(std::string_view url) {
  auto address = parseWebAddress(url);
  // Kept when parsing fails, since isOpenableAddress, which replaces it, is then not reached.
  std::string why = "it is not a web address";
  if (!address || !isOpenableAddress(*address, &why)) {
    Log::warningF("Open address: refused \"{0}\": {1}", {url, why});
    return false;
  }
  if (!handler_->openUrl(address->url)) {
    Log::warningF("Open address: the system could not open {0}", {address->url});
    return false;
  }
  Log::infoF("Open address: {0}", {address->url});
  return true;
}

}  // namespace plat
