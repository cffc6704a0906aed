// atlas_maker: draws the game's 2D atlases from tools/atlas/frames.txt into the resource folder.
//
//   atlas_maker --frames <frames.txt> --sans <ttf> --serif <ttf> [--out <resource dir>]
//               [--contact-sheet <dir>] [--atlas <key>]...
//
// For every atlas it writes <texture>.png at the declared size and <material>.material, and for each
// low-end tier <texture>-<tier>.png (half or quarter size, same normalised layout) with its
// <material>-<tier>.material. --contact-sheet writes one PNG per atlas with every frame outlined and
// named. The exit status is non-zero when the table is inconsistent or a file cannot be written.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/atlas/FrameTable.h"
#include "tools/atlas/Painters.h"
#include "tools/canvas2d/Canvas.h"
#include "tools/canvas2d/Png.h"
#include "tools/canvas2d/Text.h"

namespace {

using namespace atlas;
using art::Canvas;
using art::IRect;
using art::Rect;

struct Options {
  std::string frames, sans, serif, out, sheets;
  std::vector<std::string> only;
};

bool parseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& dst) {
      if (i + 1 >= argc) return false;
      dst = argv[++i];
      return true;
    };
    bool ok = true;
    if (a == "--frames") ok = value(o.frames);
    else if (a == "--sans") ok = value(o.sans);
    else if (a == "--serif") ok = value(o.serif);
    else if (a == "--out") ok = value(o.out);
    else if (a == "--contact-sheet") ok = value(o.sheets);
    else if (a == "--atlas") {
      std::string k;
      ok = value(k);
      o.only.push_back(k);
    } else {
      std::fprintf(stderr, "atlas_maker: unknown option %s\n", a.c_str());
      return false;
    }
    if (!ok) {
      std::fprintf(stderr, "atlas_maker: %s needs a value\n", a.c_str());
      return false;
    }
  }
  if (o.frames.empty() || o.sans.empty() || o.serif.empty() || (o.out.empty() && o.sheets.empty())) {
    std::fprintf(stderr,
                 "usage: atlas_maker --frames <frames.txt> --sans <ttf> --serif <ttf> [--out <dir>] "
                 "[--contact-sheet <dir>] [--atlas <key>]...\n");
    return false;
  }
  return true;
}

IRect intersect(IRect a, IRect b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return IRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

IRect rectOf(const FrameSpec& f) { return IRect{f.x, f.y, f.width, f.height}; }

// The pixels a frame's painter may use: its rectangle inside the atlas, two pixels clear of an edge it
// runs past, and clear of pixels shared with a neighbour (one pixel of gap), or, for a shared picture,
// exactly the shared pixels. `skip` is set when the neighbour paints the shared picture.
IRect paintArea(const FrameSpec& f, const AtlasSpec& atlas, const FrameTable& table, bool& skip) {
  skip = false;
  IRect r = intersect(rectOf(f), IRect{0, 0, atlas.width, atlas.height});
  if (f.x < 0) r = intersect(r, IRect{2, 0, atlas.width, atlas.height});
  if (f.y < 0) r = intersect(r, IRect{0, 2, atlas.width, atlas.height});
  if (f.x + f.width > atlas.width) r.w = std::min(r.w, atlas.width - 2 - r.x);
  if (f.y + f.height > atlas.height) r.h = std::min(r.h, atlas.height - 2 - r.y);
  for (const OverlapSpec& o : table.overlaps) {
    if (o.a != f.ref() && o.b != f.ref()) continue;
    const FrameSpec* other = table.frame(o.a == f.ref() ? o.b : o.a);
    IRect shared = intersect(rectOf(f), rectOf(*other));
    if (o.shared) {
      if (o.b == f.ref()) skip = true;
      r = intersect(r, shared);
      continue;
    }
    int sx0 = shared.x, sy0 = shared.y, sx1 = shared.x + shared.w, sy1 = shared.y + shared.h;
    IRect cuts[4] = {
        IRect{r.x, sy1 + 1, r.w, r.y + r.h - (sy1 + 1)},  // keep what lies below
        IRect{r.x, r.y, r.w, sy0 - 1 - r.y},              // keep what lies above
        IRect{sx1 + 1, r.y, r.x + r.w - (sx1 + 1), r.h},  // keep what lies right
        IRect{r.x, r.y, sx0 - 1 - r.x, r.h},              // keep what lies left
    };
    IRect best{r.x, r.y, 0, 0};
    for (IRect c : cuts) {
      c = intersect(c, r);
      if (c.w * c.h > best.w * best.h) best = c;
    }
    r = best;
  }
  return r;
}

std::string materialText(const std::string& texture) {
  return "texture " + texture + "\ncolor 1 1 1 1\nscale 1 1\noffset 0 0\ntransparent 1\nlit 0\n";
}

// A contact sheet: the atlas over a checkerboard, every frame outlined and labelled with id and name.
void contactSheet(const Canvas& atlasCanvas, const AtlasSpec& atlas, const FrameTable& table, art::Typeface& font,
                  const std::string& file) {
  Canvas sheet(atlas.width, atlas.height);
  int cell = std::max(8, atlas.width / 64);
  for (int y = 0; y < atlas.height; ++y)
    for (int x = 0; x < atlas.width; ++x) {
      float g = ((x / cell + y / cell) % 2) ? 0.78f : 0.62f;
      sheet.blend(x, y, art::rgba(g, g, g), 1);
    }
  sheet.draw(atlasCanvas, 0, 0);
  float px = std::clamp(atlas.width / 70.0f, 11.0f, 32.0f);
  int index = 0;
  for (const FrameSpec* f : table.framesOf(atlas.key)) {
    float hue = float(index++) * 0.618f;
    hue -= std::floor(hue);
    art::Rgba c = art::rgba(0.5f + 0.5f * std::cos(6.283f * hue), 0.5f + 0.5f * std::cos(6.283f * (hue - 0.333f)),
                            0.5f + 0.5f * std::cos(6.283f * (hue - 0.667f)));
    if (f->clamped) c = art::rgba(1, 0, 1);
    Rect r{float(f->x), float(f->y), float(f->x + f->width), float(f->y + f->height)};
    float lw = std::max(2.0f, px * 0.15f);
    sheet.fill(r.inset(-lw), [&](float x, float y) { return std::fabs(art::sdRoundRect(x, y, r.inset(lw * 0.5f), 0)) - lw * 0.5f; },
               art::solid(c));
    std::string label = std::to_string(f->id) + " " + f->name + (f->clamped ? " (clamped)" : "") + (f->blank ? " (blank)" : "");
    float maxW = std::max(40.0f, r.w() - 2 * lw - 4);
    float tw = std::min(font.measure(label, px), maxW);
    float tx = std::max(r.x0, 0.0f) + lw + 2, ty = std::max(r.y0, 0.0f) + lw + 2;
    art::roundRect(sheet, Rect{tx, ty, tx + tw + 8, ty + px * 1.3f}, 3, art::rgba(0, 0, 0, 0.7f));
    font.drawCentered(sheet, label, tx + 4 + tw / 2, ty + px * 0.65f, art::TextStyle{px * 0.9f, art::rgba(1, 1, 1), c, 0}, maxW);
  }
  if (!art::writePng(file, sheet)) std::fprintf(stderr, "atlas_maker: cannot write %s\n", file.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!parseArgs(argc, argv, opt)) return 2;
  FrameTable table;
  std::string error;
  if (!loadFrameTable(opt.frames, table, error)) {
    std::fprintf(stderr, "atlas_maker: %s\n", error.c_str());
    return 1;
  }
  // Every shared pixel must be one the table knows of, and every listed overlap must be real.
  int problems = 0;
  auto found = findOverlaps(table);
  for (auto& [a, b] : found)
    if (!table.overlap(a, b)) {
      std::fprintf(stderr, "atlas_maker: frames %s and %s overlap but no overlap line says so\n", a.c_str(), b.c_str());
      ++problems;
    }
  for (const OverlapSpec& o : table.overlaps) {
    bool real = false;
    for (auto& [a, b] : found) real = real || (a == o.a && b == o.b) || (a == o.b && b == o.a);
    if (!real) {
      std::fprintf(stderr, "atlas_maker: overlap %s %s is listed but the rectangles do not overlap\n", o.a.c_str(), o.b.c_str());
      ++problems;
    }
  }
  if (problems) return 1;

  art::Typeface sans(opt.sans), serif(opt.serif);
  if (!sans.ok() || !serif.ok()) {
    std::fprintf(stderr, "atlas_maker: %s\n", (!sans.ok() ? sans.error() : serif.error()).c_str());
    return 1;
  }
  PaintContext ctx{sans, serif};

  for (const AtlasSpec& atlas : table.atlases) {
    if (!opt.only.empty() && std::find(opt.only.begin(), opt.only.end(), atlas.key) == opt.only.end()) continue;
    Canvas cv(atlas.width, atlas.height);
    for (const FrameSpec* f : table.framesOf(atlas.key)) {
      if (f->blank) continue;
      Painter p = painterFor(f->name);
      if (!p) {
        std::fprintf(stderr, "atlas_maker: no painter for frame %s\n", f->name.c_str());
        return 1;
      }
      bool skip = false;
      IRect area = paintArea(*f, atlas, table, skip);
      if (skip) continue;
      if (area.w <= 0 || area.h <= 0) {
        std::fprintf(stderr, "atlas_maker: frame %s has nothing left to paint in\n", f->name.c_str());
        return 1;
      }
      cv.setClip(area);
      p(cv, area.toRect(), ctx);
      cv.resetClip();
    }
    if (!opt.out.empty()) {
      std::string base = opt.out + "/";
      if (!art::writePng(base + atlas.texture + ".png", cv) ||
          !art::writeText(base + atlas.material + ".material", materialText(atlas.texture))) {
        std::fprintf(stderr, "atlas_maker: cannot write the %s atlas under %s\n", atlas.key.c_str(), opt.out.c_str());
        return 1;
      }
      Canvas smaller = cv;
      int divisor = 1;
      for (const std::string& tier : atlas.tiers) {
        while (divisor < tierDivisor(tier)) {
          smaller = smaller.halved();
          divisor *= 2;
        }
        std::string tex = atlas.texture + "-" + tier;
        if (!art::writePng(base + tex + ".png", smaller) ||
            !art::writeText(base + atlas.material + "-" + tier + ".material", materialText(tex))) {
          std::fprintf(stderr, "atlas_maker: cannot write the %s tier of %s\n", tier.c_str(), atlas.key.c_str());
          return 1;
        }
      }
    }
    if (!opt.sheets.empty()) contactSheet(cv, atlas, table, sans, opt.sheets + "/" + atlas.key + ".png");
    std::printf("atlas %s: %d x %d, %zu frames\n", atlas.key.c_str(), atlas.width, atlas.height, table.framesOf(atlas.key).size());
  }
  return 0;
}
