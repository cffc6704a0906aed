#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine2d/FFontEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "tests/engine2d_fonts/FontTestSupport.h"

namespace {

// The game's fixed texts, as its text table holds them, and what the labels show besides (scores,
// the clock, the lives count).
const std::vector<std::string> kFixedTexts = {
    "Act I",
    "Act II",
    "Final Act",
    "START ACT ONE",
    "CONTINUE TO ACT TWO",
    "CONTINUE TO FINAL ACT",
    "START FINAL ACT",
    "LAST BUT NOT LEAST",
    "AGAIN - WITH MORE FEELING",
    "PLAY AGAIN",
    "RESUME",
    "TUTORIAL COMPLETED",
    "WELCOME TO ENCORE BRAWL",
    "STEAL THE SPOTLIGHT",
    "STEAL BACK THE SPOTLIGHT",
    "CATCH THE SPOTLIGHT",
    "KNOCK OTHERS OFF TO SCORE",
    "9 LIVES - STAY ON STAGE",
    "Controlling a tenor",
    "Tenor spins\nautomatically",
    "Hold button\nto run",
    "Release button\nto change direction",
    "Credits",
    "Game Concept",
    "Graphic Design",
    "Music and Sound Effects",
    "Programming",
    "Producer",
    "I'm Mr Lorenzo Strambo,\nyour host here at the opera.\n\nI'm trying to make opera popular\namong the masses "
    "again.\n\nI came up with Encore Brawl -\nfight for fame battle for tenors!\n\nYour job is to control a tenor;\n"
    "SLOW: practice, FAST: showtime!",
    "A New Play Style:\n\nQuick Play!\n\nShorter rounds\nand random play styles\nfor quick Encore Brawl battles.",
    "&0",
    "0123456789",
};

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
    testsupport::LogCapture log(plat::LogLevel::Warning);
    FFontEngine font(folder, 500, nullptr, 8, false);
    font.m_spriteEngine->set2dMode(true);
    ASSERT_EQ(log.size(), 0u) << folder << " loads cleanly: " << (log.size() ? log.texts()[0] : "");
    ASSERT_GT(font.m_lineHeight, 0) << folder;
    ASSERT_GT(font.m_width, 1) << folder;
    ASSERT_GT(font.m_height, 1) << folder;
    ASSERT_GT(font.glyph(' ')->xAdvance, 0) << folder << ": the blank advances";

    for (const std::string& text : kFixedTexts) {
      size_t visible = 0;
      for (char ch : text) {
        if (ch == '\n' || ch == ' ') continue;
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
    EXPECT_EQ(font.m_spriteEngine->m_aliveCount, 0) << folder;
    EXPECT_EQ(log.size(), 0u) << folder;
  }
}

}  // namespace
