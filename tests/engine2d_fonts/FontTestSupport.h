#pragma once
// Shared helpers of the font tests: a running engine, fonts made from small descriptions held in code, and
// readers for a string's glyphs. Log lines: tests/support/LogCapture.h.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine2d/FFontEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "tests/support/LogCapture.h"

namespace fonttest {

// Line height 32, base line 26, atlas 256 x 128. Glyphs whose centre lies on the line's y
// (32 - yoffset - height / 2 - 26 = 0):
//   ' ' no image, advance 10
//   'A' 20 x 12 at (0, 0), advance 25          'B' 10 x 12 at (20, 0), offset x 2, advance 50
//   'e'-acute (233) 8 x 12, advance 12         226 (a byte of a UTF-8 sequence) 5 x 12, advance 40
// and one that sits off the line: 'C' 10 x 8 at (80, 0), offset (1, 6), advance 20: its centre is 6 right
// of the pen and 4 below the line's y (32 - 6 - 4 - 26).
inline constexpr std::string_view kTestFont =
    "info face=\"Test\" size=32\n"
    "common lineHeight=32 base=26 scaleW=256 scaleH=128 pages=1 packed=0\n"
    "page id=0 file=\"atlas.png\"\n"
    "chars count=6\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n"
    "char id=65 x=0 y=0 width=20 height=12 xoffset=0 yoffset=0 xadvance=25 page=0 chnl=15\n"
    "char id=66 x=20 y=0 width=10 height=12 xoffset=2 yoffset=0 xadvance=50 page=0 chnl=15\n"
    "char id=233 x=40 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=12 page=0 chnl=15\n"
    "char id=226 x=60 y=0 width=5 height=12 xoffset=0 yoffset=0 xadvance=40 page=0 chnl=15\n"
    "char id=67 x=80 y=0 width=10 height=8 xoffset=1 yoffset=6 xadvance=20 page=0 chnl=15\n"
    "kerning first=65 second=66 amount=-3\n";

class FontFixture : public ::testing::Test {
 protected:
  void SetUp() override { plat::Engine::init(plat::EngineConfig{}); }
  void TearDown() override {
    fonts_.clear();
    plat::Engine::shutdown();
  }

  // A font engine whose description is `description` (nothing registered when it is null), 2D mode.
  FFontEngine& makeFont(const char* description, int capacity = 100, bool twoD = true) {
    const std::string folder = "Tests/Font" + std::to_string(fonts_.size());
    plat::Resources::registerResource<plat::Material>(folder + "/material", std::make_shared<plat::Material>());
    if (description)
      plat::Resources::registerResource<plat::TextAsset>(folder + "/properties",
                                                         std::make_shared<plat::TextAsset>(description));
    fonts_.push_back(std::make_unique<FFontEngine>(folder, capacity, nullptr, 8, false));
    fonts_.back()->m_spriteEngine->set2dMode(twoD);
    return *fonts_.back();
  }
  FFontEngine& makeTestFont(int capacity = 100, bool twoD = true) {
    return makeFont(std::string(kTestFont).c_str(), capacity, twoD);
  }

 private:
  std::vector<std::unique_ptr<FFontEngine>> fonts_;
};

// The glyph sprites of a string, in layout order.
inline std::vector<int> glyphsOf(const FFontEngine& font, int anchor) {
  const FSprite& a = font.m_spriteEngine->sprite(anchor);
  return std::vector<int>(a.children.begin(), a.children.begin() + a.childAmount);
}

}  // namespace fonttest
