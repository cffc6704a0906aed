/*
 * Pins down where a font engine puts the glyphs of straight and circular text, how many sprite
 * slots they take and what gets logged on the way. Creating a string returns the id of an anchor,
 * an undrawn sprite whose children are the glyphs; later calls take that id to re-lay, turn,
 * scale, colour or remove the string. The tests change the anchor, call update, then read the
 * glyphs' places and vertex data from the sprite engine. Expected places are worked out by hand
 * from the test font's metrics. The last test turns laid out text into an entity with a mesh of
 * its own.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine2d/FFontEngine.h"
#include "tests/engine2d_fonts/FontTestSupport.h"
#include "tests/support/CountingAllocator.h"

namespace {

using fonttest::glyphsOf;
using plat::Color;
using plat::Vector2;
using plat::Vector3;

class FontLayout : public fonttest::FontFixture {};

constexpr float kTol = 1e-3f;
// The z of 3 has to reach the glyphs; with a z of 0 a lost depth would go unnoticed.
const Vector3 kP{100, 200, 3};

// The centres of a string's glyphs after an update.
std::vector<Vector2> centresOf(FFontEngine& font, int anchor) {
  font.update();
  std::vector<Vector2> out;
  for (int id : glyphsOf(font, anchor)) out.push_back(Vector2{font.m_spriteEngine->sprite(id).globalPos.x,
                                                               font.m_spriteEngine->sprite(id).globalPos.y});
  return out;
}

// The sizes are compared first because the loop indexes both lists. A fatal failure here returns
// from this helper alone, so the calling test goes on with its next case.
void expectCentres(const std::vector<Vector2>& actual, const std::vector<Vector2>& expected, const std::string& what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, kTol) << what << ", glyph " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, kTol) << what << ", glyph " << i;
  }
}

// The test font has line height 32, and its glyphs' centres lie on their line's y (FontTestSupport.h).
// With the anchor at (100, 200): 'A' (advance 25) is centred 10 right of the pen, 'B' (advance 50) 7.
TEST_F(FontLayout, LinesAndAlignments) {
  struct Case {
    std::string name;
    std::string text;
    float size;
    FAlign xAlign, yAlign;
    std::vector<Vector2> centres;
  };
  // A line's pen starts at 100, less the line's width for RIGHT or half of it for CENTER. In "AB"
  // at size 2, 'A' is centred at 100 + 20 = 120, the pen moves on by 50 to 150, and 'B' follows at
  // 150 + 14 = 164. The first line's y is 200 plus the height of all lines for BOTTOM, half of it
  // for CENTER or nothing for TOP, less half a line: two centred lines start at 200 + 32 - 16 =
  // 216.
  const std::vector<Case> cases = {
      {"TOP puts the line at P.y - 16", "A", 1, FAlign::LEFT, FAlign::TOP, {{110, 184}}},
      {"CENTER puts it at P.y", "A", 1, FAlign::LEFT, FAlign::CENTER, {{110, 200}}},
      {"BOTTOM puts it at P.y + 16", "A", 1, FAlign::LEFT, FAlign::BOTTOM, {{110, 216}}},
      {"other values act as TOP", "A", 1, FAlign::LEFT, FAlign::RIGHT, {{110, 184}}},
      {"two lines CENTER: P.y + 16 and P.y - 16", "A\nA", 1, FAlign::LEFT, FAlign::CENTER, {{110, 216}, {110, 184}}},
      {"two lines BOTTOM", "A\nA", 1, FAlign::LEFT, FAlign::BOTTOM, {{110, 248}, {110, 216}}},
      {"RIGHT starts the pen at P.x - 100 for 100 of advance", "BB", 1, FAlign::RIGHT, FAlign::TOP, {{7, 184}, {57, 184}}},
      {"CENTER starts it at P.x - 50", "BB", 1, FAlign::CENTER, FAlign::TOP, {{57, 184}, {107, 184}}},
      {"TOP as xAlign acts as LEFT", "BB", 1, FAlign::TOP, FAlign::TOP, {{107, 184}, {157, 184}}},
      {"BOTTOM as xAlign acts as LEFT", "BB", 1, FAlign::BOTTOM, FAlign::TOP, {{107, 184}, {157, 184}}},
      {"each line is aligned by its own width", "A\nBB", 1, FAlign::RIGHT, FAlign::TOP,
       {{85, 184}, {7, 152}, {57, 152}}},
      {"a blank makes no sprite but advances", "A B", 1, FAlign::LEFT, FAlign::TOP, {{110, 184}, {142, 184}}},
      {"size 2 doubles offsets and line height", "AB", 2, FAlign::LEFT, FAlign::TOP, {{120, 168}, {164, 168}}},
      {"a glyph's y offset lowers it", "AC", 1, FAlign::LEFT, FAlign::TOP, {{110, 184}, {131, 180}}},
      {"and scales with the size", "CC", 2, FAlign::LEFT, FAlign::TOP, {{112, 160}, {152, 160}}},
      {"a code the font lacks has no sprite and, with no advance in its slot, does not move the pen", "AzB", 1,
       FAlign::LEFT, FAlign::TOP, {{110, 184}, {132, 184}}},
      {"UTF-8: e-acute is code 233", "A\xC3\xA9 B", 1, FAlign::LEFT, FAlign::TOP, {{110, 184}, {129, 184}, {154, 184}}},
      {"a code above 255 makes no sprite and no advance (its bytes are not read as codes)", "A\xE2\x82\xAC" "B", 1,
       FAlign::LEFT, FAlign::TOP, {{110, 184}, {132, 184}}},
      {"malformed bytes make nothing", "A\xE2" "B\xFF\x80", 1, FAlign::LEFT, FAlign::TOP, {{110, 184}, {132, 184}}},
      {"and are left out of the width", "A\xE2\x82\xAC" "B\xFF", 1, FAlign::RIGHT, FAlign::TOP, {{35, 184}, {57, 184}}},
      {"an empty text", "", 1, FAlign::CENTER, FAlign::CENTER, {}},
      {"empty lines", "\n\n", 1, FAlign::CENTER, FAlign::CENTER, {}},
  };
  for (const Case& c : cases) {
    // Capturing starts before the font is made, so the check for an empty log covers loading the
    // font as well as laying out the text.
    testsupport::LogCapture log(plat::LogLevel::Warning);
    FFontEngine& font = makeTestFont();
    const int anchor = font.createString(c.text, kP, c.size, c.xAlign, c.yAlign);
    ASSERT_GE(anchor, 0) << c.name;
    expectCentres(centresOf(font, anchor), c.centres, c.name);
    for (int id : glyphsOf(font, anchor)) EXPECT_EQ(font.m_spriteEngine->sprite(id).globalPos.z, kP.z) << c.name;
    EXPECT_TRUE(font.m_spriteEngine->sprite(anchor).invisible) << c.name;
    EXPECT_EQ(log.size(), 0u) << c.name;
  }
}

// Uses a global scale and a string size that differ, to tell apart which of the two ends up in the
// sprite and which only in its vertices.
TEST_F(FontLayout, GlyphSpritesShowTheirSlotAndFollowTheAnchor) {
  FFontEngine& font = makeTestFont();
  font.setGlobalScale(0.5f);
  const int anchor = font.createString("B", Vector3{}, 2, FAlign::LEFT, FAlign::TOP);
  font.update();
  const auto glyphs = glyphsOf(font, anchor);
  ASSERT_EQ(glyphs.size(), 1u);
  const FSprite& g = font.m_spriteEngine->sprite(glyphs[0]);
  EXPECT_EQ(g.frame, FFrame(20, 0, 10, 12));
  // The sprite's own scale holds the string's size alone. The global scale of 0.5 shows up only in
  // the place and the vertices checked below.
  EXPECT_EQ(g.scale, 2);
  // These four flags are what lets a change to the anchor reach the glyphs, so a glyph lacking one
  // would stay behind when its string is turned, scaled, coloured or faded.
  EXPECT_TRUE(g.p_inheritParentRotation && g.p_inheritParentScale && g.p_inheritParentColor && g.p_inheritParentAlpha);
  // Global scale 0.5 by size 2: the quad is the glyph's pixel size, the offset (5 + 2) likewise.
  EXPECT_NEAR(g.globalPos.x, 7, kTol);
  const auto& v = font.m_spriteEngine->m_vertices;
  // Each sprite owns four consecutive vertices, so its quad starts at four times its vertex data
  // id. Corners k and k + 2 are diagonal, which gives width and height from one pair.
  const size_t k = static_cast<size_t>(g.vertDataId) * 4;
  EXPECT_NEAR(v[k].x - v[k + 2].x, 10, kTol);  // top right to bottom left
  EXPECT_NEAR(v[k].y - v[k + 2].y, 12, kTol);
  // The anchor shows the whole atlas and draws nothing.
  EXPECT_EQ(font.m_spriteEngine->sprite(anchor).frame, FFrame(0, 0, 256, 128));
}

// Re-laying replaces the glyphs but not the anchor, so whatever was set on the anchor has to show
// on glyphs that are made afterwards.
TEST_F(FontLayout, RelayingKeepsTheAnchorsColourPlaceAndTurn) {
  FFontEngine& font = makeTestFont();
  const int anchor = font.createString("AB", Vector3{}, 1, FAlign::LEFT, FAlign::CENTER);
  const Color red{1, 0, 0, 1};
  font.setStringColor(anchor, red);
  font.setStringOrientation(anchor, 90);
  font.m_spriteEngine->setSpritePosition(anchor, Vector3{50, 0, 0}, false);
  font.update();

  // Given an anchor's id, createString lays the new text out under that anchor and takes no
  // position. "AB" becomes "A", so a single glyph must remain.
  font.createString(anchor, "A", 1, FAlign::LEFT, FAlign::CENTER);
  const auto centres = centresOf(font, anchor);
  ASSERT_EQ(centres.size(), 1u);
  // 'A' 10 right of the pen, turned a quarter counter-clockwise about the anchor at (50, 0).
  EXPECT_NEAR(centres[0].x, 50, kTol);
  // With yAlign CENTER the glyph's offset is (10, 0). A quarter turn makes it (0, 10), and adding
  // the anchor's (50, 0) gives (50, 10).
  EXPECT_NEAR(centres[0].y, 10, kTol);
  const FSprite& g = font.m_spriteEngine->sprite(glyphsOf(font, anchor)[0]);
  EXPECT_EQ(g.color, red);
  // The colour is checked twice, in the sprite and in the first of its four vertices, because the
  // vertex array is a separate copy that has to follow.
  EXPECT_EQ(font.m_spriteEngine->m_colors[static_cast<size_t>(g.vertDataId) * 4], red);
  EXPECT_NEAR(g.relUp.x, -1, 1e-5f);  // the image is turned too
}

// setStringOrientation sets the angle outright, while rotateString adds to it: 90 and then 10
// makes 100 degrees. Both must hold whether the engine works in 2D or 3D.
TEST_F(FontLayout, OrientationTurnsOffsetsAndImagesAndRotationAdds) {
  for (bool twoD : {true, false}) {
    const std::string mode = twoD ? "2D" : "3D";
    FFontEngine& font = makeTestFont(100, twoD);
    const int anchor = font.createString("A", Vector3{}, 1, FAlign::LEFT, FAlign::CENTER);
    font.setStringOrientation(anchor, 90);
    auto c = centresOf(font, anchor);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_NEAR(c[0].x, 0, kTol) << mode;
    EXPECT_NEAR(c[0].y, 10, kTol) << mode;
    font.rotateString(anchor, 10);
    const FSprite& a = font.m_spriteEngine->sprite(anchor);
    // A 2D engine keeps the turn in the sprite's angle, a 3D one in its rotation, so the test
    // reads the field that belongs to the mode. The anchor has its new angle before the next
    // update; the glyphs are read after it.
    EXPECT_NEAR(twoD ? a.angle : a.rotation.eulerAngles().z, 100, 1e-3f) << mode;
    c = centresOf(font, anchor);
    // At 100 degrees the offset (10, 0) becomes about (-1.74, 9.85).
    EXPECT_NEAR(c[0].x, 10 * std::cos(100 * plat::kDeg2Rad), kTol) << mode;
    EXPECT_NEAR(c[0].y, 10 * std::sin(100 * plat::kDeg2Rad), kTol) << mode;
    const FSprite& g = font.m_spriteEngine->sprite(glyphsOf(font, anchor)[0]);
    // Turning the up direction (0, 1) by 100 degrees gives (-sin, cos), about (-0.98, -0.17),
    // which shows that the image turns along with its offset.
    EXPECT_NEAR(g.relUp.x, -std::sin(100 * plat::kDeg2Rad), 1e-5f) << mode;
    EXPECT_NEAR(g.relUp.y, std::cos(100 * plat::kDeg2Rad), 1e-5f) << mode;
  }
}

TEST_F(FontLayout, ScaleAndAlphaReachEveryGlyph) {
  FFontEngine& font = makeTestFont();
  const int anchor = font.createString("A", Vector3{}, 1, FAlign::LEFT, FAlign::CENTER);
  font.setStringScale(anchor, 2);
  font.setStringAlpha(anchor, 0.25f);
  const auto c = centresOf(font, anchor);
  EXPECT_NEAR(c[0].x, 20, kTol);  // the offset doubles
  const FSprite& g = font.m_spriteEngine->sprite(glyphsOf(font, anchor)[0]);
  // The anchor's scale arrives as an inherited scale, apart from the glyph's own scale, which
  // holds the string's size.
  EXPECT_EQ(g.inheritedScale, 2);  // and so does the image
  EXPECT_EQ(g.color.a, 0.25f);
}

// Radius 100: at size 1 'A' advances 25 x 1.2 = 30 units of arc, k = 360 / (200 pi) degrees per unit, and
// its centre is 10 along the arc from the pen. The glyph's own height, y offset and the size move it off
// the radius: r = 100 + size x (32 - yoffset - height / 2) - 16.
TEST_F(FontLayout, RadialStrings) {
  // For radius 100 this is about 0.573 degrees per unit, so the 30 units that 'A' advances span
  // about 17.2 degrees.
  const float k = 360.0f / (2 * 3.14159265f * 100);
  struct Glyph {
    const char* text;
    // Here centre is the distance from the pen to the middle of the image at size 1, and advance
    // is the plain one, before the factor of 1.2 for circles.
    float advance, centre, yOffset, height;
  };
  const Glyph A{"A", 25, 10, 0, 12}, C{"C", 20, 6, 6, 8};
  struct Case {
    std::string name;
    FAlign align;
    bool flipped;
    float startAngle;
    float startInAdvances;  // where the text starts: the start angle plus this many of its advance
    Glyph glyph;
    float size;
  };
  // Flipped text runs towards smaller angles, so its offsets have the opposite sign: centred text
  // begins half an advance after the start angle instead of before it.
  const std::vector<Case> cases = {
      {"centred on the start angle", FAlign::CENTER, false, 0, -0.5f, A, 1},
      {"LEFT begins at it", FAlign::LEFT, false, 0, 0, A, 1},
      {"RIGHT ends at it", FAlign::RIGHT, false, 0, -1, A, 1},
      {"TOP acts as centred", FAlign::TOP, false, 0, -0.5f, A, 1},
      {"flipped, centred at the bottom", FAlign::CENTER, true, 180, 0.5f, A, 1},
      {"flipped LEFT", FAlign::LEFT, true, 180, 0, A, 1},
      {"flipped RIGHT", FAlign::RIGHT, true, 180, 1, A, 1},
      {"size 2 with a glyph's y offset", FAlign::CENTER, false, 30, -0.5f, C, 2},
      {"flipped, size 0.5", FAlign::LEFT, true, 180, 0, C, 0.5f},
  };
  for (const Case& c : cases) {
    FFontEngine& font = makeTestFont();
    const int anchor =
        font.createRadialString(c.glyph.text, Vector3{0, 0, 0}, c.size, 100, c.startAngle, 0, c.flipped, c.align);
    const auto centres = centresOf(font, anchor);
    ASSERT_EQ(centres.size(), 1u) << c.name;
    // Despite its name, half is the angle from the pen to the glyph's centre, not half the
    // advance. The two differ: for 'A' they are 10 and 15 units of arc.
    const float adv = c.glyph.advance * 1.2f * c.size * k, half = c.glyph.centre * c.size * k;
    // 'A' at size 1 gives 100 + 26 - 16 = 110, and 'C' at size 2 gives 100 + 2 x 22 - 16 = 128.
    // The final 16 does not grow with the size.
    const float r = 100 + c.size * (32 - c.glyph.yOffset - c.glyph.height / 2) - 16;
    const float running = c.startAngle + c.startInAdvances * adv;
    const float sign = c.flipped ? -1.0f : 1.0f;
    const float theta = (running + sign * half) * plat::kDeg2Rad;
    // Angles start at the top of the circle and grow clockwise, hence sine for x and cosine for y.
    EXPECT_NEAR(centres[0].x, r * std::sin(theta), kTol) << c.name;
    EXPECT_NEAR(centres[0].y, r * std::cos(theta), kTol) << c.name;
    const FSprite& g = font.m_spriteEngine->sprite(glyphsOf(font, anchor)[0]);
    // Sprite angles grow counter-clockwise, hence the minus. The image is turned to the middle of
    // its advance, not to its own centre, so a lone 'A' centred on angle 0 stands exactly upright
    // although its centre lies about 2.9 degrees to the left.
    EXPECT_NEAR(g.angle, -(running + sign * adv / 2), 1e-3f) << c.name;
    EXPECT_EQ(g.scale, c.size) << c.name;
    // Mirroring on both axes equals a half turn. It cancels the 180 degrees of the lower side, so
    // flipped text reads upright there.
    EXPECT_EQ(g.frame.flipX, c.flipped) << c.name;
    EXPECT_EQ(g.frame.flipY, c.flipped) << c.name;
  }
}

TEST_F(FontLayout, RadialMirrorsAndDegenerateCircles) {
  {
    FFontEngine& font = makeTestFont();
    const int anchor = font.createRadialString("A", Vector3{}, 1, 100, 0, 2, false, FAlign::CENTER);
    const auto glyphs = glyphsOf(font, anchor);
    ASSERT_EQ(glyphs.size(), 3u) << "two mirrors show the text three times";
    // Mirrors count the extra copies, so two of them make three texts that are 360 / 3 = 120
    // degrees apart.
    for (size_t i = 0; i < 3; ++i)
      EXPECT_NEAR(font.m_spriteEngine->sprite(glyphs[i]).angle, -120.0f * static_cast<float>(i), 1e-3f) << i;
  }
  struct Case {
    std::string name;
    float radius;
    int mirrors;
  };
  // None of these leaves a circle to lay text on: mirrors of -1 mean no copies at all, and the
  // angle per unit of arc has the radius as its divisor. The string still gets a valid anchor
  // without glyphs, and a single warning.
  for (const Case& c : std::vector<Case>{{"mirrors -1", 100, -1}, {"mirrors -5", 100, -5}, {"radius 0", 0, 0}}) {
    testsupport::LogCapture log(plat::LogLevel::Warning);
    FFontEngine& font = makeTestFont();
    const int anchor = font.createRadialString("AB", Vector3{}, 1, c.radius, 0, c.mirrors, false, FAlign::CENTER);
    ASSERT_GE(anchor, 0) << c.name;
    font.update();
    EXPECT_EQ(font.m_spriteEngine->sprite(anchor).childAmount, 0) << c.name;
    EXPECT_EQ(log.size(), 1u) << c.name;
  }
  {
    // The copies stop where the table is full, however many are asked for.
    FFontEngine& font = makeTestFont(10);
    // One text plus INT_MAX mirrors is a count that no longer fits an int. The anchor takes one of
    // the ten slots, which leaves nine for glyphs.
    const int anchor = font.createRadialString("A", Vector3{}, 1, 100, 0, INT_MAX, false, FAlign::CENTER);
    EXPECT_EQ(font.m_spriteEngine->sprite(anchor).childAmount, 9);
  }
}

TEST_F(FontLayout, AFullTableAndGoneStrings) {
  testsupport::LogCapture log(plat::LogLevel::Warning);
  FFontEngine& font = makeTestFont(3);
  // Three slots hold the anchor and two of the four glyphs. The string is cut short without a
  // warning, and the next one fails with -1 because not even its anchor fits.
  const int anchor = font.createString("AAAA", Vector3{}, 1, FAlign::LEFT, FAlign::TOP);
  ASSERT_GE(anchor, 0);
  EXPECT_EQ(font.m_spriteEngine->sprite(anchor).childAmount, 2) << "the glyphs that fit";
  EXPECT_EQ(font.createString("A", Vector3{}, 1, FAlign::LEFT, FAlign::TOP), -1);
  EXPECT_EQ(font.createRadialString("A", Vector3{}, 1, 50, 0, 0, false, FAlign::LEFT), -1);
  // -1 stands for "no string": everything does nothing quietly.
  font.createString(-1, "A", 1, FAlign::LEFT, FAlign::TOP);
  font.createRadialString(-1, "A", 1, 50, 0, 0, false, FAlign::LEFT);
  font.setStringColor(-1, Color{1, 0, 0, 1});
  font.setStringOrientation(-1, 90);
  font.rotateString(-1, 90);
  font.setStringScale(-1, 2);
  font.setStringAlpha(-1, 0.5f);
  font.removeStringWithAnchor(-1);
  font.update();
  EXPECT_EQ(log.size(), 0u);

  // Removing a string frees its glyphs; removing it again does nothing.
  font.removeStringWithAnchor(anchor);
  // The count includes the anchor, so zero means that the anchor went together with its glyphs.
  EXPECT_EQ(font.m_spriteEngine->m_aliveCount, 0);
  font.removeStringWithAnchor(anchor);
  EXPECT_EQ(log.size(), 0u);
  // A gone string is not re-laid or coloured (one warning each), and nothing leaks into the table.
  font.createString(anchor, "AA", 1, FAlign::LEFT, FAlign::TOP);
  font.setStringColor(anchor, Color{1, 0, 0, 1});
  // The log is never cleared in this test, so the sizes add up: nothing so far, then one warning
  // for re-laying and one for colouring.
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(font.m_spriteEngine->m_aliveCount, 0);
  // An id outside the table is named.
  font.removeStringWithAnchor(3);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(FontLayout, ClearRemovesEveryString) {
  FFontEngine& font = makeTestFont(10);
  font.createString("AB", Vector3{}, 1, FAlign::LEFT, FAlign::TOP);
  font.createString("BA", Vector3{}, 1, FAlign::LEFT, FAlign::TOP);
  font.clear();
  font.update();
  EXPECT_EQ(font.m_spriteEngine->m_aliveCount, 0);
  // This needs nine of the ten slots. The two earlier strings held six, so it only fits if clear
  // gave their slots back.
  const int again = font.createString("ABABABAB", Vector3{}, 1, FAlign::LEFT, FAlign::TOP);
  EXPECT_EQ(font.m_spriteEngine->sprite(again).childAmount, 8);
}

// Re-laying happens while the program runs, so once the buffers have grown to their working size
// it must not touch the heap.
TEST_F(FontLayout, RelayingAndUpdatingAllocateNothing) {
  FFontEngine& font = makeTestFont(200);
  const std::string_view label = "AB BA AB BA AB BA AB BA AB BA AB BA ABBA";  // 40 characters
  const std::string_view other = "BA\nAB";
  ASSERT_EQ(label.size(), 40u);
  const int anchor = font.createString(label, Vector3{10, 10, 0}, 1, FAlign::CENTER, FAlign::CENTER);
  // Together the strings need 114 of the 200 slots: 28 glyphs and an anchor for the straight one,
  // three copies of 28 and an anchor for the ring. No layout is cut short for lack of room.
  const int ring = font.createRadialString(label, Vector3{}, 1, 150, 0, 2, true, FAlign::CENTER);
  font.update();
  // Counting starts only after both strings were laid out at full length and updated once, so
  // first-time growth is not counted.
  testsupport::AllocationCounter allocations;
  for (int i = 0; i < 10; ++i) {
    // Switching between 4 and 28 glyphs frees and takes sprites on each pass, which re-laying a
    // text of equal length would not show.
    font.createString(anchor, i % 2 ? label : other, 1, FAlign::CENTER, FAlign::CENTER);
    font.createRadialString(ring, label, 1, 150, static_cast<float>(i), 2, true, FAlign::CENTER);
    font.rotateString(anchor, 1);
    font.update();
  }
  EXPECT_EQ(allocations.count(), 0);
}

}  // namespace

#include "engine2d/FEntityEngine.h"

namespace {

TEST_F(FontLayout, FreezingTextMakesOneObjectOfATextEntityAndClears) {
  FFontEngine& font = makeTestFont(20);
  FEntityEngine entities(1, nullptr, 5);
  font.createString("AB", Vector3{}, 1, FAlign::LEFT, FAlign::TOP);
  font.update();
  // A copy, not a reference, because the call below clears the font and the mesh is compared
  // afterwards.
  const std::vector<plat::Vector3> vertices = font.m_spriteEngine->m_vertices;

  const int id = font.createEntityFromEngineAndClear(entities, Vector3{1, 2, 3});
  ASSERT_GE(id, 0);
  const FEntity& e = entities.m_entities[static_cast<size_t>(id)];
  EXPECT_EQ(e.type, EntityType::Text);
  EXPECT_FALSE(e.hasSimplePhysicsData);
  ASSERT_TRUE(e.visualData.hasSceneProp && e.visualData.sceneProp.alive());
  EXPECT_EQ(e.visualData.sceneProp.name(), "FontEngineClone");
  EXPECT_EQ(e.visualData.sceneProp.transform().position(), (Vector3{1, 2, 3}));
  const auto* renderer = e.visualData.sceneProp.getComponentInChildren<plat::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  // Drawn on the entity engine's layer, not on the font's.
  EXPECT_NE(font.m_spriteEngine->m_sceneProp.layer(), 5);
  EXPECT_EQ(renderer->object().layer(), 5);
  EXPECT_EQ(e.visualData.sceneProp.layer(), 5);
  ASSERT_TRUE(renderer->mesh);
  // The entity must not share the font's mesh, or the next text laid out by the font would change
  // the frozen one.
  EXPECT_NE(renderer->mesh, font.m_spriteEngine->m_mesh) << "a mesh of its own";
  EXPECT_EQ(renderer->mesh->vertices(), vertices);
  EXPECT_EQ(font.m_spriteEngine->m_aliveCount, 0);

  // With the entity engine full nothing happens.
  const int again = font.createString("A", Vector3{}, 1, FAlign::LEFT, FAlign::TOP);
  // The entity engine has room for one entity, which is taken. The font is cleared only when the
  // entity could be made, so after a -1 the caller still has the text.
  EXPECT_EQ(font.createEntityFromEngineAndClear(entities, Vector3{}), -1);
  EXPECT_TRUE(font.m_spriteEngine->isAlive(again));
}

}  // namespace
