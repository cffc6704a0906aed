// font_maker: renders a bitmap font with FreeType into a glyph atlas and its BMFont text description.
//
//   font_maker --ttf <font file> --px <pixel size> --folder <resource folder> --out <resource dir>
//              [--outline <pixels>] [--face <name>] [--contact-sheet <png>] [--glyph <code>=<unicode>]
//
// Writes <folder>/atlas.png (white glyphs with an optional dark outline, straight alpha),
// <folder>/properties.txt (BMFont text: info, common, page, chars and one char line per glyph) and
// <folder>/material.material. Every printable ASCII character 32 to 126 is described; the blank has
// no image, only its advance. The common line keeps the standard token order (lineHeight, base, scaleW,
// scaleH), since the game reads those four by position; every token is separated by one blank.
// --glyph draws a character from another code point of the same face: the score labels print "&" before
// the points, and their font draws it as a pair of notes (38=9835).
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/canvas2d/Canvas.h"
#include "tools/canvas2d/Png.h"

namespace {

struct Options {
  std::string ttf, folder, out, face = "DejaVu", sheet;
  int px = 0;
  float outline = 0;
  std::vector<std::pair<int, unsigned long>> substitutes;  // ASCII code drawn from another code point
};

struct Glyph {
  int code = 0;
  int bw = 0, bh = 0;         // FreeType bitmap size
  int left = 0, top = 0;      // bitmap bearing
  int advance = 0;
  std::vector<uint8_t> cov;   // bw x bh coverage
  int w = 0, h = 0;           // image size with the outline
  int x = 0, y = 0;           // place in the atlas
};

bool parseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (i + 1 >= argc) {
      std::fprintf(stderr, "font_maker: %s needs a value\n", a.c_str());
      return false;
    }
    std::string v = argv[++i];
    if (a == "--ttf") o.ttf = v;
    else if (a == "--px") o.px = std::atoi(v.c_str());
    else if (a == "--folder") o.folder = v;
    else if (a == "--out") o.out = v;
    else if (a == "--outline") o.outline = float(std::atof(v.c_str()));
    else if (a == "--face") o.face = v;
    else if (a == "--contact-sheet") o.sheet = v;
    else if (a == "--glyph") {
      int code = 0;
      unsigned long from = 0;
      if (std::sscanf(v.c_str(), "%d=%lu", &code, &from) != 2 || code < 33 || code > 126 || from == 0) {
        std::fprintf(stderr, "font_maker: --glyph wants <code 33..126>=<code point>, not %s\n", v.c_str());
        return false;
      }
      o.substitutes.emplace_back(code, from);
    }
    else {
      std::fprintf(stderr, "font_maker: unknown option %s\n", a.c_str());
      return false;
    }
  }
  if (o.ttf.empty() || o.folder.empty() || (o.out.empty() && o.sheet.empty()) || o.px < 4 || o.px > 256 || o.outline < 0 ||
      o.outline > 8) {
    std::fprintf(stderr,
                 "usage: font_maker --ttf <file> --px <4..256> --folder <resource folder> --out <dir> [--outline <0..8>] "
                 "[--face <name>] [--contact-sheet <png>]\n");
    return false;
  }
  return true;
}

// Shelf packing into width x height; false when the glyphs do not fit.
bool pack(std::vector<Glyph*>& order, int width, int height, int gap) {
  int x = gap, y = gap, shelf = 0;
  for (Glyph* g : order) {
    if (g->w == 0) continue;
    if (x + g->w + gap > width) {
      x = gap;
      y += shelf + gap;
      shelf = 0;
    }
    if (g->w + 2 * gap > width || y + g->h + gap > height) return false;
    g->x = x;
    g->y = y;
    x += g->w + gap;
    shelf = std::max(shelf, g->h);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!parseArgs(argc, argv, opt)) return 2;

  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&lib)) {
    std::fprintf(stderr, "font_maker: FreeType did not start\n");
    return 1;
  }
  if (FT_New_Face(lib, opt.ttf.c_str(), 0, &face) || FT_Set_Pixel_Sizes(face, 0, FT_UInt(opt.px))) {
    std::fprintf(stderr, "font_maker: cannot read %s\n", opt.ttf.c_str());
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return 1;
  }
  int o = int(std::ceil(opt.outline));
  int ascender = int(std::lround(face->size->metrics.ascender / 64.0));
  int lineHeight = int(std::lround(face->size->metrics.height / 64.0)) + o;
  int base = ascender + o;

  std::vector<Glyph> glyphs;
  int failures = 0;
  for (int code = 32; code <= 126; ++code) {
    Glyph g;
    g.code = code;
    FT_ULong drawn = FT_ULong(code);
    for (const auto& [c, from] : opt.substitutes)
      if (c == code && FT_Get_Char_Index(face, from) != 0) drawn = from;
    if (FT_Load_Char(face, drawn, FT_LOAD_RENDER)) {
      std::fprintf(stderr, "font_maker: no glyph for character %d\n", code);
      ++failures;
      continue;
    }
    FT_GlyphSlot s = face->glyph;
    g.advance = int(std::lround(s->advance.x / 64.0)) + (o + 1) / 2;
    g.bw = int(s->bitmap.width);
    g.bh = int(s->bitmap.rows);
    g.left = s->bitmap_left;
    g.top = s->bitmap_top;
    g.cov.resize(size_t(g.bw) * size_t(g.bh));
    for (int row = 0; row < g.bh; ++row)
      for (int col = 0; col < g.bw; ++col) g.cov[size_t(row) * size_t(g.bw) + size_t(col)] = s->bitmap.buffer[row * s->bitmap.pitch + col];
    if (code != ' ' && g.bw > 0 && g.bh > 0) {
      g.w = g.bw + 2 * o;
      g.h = g.bh + 2 * o;
    }
    glyphs.push_back(std::move(g));
  }
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
  if (failures) return 1;

  std::vector<Glyph*> order;
  for (Glyph& g : glyphs) order.push_back(&g);
  std::stable_sort(order.begin(), order.end(), [](const Glyph* a, const Glyph* b) { return a->h > b->h; });
  const int gap = 2;
  // The smallest power-of-two atlas that holds them, twice as wide as high or square.
  int width = 64, height = 32;
  while (!pack(order, width, height, gap)) {
    if (height < width) height *= 2;
    else width *= 2;
  }

  // Glyph images: the outline (the coverage grown by `outline` pixels) in a dark ink, the glyph in white.
  art::Canvas atlasCanvas(width, height);
  const art::Rgba ink = art::hex(0x14101a);
  for (const Glyph& g : glyphs) {
    if (g.w == 0) continue;
    auto cov = [&](int x, int y) -> float {
      if (x < 0 || y < 0 || x >= g.bw || y >= g.bh) return 0;
      return g.cov[size_t(y) * size_t(g.bw) + size_t(x)] / 255.0f;
    };
    for (int y = 0; y < g.h; ++y)
      for (int x = 0; x < g.w; ++x) {
        int gx = x - o, gy = y - o;
        if (opt.outline > 0) {
          float ov = 0;
          for (int dy = -o; dy <= o; ++dy)
            for (int dx = -o; dx <= o; ++dx) {
              float fall = std::clamp(opt.outline + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
              if (fall > 0) ov = std::max(ov, cov(gx + dx, gy + dy) * fall);
            }
          if (ov > 0) atlasCanvas.blend(g.x + x, g.y + y, ink, ov);
        }
        float c = cov(gx, gy);
        if (c > 0) atlasCanvas.blend(g.x + x, g.y + y, art::rgba(1, 1, 1), c);
      }
  }

  std::string text;
  char line[256];
  std::snprintf(line, sizeof line,
                "info face=\"%s\" size=%d bold=1 italic=0 charset=\"\" unicode=0 stretchH=100 smooth=1 aa=1 padding=%d,%d,%d,%d "
                "spacing=%d,%d outline=%d\n",
                opt.face.c_str(), opt.px, o, o, o, o, gap, gap, o);
  text += line;
  std::snprintf(line, sizeof line, "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n", lineHeight, base, width,
                height);
  text += line;
  text += "page id=0 file=\"atlas.png\"\n";
  text += "chars count=" + std::to_string(glyphs.size()) + "\n";
  for (const Glyph& g : glyphs) {
    int xoffset = g.w ? g.left - o : 0;
    int yoffset = g.w ? base - g.top - o : 0;
    std::snprintf(line, sizeof line, "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15\n",
                  g.code, g.x, g.y, g.w, g.h, xoffset, yoffset, g.advance);
    text += line;
  }

  if (!opt.out.empty()) {
    std::string dir = opt.out + "/" + opt.folder + "/";
    std::string material = "texture " + opt.folder + "/atlas\ncolor 1 1 1 1\nscale 1 1\noffset 0 0\ntransparent 1\nlit 0\n";
    if (!art::writePng(dir + "atlas.png", atlasCanvas) || !art::writeText(dir + "properties.txt", text) ||
        !art::writeText(dir + "material.material", material)) {
      std::fprintf(stderr, "font_maker: cannot write under %s\n", dir.c_str());
      return 1;
    }
  }
  if (!opt.sheet.empty()) {
    // Every glyph rectangle outlined over a dark ground, at twice the size.
    art::Canvas sheet(width * 2, height * 2);
    for (int y = 0; y < height * 2; ++y)
      for (int x = 0; x < width * 2; ++x) {
        float gv = ((x / 16 + y / 16) % 2) ? 0.3f : 0.22f;
        sheet.blend(x, y, art::rgba(gv, gv, gv), 1);
      }
    for (int y = 0; y < height * 2; ++y)
      for (int x = 0; x < width * 2; ++x) {
        art::Rgba c = atlasCanvas.at(x / 2, y / 2);
        if (c.a > 0) sheet.blend(x, y, c, 1);
      }
    for (const Glyph& g : glyphs) {
      if (g.w == 0) continue;
      art::Rect r{g.x * 2.0f, g.y * 2.0f, (g.x + g.w) * 2.0f, (g.y + g.h) * 2.0f};
      sheet.fill(r.inset(-1), [&](float x, float y) { return std::fabs(art::sdRoundRect(x, y, r, 0)) - 0.6f; },
                 art::solid(art::rgba(0.2f, 0.9f, 1, 0.9f)));
    }
    if (!art::writePng(opt.sheet, sheet)) std::fprintf(stderr, "font_maker: cannot write %s\n", opt.sheet.c_str());
  }
  std::printf("font %s: %d px, line %d, base %d, atlas %d x %d, %zu glyphs\n", opt.folder.c_str(), opt.px, lineHeight, base, width, height,
              glyphs.size());
  return 0;
}
