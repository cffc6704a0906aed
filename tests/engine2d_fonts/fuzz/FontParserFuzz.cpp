// libFuzzer entry for bitmap fonts: any description bytes must parse without a crash or a sanitizer
// report, keep the parser's promises, and then lay text out into the sprite mesh the same way: every
// glyph's texture coordinates on the atlas page, every vertex a finite number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine2d/FFontEngine.h"
#include "engine2d/FFontParser.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Render.h"
#include "platform/core/Resources.h"

namespace {

void checkParse(std::string_view text, const FFontDescription& d) {
  // A usable atlas size, code 0 never described, at most one warning per line plus two (the atlas size,
  // the glyphs off the page).
  if (d.width < 1 || d.height < 1) std::abort();
  if (!(d.characters[0] == FCharacter{})) std::abort();
  size_t lines = 1;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  if (d.warnings.size() > lines + 2) std::abort();
  for (const FontParseWarning& w : d.warnings)
    if (w.message.empty() || w.line < 0 || static_cast<size_t>(w.line) > lines) std::abort();
  // Every glyph with an image lies on the page.
  for (const FCharacter& c : d.characters) {
    if (c.width < 1) continue;
    if (c.x < 0 || c.y < 0 || c.height < 0 || static_cast<int64_t>(c.x) + c.width > d.width ||
        static_cast<int64_t>(c.y) + c.height > d.height)
      std::abort();
  }
}

// Every code below 128 in a few lines, and the bytes of codes 233, 255 and one above 255.
const std::string& sample() {
  static const std::string s = [] {
    std::string t;
    for (int c = 1; c < 0x80; ++c) {
      t += static_cast<char>(c);
      if (c % 40 == 0) t += '\n';
    }
    return t + "\xC3\xA9\xC3\xBF\xE2\x82\xAC";
  }();
  return s;
}

// The sample in lines and around a circle, then the mesh those make.
void layOutIn(FFontEngine& font) {
  font.m_spriteEngine->set2dMode(true);
  font.createString(sample(), plat::Vector3{10, 20, 0}, 0.75f, FAlign::CENTER, FAlign::TOP);
  font.createRadialString("Welcome!", plat::Vector3{}, 1.0f, 120.0f, 30.0f, 2, true, FAlign::CENTER);
  font.update();
  const FSpriteEngine& sprites = *font.m_spriteEngine;
  for (const plat::Vector2& uv : sprites.m_UVs)
    if (!(uv.x >= -1e-4f && uv.x <= 1 + 1e-4f && uv.y >= -1e-4f && uv.y <= 1 + 1e-4f)) std::abort();
  for (const plat::Vector3& v : sprites.m_vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) std::abort();
}

void layOut(std::string_view text) {
  plat::Log::setEchoLevel(plat::LogLevel::Error);  // the font's warnings are expected here
  // A fresh engine for each input, as each test case has: nothing piles up from one to the next.
  plat::Engine::init(plat::EngineConfig{});
  plat::Resources::registerResource<plat::Material>("Fuzz/Font/material", std::make_shared<plat::Material>());
  plat::Resources::registerResource<plat::TextAsset>("Fuzz/Font/properties",
                                                     std::make_shared<plat::TextAsset>(std::string(text)));
  {
    FFontEngine font("Fuzz/Font", 300, nullptr, 8, false);
    layOutIn(font);
  }
  plat::Engine::shutdown();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  checkParse(text, parseFontDescription(text));
  layOut(text);
  return 0;
}
