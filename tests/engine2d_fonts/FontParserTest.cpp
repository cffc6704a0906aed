/*
 * Checks that a line-based font description is read into metrics and 256-slot glyph data, and that
 * malformed input yields warnings instead of failure. The parser tests pass text straight to
 * parseFontDescription and compare the numbers, the glyphs and the list of problems. The last test
 * goes through the font engine, which logs those warnings, and then lays out text to show that a
 * font with a poor description still works. Helper functions turn problem codes into names for
 * failure messages only.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine2d/FFontParser.h"
#include "tests/engine2d_fonts/FontTestSupport.h"

namespace {

using P = FontParseProblem;

// The switch has no default, so a compiler can point out an enumerator that was added without a
// name. The "?" covers values outside the enumeration.
const char* problemName(P p) {
  switch (p) {
    case P::ShortCommonLine: return "ShortCommonLine";
    case P::ShortCharLine: return "ShortCharLine";
    case P::MissingEquals: return "MissingEquals";
    case P::NotANumber: return "NotANumber";
    case P::CodeOutOfRange: return "CodeOutOfRange";
    case P::NoAtlasSize: return "NoAtlasSize";
    case P::GlyphOffPage: return "GlyphOffPage";
  }
  return "?";
}

std::string problemsOf(const FFontDescription& d) {
  std::string s;
  for (const FontParseWarning& w : d.warnings) s += std::string(problemName(w.problem)) + " ";
  return s;
}

constexpr const char* kCommon = "common lineHeight=30 base=25 scaleW=256 scaleH=128 pages=1\n";
// x y width height xoffset yoffset xadvance
const FCharacter kA{2, 3, 14, 20, 1, 5, 16};

struct Case {
  std::string name;
  std::string text;
  float lineHeight;
  int base, width, height;
  // An expected glyph is listed under its code. Codes that are not listed are checked too, against
  // an all-zero glyph.
  std::map<int, FCharacter> glyphs;  // every other slot stays zero
  std::vector<P> warnings;           // in order; one per malformed line
};

// The table covers both what is read and how far an error reaches: a bad value costs that value, a
// bad code costs the whole line, and an image off the page costs only the image.
TEST(FontParser, ReadsWhatEachDescriptionSays) {
  const std::string charA = "char id=65 x=2 y=3 width=14 height=20 xoffset=1 yoffset=5 xadvance=16 page=0 chnl=15";
  // The common line goes by position, char lines by key. Unreadable numbers become 0, so code 66
  // with three bad values keeps its width of 5 and causes one warning, not three. A page size that
  // is missing or not positive becomes 1, and a glyph of 14 x 20 then lies off the page. At x 250
  // a width of 10 ends at 260, past 256, so that image goes while its advance of 11 stays. Code 71
  // has no width, hence no image to place, and keeps its height and odd position without counting
  // as off the page.
  const std::vector<Case> cases = {
      {"well formed, info, page, chars and kerning lines ignored",
       std::string("info face=\"X\" size=24\n") + kCommon + "page id=0 file=\"atlas.png\"\nchars count=1\n" + charA +
           "\nkerning first=65 second=66 amount=-2\nkernings count=1\n",
       30, 25, 256, 128, {{65, kA}}, {}},
      {"runs of blanks and tabs between tokens", std::string("common   lineHeight=30  base=25 \t scaleW=256   scaleH=128\n") +
           "char    id=65   x=2  y=3 width=14    height=20 xoffset=1 yoffset=5   xadvance=16   \n",
       30, 25, 256, 128, {{65, kA}}, {}},
      {"CRLF line ends", std::string("common lineHeight=30 base=25 scaleW=256 scaleH=128\r\n") + charA + "\r\n",
       30, 25, 256, 128, {{65, kA}}, {}},
      {"codes 0 and 300 are ignored", std::string(kCommon) + "char id=0 x=1 width=5 xadvance=5\nchar id=300 x=1 width=5\n" +
           charA + "\n",
       30, 25, 256, 128, {{65, kA}}, {P::CodeOutOfRange, P::CodeOutOfRange}},
      {"codes 1 and 255 are kept, negative and signed values read",
       std::string(kCommon) + "char id=1 x=+4 xoffset=-2 yoffset=-3 xadvance=7\nchar id=255 width=1 height=0\n",
       30, 25, 256, 128, {{1, FCharacter{4, 0, 0, 0, -2, -3, 7}}, {255, FCharacter{0, 0, 1, 0, 0, 0, 0}}}, {}},
      {"a later line for a code replaces the earlier one",
       std::string(kCommon) + charA + "\nchar id=65 width=3 xadvance=4\n", 30, 25, 256, 128,
       {{65, FCharacter{0, 0, 3, 0, 0, 0, 4}}}, {}},
      {"keys are not read in the common line, only positions",
       "common scaleW=30 scaleH=25 lineHeight=64 base=32\n", 30, 25, 64, 32, {}, {}},
      {"a short common line keeps what it has and says so once (the glyph is not on a 1 x 1 page)",
       "common lineHeight=30 base=25\n" + charA + "\n", 30, 25, 1, 1, {{65, FCharacter{2, 3, 0, 0, 1, 5, 16}}},
       {P::ShortCommonLine, P::GlyphOffPage}},
      {"a common token without = leaves that value",
       "common lineHeight=30 base scaleW=256 scaleH=128\n", 30, 0, 256, 128, {}, {P::MissingEquals}},
      {"a char line whose code has no = is ignored",
       std::string(kCommon) + "char 65 x=2 width=14\nchar\n", 30, 25, 256, 128, {}, {P::MissingEquals, P::ShortCharLine}},
      {"a later token without = is skipped, the glyph is kept",
       std::string(kCommon) + charA + " stray\n", 30, 25, 256, 128, {{65, kA}}, {P::MissingEquals}},
      {"values that are not numbers",
       std::string(kCommon) + "char id=66 x=abc width=5 height=1e3 xadvance=99999999999\nchar id=6x7 width=5\n"
           "char id= width=5\n",
       30, 25, 256, 128, {{66, FCharacter{0, 0, 5, 0, 0, 0, 0}}}, {P::NotANumber, P::NotANumber, P::NotANumber}},
      {"unknown keys with any value are ignored",
       std::string(kCommon) + "char id=65 page=first chnl=? x=2 y=3 width=14 height=20 xoffset=1 yoffset=5 xadvance=16\n",
       30, 25, 256, 128, {{65, kA}}, {}},
      {"a zero atlas size becomes 1", "common lineHeight=30 base=25 scaleW=0 scaleH=-4\n", 30, 25, 1, 1, {},
       {P::NoAtlasSize}},
      {"an empty description", "", 0, 0, 1, 1, {}, {P::NoAtlasSize}},
      {"blank lines only", "\n  \r\n\t\n", 0, 0, 1, 1, {}, {P::NoAtlasSize}},
      {"keywords are case sensitive", "Common lineHeight=30 base=25 scaleW=256 scaleH=128\n" + charA + "\n", 0, 0, 1,
       1, {{65, FCharacter{2, 3, 0, 0, 1, 5, 16}}}, {P::NoAtlasSize, P::GlyphOffPage}},
      // Images off the 256 x 128 page keep their advance and lose their image, one warning for all: past
      // an edge, at a negative place or size, or with sums beyond 32 bits. A glyph filling the page is kept.
      {"glyphs off the page draw as blanks",
       std::string(kCommon) + "char id=65 x=250 y=0 width=10 height=5 xadvance=11\n"
           "char id=66 y=2147483000 width=5 height=2147483000 xadvance=6\n"
           "char id=67 x=-1 width=5 height=5 xoffset=3\n"
           "char id=68 x=2147483647 width=2147483647 height=1\n"
           "char id=69 width=3 height=-2147483648\n"
           "char id=70 x=0 y=0 width=256 height=128 xadvance=9\n"
           "char id=71 x=2147483647 y=-5 width=0 height=9 xadvance=4\n",
       30, 25, 256, 128,
       {{65, FCharacter{250, 0, 0, 0, 0, 0, 11}}, {66, FCharacter{0, 2147483000, 0, 0, 0, 0, 6}},
        {67, FCharacter{-1, 0, 0, 0, 3, 0, 0}}, {68, FCharacter{2147483647, 0, 0, 0, 0, 0, 0}},
        {69, FCharacter{0, 0, 0, 0, 0, 0, 0}}, {70, FCharacter{0, 0, 256, 128, 0, 0, 9}},
        {71, FCharacter{2147483647, -5, 0, 9, 0, 0, 4}}},
       {P::GlyphOffPage}},
  };
  for (const Case& c : cases) {
    const FFontDescription d = parseFontDescription(c.text);
    EXPECT_EQ(d.lineHeight, c.lineHeight) << c.name;
    EXPECT_EQ(d.baseLine, c.base) << c.name;
    EXPECT_EQ(d.width, c.width) << c.name;
    EXPECT_EQ(d.height, c.height) << c.name;
    // Going through all slots, not just the listed ones, also catches a glyph stored under the
    // wrong code.
    for (int code = 0; code < FFontDescription::kCharacterSlots; ++code) {
      const auto it = c.glyphs.find(code);
      const FCharacter expected = it == c.glyphs.end() ? FCharacter{} : it->second;
      EXPECT_EQ(d.characters[static_cast<size_t>(code)], expected) << c.name << ", code " << code;
    }
    std::vector<P> problems;
    for (const FontParseWarning& w : d.warnings) problems.push_back(w.problem);
    // Comparing whole lists checks the order and the number of warnings, so a line that reports
    // twice fails as well.
    EXPECT_EQ(problems, c.warnings) << c.name << ": " << problemsOf(d);
  }
}

// The bad line is the last one and has no newline, so this also shows that an unfinished last line
// is parsed.
TEST(FontParser, WarningsNameTheLineAndQuoteItPrintably) {
  const FFontDescription d = parseFontDescription(std::string(kCommon) + "char id=\x01\xff" + std::string(200, 'z'));
  ASSERT_EQ(d.warnings.size(), 1u);
  const FontParseWarning& w = d.warnings[0];
  EXPECT_EQ(w.line, 2);
  EXPECT_NE(w.message.find("line 2"), std::string::npos) << w.message;
  // Each of the two unprintable bytes is quoted as one question mark, which keeps raw bytes out of
  // the log.
  EXPECT_NE(w.message.find("\"char id=??zzz"), std::string::npos) << w.message;
  EXPECT_LT(w.message.size(), 300u) << "a long line is quoted in part";
}

// Glyph 65 fits. Glyph 66 starts at 300, beyond the width of 256, and glyph 67 ends at 127 + 4 =
// 131, below the height of 128.
TEST(FontParser, TheGlyphsOffThePageAreNamedOnceAndCounted) {
  const FFontDescription d = parseFontDescription(std::string(kCommon) + "char id=65 width=4 height=4\n" +
                                                  "char id=66 x=300 width=4 height=4\nchar id=67 y=127 width=4 height=4\n");
  ASSERT_EQ(d.warnings.size(), 1u) << problemsOf(d);
  const FontParseWarning& w = d.warnings[0];
  // The warning carries the line of the first offender, glyph 66; glyph 67 appears in it only as
  // "1 other".
  EXPECT_EQ(w.line, 3);
  for (const char* part : {"line 3", "glyph 66", "x 300", "256 x 128", "1 other"})
    EXPECT_NE(w.message.find(part), std::string::npos) << part << " in " << w.message;
}

class FontDescriptionLoading : public fonttest::FontFixture {};

// The font engine logs what the parser reports, and a font with a bad or missing description is usable.
TEST_F(FontDescriptionLoading, BadOrMissingDescriptionsGiveUsableFonts) {
  struct Case {
    std::string name;
    const char* description;  // null: no file at all
    // Counts the log entries made while loading. The second of the two for the short common line
    // comes from code 300.
    int warnings;
    int width, height;
    int glyphs;  // laid out for "AB A"
  };
  // The text "AB A" has two of 'A' and one of 'B'. The well formed font knows only 'A' and shows
  // two glyphs. In the last case 'A' is off the page and draws as a blank, so only 'B' is left.
  const std::vector<Case> cases = {
      {"missing", nullptr, 1, 1, 1, 0},
      {"empty", "", 1, 1, 1, 0},
      {"short common and a code of 300", "common lineHeight=30 base=25\nchar id=300 width=4 xadvance=4\n", 2, 1, 1, 0},
      {"well formed", "common lineHeight=30 base=25 scaleW=64 scaleH=32\nchar id=65 width=4 height=4 xadvance=4\n", 0,
       64, 32, 2},
      // Its edge near the 32-bit limit: a blank, not a sum that wraps on its way into the sprite mesh.
      {"a glyph off the page",
       "common lineHeight=30 base=25 scaleW=64 scaleH=32\nchar id=65 y=2147483000 width=4 height=2147483000 "
       "xadvance=4\nchar id=66 width=4 height=4 xadvance=4\n",
       1, 64, 32, 1},
  };
  for (const Case& c : cases) {
    // The capture has to exist before the font is made, since the parser's warnings are logged
    // while the description loads.
    testsupport::LogCapture log(plat::LogLevel::Warning);
    FFontEngine& font = makeFont(c.description);
    EXPECT_EQ(log.countContaining("FFontEngine"), c.warnings) << c.name;
    EXPECT_EQ(font.m_width, c.width) << c.name;
    EXPECT_EQ(font.m_height, c.height) << c.name;
    // The sprite engine keeps its own copy of the atlas size, which must agree with the font's,
    // including the 1 x 1 used when no size is known.
    EXPECT_EQ(font.m_spriteEngine->m_textureWidth, c.width) << c.name;
    EXPECT_EQ(font.m_spriteEngine->m_textureHeight, c.height) << c.name;
    // It lays text out (nothing visible without glyphs) and updates without complaint.
    log.clear();
    // The log was emptied just before, so the final check concerns layout and update alone: a poor
    // description is reported on loading and not again for each string.
    const int anchor = font.createString("AB A", plat::Vector3{}, 1, FAlign::CENTER, FAlign::CENTER);
    ASSERT_GE(anchor, 0) << c.name;
    font.update();
    EXPECT_EQ(font.m_spriteEngine->sprite(anchor).childAmount, c.glyphs) << c.name;
    EXPECT_EQ(log.size(), 0u) << c.name;
  }
}

}  // namespace
