// libFuzzer entry for the remote configuration's document: any bytes must be read without a crash or a
// sanitizer report, and the answer must keep the reader's promises: a refusal says why, a document
// taken is a JSON object, and reading the same bytes twice gives the same answer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/RemoteConfigDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const RemoteConfigParse a = parseRemoteConfig(text, "android");
  // Taken without a word, or refused with one saying why.
  if (!a.values && a.error.empty()) std::abort();
  if (a.values && !a.error.empty()) std::abort();
  // Something taken starts, after white space, with the brace of an object.
  if (a.values) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    if (i >= text.size() || (text[i] != '{' && static_cast<unsigned char>(text[i]) != 0xEF)  /* a byte-order mark may come first */) std::abort();
  }
  const RemoteConfigParse b = parseRemoteConfig(text, "android");
  if (a.values.has_value() != b.values.has_value() || a.error != b.error) std::abort();
  if (a.values && (a.values->adEnabled != b.values->adEnabled || a.values->adLoadUrl != b.values->adLoadUrl ||
                   a.values->storeUrl != b.values->storeUrl || a.values->version != b.values->version ||
                   a.values->maxViews != b.values->maxViews || a.values->skipAdsMod != b.values->skipAdsMod))
    std::abort();
  return 0;
}
