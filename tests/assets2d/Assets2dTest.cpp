// Reads back what the 2D asset makers wrote into the resource folder: the atlases against the frame
// table (tools/atlas/frames.txt), their materials and low-end tiers, and the two bitmap fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/atlas/FrameTable.h"
#include "tools/canvas2d/Png.h"

namespace {

const std::string kResources = GAME_RESOURCE_DIR;

struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  bool ok() const { return w > 0 && h > 0; }
  const uint8_t* at(int x, int y) const { return &px[(size_t(y) * size_t(w) + size_t(x)) * 4]; }
  int alpha(int x, int y) const { return at(x, y)[3]; }
};

const Image& image(const std::string& resourcePath) {
  static std::map<std::string, Image> cache;
  auto it = cache.find(resourcePath);
  if (it != cache.end()) return it->second;
  Image img;
  if (!art::readPng(kResources + "/" + resourcePath + ".png", img.px, img.w, img.h)) img = Image{};
  return cache.emplace(resourcePath, std::move(img)).first->second;
}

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
    loaded = true;
  }
  return t;
}

struct Box {
  int x0, y0, x1, y1;  // half-open
  int area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
};

// A frame's rectangle inside its atlas, scaled down by a tier's divisor.
Box boxOf(const atlas::FrameSpec& f, const atlas::AtlasSpec& a, int divisor = 1) {
  Box b{std::max(0, f.x), std::max(0, f.y), std::min(a.width, f.x + f.width), std::min(a.height, f.y + f.height)};
  return Box{b.x0 / divisor, b.y0 / divisor, (b.x1 + divisor - 1) / divisor, (b.y1 + divisor - 1) / divisor};
}

int drawnPixels(const Image& img, Box b) {
  int n = 0;
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x) n += img.alpha(x, y) > 0;
  return n;
}

// A material file as key -> rest of line.
std::map<std::string, std::string> material(const std::string& resourcePath) {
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
    EXPECT_EQ(inside, !f.clamped) << f.name << (f.clamped ? " is marked clamped but fits" : " runs past its atlas");
    if (f.clamped) clamped.insert(f.ref());
  }
  EXPECT_EQ(clamped, (std::set<std::string>{"MenuUIFrames:44", "MenuUIFrames:57", "MenuUIFrames:58"}));
}

TEST(Assets2dFrameTable, SharedPixelsAreExactlyTheListedOverlaps) {
  std::set<std::pair<std::string, std::string>> found, listed;
  for (auto [a, b] : atlas::findOverlaps(table())) found.insert(std::minmax(a, b));
  for (const auto& o : table().overlaps) listed.insert(std::minmax(o.a, o.b));
  EXPECT_EQ(found, listed);
}

TEST(Assets2dAtlases, TexturesAndMaterialsExistAtEveryTier) {
  for (const auto& a : table().atlases) {
    SCOPED_TRACE(a.key);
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
    if (f.x + f.width > a->width) edges.push_back(Box{a->width - 1, b.y0, a->width, b.y1});
    if (f.y + f.height > a->height) edges.push_back(Box{b.x0, a->height - 1, b.x1, a->height});
    if (f.x < 0) edges.push_back(Box{0, b.y0, 1, b.y1});
    if (f.y < 0) edges.push_back(Box{b.x0, 0, b.x1, 1});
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
    Box shared{std::max(ba.x0, bb.x0), std::max(ba.y0, bb.y0), std::min(ba.x1, bb.x1), std::min(ba.y1, bb.y1)};
    ASSERT_GT(shared.area(), 0);
    EXPECT_EQ(drawnPixels(image(a->texture), shared), 0);
  }
}

// The game tints these with the seat colour (or the winner's), as colour x 2 x texel: they must be
// grey so that the tint alone gives the colour, and the lit variants brighter than the plain ones.
TEST(Assets2dAtlases, SeatTintedFramesAreGreyAndLitVariantsBrighter) {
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
    EXPECT_GT(ll, lp + 40) << plain << " against " << lit;
  }
}

// A BMFont text reader that cuts lines exactly as the game's font engine does: at every single blank,
// the common line by position, the char lines by key.
struct BmChar {
  bool described = false;
  int x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0;
};
struct BmFont {
  std::vector<std::string> commonKeys;
  int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0;
  std::array<BmChar, 256> chars{};
};

std::vector<std::string> cutAtBlanks(const std::string& line) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t sp = line.find(' ', start);
    out.push_back(line.substr(start, sp == std::string::npos ? std::string::npos : sp - start));
    if (sp == std::string::npos) break;
    start = sp + 1;
  }
  return out;
}

bool keyValue(const std::string& token, std::string& key, int& value) {
  auto eq = token.find('=');
  if (eq == std::string::npos) return false;
  key = token.substr(0, eq);
  try {
    size_t used = 0;
    value = std::stoi(token.substr(eq + 1), &used);
    return used == token.size() - eq - 1;
  } catch (...) {
    return false;
  }
}

BmFont readBmFont(const std::string& text) {
  BmFont font;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto t = cutAtBlanks(line);
    if (t[0] == "common") {
      EXPECT_GE(t.size(), 5u) << line;
      int* fields[4] = {&font.lineHeight, &font.base, &font.scaleW, &font.scaleH};
      for (size_t i = 1; i < 5 && i < t.size(); ++i) {
        std::string key;
        EXPECT_TRUE(keyValue(t[i], key, *fields[i - 1])) << line;
        font.commonKeys.push_back(key);
      }
    } else if (t[0] == "char") {
      std::string key;
      int id = 0;
      EXPECT_TRUE(t.size() > 1 && keyValue(t[1], key, id)) << line;
      if (id < 1 || id > 255) continue;
      BmChar c;
      c.described = true;
      for (size_t i = 1; i < t.size(); ++i) {
        int v = 0;
        if (t[i].empty() || !keyValue(t[i], key, v)) continue;
        if (key == "x") c.x = v;
        else if (key == "y") c.y = v;
        else if (key == "width") c.width = v;
        else if (key == "height") c.height = v;
        else if (key == "xoffset") c.xoffset = v;
        else if (key == "yoffset") c.yoffset = v;
        else if (key == "xadvance") c.xadvance = v;
      }
      font.chars[size_t(id)] = c;
    }
  }
  return font;
}

const std::vector<std::string> kFontFolders = {"Fonts/Badad", "Fonts/Quadranta"};

TEST(Assets2dFonts, DescriptionsParseAndMatchTheirAtlas) {
  for (const auto& folder : kFontFolders) {
    SCOPED_TRACE(folder);
    std::string text = readFile(kResources + "/" + folder + "/properties.txt");
    ASSERT_FALSE(text.empty());
    BmFont font = readBmFont(text);
    EXPECT_EQ(font.commonKeys, (std::vector<std::string>{"lineHeight", "base", "scaleW", "scaleH"}));
    EXPECT_GT(font.lineHeight, 0);
    EXPECT_GT(font.base, 0);
    EXPECT_LT(font.base, font.lineHeight);
    const Image& atlasImg = image(folder + "/atlas");
    ASSERT_TRUE(atlasImg.ok());
    EXPECT_EQ(atlasImg.w, font.scaleW);
    EXPECT_EQ(atlasImg.h, font.scaleH);
    auto m = material(folder + "/material");
    EXPECT_EQ(m["texture"], folder + "/atlas");
    EXPECT_EQ(m["transparent"], "1");
  }
}

TEST(Assets2dFonts, EveryPrintableAsciiGlyphIsDrawnInsideItsLine) {
  for (const auto& folder : kFontFolders) {
    SCOPED_TRACE(folder);
    BmFont font = readBmFont(readFile(kResources + "/" + folder + "/properties.txt"));
    const Image& img = image(folder + "/atlas");
    ASSERT_TRUE(img.ok());
    EXPECT_TRUE(font.chars[' '].described);
    EXPECT_EQ(font.chars[' '].width, 0);
    EXPECT_GT(font.chars[' '].xadvance, 0);
    std::vector<Box> boxes;
    for (int code = 33; code <= 126; ++code) {
      const BmChar& c = font.chars[size_t(code)];
      SCOPED_TRACE(std::string(1, char(code)));
      ASSERT_TRUE(c.described);
      ASSERT_GT(c.width, 0);
      ASSERT_GT(c.height, 0);
      EXPECT_GT(c.xadvance, 0);
      ASSERT_TRUE(c.x >= 0 && c.y >= 0 && c.x + c.width <= img.w && c.y + c.height <= img.h);
      EXPECT_GT(drawnPixels(img, Box{c.x, c.y, c.x + c.width, c.y + c.height}), 0);
      // The image sits within its line: from the line's top to its bottom, give or take the outline.
      EXPECT_GE(c.yoffset, -3);
      EXPECT_LE(c.yoffset + c.height, font.lineHeight + 3);
      boxes.push_back(Box{c.x, c.y, c.x + c.width, c.y + c.height});
    }
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        bool apart = boxes[i].x1 <= boxes[j].x0 || boxes[j].x1 <= boxes[i].x0 || boxes[i].y1 <= boxes[j].y0 ||
                     boxes[j].y1 <= boxes[i].y0;
        EXPECT_TRUE(apart) << "glyphs " << char(33 + i) << " and " << char(33 + j) << " share atlas pixels";
      }
  }
}

// The game's fixed texts, drawn with both fonts: every character needs a glyph (or is a blank or a
// line break). The score label starts with "&".
TEST(Assets2dFonts, TheGamesFixedTextsHaveEveryGlyph) {
  const std::vector<std::string> texts = {
      "Act I", "Act II", "Final Act", "START ACT ONE", "CONTINUE TO ACT TWO", "CONTINUE TO FINAL ACT", "START FINAL ACT",
      "LAST BUT NOT LEAST", "AGAIN - WITH MORE FEELING", "PLAY AGAIN", "RESUME", "TUTORIAL COMPLETED",
      "WELCOME TO ENCORE BRAWL", "STEAL THE SPOTLIGHT", "STEAL BACK THE SPOTLIGHT", "CATCH THE SPOTLIGHT",
      "KNOCK OTHERS OFF TO SCORE", "9 LIVES - STAY ON STAGE", "Controlling a tenor", "Tenor spins\nautomatically",
      "Hold button\nto run", "Release button\nto change direction", "Credits", "Game Concept", "Graphic Design",
      "Music and Sound Effects", "Programming", "Producer", "&0", "&1234567890",
      "I'm Mr Lorenzo Strambo,\nyour host here at the opera.\n\nI'm trying to make opera popular\namong the masses again.\n\n"
      "I came up with Encore Brawl -\nfight for fame battle for tenors!\n\nYour job is to control a tenor;\nSLOW: practice, FAST: showtime!",
      "A New Play Style:\n\nQuick Play!\n\nShorter rounds\nand random play styles\nfor quick Encore Brawl battles.",
      "Current mutator: "};
  for (const auto& folder : kFontFolders) {
    SCOPED_TRACE(folder);
    BmFont font = readBmFont(readFile(kResources + "/" + folder + "/properties.txt"));
    for (const auto& text : texts)
      for (char ch : text) {
        if (ch == '\n') continue;
        const BmChar& c = font.chars[static_cast<unsigned char>(ch)];
        EXPECT_TRUE(c.described && (ch == ' ' || c.width > 0)) << "'" << ch << "' in \"" << text << "\"";
      }
  }
}

}  // namespace
