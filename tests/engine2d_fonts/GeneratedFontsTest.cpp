/*
 * Checks that both game fonts can draw the game's texts. The first test compares the names in the
 * fixed-text table with those declared in the header, so a newly declared text cannot slip past
 * the second test. That one loads each font, looks up the glyph of every visible character, then
 * lays each text out as a line and as a ring and counts the glyph sprites under both anchors.
 * Platform set-up and the resource root come from the fixture, since the fonts are read from the
 * game's own folder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine2d/FFontEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "tests/engine2d_fonts/FontTestSupport.h"
#include "tests/support/FixedTexts.h"

namespace {

// The game's fixed texts, straight from its text table, and what the labels show besides (scores, the
// clock, the lives count).
std::vector<std::string> textsToDraw() {
  std::vector<std::string> out;
  for (const auto& t : testsupport::fixedTexts()) out.push_back(t.text);
  out.push_back("&0");
  out.push_back("0123456789");
  return out;
}

TEST(GeneratedFontsTexts, EveryTextOfTheTableIsDrawn) {
  std::vector<std::string> listed;
  // Slide entries, whose names start with "briefingSlides[", are left out. The vectors are
  // compared element by element, so the table must also keep the header's order.
  for (const auto& t : testsupport::fixedTexts())
    if (t.name.rfind("briefingSlides[", 0) != 0) listed.push_back(t.name);
  const auto declared = testsupport::declaredTextNames(TEXT_STRINGS_HEADER);
  // An unreadable header gives an empty list; stopping here reports that instead of a long
  // mismatch.
  ASSERT_FALSE(declared.empty()) << "cannot read " << TEXT_STRINGS_HEADER;
  EXPECT_EQ(listed, declared) << "a text in frame/TextStrings.h is missing from tests/support/FixedTexts.h";
}

class GeneratedFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Engine::init(plat::EngineConfig{});
    plat::Resources::setRoot(GAME_RESOURCE_DIR);
  }
  void TearDown() override { plat::Engine::shutdown(); }
};

TEST_F(GeneratedFonts, LayOutEveryFixedTextWithoutAMissingGlyph) {
  for (const char* folder : {"Fonts/Badad", "Fonts/Quadranta"}) {
    // Created before the font, so that warnings logged while it loads are counted too.
    testsupport::LogCapture log(plat::LogLevel::Warning);
    FFontEngine font(folder, 500, nullptr, 8, false);
    font.m_spriteEngine->set2dMode(true);
    ASSERT_EQ(log.size(), 0u) << folder << " loads cleanly: " << (log.size() ? log.texts()[0] : "");
    ASSERT_GT(font.m_lineHeight, 0) << folder;
    ASSERT_GT(font.m_width, 1) << folder;
    ASSERT_GT(font.m_height, 1) << folder;
    ASSERT_GT(font.glyph(' ')->xAdvance, 0) << folder << ": the blank advances";

    for (const std::string& text : textsToDraw()) {
      size_t visible = 0;
      for (char ch : text) {
        if (ch == '\n' || ch == ' ') continue;
        // Without the cast, a byte above 127 could become a negative code where char is signed.
        const FCharacter& g = *font.glyph(static_cast<unsigned char>(ch));
        EXPECT_GE(g.width, 1) << folder << ": '" << ch << "' has no image (in \"" << text << "\")";
        EXPECT_GT(g.xAdvance, 0) << folder << ": '" << ch << "' does not advance";
        ++visible;
      }
      // Laid out both ways the game lays its texts out, every visible character is one glyph sprite.
      const int line = font.createString(text, plat::Vector3{}, 0.6f, FAlign::CENTER, FAlign::BOTTOM);
      const int ring = font.createRadialString(text, plat::Vector3{}, 1.3f, 195, 180, 0, true, FAlign::CENTER);
      font.update();
      EXPECT_EQ(static_cast<size_t>(font.m_spriteEngine->sprite(line).childAmount), visible) << folder << ": " << text;
      EXPECT_EQ(static_cast<size_t>(font.m_spriteEngine->sprite(ring).childAmount), visible) << folder << ": " << text;
      font.removeStringWithAnchor(line);
      font.removeStringWithAnchor(ring);
    }
    // Removing the two anchors must also have removed their glyph sprites, or sprites would pile
    // up from text to text.
    EXPECT_EQ(font.m_spriteEngine->m_aliveCount, 0) << folder;
    EXPECT_EQ(log.size(), 0u) << folder;
  }
}

}  // namespace
