// libFuzzer entry for the bitmap-font description parser: any bytes must parse without a crash or a
// sanitizer report, and the result must keep the parser's promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine2d/FFontParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const FFontDescription d = parseFontDescription(text);
  // A usable atlas size, code 0 never described, and at most one warning per line plus one.
  if (d.width < 1 || d.height < 1) std::abort();
  if (!(d.characters[0] == FCharacter{})) std::abort();
  size_t lines = 1;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  if (d.warnings.size() > lines + 1) std::abort();
  for (const FontParseWarning& w : d.warnings)
    if (w.message.empty() || w.line < 0 || static_cast<size_t>(w.line) > lines) std::abort();
  return 0;
}
