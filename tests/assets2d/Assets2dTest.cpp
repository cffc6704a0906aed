// Reads back what the 2D asset makers wrote into the resource folder: the atlases against the frame
// table (tools/atlas/frames.txt), their materials and low-end tiers, and the two bitmap fonts (read with
// the game's own description parser).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine2d/FFontParser.h"
#include "tests/support/FixedTexts.h"
#include "tools/atlas/FrameTable.h"
#include "tools/canvas2d/Png.h"

namespace {

// Every test here compares files on disk with the frame table or with a parsed font description,
// so nothing needs the game running. Paths are given relative to this folder and without an
// extension; the helpers add .png or .material, and a tier suffix such as "-low" is part of the
// path. The frame table and the decoded pictures are loaded on first use and kept in function
// statics that the tests share, so no test depends on another having run first. Frame and glyph
// rectangles both become half-open boxes, and counting the pixels with any alpha inside such a box
// is the basis of most picture checks.
const std::string kResources = GAME_RESOURCE_DIR;

// Pixels are stored row by row, four bytes each with alpha last. A default Image has no size, and
// that is how a failed read is recognised. Neither at() nor alpha() checks its coordinates, so
// callers test ok() and keep inside w and h first.
struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  bool ok() const { return w > 0 && h > 0; }
  const uint8_t* at(int x, int y) const { return &px[(size_t(y) * size_t(w) + size_t(x)) * 4]; }
  int alpha(int x, int y) const { return at(x, y)[3]; }
};

// Decodes each picture once per run. A failed read is cached too, as an empty Image, so callers
// must check ok(). The returned reference stays valid while more pictures are added, because a
// std::map does not move its entries.
const Image& image(const std::string& resourcePath) {
  static std::map<std::string, Image> cache;
  auto it = cache.find(resourcePath);
  if (it != cache.end()) return it->second;
  Image img;
  // The reset drops whatever a failed read may have left in the size or pixels, so ok() is
  // reliably false.
  if (!art::readPng(kResources + "/" + resourcePath + ".png", img.px, img.w, img.h)) img = Image{};
  return cache.emplace(resourcePath, std::move(img)).first->second;
}

// A file that cannot be opened gives an empty string, not an error; the callers' own expectations
// then fail on the missing content.
std::string readFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

const atlas::FrameTable& table() {
  static atlas::FrameTable t;
  static bool loaded = false;
  if (!loaded) {
    std::string error;
    loaded = atlas::loadFrameTable(ASSETS2D_FRAME_TABLE, t, error);
    if (!loaded) ADD_FAILURE() << error;
    // Set even after a failed load, so the error is reported once, in the first test that asks,
    // and the load is not tried again for every later call.
    loaded = true;
  }
  return t;
}

struct Box {
  int x0, y0, x1, y1;  // half-open
  // Each side is held at zero before multiplying. Two boxes that miss each other in both
  // directions would otherwise give two negative sides and a positive area.
  int area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
};

// A frame's rectangle inside its atlas, scaled down by a tier's divisor.
Box boxOf(const atlas::FrameSpec& f, const atlas::AtlasSpec& a, int divisor = 1) {
  // Clamped in full-size pixels before dividing, so a frame that runs past its atlas gives only
  // the part that has pixels.
  Box b{std::max(0, f.x), std::max(0, f.y), std::min(a.width, f.x + f.width), std::min(a.height, f.y + f.height)};
  // Rounds outward, start down and end up, so a partly covered pixel of the smaller tier still
  // counts. With divisor 2, a frame from 5 to 10 becomes 2 to 5.
  return Box{b.x0 / divisor, b.y0 / divisor, (b.x1 + divisor - 1) / divisor, (b.y1 + divisor - 1) / divisor};
}

// Any alpha above zero counts as drawn, however faint. The box must lie inside the image, since
// the pixels are read unchecked; an empty box gives 0.
int drawnPixels(const Image& img, Box b) {
  int n = 0;
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x) n += img.alpha(x, y) > 0;
  return n;
}

// A material file as key -> rest of line.
std::map<std::string, std::string> material(const std::string& resourcePath) {
  // The key ends at the first space and the value keeps any later ones, so "color 1 1 1 1" gives
  // "1 1 1 1". A repeated key keeps its last value. A missing file gives an empty map, whose
  // lookups return empty strings and so fail the comparisons.
  std::map<std::string, std::string> out;
  std::istringstream in(readFile(kResources + "/" + resourcePath + ".material"));
  std::string line;
  while (std::getline(in, line)) {
    auto sp = line.find(' ');
    if (sp != std::string::npos) out[line.substr(0, sp)] = line.substr(sp + 1);
  }
  return out;
}

TEST(Assets2dFrameTable, HoldsEveryRowOfBothGameTables) {
  std::map<std::string, int> rows;
  for (const auto& f : table().frames) ++rows[f.table];
  EXPECT_EQ(rows["Frames"], 46);
  EXPECT_EQ(rows["MenuUIFrames"], 30);
  // The note ids the flying notes draw from, and the frame the twist panel and the clocks share.
  for (const char* ref : {"Frames:32", "Frames:33", "Frames:34", "Frames:35", "Frames:36", "Frames:8", "MenuUIFrames:67"})
    EXPECT_NE(table().frame(ref), nullptr) << ref;
}

TEST(Assets2dFrameTable, FramesLieInsideTheirAtlasExceptTheClampedOnes) {
  std::set<std::string> clamped;
  for (const auto& f : table().frames) {
    const auto* a = table().atlas(f.atlas);
    ASSERT_NE(a, nullptr);
    bool inside = f.x >= 0 && f.y >= 0 && f.x + f.width <= a->width && f.y + f.height <= a->height;
    // Checked in both directions: an unmarked frame may not run out of its atlas, and a marked one
    // may not fit inside it.
    EXPECT_EQ(inside, !f.clamped) << f.name << (f.clamped ? " is marked clamped but fits" : " runs past its atlas");
    if (f.clamped) clamped.insert(f.ref());
  }
  EXPECT_EQ(clamped, (std::set<std::string>{"MenuUIFrames:44", "MenuUIFrames:57", "MenuUIFrames:58"}));
}

TEST(Assets2dFrameTable, SharedPixelsAreExactlyTheListedOverlaps) {
  std::set<std::pair<std::string, std::string>> found, listed;
  // Each pair is put in sorted order, so A with B equals B with A whichever way the finder or the
  // table names them. Comparing whole sets catches an unlisted overlap as well as a listed one
  // that no longer exists.
  for (auto [a, b] : atlas::findOverlaps(table())) found.insert(std::minmax(a, b));
  for (const auto& o : table().overlaps) listed.insert(std::minmax(o.a, o.b));
  EXPECT_EQ(found, listed);
}

TEST(Assets2dAtlases, TexturesAndMaterialsExistAtEveryTier) {
  for (const auto& a : table().atlases) {
    SCOPED_TRACE(a.key);
    // The full-size picture is treated as a tier with no suffix and divisor 1, so one loop checks
    // it together with the reduced ones.
    std::vector<std::pair<std::string, int>> tiers = {{"", 1}};
    for (const auto& t : a.tiers) tiers.emplace_back("-" + t, atlas::tierDivisor(t));
    for (auto [suffix, divisor] : tiers) {
      SCOPED_TRACE(a.material + suffix);
      const Image& img = image(a.texture + suffix);
      ASSERT_TRUE(img.ok()) << "missing or unreadable " << a.texture + suffix << ".png";
      EXPECT_EQ(img.w, a.width / divisor);
      EXPECT_EQ(img.h, a.height / divisor);
      auto m = material(a.material + suffix);
      EXPECT_EQ(m["texture"], a.texture + suffix);
      EXPECT_EQ(m["color"], "1 1 1 1");
      EXPECT_EQ(m["transparent"], "1");
      EXPECT_EQ(m["lit"], "0");
    }
  }
  // The game asks for these paths by name.
  for (const char* path : {"UI/UIMaterial", "UI/UIMaterial-low", "UI/SplashMaterial", "UI/SplashMaterial-low",
                           "Effects/IngameSpriteMaterial", "graphics/LevelCardMaterial", "graphics/LevelCardMaterial-low",
                           "graphics/LevelCardMaterial-superlow", "graphics/esirippu", "graphics/esirippu-low",
                           "graphics/esirippu-yla", "graphics/esirippu-yla-low", "graphics/DirectorUIMaterial",
                           "graphics/DirectorUIMaterial-low"})
    EXPECT_TRUE(std::filesystem::exists(kResources + "/" + path + ".material")) << path;
}

TEST(Assets2dAtlases, EveryFrameIsDrawnAndBlankOnesAreEmpty) {
  for (const auto& f : table().frames) {
    SCOPED_TRACE(f.name);
    const auto* a = table().atlas(f.atlas);
    std::vector<std::pair<std::string, int>> tiers = {{"", 1}};
    for (const auto& t : a->tiers) tiers.emplace_back("-" + t, atlas::tierDivisor(t));
    for (auto [suffix, divisor] : tiers) {
      const Image& img = image(a->texture + suffix);
      ASSERT_TRUE(img.ok());
      Box b = boxOf(f, *a, divisor);
      int drawn = drawnPixels(img, b);
      if (f.blank) {
        EXPECT_EQ(drawn, 0) << "tier" << suffix;
      } else {
        // At least a twentieth of the box must be drawn: a 64 by 64 frame has 4096 pixels and
        // needs 204. For a blank frame even one pixel is too many, and at reduced tiers the
        // outward rounding also counts a neighbour that bleeds into its border.
        EXPECT_GE(drawn, b.area() / 20) << "tier" << suffix << ": " << drawn << " of " << b.area();
      }
    }
  }
}

TEST(Assets2dAtlases, ClampedFramesKeepClearOfTheAtlasEdge) {
  // Sampling past the edge repeats the edge pixels, so those must show nothing.
  for (const auto& f : table().frames) {
    if (!f.clamped) continue;
    SCOPED_TRACE(f.name);
    const auto* a = table().atlas(f.atlas);
    const Image& img = image(a->texture);
    ASSERT_TRUE(img.ok());
    Box b = boxOf(f, *a);
    std::vector<Box> edges;
    // One strip, a single pixel thick, for each atlas side the frame crosses, limited to the
    // frame's own rows or columns. In an atlas 1024 wide, a frame at x 1000 with width 40 has
    // column 1023 checked.
    if (f.x + f.width > a->width) edges.push_back(Box{a->width - 1, b.y0, a->width, b.y1});
    if (f.y + f.height > a->height) edges.push_back(Box{b.x0, a->height - 1, b.x1, a->height});
    if (f.x < 0) edges.push_back(Box{0, b.y0, 1, b.y1});
    if (f.y < 0) edges.push_back(Box{b.x0, 0, b.x1, 1});
    // Without this, a marked frame that crosses no side would pass with nothing checked.
    EXPECT_FALSE(edges.empty());
    for (Box e : edges) EXPECT_EQ(drawnPixels(img, e), 0);
  }
}

TEST(Assets2dAtlases, OverlapsThatAreNotSharedStayTransparent) {
  for (const auto& o : table().overlaps) {
    if (o.shared) continue;
    SCOPED_TRACE(o.a + " " + o.b);
    const auto* fa = table().frame(o.a);
    const auto* fb = table().frame(o.b);
    const auto* a = table().atlas(fa->atlas);
    Box ba = boxOf(*fa, *a), bb = boxOf(*fb, *a);
    // The intersection takes the later start and the earlier end on each axis: 0 to 10 and 6 to 20
    // share 6 to 10. Both boxes are measured in the first frame's atlas.
    Box shared{std::max(ba.x0, bb.x0), std::max(ba.y0, bb.y0), std::min(ba.x1, bb.x1), std::min(ba.y1, bb.y1)};
    ASSERT_GT(shared.area(), 0);
    EXPECT_EQ(drawnPixels(image(a->texture), shared), 0);
  }
}

// The game tints these with the seat colour (or the winner's), as colour x 2 x texel: they must be
// grey so that the tint alone gives the colour, and the lit variants brighter than the plain ones.
TEST(Assets2dAtlases, SeatTintedFramesAreGreyAndLitVariantsBrighter) {
  // Brightness is the channel average weighted by alpha, so soft edges count for little. An opaque
  // pixel of 200 and one of 100 at alpha 85 give (200 x 255 + 100 x 85) / 340 = 175. Fully
  // transparent pixels are skipped, as their hidden colour is never seen.
  auto stats = [](const std::string& ref, double& meanLuma, int& coloured) {
    const auto* f = table().frame(ref);
    const auto* a = table().atlas(f->atlas);
    const Image& img = image(a->texture);
    Box b = boxOf(*f, *a);
    double sum = 0, weight = 0;
    coloured = 0;
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x) {
        const uint8_t* p = img.at(x, y);
        if (p[3] == 0) continue;
        // Neighbouring channels may differ by 2: 100, 102, 104 still passes as grey, while 100,
        // 103, 103 counts as coloured.
        if (std::abs(p[0] - p[1]) > 2 || std::abs(p[1] - p[2]) > 2) ++coloured;
        sum += (p[0] + p[1] + p[2]) / 3.0 * p[3];
        weight += p[3];
      }
    meanLuma = weight > 0 ? sum / weight : 0;
  };
  for (const char* ref : {"Frames:0", "Frames:1", "Frames:2", "Frames:3", "Frames:4", "Frames:5", "Frames:6", "Frames:7",
                          "Frames:15", "Frames:32", "Frames:33", "Frames:34", "Frames:35", "Frames:36", "Frames:40"}) {
    double luma;
    int coloured;
    stats(ref, luma, coloured);
    EXPECT_EQ(coloured, 0) << ref;
  }
  for (auto [plain, lit] : std::vector<std::pair<const char*, const char*>>{
           {"Frames:0", "Frames:1"}, {"Frames:2", "Frames:3"}, {"Frames:4", "Frames:5"}, {"Frames:6", "Frames:7"}}) {
    double lp, ll;
    int c;
    stats(plain, lp, c);
    stats(lit, ll, c);
    // The margin is 40 steps on the 0 to 255 scale, so a slightly brighter variant is not enough.
    // The coloured count is ignored here because the loop above has already checked these eight
    // frames.
    EXPECT_GT(ll, lp + 40) << plain << " against " << lit;
  }
}

// A font description read with the game's own parser; any warning it gives is a failure.
FFontDescription parsedFont(const std::string& folder) {
  const std::string text = readFile(kResources + "/" + folder + "/properties.txt");
  EXPECT_FALSE(text.empty()) << folder << "/properties.txt is missing or empty";
  // Parsing goes on even when the text is empty, so the caller gets a description in every case
  // and its own checks report what is absent.
  FFontDescription font = parseFontDescription(text);
  for (const auto& w : font.warnings) ADD_FAILURE() << folder << ": line " << w.line << ": " << w.message;
  return font;
}

// The keys of the common line's first four values, which the parser takes by position.
std::vector<std::string> commonKeys(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream tokens(line);
    std::string word;
    if (!(tokens >> word) || word != "common") continue;
    std::vector<std::string> keys;
    // Keeps the part before the equals sign, so "base=30" gives "base"; a word without one is kept
    // whole. Swapped keys would parse without complaint into the wrong fields, and the caller's
    // comparison with the expected order catches that. Fewer than four words give a shorter list,
    // which also fails it.
    for (int i = 0; i < 4 && tokens >> word; ++i) keys.push_back(word.substr(0, word.find('=')));
    return keys;
  }
  return {};
}

// Each folder is expected to hold properties.txt, atlas.png and material.material.
const std::vector<std::string> kFontFolders = {"Fonts/Badad", "Fonts/Quadranta"};

TEST(Assets2dFonts, DescriptionsParseAndMatchTheirAtlas) {
  for (const auto& folder : kFontFolders) {
    SCOPED_TRACE(folder);
    FFontDescription font = parsedFont(folder);
    EXPECT_EQ(commonKeys(readFile(kResources + "/" + folder + "/properties.txt")),
              (std::vector<std::string>{"lineHeight", "base", "scaleW", "scaleH"}));
    EXPECT_GT(font.lineHeight, 0);
    EXPECT_GT(font.baseLine, 0);
    EXPECT_LT(font.baseLine, font.lineHeight);
    const Image& atlasImg = image(folder + "/atlas");
    ASSERT_TRUE(atlasImg.ok());
    // Glyph positions are in atlas pixels, so the size the description states has to be that of
    // the real picture.
    EXPECT_EQ(atlasImg.w, font.width);
    EXPECT_EQ(atlasImg.h, font.height);
    auto m = material(folder + "/material");
    EXPECT_EQ(m["texture"], folder + "/atlas");
    EXPECT_EQ(m["transparent"], "1");
  }
}

TEST(Assets2dFonts, EveryPrintableAsciiGlyphIsDrawnInsideItsLine) {
  for (const auto& folder : kFontFolders) {
    SCOPED_TRACE(folder);
    FFontDescription font = parsedFont(folder);
    const Image& img = image(folder + "/atlas");
    ASSERT_TRUE(img.ok());
    // The space has no picture, only an advance, so it is checked here and left out of the loop,
    // which starts at 33.
    EXPECT_EQ(font.characters[' '].width, 0);
    EXPECT_GT(font.characters[' '].xAdvance, 0);
    std::vector<Box> boxes;
    for (int code = 33; code <= 126; ++code) {
      const FCharacter& c = font.characters[size_t(code)];
      SCOPED_TRACE(std::string(1, char(code)));
      ASSERT_GT(c.width, 0);
      ASSERT_GT(c.height, 0);
      EXPECT_GT(c.xAdvance, 0);
      // Has to stop the test on failure, because the pixel count on the next line reads the atlas
      // without bounds checks.
      ASSERT_TRUE(c.x >= 0 && c.y >= 0 && c.x + c.width <= img.w && c.y + c.height <= img.h);
      EXPECT_GT(drawnPixels(img, Box{c.x, c.y, c.x + c.width, c.y + c.height}), 0);
      // The image sits within its line: from the line's top to its bottom, give or take the outline.
      EXPECT_GE(c.offsetY, -3);
      // Three pixels of slack: with a line height of 40, a glyph at offset 30 may be 13 high but
      // not 14.
      EXPECT_LE(static_cast<float>(c.offsetY + c.height), font.lineHeight + 3);
      boxes.push_back(Box{c.x, c.y, c.x + c.width, c.y + c.height});
    }
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        // Boxes are half-open, so glyphs that merely touch, one ending at 10 and the next starting
        // at 10, count as apart. One clear axis is enough.
        bool apart = boxes[i].x1 <= boxes[j].x0 || boxes[j].x1 <= boxes[i].x0 || boxes[i].y1 <= boxes[j].y0 ||
                     boxes[j].y1 <= boxes[i].y0;
        // The index turns back into a character because the loop above adds one box for every code
        // from 33 up, or leaves the test.
        EXPECT_TRUE(apart) << "glyphs " << char(33 + i) << " and " << char(33 + j) << " share atlas pixels";
      }
  }
}

// The game's fixed texts (from its text table), drawn with both fonts: every character needs a glyph
// (or is a blank or a line break). The score label starts with "&"; the costume switch announces
// "Current mutator: " and the costume's name.
TEST(Assets2dFonts, TheGamesFixedTextsHaveEveryGlyph) {
  std::vector<std::string> texts;
  for (const auto& t : testsupport::fixedTexts()) texts.push_back(t.text);
  // The long number puts all ten digits through the check.
  for (const char* extra : {"&0", "&1234567890", "Current mutator: ", "None", "Santa", "Penguin", "WrestleRush",
                            "SpringPlate"})
    texts.emplace_back(extra);
  for (const auto& folder : kFontFolders) {
    SCOPED_TRACE(folder);
    FFontDescription font = parsedFont(folder);
    for (const auto& text : texts)
      for (char ch : text) {
        if (ch == '\n') continue;
        // Plain char can be signed, and a byte above 127 would then become a huge index; the cast
        // keeps it between 0 and 255.
        const FCharacter& c = font.characters[static_cast<unsigned char>(ch)];
        // A space passes on its advance alone, while every other character needs a glyph with some
        // width.
        EXPECT_TRUE(ch == ' ' ? c.xAdvance > 0 : c.width > 0) << "'" << ch << "' in \"" << text << "\"";
      }
  }
}

}  // namespace
