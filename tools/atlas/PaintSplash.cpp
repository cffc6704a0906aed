// The central button cluster atlas: round backgrounds, pictures and edges that stack into one big
// button. The edge band carries the button's text, which the game sets along a circle at about 0.85
// of the cell's radius, so the band spans the outer quarter of the radius.
#include <cmath>

#include "tools/atlas/Figures.h"
#include "tools/atlas/Painters.h"

namespace atlas {

using namespace art;
using namespace fig;

namespace {

constexpr float kPi = 3.14159265358979f;

// The painters work in this centre and radius and give nearly all sizes as fractions of r, so a
// picture scales with its cell. The few plain numbers, such as outline widths, stay the same at
// any size.
struct Cell {
  float cx, cy, r;  // r: the cell's radius, less a margin
};
// The shorter side sets the radius, so a cell that is not square still gets a true circle. A 256
// by 256 cell gives r = 128 - 5 = 123. A side of 10 or less would leave no positive radius.
Cell cellOf(const Rect& a) { return Cell{a.cx(), a.cy(), a.minSide() * 0.5f - 5}; }

// A small repeatable random source: the same seed gives the same sequence, so a scattered picture
// does not change between runs. Each call advances s, and the unsigned product wraps at 32 bits by
// design.
struct Lcg {
  uint32_t s;
  float next() {
    s = s * 1664525u + 1013904223u;
    // The low 8 bits are dropped because they repeat quickly in a generator of this kind. The 24
    // bits kept fit a float exactly, so the result runs from 0 to just under 1 and never reaches
    // 1.
    return float((s >> 8) & 0xffffff) / float(0x1000000);
  }
};

// Backgrounds: full discs.
void starsOnCyan(Canvas& cv, const Rect& a, PaintContext&) {
  Cell c = cellOf(a);
  disc(cv, c.cx, c.cy, c.r, radial(c.cx, c.cy - c.r * 0.2f, c.r * 1.1f, hex(0x7af0ff), hex(0x0a86a8)));
  Lcg rng{7u};
  for (int i = 0; i < 34; ++i) {
    // The square root spreads the stars evenly over the area; without it they would crowd at the
    // centre. A draw of 0.25 lands halfway out, which leaves a quarter of the area inside it. Each
    // star uses four draws, so raising the count adds stars without moving the earlier ones.
    float ang = rng.next() * 360, rad = std::sqrt(rng.next()) * c.r * 0.92f;
    P2 p = polar(c.cx, c.cy, rad, ang);
    float s = c.r * (0.025f + 0.05f * rng.next());
    star(cv, p.x, p.y, s, rgba(1, 1, 1, 0.9f), rgba(0, 0, 0, 0), 0, rng.next() * 70);
  }
  maskToDisc(cv, a, c.cx, c.cy, c.r);
}

void blueAudience(Canvas& cv, const Rect& a, PaintContext&) {
  Cell c = cellOf(a);
  disc(cv, c.cx, c.cy, c.r, radial(c.cx, c.cy - c.r * 0.5f, c.r * 1.4f, hex(0x4a6ae0), hex(0x0c1448)));
  // Five beams fan out: the outermost start 0.7r from the middle and end 1.0r from it. They start
  // level with the top of the disc, which at 0.7r across is already outside the circle, so the
  // mask at the end has to trim them.
  for (int i = -2; i <= 2; ++i)
    spotlightCone(cv, c.cx + i * c.r * 0.35f, c.cy - c.r, c.r * 0.03f, c.cx + i * c.r * 0.5f, c.cy + c.r * 0.2f, c.r * 0.16f,
                  rgba(0.8f, 0.9f, 1, 0.18f));
  // The lower corners of this rectangle lie outside the disc as well, so the crowd must be drawn
  // before the mask.
  audience(cv, Rect{c.cx - c.r, c.cy + c.r * 0.25f, c.cx + c.r, c.cy + c.r}, hex(0x0a0f30), 3);
  maskToDisc(cv, a, c.cx, c.cy, c.r);
}

// Tinted with the winner's seat colour at the game's end, so drawn in light greys.
void gradientSphere(Canvas& cv, const Rect& a, PaintContext&) {
  Cell c = cellOf(a);
  // The light sits up and to the left. The farthest point of the disc is about 1.46r from it, so a
  // gradient of 1.5r only just reaches its darkest grey at the lower right rim.
  disc(cv, c.cx, c.cy, c.r, radial(c.cx - c.r * 0.3f, c.cy - c.r * 0.35f, c.r * 1.5f, rgba(1, 1, 1), rgba(0.44f, 0.44f, 0.44f)));
  ellipse(cv, c.cx - c.r * 0.3f, c.cy - c.r * 0.45f, c.r * 0.35f, c.r * 0.18f, -30, radial(c.cx - c.r * 0.3f, c.cy - c.r * 0.45f, c.r * 0.35f,
                                                                                           rgba(1, 1, 1, 0.8f), rgba(1, 1, 1, 0)));
  maskToDisc(cv, a, c.cx, c.cy, c.r);
}

void trippyPink(Canvas& cv, const Rect& a, PaintContext&) {
  Cell c = cellOf(a);
  disc(cv, c.cx, c.cy, c.r, [&](float x, float y) {
    float dx = x - c.cx, dy = y - c.cy;
    float ang = std::atan2(dy, dx), rad = std::hypot(dx, dy);
    // The factor on the angle must be a whole number: atan2 jumps by a full turn on the left side,
    // and six whole waves hide that seam. The radius term bends the six arms into a spiral. It is
    // in canvas units, one turn per 140 or so, so a larger cell shows more twist.
    float t = 0.5f + 0.5f * std::sin(ang * 6 + rad * 0.045f);
    // Squaring t favours the first pink: the halfway value 0.5 becomes 0.25.
    return mix(hex(0xff5cc8), hex(0xc01890), t * t);
  });
  Rgba ink = hex(0x7a0a5a, 0.75f);
  trumpet(cv, c.cx - c.r * 0.4f, c.cy - c.r * 0.35f, c.r * 0.22f, -30, ink);
  violin(cv, c.cx + c.r * 0.42f, c.cy - c.r * 0.2f, c.r * 0.24f, 25, ink);
  drum(cv, c.cx - c.r * 0.2f, c.cy + c.r * 0.45f, c.r * 0.22f, ink);
  trumpet(cv, c.cx + c.r * 0.35f, c.cy + c.r * 0.45f, c.r * 0.18f, 200, ink);
  note(cv, Rect{c.cx - c.r * 0.12f, c.cy - c.r * 0.15f, c.cx + c.r * 0.14f, c.cy + c.r * 0.2f}, NoteKind::Eighth, ink, ink, 0);
  maskToDisc(cv, a, c.cx, c.cy, c.r);
}

void starsAndMoon(Canvas& cv, const Rect& a, PaintContext&) {
  Cell c = cellOf(a);
  disc(cv, c.cx, c.cy, c.r, radial(c.cx, c.cy + c.r * 0.3f, c.r * 1.3f, hex(0x2a3c8a), hex(0x05081e)));
  moon(cv, c.cx - c.r * 0.3f, c.cy - c.r * 0.35f, c.r * 0.28f, hex(0xfff2b0));
  Lcg rng{99u};
  // The stars come after the moon and may land on it; the seed decides where they fall.
  for (int i = 0; i < 40; ++i) {
    float ang = rng.next() * 360, rad = std::sqrt(rng.next()) * c.r * 0.95f;
    P2 p = polar(c.cx, c.cy, rad, ang);
    float s = c.r * (0.015f + 0.035f * rng.next());
    star(cv, p.x, p.y, s, hex(0xfff6c0), rgba(0, 0, 0, 0), 0, rng.next() * 70);
  }
  maskToDisc(cv, a, c.cx, c.cy, c.r);
}

// Pictures: inside the edge band.
void yellowTenorInSpotlight(Canvas& cv, const Rect& a, PaintContext&) {
  Cell c = cellOf(a);
  float s = c.r * 0.2f;
  spotlightCone(cv, c.cx, c.cy - c.r, c.r * 0.1f, c.cx, c.cy + c.r * 0.55f, c.r * 0.55f, rgba(1, 0.97f, 0.6f, 0.55f));
  TenorLook look;
  look.suit = hex(0xf0c020);
  look.tie = hex(0xd01020);
  look.arms = 2;
  tenorFront(cv, c.cx, c.cy - c.r * 0.22f, s, look);
  // Pictures are cut at 0.8r while the edge band starts at 0.76r, so the two overlap by 0.04r and
  // no gap shows between them when stacked. The cut also removes the top of the beam, which starts
  // at 1.0r.
  maskToDisc(cv, a, c.cx, c.cy, c.r * 0.8f);
}

void smileyTenor(Canvas& cv, const Rect& a, PaintContext&) {
  Cell c = cellOf(a);
  Lcg rng{3u};
  // Confetti in turn through the four seat colours. It is drawn first so that the tenor stands in
  // front of it, and its pieces are a fixed 10 by 6 units.
  for (int i = 0; i < 30; ++i) {
    P2 p = polar(c.cx, c.cy, std::sqrt(rng.next()) * c.r * 0.75f, rng.next() * 360);
    Rgba col = kSeatColors[i % 4];
    roundRect(cv, Rect{p.x - 5, p.y - 3, p.x + 5, p.y + 3}, 1.5f, shade(col, 1.2f));
  }
  TenorLook look;
  look.singing = false;
  look.bigSmile = 1;
  look.arms = 2;
  tenorFront(cv, c.cx, c.cy - c.r * 0.2f, c.r * 0.25f, look);
  maskToDisc(cv, a, c.cx, c.cy, c.r * 0.8f);
}

void maestro(Canvas& cv, const Rect& a, PaintContext&) {
  Cell c = cellOf(a);
  disc(cv, c.cx, c.cy, c.r * 0.8f, radial(c.cx, c.cy, c.r * 0.8f, hex(0xfff0d0, 0.35f), hex(0xffd090, 0.1f)));
  TenorLook look;
  look.hair = hex(0xe8e8f0);
  look.singing = false;
  look.arms = 1;
  // These are kept in variables because the baton below is placed from the same head position and
  // scale as the figure. Move or resize the tenor through them and the baton follows.
  float s = c.r * 0.19f, hx = c.cx, hy = c.cy - c.r * 0.2f;
  tenorFront(cv, hx, hy, s, look);
  // Baton from the raised hand.
  P2 hand{hx + 2.25f * s, hy - 0.2f * s};
  // The line is drawn twice, first 3 units wider in ink and then in white, which leaves a 1.5 unit
  // outline on each side.
  line(cv, hand, {hand.x + 1.2f * s, hand.y - 1.3f * s}, 0.12f * s + 3, kInk);
  line(cv, hand, {hand.x + 1.2f * s, hand.y - 1.3f * s}, 0.12f * s, kWhite);
  // The baton's tip lies about 0.815r from the centre, so this trims it slightly. The gold ring
  // must follow the mask, since it reaches 0.81r and would lose its outer part; it also covers the
  // cut.
  maskToDisc(cv, a, c.cx, c.cy, c.r * 0.8f);
  // Its own thin edge.
  ring(cv, c.cx, c.cy, c.r * 0.81f, c.r * 0.77f, linear(c.cx, c.cy - c.r, kGoldLight, c.cx, c.cy + c.r, kGoldDark));
}

void bullTenor(Canvas& cv, const Rect& a, PaintContext&) {
  Cell c = cellOf(a);
  TenorLook look;
  look.hat = 2;
  look.suit = hex(0x7a2a12);
  look.arms = 1;
  tenorFront(cv, c.cx, c.cy - c.r * 0.18f, c.r * 0.21f, look);
  maskToDisc(cv, a, c.cx, c.cy, c.r * 0.8f);
}

void royalRumble(Canvas& cv, const Rect& a, PaintContext&) {
  Cell c = cellOf(a);
  float s = c.r * 0.15f;
  TenorLook red, blue;
  red.suit = kSeatColors[0];
  blue.suit = kSeatColors[1];
  red.arms = blue.arms = 1;
  tenorFront(cv, c.cx - c.r * 0.36f, c.cy - c.r * 0.18f, s, red);
  tenorFront(cv, c.cx + c.r * 0.36f, c.cy - c.r * 0.18f, s, blue);
  // Drawn after both tenors so that the clash sits in front of them, midway between their
  // positions.
  star(cv, c.cx, c.cy - c.r * 0.2f, c.r * 0.2f, hex(0xffd020), kInk, 3, 15);
  maskToDisc(cv, a, c.cx, c.cy, c.r * 0.8f);
}

void lastManStanding(Canvas& cv, const Rect& a, PaintContext&) {
  Cell c = cellOf(a);
  stageFloor(cv, c.cx, c.cy + c.r * 0.42f, c.r * 0.62f, c.r * 0.2f);
  TenorLook look;
  look.suit = kSeatColors[3];
  look.arms = 2;
  tenorFront(cv, c.cx, c.cy - c.r * 0.12f, c.r * 0.13f, look);
  // Nine hearts at 20 degree steps from -80 to 80, so the fifth is in the middle of the arc. Their
  // centres are at most 0.67r from the cell's centre, which keeps them inside the 0.8r mask.
  for (int i = 0; i < 9; ++i) {
    P2 p = polar(c.cx, c.cy + c.r * 0.05f, c.r * 0.62f, -80 + i * 20);
    heart(cv, p.x, p.y, c.r * 0.05f, hex(0xe02040), kInk, 2);
  }
  maskToDisc(cv, a, c.cx, c.cy, c.r * 0.8f);
}

// The phantom and fat-lady buttons have no background, so their pictures fill the disc.
void phantomImage(Canvas& cv, const Rect& a, PaintContext&) {
  Cell c = cellOf(a);
  // The backing disc and the final mask share the radius 0.82r, which reaches 0.06r under the edge
  // band. Change them together.
  disc(cv, c.cx, c.cy, c.r * 0.82f, radial(c.cx, c.cy - c.r * 0.2f, c.r, hex(0x4a1a6a), hex(0x0a0214)));
  phantomMask(cv, c.cx - c.r * 0.05f, c.cy - c.r * 0.1f, c.r * 0.42f);
  rose(cv, c.cx - c.r * 0.3f, c.cy + c.r * 0.45f, c.r * 0.1f);
  maskToDisc(cv, a, c.cx, c.cy, c.r * 0.82f);
}

void fatLadyImage(Canvas& cv, const Rect& a, PaintContext&) {
  Cell c = cellOf(a);
  disc(cv, c.cx, c.cy, c.r * 0.82f, radial(c.cx, c.cy - c.r * 0.2f, c.r, hex(0xffb0d8), hex(0x8a1a5a)));
  float s = c.r * 0.125f;
  // The lift is measured in the figure's own unit s, so it stays in proportion if the figure is
  // resized. Here it is 1.7 x 0.125r, about 0.21r.
  fatLady(cv, c.cx, c.cy - 1.7f * s, s);
  maskToDisc(cv, a, c.cx, c.cy, c.r * 0.82f);
}

// Edges: a band round the outside with its decoration.
void edgeBand(Canvas& cv, const Cell& c, Rgba band, Rgba bandDark, Rgba rim) {
  float r0 = c.r * 0.76f, r1 = c.r;
  ring(cv, c.cx, c.cy, r1, r0, [&](float x, float y) {
    // t runs from 0 at the inner edge to 1 at the outer, and the mix peaks halfway, so the band
    // looks rounded. With r = 100, a point at 88 gets the full band colour and one at 82 gets an
    // even mix.
    float t = (std::hypot(x - c.cx, y - c.cy) - r0) / (r1 - r0);
    return mix(bandDark, band, 1 - std::fabs(t - 0.5f) * 2);
  });
  // The rims go over the finished band, one along each edge. They leave 0.795r to 0.965r clear,
  // and the middle of that is 0.88r, where around() centres its decorations.
  ring(cv, c.cx, c.cy, r1, r1 - c.r * 0.035f, rim);
  ring(cv, c.cx, c.cy, r0 + c.r * 0.035f, r0, rim);
}

// Calls decor at evenly spaced points along the middle of the band, passing the point, its angle
// in degrees and its index. A count of zero draws nothing.
template <class Decor>
void around(const Cell& c, int count, float offsetDeg, Decor decor) {
  for (int i = 0; i < count; ++i) {
    float ang = offsetDeg + i * 360.0f / count;
    P2 p = polar(c.cx, c.cy, c.r * 0.88f, ang);
    decor(p, ang, i);
  }
}

void edgeYellowNotes(Canvas& cv, const Rect& a, PaintContext&) {
  Cell c = cellOf(a);
  edgeBand(cv, c, hex(0x9a1428), hex(0x4a0610), kGold);
  float s = c.r * 0.07f;
  NoteKind kinds[3] = {NoteKind::Eighth, NoteKind::Quarter, NoteKind::BeamedPair};
  // The 15 degree offset is half the 30 degree spacing. Twelve is a multiple of three, so the
  // sequence of note kinds closes without a break. The angle is ignored, which keeps the notes
  // upright all the way round.
  around(c, 12, 15, [&](P2 p, float, int i) {
    // A beamed pair needs a wider box than a single note; the height is 2s for both.
    float w = kinds[i % 3] == NoteKind::BeamedPair ? s * 2.2f : s * 1.3f;
    note(cv, Rect{p.x - w / 2, p.y - s, p.x + w / 2, p.y + s}, kinds[i % 3], hex(0xffd83a), kInk, 1.5f);
  });
}

void edgeBlackNotes(Canvas& cv, const Rect& a, PaintContext&) {
  Cell c = cellOf(a);
  edgeBand(cv, c, hex(0xf6dc8c), hex(0xc09a40), kInk);
  float s = c.r * 0.07f;
  NoteKind kinds[3] = {NoteKind::BeamedPair, NoteKind::Eighth, NoteKind::Sixteenth};
  around(c, 12, 0, [&](P2 p, float, int i) {
    float w = kinds[i % 3] == NoteKind::BeamedPair ? s * 2.2f : s * 1.3f;
    note(cv, Rect{p.x - w / 2, p.y - s, p.x + w / 2, p.y + s}, kinds[i % 3], hex(0x141018), rgba(0, 0, 0, 0), 0);
  });
}

void edgeRoses(Canvas& cv, const Rect& a, PaintContext&) {
  Cell c = cellOf(a);
  edgeBand(cv, c, hex(0x2a6a30), hex(0x0e3012), kGold);
  // A rose of 0.065r spans 0.815r to 0.945r, just clear of both rims.
  around(c, 14, 0, [&](P2 p, float, int) { rose(cv, p.x, p.y, c.r * 0.065f); });
}

void edgeStars(Canvas& cv, const Rect& a, PaintContext&) {
  Cell c = cellOf(a);
  edgeBand(cv, c, hex(0x1e3a9a), hex(0x081440), kGold);
  // The count must stay even, or two large stars would meet where the circle closes. Passing the
  // angle on turns each star with its place on the band.
  around(c, 16, 0, [&](P2 p, float ang, int i) { star(cv, p.x, p.y, c.r * (i % 2 ? 0.05f : 0.075f), kGold, kInk, 1.5f, ang); });
}

void edgePhantom(Canvas& cv, const Rect& a, PaintContext&) {
  Cell c = cellOf(a);
  edgeBand(cv, c, hex(0x3a1450), hex(0x0c0414), hex(0xc8c8d8));
  around(c, 10, 18, [&](P2 p, float ang, int) {
    // Each curl is an arc of 260 degrees. Both ends follow the angle, so the opening turns as the
    // curls go round the button.
    std::vector<P2> curl = arcPoints(p.x, p.y, c.r * 0.05f, ang - 200, ang + 60, 16);
    polyline(cv, curl, 2.5f, hex(0xd0d0e0));
    disc(cv, p.x, p.y, 3, hex(0xffffff));
  });
}

void edgeFatLady(Canvas& cv, const Rect& a, PaintContext&) {
  Cell c = cellOf(a);
  edgeBand(cv, c, hex(0xe0509a), hex(0x801848), hex(0xfff0f8));
  for (int i = 0; i < 60; ++i) {
    // A string of beads 6 degrees apart, weaving in and out. One wave takes 10 beads, so 60 beads
    // make six whole waves and the string joins up. With their own radius the beads stay between
    // about 0.81r and 0.96r, inside the rims. A new count needs a matching wave length.
    P2 p = polar(c.cx, c.cy, c.r * 0.885f + c.r * 0.055f * std::sin(i * kPi / 5), i * 6.0f);
    disc(cv, p.x, p.y, c.r * 0.022f, radial(p.x - 1.5f, p.y - 1.5f, c.r * 0.03f, kWhite, hex(0xd8c8d0)));
  }
}

}  // namespace

// The painters above are local to this file, so this table is how other code reaches them: a new
// one has no effect until it is listed here with its name. The list is built on the first call and
// lives until the program ends, so the returned reference stays valid.
const std::vector<PainterEntry>& splashPainters() {
  static const std::vector<PainterEntry> list = {
      {"ButtonBackgroundGradientSphere", gradientSphere},
      {"ButtonBackgroundBlueAudience", blueAudience},
      {"ButtonImageYellowTenorInSpotlight", yellowTenorInSpotlight},
      {"ButtonEdgeYellowNotes", edgeYellowNotes},
      {"ButtonImageSmileyTenor", smileyTenor},
      {"ButtonBackgroundTrippyInstrumentsPink", trippyPink},
      {"ButtonImageMaestroWithEdge", maestro},
      {"ButtonEdgeBlackNotes", edgeBlackNotes},
      {"ButtonEdgeRoses", edgeRoses},
      {"ButtonBackgroundStarsAndMoon", starsAndMoon},
      {"ButtonImageBullTenor", bullTenor},
      {"ButtonEdgeStars", edgeStars},
      {"ButtonImagePhantom", phantomImage},
      {"ButtonEdgePhantom", edgePhantom},
      {"ButtonImageFatLady", fatLadyImage},
      {"ButtonEdgeFatLady", edgeFatLady},
      {"ButtonImageRoyalRumble", royalRumble},
      {"ButtonImageLastManStanding", lastManStanding},
      {"ButtonBackgroundStarsOnCyan", starsOnCyan},
  };
  return list;
}

}  // namespace atlas
