// The tenor atlases: one 4 x 4 grid of cells per texture (see assets/TextureLayout.h). The seat colour
// goes on the jacket and on every costume part that takes the body texture.
#include <array>
#include <cmath>
#include <string>

#include "content/TextureLayout.h"
#include "tools/textures/Paint.h"

namespace tex {

namespace {

using game_assets::layout::BodyCell;
namespace L = game_assets::layout;

enum class Kind { Human, Robot, Santa, Penguin, Sumo };

struct Style {
  Kind kind;
  Rgba seat;
};

enum class Surface { Fabric, Skin, Metal, Fur, Gloss, Knit };

struct CellLook {
  Rgba base;
  Surface surface;
};

const Rgba kSkin = art::hex(0xf4c7a4);
const Rgba kBrass = art::hex(0xc89a46);
const Rgba kDarkBrass = art::hex(0x8a6428);
const Rgba kBlack = art::hex(0x17171b);
const Rgba kWhite = art::hex(0xf4f2ee);
const Rgba kSantaRed = art::hex(0xc4141c);

// Gives the colour and material of one cell. Each kind names the cells that differ and lets
// default take the rest, so the meaning of default changes: seat-coloured gloss on a human, red
// fabric on Santa, dark fur on the penguin, bare skin on the wrestler. A cell added to BodyCell
// gets that default until it is given a case.
CellLook look(const Style& s, BodyCell c) {
  const Rgba seat = s.seat;
  switch (s.kind) {
    case Kind::Human:
      switch (c) {
        case BodyCell::Jacket: return {seat, Surface::Fabric};
        case BodyCell::Shirt: return {kWhite, Surface::Fabric};
        case BodyCell::Skin: case BodyCell::Face: return {kSkin, Surface::Skin};
        case BodyCell::Hair: return {art::hex(0x3b2414), Surface::Fur};
        case BodyCell::Trousers: return {art::hex(0x202026), Surface::Fabric};
        case BodyCell::Shoes: return {kBlack, Surface::Gloss};
        case BodyCell::BowTie: return {kBlack, Surface::Fabric};
        case BodyCell::Gloves: return {kWhite, Surface::Fabric};
        case BodyCell::Metal: return {art::hex(0x9a9ca4), Surface::Metal};
        case BodyCell::Sole: return {art::hex(0x3a2a1e), Surface::Fabric};
        case BodyCell::Scarf: return {seat, Surface::Knit};
        default: return {seat, Surface::Gloss};
      }
    case Kind::Robot:
      switch (c) {
        case BodyCell::Jacket: case BodyCell::Skin: case BodyCell::Gloves: case BodyCell::Face:
          return {kBrass, Surface::Metal};
        case BodyCell::Shirt: return {art::hex(0xe2bd6a), Surface::Metal};
        case BodyCell::Hair: case BodyCell::Trousers: return {kDarkBrass, Surface::Metal};
        case BodyCell::Shoes: case BodyCell::Sole: return {art::hex(0x45403a), Surface::Metal};
        case BodyCell::Metal: return {art::hex(0x9a9ca4), Surface::Metal};
        case BodyCell::Scarf: return {seat, Surface::Knit};
        default: return {seat, Surface::Gloss};
      }
    case Kind::Santa:
      switch (c) {
        case BodyCell::Shirt: case BodyCell::Gloves: case BodyCell::Hair: return {kWhite, Surface::Fur};
        case BodyCell::Skin: case BodyCell::Face: return {kSkin, Surface::Skin};
        case BodyCell::Shoes: case BodyCell::BowTie: return {kBlack, Surface::Gloss};
        case BodyCell::Sole: return {art::hex(0x3a2a1e), Surface::Fabric};
        case BodyCell::Metal: return {art::hex(0x9a9ca4), Surface::Metal};
        case BodyCell::Scarf: return {kSantaRed, Surface::Knit};
        default: return {kSantaRed, Surface::Fabric};
      }
    case Kind::Penguin:
      switch (c) {
        case BodyCell::Shirt: case BodyCell::Face: return {kWhite, Surface::Fur};
        case BodyCell::Shoes: case BodyCell::Sole: return {art::hex(0xf08a1c), Surface::Skin};
        case BodyCell::BowTie: return {seat, Surface::Fabric};
        case BodyCell::Scarf: return {seat, Surface::Knit};
        case BodyCell::Helmet: case BodyCell::Pants: case BodyCell::Pads: case BodyCell::Accent:
          return {seat, Surface::Gloss};
        case BodyCell::Metal: return {art::hex(0x9a9ca4), Surface::Metal};
        default: return {art::hex(0x15161c), Surface::Fur};
      }
    case Kind::Sumo:
      switch (c) {
        case BodyCell::Hair: return {art::hex(0x111114), Surface::Gloss};
        case BodyCell::Pants: case BodyCell::Helmet: case BodyCell::Pads: case BodyCell::Accent:
          return {seat, Surface::Fabric};
        case BodyCell::Scarf: return {seat, Surface::Knit};
        case BodyCell::Metal: return {art::hex(0x9a9ca4), Surface::Metal};
        case BodyCell::Sole: return {art::hex(0xd9a47e), Surface::Skin};
        // Jacket, Shirt, Trousers and Shoes have no case for this kind, so they end here and look
        // like bare skin.
        default: return {art::hex(0xf0b88e), Surface::Skin};
      }
  }
  return {seat, Surface::Fabric};
}

// Shades one pixel: u and v run from 0 to 1 across the cell, and each material multiplies the base
// by a noise or wave factor close to 1. Gloss also blends in white and Knit may swap the base
// first. The offsets added to seed keep the streaks of metal and fur apart from the shared noise
// n.
Rgba surface(const CellLook& l, float u, float v, int seed) {
  const float n = fbm(u * 10, v * 10, seed, 3);
  switch (l.surface) {
    case Surface::Fabric: {
      const float weave = 0.5f + 0.5f * std::sin((u + v) * 150.0f);
      return scaled(l.base, 0.9f + 0.1f * n + 0.04f * weave);
    }
    case Surface::Skin: return scaled(l.base, 0.95f + 0.07f * n);
    case Surface::Metal: {
      // The noise varies 20 times faster along v than along u, so it stretches into streaks that
      // run along u; the last term lightens the top of the cell.
      const float brush = fbm(u * 2, v * 40, seed + 5, 2);
      return scaled(l.base, 0.82f + 0.25f * brush + 0.1f * (1 - v));
    }
    case Surface::Fur: return scaled(l.base, 0.85f + 0.2f * fbm(u * 30, v * 30, seed + 9, 2));
    case Surface::Gloss: {
      // The highlight is a band across the cell centred on v = 0.3: the white share is 0.25 there
      // and falls to about 0.09 at v = 0.42.
      const float hi = std::exp(-std::pow((v - 0.3f) / 0.12f, 2.0f)) * 0.25f;
      return lerp(scaled(l.base, 0.92f + 0.06f * n), Rgba{1, 1, 1, 1}, hi);
    }
    case Surface::Knit: {
      // Eight stripes: u = 0.2 gives floor(1.6) = 1, which is odd and white, while u = 0.3 gives 2
      // and keeps the base colour.
      const bool stripe = static_cast<int>(std::floor(u * 8)) % 2 == 1;
      const Rgba base = stripe ? kWhite : l.base;
      const float loops = 0.5f + 0.5f * std::sin(u * 200) * std::sin(v * 120);
      return scaled(base, 0.88f + 0.12f * loops);
    }
  }
  return l.base;
}

// The pixel area a cell's UVs cover: inside its inset.
struct CellArea {
  // Positions and sizes are given as fractions of this square: px(0.5) is its middle, and len
  // turns a fraction into pixels.
  float x0, y0, size;
  float px(float u) const { return x0 + u * size; }
  float py(float v) const { return y0 + v * size; }
  float len(float f) const { return f * size; }
};

// The inset comes off both sides, hence twice in the size: a cell at x = 128 with size 128 and an
// inset of 4 would give x0 = 132 and size 120.
CellArea area(BodyCell c) {
  const L::CellRect r = L::cellRect(c);
  return CellArea{static_cast<float>(r.x + L::kBodyCellInset), static_cast<float>(r.y + L::kBodyCellInset),
                  static_cast<float>(r.size - 2 * L::kBodyCellInset)};
}

// spread is the distance of each eye from the middle: 0.17 puts them at u = 0.33 and 0.67. White,
// iris and glint are stacked in that order, and the glint sits on the same side in both eyes, as
// from one light.
void eyes(Canvas& cv, const CellArea& a, float y, float spread, Rgba iris) {
  for (float sx : {-1.0f, 1.0f}) {
    const float cx = a.px(0.5f + sx * spread), cy = a.py(y);
    art::ellipse(cv, cx, cy, a.len(0.095f), a.len(0.07f), 0, art::solid(kWhite));
    art::disc(cv, cx, cy + a.len(0.005f), a.len(0.045f), iris);
    art::disc(cv, cx + a.len(0.015f), cy - a.len(0.015f), a.len(0.013f), kWhite);
  }
}

// Draws the features over the material that paintBody has already laid in the Face cell. Later
// shapes cover earlier ones, so the order inside each case matters.
void paintFace(Canvas& cv, const Style& s) {
  const CellArea a = area(BodyCell::Face);
  auto blush = [&](float alpha) {
    for (float sx : {-1.0f, 1.0f})
      art::disc(cv, a.px(0.5f + sx * 0.27f), a.py(0.6f), a.len(0.09f), art::withAlpha(art::hex(0xff8a8a), alpha));
  };
  switch (s.kind) {
    case Kind::Human: {
      blush(0.35f);
      eyes(cv, a, 0.42f, 0.17f, art::hex(0x3b2a1a));
      for (float sx : {-1.0f, 1.0f})
        art::line(cv, {a.px(0.5f + sx * 0.08f), a.py(0.34f)}, {a.px(0.5f + sx * 0.26f), a.py(0.32f)}, a.len(0.035f),
                  art::hex(0x3b2414));
      // A waxed moustache and the open mouth of a singer.
      const Rgba tache = art::hex(0x3b2414);
      art::ellipse(cv, a.px(0.41f), a.py(0.6f), a.len(0.12f), a.len(0.045f), -12, art::solid(tache));
      art::ellipse(cv, a.px(0.59f), a.py(0.6f), a.len(0.12f), a.len(0.045f), 12, art::solid(tache));
      art::disc(cv, a.px(0.28f), a.py(0.565f), a.len(0.032f), tache);
      art::disc(cv, a.px(0.72f), a.py(0.565f), a.len(0.032f), tache);
      art::ellipse(cv, a.px(0.5f), a.py(0.725f), a.len(0.09f), a.len(0.08f), 0, art::solid(art::hex(0x5a0c14)));
      art::ellipse(cv, a.px(0.5f), a.py(0.77f), a.len(0.055f), a.len(0.03f), 0, art::solid(art::hex(0xd0606a)));
      break;
    }
    case Kind::Robot: {
      for (float sx : {-1.0f, 1.0f}) {
        const float cx = a.px(0.5f + sx * 0.17f), cy = a.py(0.42f);
        art::disc(cv, cx, cy, a.len(0.1f), art::hex(0x3a3020));
        art::disc(cv, cx, cy, a.len(0.075f), s.seat);
        art::disc(cv, cx, cy, a.len(0.03f), kWhite);
      }
      for (int i = 0; i < 4; ++i) {
        // The slots start at 0.64, 0.675, 0.71 and 0.745; each is 0.018 high, which leaves a gap
        // of about 0.017 before the next.
        const float y = a.py(0.64f + 0.035f * static_cast<float>(i));
        art::roundRect(cv, art::Rect{a.px(0.38f), y, a.px(0.62f), y + a.len(0.018f)}, a.len(0.008f),
                       art::hex(0x3a3020));
      }
      for (float x : {0.12f, 0.88f})
        for (float y : {0.15f, 0.85f}) art::disc(cv, a.px(x), a.py(y), a.len(0.025f), art::hex(0x7a5a22));
      break;
    }
    case Kind::Santa: {
      blush(0.5f);
      eyes(cv, a, 0.42f, 0.17f, art::hex(0x2a4a7a));
      for (float sx : {-1.0f, 1.0f})
        art::line(cv, {a.px(0.5f + sx * 0.08f), a.py(0.33f)}, {a.px(0.5f + sx * 0.27f), a.py(0.31f)}, a.len(0.045f),
                  kWhite);
      // The beard, fluffy at its edge.
      art::polygon(cv, {{a.px(0.1f), a.py(0.55f)}, {a.px(0.9f), a.py(0.55f)}, {a.px(0.8f), a.py(0.95f)},
                        {a.px(0.5f), a.py(1.0f)}, {a.px(0.2f), a.py(0.95f)}},
                   kWhite);
      for (int i = 0; i <= 8; ++i) {
        const float t = static_cast<float>(i) / 8.0f;
        art::disc(cv, a.px(0.1f + 0.8f * t), a.py(0.56f + 0.03f * std::sin(t * 9)), a.len(0.06f), kWhite);
      }
      // The mouth lies within the beard's area, so it must be drawn after it.
      art::ellipse(cv, a.px(0.5f), a.py(0.72f), a.len(0.06f), a.len(0.04f), 0, art::solid(art::hex(0x6a1018)));
      break;
    }
    case Kind::Penguin: {
      // This fill replaces the ground of the face, so the eyes and blush have to follow it. The
      // ellipse after it bends the straight boundary at v = 0.3 into a curve.
      setPixels(cv, art::IRect{static_cast<int>(a.x0) - 3, static_cast<int>(a.y0) - 3, 64, 64},
                [&](float, float y) { return y < a.py(0.3f) ? art::hex(0x15161c) : kWhite; });
      art::ellipse(cv, a.px(0.5f), a.py(0.3f), a.len(0.5f), a.len(0.14f), 0, art::solid(art::hex(0x15161c)));
      for (float sx : {-1.0f, 1.0f}) {
        const float cx = a.px(0.5f + sx * 0.19f), cy = a.py(0.46f);
        art::disc(cv, cx, cy, a.len(0.06f), art::hex(0x15161c));
        art::disc(cv, cx + a.len(0.015f), cy - a.len(0.015f), a.len(0.018f), kWhite);
      }
      blush(0.45f);
      break;
    }
    case Kind::Sumo: {
      blush(0.3f);
      for (float sx : {-1.0f, 1.0f}) {
        art::line(cv, {a.px(0.5f + sx * 0.08f), a.py(0.33f)}, {a.px(0.5f + sx * 0.28f), a.py(0.36f)}, a.len(0.06f),
                  art::hex(0x111114));
        art::line(cv, {a.px(0.5f + sx * 0.11f), a.py(0.44f)}, {a.px(0.5f + sx * 0.23f), a.py(0.44f)}, a.len(0.03f),
                  art::hex(0x111114));
      }
      art::line(cv, {a.px(0.44f), a.py(0.72f)}, {a.px(0.56f), a.py(0.72f)}, a.len(0.03f), art::hex(0x6a1018));
      break;
    }
  }
}

// The stripe, the pad edge and the folds are painted for each kind, whatever its base colour; only
// the rivets and lamps depend on the robot.
void paintDetails(Canvas& cv, const Style& s) {
  // The football helmet: a white stripe front to back over the top (u = 0 and 1 at the front, 0.5 behind).
  const CellArea h = area(BodyCell::Helmet);
  // The parts at u = 0 and 1 meet where the cell wraps round. The function is negative inside the
  // stripe, 0.03 to each side of the centre line, and the rectangle is a little wider so the edge
  // is not cut off.
  for (float u : {0.0f, 0.5f, 1.0f})
    cv.fill(art::Rect{h.px(u - 0.04f), h.py(0), h.px(u + 0.04f), h.py(0.55f)},
            [&](float x, float) { return std::fabs(x - h.px(u)) - h.len(0.03f); }, art::solid(kWhite));
  // Shoulder pads: a pale edge where they end.
  const CellArea p = area(BodyCell::Pads);
  cv.fill(art::Rect{p.px(0), p.py(0.85f), p.px(1), p.py(1)}, [&](float, float y) { return p.py(0.88f) - y; },
          art::solid(kWhite));
  // Brass robots: rivets on the plates.
  if (s.kind == Kind::Robot) {
    for (BodyCell c : {BodyCell::Jacket, BodyCell::Trousers, BodyCell::Hair})
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
          const CellArea a = area(c);
          art::disc(cv, a.px(0.125f + 0.25f * i), a.py(0.125f + 0.25f * j), a.len(0.035f), art::hex(0xf0d08a));
        }
    // The chest panel's seat-coloured lamps.
    const CellArea a = area(BodyCell::Shirt);
    for (int i = 0; i < 3; ++i) art::disc(cv, a.px(0.3f + 0.2f * i), a.py(0.45f), a.len(0.06f), s.seat);
  }
  // The wrestler's belt: folds.
  const CellArea w = area(BodyCell::Pants);
  // Three lines at v = 0.25, 0.5 and 0.75; they are translucent, so the cell's own colour shows
  // through.
  for (int i = 1; i < 4; ++i)
    art::line(cv, {w.px(0), w.py(0.25f * i)}, {w.px(1), w.py(0.25f * i)}, w.len(0.03f), art::withAlpha(kBlack, 0.35f));
}

// Fills every cell first, then adds the face and details on top; reversed, the fill would wipe
// them out. The cast needs the BodyCell values to run from 0 without gaps up to Count.
void paintBody(Canvas& cv, const Style& s) {
  for (int i = 0; i < static_cast<int>(BodyCell::Count); ++i) {
    const BodyCell c = static_cast<BodyCell>(i);
    const CellLook l = look(s, c);
    const L::CellRect r = L::cellRect(c);
    // u and v span the whole cell, inset included, so the material continues past the area the UVs
    // cover and samples taken at its edge still find matching colour.
    setPixels(cv, art::IRect{r.x, r.y, r.size, r.size}, [&](float x, float y) {
      const float u = (x - static_cast<float>(r.x)) / static_cast<float>(r.size);
      const float v = (y - static_cast<float>(r.y)) / static_cast<float>(r.size);
      // Seeds lie 7 apart, so with the offsets 5 and 9 used in surface no two cells pass the same
      // seed to fbm.
      return surface(l, u, v, i * 7 + 3);
    });
  }
  paintFace(cv, s);
  paintDetails(cv, s);
}

struct SeatName {
  const char* name;
  int seat;
};
constexpr SeatName kSeats[] = {{"red", 0}, {"blue", 1}, {"orange", 2}, {"green", 3}};

}  // namespace

// Finds the painter for a resource path, or nullopt if the folder or name is not one of these
// textures. Names are compared whole: tenor_diffuse_blue_sumo gives the wrestler in the colour of
// seat 1 and is not taken for tenor_diffuse_blue.
std::optional<Painter> bodyPainter(std::string_view path) {
  constexpr std::string_view kFolder = "Objects/RompCharacter/Textures/";
  if (path.substr(0, kFolder.size()) != kFolder) return std::nullopt;
  const std::string name(path.substr(kFolder.size()));
  auto painter = [](Style s) {
    // s is captured by value because the painter can run after this function has returned.
    return Painter{L::kBodyTextureSize, L::kBodyTextureSize, [s](Canvas& cv) { paintBody(cv, s); }};
  };
  if (name == "tenor_diffuse_santaclaus") return painter(Style{Kind::Santa, kSantaRed});
  for (const SeatName& seat : kSeats) {
    const Rgba c = art::kSeatColors[seat.seat];
    const std::string n = seat.name;
    if (name == "tenor_diffuse_" + n) return painter(Style{Kind::Human, c});
    if (name == "robot_brass_diffuse_" + n) return painter(Style{Kind::Robot, c});
    if (name == "tenor_diffuse_" + n + "_penguin") return painter(Style{Kind::Penguin, c});
    if (name == "tenor_diffuse_" + n + "_sumo") return painter(Style{Kind::Sumo, c});
  }
  return std::nullopt;
}

}  // namespace tex
