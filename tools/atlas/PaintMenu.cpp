// The menu's atlases: the play-style cards and costume buttons, the curtain, the curtain top with the
// logo and its two hanging buttons, and the host with his title banners.
#include <cmath>

#include "menu/HostBubble.h"
#include "tools/atlas/Figures.h"
#include "tools/atlas/Painters.h"

namespace atlas {

using namespace art;
using namespace fig;

namespace {

// A card: gold frame, a coloured ground, a picture area and a title ribbon at the bottom.
// Returns the picture area.
Rect card(Canvas& cv, const Rect& a, Rgba top, Rgba bottom, const char* title, PaintContext& ctx) {
  Rect c = a.inset(4);
  float rad = std::min(c.w(), c.h()) * 0.07f;
  roundRect(cv, Rect{c.x0 + 3, c.y0 + 5, c.x1, c.y1}, rad, rgba(0, 0, 0, 0.4f));
  roundRect(cv, c.inset(0, 0).inset(0), rad, linear(c.x0, c.y0, kGoldLight, c.x1, c.y1, kGoldDark));
  Rect inner = c.inset(c.minSide() * 0.035f);
  roundRect(cv, inner, rad * 0.75f, linear(inner.x0, inner.y0, top, inner.x0, inner.y1, bottom));
  // The ribbon is at least 34 pixels high, so that small cards keep a usable title. With an inner
  // height of 300 it is 48 high and spans 243 to 291, and the picture area returned below runs
  // from 12 to 234, clear of the ribbon.
  float ribbonH = std::max(34.0f, inner.h() * 0.16f);
  Rect ribbon{inner.x0 + inner.w() * 0.04f, inner.y1 - ribbonH - inner.h() * 0.03f, inner.x1 - inner.w() * 0.04f,
              inner.y1 - inner.h() * 0.03f};
  roundRect(cv, ribbon.inset(-3), ribbonH * 0.3f, kGoldDark);
  roundRect(cv, ribbon, ribbonH * 0.28f, linear(ribbon.x0, ribbon.y0, hex(0x2a1040), ribbon.x0, ribbon.y1, hex(0x12061e)));
  ctx.serif.drawCentered(cv, title, ribbon.cx(), ribbon.cy(), TextStyle{ribbonH * 0.55f, kGoldLight, kInk, 2}, ribbon.w() * 0.92f);
  return Rect{inner.x0 + inner.w() * 0.05f, inner.y0 + inner.h() * 0.04f, inner.x1 - inner.w() * 0.05f, ribbon.y0 - inner.h() * 0.03f};
}

void originalCard(Canvas& cv, const Rect& a, PaintContext& ctx) {
  Rect p = card(cv, a, hex(0x9a1428), hex(0x3a0610), "SPOTLIGHT BATTLE", ctx);
  stageFloor(cv, p.cx(), p.fy(0.82f), p.w() * 0.46f, p.h() * 0.13f);
  spotlightCone(cv, p.cx(), p.y0, p.w() * 0.04f, p.cx(), p.fy(0.8f), p.w() * 0.2f, rgba(1, 0.97f, 0.6f, 0.5f));
  float s = p.w() * 0.075f;
  // Seats 1 to 3 stand at the sides at 0.8 of the star's size. Seat 0 is drawn after them in the
  // middle, so where figures meet the star lies in front.
  for (int i : {1, 2, 3}) {
    TenorLook l;
    l.suit = kSeatColors[i];
    l.singing = false;
    l.arms = 0;
    float x = p.fx(i == 1 ? 0.15f : i == 2 ? 0.85f : 0.72f), y = p.fy(i == 3 ? 0.45f : 0.5f);
    tenorFront(cv, x, y, s * 0.8f, l);
  }
  TenorLook star;
  star.suit = kSeatColors[0];
  star.arms = 2;
  tenorFront(cv, p.cx(), p.fy(0.4f), s, star);
}

void phantomCard(Canvas& cv, const Rect& a, PaintContext& ctx) {
  Rect p = card(cv, a, hex(0x3a1a5a), hex(0x0a0418), "PHANTOM", ctx);
  // Five candles at 0.12, 0.31, 0.50, 0.69 and 0.88 of the width, symmetrical about the centre.
  // Their width is fixed in pixels, while their height follows the card.
  for (int i = 0; i < 5; ++i) {
    float x = p.fx(0.12f + 0.19f * i);
    roundRect(cv, Rect{x - 5, p.fy(0.78f), x + 5, p.fy(0.95f)}, 2, hex(0xf0e8d0));
    ellipse(cv, x, p.fy(0.76f), 5, 9, 0, radial(x, p.fy(0.76f), 9, hex(0xfff8a0), hex(0xff8020, 0.6f)));
  }
  phantomMask(cv, p.cx(), p.fy(0.4f), p.minSide() * 0.3f);
  rose(cv, p.fx(0.3f), p.fy(0.68f), p.minSide() * 0.07f);
}

void fatLadyCard(Canvas& cv, const Rect& a, PaintContext& ctx) {
  Rect p = card(cv, a, hex(0xff9ccc), hex(0x8a1a5a), "FAT LADY", ctx);
  // The scale is the smaller of two fits, so the figure keeps to about 6.6 units of height and 6.2
  // of width. In a 330 by 330 area that gives min(50, 53.2) = 50, which puts the centre 80 pixels
  // below the top.
  float s = std::min(p.h() / 6.6f, p.w() / 6.2f);
  fatLady(cv, p.cx(), p.y0 + 1.6f * s, s);
}

void netPlayPicture(Canvas& cv, const Rect& a, PaintContext& ctx) {
  Rect p = card(cv, a, hex(0x1a5ab0), hex(0x0a1a40), "NET PLAY", ctx);
  float r = p.minSide() * 0.38f, cx = p.cx(), cy = p.cy();
  outlinedDisc(cv, cx, cy, r, radial(cx - r * 0.3f, cy - r * 0.3f, r * 1.4f, hex(0x60c0ff), hex(0x1040a0)), kInk, 3);
  for (int i = -2; i <= 2; ++i) {
    float rx = r * std::cos(i * 0.6f);
    // Meridians of the globe. Taking the absolute distance minus 1.2 turns the filled ellipse into
    // a ring about 2.4 pixels wide, and the max with the circle clips it to the globe. The lower
    // bound of 2 keeps a very small globe from getting a degenerate ellipse.
    cv.fill(Rect{cx - r, cy - r, cx + r, cy + r},
            [=](float x, float y) { return std::max(std::fabs(sdEllipse(x, y, cx, cy, std::max(2.0f, rx), r)) - 1.2f, sdCircle(x, y, cx, cy, r)); },
            solid(rgba(1, 1, 1, 0.5f)));
    // Parallels: both ends use the cosine and sine of one angle, so they lie exactly on the
    // globe's rim. For i = 2 the line sits 0.84 r below the centre and reaches 0.54 r to each
    // side.
    line(cv, {cx - r * std::cos(i * 0.5f), cy + r * std::sin(i * 0.5f)}, {cx + r * std::cos(i * 0.5f), cy + r * std::sin(i * 0.5f)}, 2.4f,
         rgba(1, 1, 1, 0.5f));
  }
  for (int i = 0; i < 4; ++i) {
    P2 q = polar(cx, cy, r * 1.05f, 45 + i * 90);
    // The heading is the placement angle plus half a turn, which makes the four players face the
    // globe as long as polar and tenorTop measure angles the same way.
    tenorTop(cv, q.x, q.y, r * 0.16f, kSeatColors[i], 45 + i * 90 + 180);
  }
}

// The host on the briefing card, asking for attention.
void hostFigure(Canvas& cv, float cx, float cy, float s, bool singing) {
  TenorLook look;
  look.singing = singing;
  look.arms = 1;
  look.hair = hex(0x2a1a10);
  look.tie = hex(0xc01028);
  tenorFront(cv, cx, cy, s, look);
  // Top hat.
  float ow = std::max(2.0f, s * 0.07f);
  // Hat sizes are multiples of the head radius s. The crown rises 2.3 s above the head's centre,
  // plus the outline, so a caller has to leave that much room above cy.
  Rect brim{cx - 1.25f * s, cy - 0.95f * s, cx + 1.25f * s, cy - 0.7f * s};
  Rect crownR{cx - 0.8f * s, cy - 2.3f * s, cx + 0.8f * s, cy - 0.8f * s};
  // The min of the two distances joins brim and crown into one shape, so the outline runs round
  // the whole hat and not across the place where they meet.
  auto sdf = [&](float x, float y) { return std::min(sdRoundRect(x, y, brim, 0.12f * s), sdRoundRect(x, y, crownR, 0.1f * s)); };
  outlined(cv, Rect{brim.x0, crownR.y0, brim.x1, brim.y1}, sdf, linear(cx - s, 0, hex(0x383848), cx + s, 0, hex(0x101018)), kInk, ow);
  roundRect(cv, Rect{crownR.x0, crownR.y1 - 0.4f * s, crownR.x1, crownR.y1 - 0.15f * s}, 0.03f * s, hex(0xc01028));
}

void briefingIcon(Canvas& cv, const Rect& a, PaintContext& ctx) {
  Rect p = card(cv, a, hex(0x2a6a8a), hex(0x0a2030), "BRIEFING", ctx);
  float s = p.h() * 0.12f;
  hostFigure(cv, p.fx(0.3f), p.fy(0.42f), s, false);
  Rect bubble{p.fx(0.55f), p.fy(0.08f), p.fx(0.98f), p.fy(0.5f)};
  outlined(cv, bubble, [&](float x, float y) { return sdRoundRect(x, y, bubble, 18); }, solid(kCream), kInk, 3);
  // The tail's upper edge lies 4 pixels inside the bubble, so its ink outline crosses the bubble's
  // interior. The cream fill that follows paints over that part and makes the two look like one
  // shape; it has to come after the tail and before the question mark. Its radius 14 is the
  // bubble's 18 less the inset of 4.
  outlinedPolygon(cv, {{bubble.fx(0.1f), bubble.y1 - 4}, {bubble.fx(0.35f), bubble.y1 - 4}, {bubble.x0 - 18, bubble.y1 + 26}}, solid(kCream), kInk,
                  3);
  roundRect(cv, bubble.inset(4), 14, kCream);
  ctx.serif.drawCentered(cv, "?", bubble.cx(), bubble.cy(), TextStyle{bubble.h() * 0.6f, hex(0x2a1040), kInk, 0});
}

void moreGamesCard(Canvas& cv, const Rect& a, PaintContext& ctx) {
  Rect p = card(cv, a, hex(0x30a060), hex(0x0a3018), "MORE GAMES", ctx);
  float s = p.minSide() * 0.16f;
  for (int i = 0; i < 3; ++i) {
    // The middle parcel is raised: the centres lie at 0.50, 0.33 and 0.50 of the height, which
    // leaves the star above it as the top of the group.
    float x = p.fx(0.22f + 0.28f * i), y = p.fy(0.45f + (i == 1 ? -0.12f : 0.05f));
    Rect box{x - s, y - s * 0.8f, x + s, y + s};
    outlined(cv, box, [&](float px, float py) { return sdRoundRect(px, py, box, s * 0.12f); }, solid(shade(kSeatColors[i + 1], 1.1f)), kInk, 3);
    roundRect(cv, Rect{x - s * 0.15f, box.y0, x + s * 0.15f, box.y1}, 2, kGold);
    roundRect(cv, Rect{box.x0, y - s * 0.05f, box.x1, y + s * 0.25f}, 2, kGold);
  }
  star(cv, p.fx(0.5f), p.fy(0.12f), s * 0.6f, kGold, kInk, 3);
}

void battleCard(Canvas& cv, const Rect& a, PaintContext& ctx) {
  Rect p = card(cv, a, hex(0xc05010), hex(0x401004), "ROYAL RUMBLE", ctx);
  float s = p.w() * 0.085f;
  TenorLook red, blue;
  red.suit = kSeatColors[0];
  blue.suit = kSeatColors[1];
  red.arms = blue.arms = 1;
  tenorFront(cv, p.fx(0.26f), p.fy(0.36f), s, red);
  tenorFront(cv, p.fx(0.74f), p.fy(0.36f), s, blue);
  // Drawn after both singers, so the burst lies over anything of theirs that reaches the middle.
  star(cv, p.cx(), p.fy(0.36f), s * 1.5f, hex(0xffd020), kInk, 3, 15);
}

void lastManCard(Canvas& cv, const Rect& a, PaintContext& ctx) {
  Rect p = card(cv, a, hex(0x1a7a3a), hex(0x062010), "LAST MAN STANDING", ctx);
  stageFloor(cv, p.cx(), p.fy(0.78f), p.w() * 0.44f, p.h() * 0.12f);
  TenorLook l;
  l.suit = kSeatColors[3];
  l.arms = 2;
  float s = p.w() * 0.085f;
  tenorFront(cv, p.cx(), p.fy(0.4f), s, l);
  for (int i = 0; i < 9; ++i) {
    // Nine hearts in a fan from -70 to +70 degrees in steps of 17.5; the fifth, i = 4, falls at 0,
    // so the fan is symmetrical.
    P2 q = polar(p.cx(), p.fy(0.5f), p.w() * 0.42f, -70 + i * 17.5f);
    heart(cv, q.x, q.y, s * 0.35f, hex(0xe02040), kInk, 2);
  }
}

void powerupsCard(Canvas& cv, const Rect& a, PaintContext& ctx) {
  Rect p = card(cv, a, hex(0x6a2ab0), hex(0x1a0840), "POWER-UPS", ctx);
  float s = p.minSide() * 0.14f;
  bomb(cv, p.fx(0.3f), p.fy(0.32f), s);
  mushroomGrow(cv, p.fx(0.72f), p.fy(0.3f), s * 0.8f);
  blockArrow(cv, p.fx(0.3f), p.fy(0.74f), s * 1.2f, 180, hex(0x40a0ff), kInk, 3);
  lightning(cv, p.fx(0.72f), p.fy(0.72f), s, hex(0xffd020), kInk, 3);
}

void rapidoCard(Canvas& cv, const Rect& a, PaintContext& ctx) {
  Rect p = card(cv, a, hex(0x10a0b0), hex(0x043038), "QUICK PLAY", ctx);
  float r = p.minSide() * 0.32f, cx = p.cx(), cy = p.fy(0.45f);
  // The stopwatch's button comes before the dial. It reaches down to 0.95 r, inside the dial's
  // edge, so the dial covers its lower end and no gap shows.
  roundRect(cv, Rect{cx - r * 0.15f, cy - r * 1.28f, cx + r * 0.15f, cy - r * 0.95f}, 3, kInk);
  outlinedDisc(cv, cx, cy, r, radial(cx - r * 0.3f, cy - r * 0.3f, r * 1.4f, kWhite, hex(0xc8d0d8)), kInk, 4);
  for (int i = 0; i < 12; ++i) line(cv, polar(cx, cy, r * 0.88f, i * 30.0f), polar(cx, cy, r * 0.76f, i * 30.0f), 3, kInk);
  cv.fill(Rect{cx - r, cy - r, cx + r, cy + r}, [&](float x, float y) {
    // Swapping the usual atan2 arguments and negating y gives 0 at the top, growing clockwise, and
    // negative results are wrapped into 0 to 360. A point to the right gives 90 and is inside the
    // elapsed sector; one to the left gives -90, becomes 270 and is outside.
    float ang = std::atan2(x - cx, -(y - cy)) * 180 / 3.14159265f;
    if (ang < 0) ang += 360;
    // The half-plane is a plain -1 or +1 and not a true distance, so the sector's straight edge
    // has no gradual ramp, unlike its round one.
    return std::max(sdCircle(x, y, cx, cy, r * 0.7f), ang < 180 ? -1.0f : 1.0f);
  }, solid(rgba(1, 0.3f, 0.2f, 0.45f)));
  line(cv, {cx, cy}, polar(cx, cy, r * 0.62f, 180), 5, kInk);
  line(cv, {cx, cy}, polar(cx, cy, r * 0.45f, 90), 5, kInk);
  disc(cv, cx, cy, 6, kInk);
  speedIcon(cv, p.fx(0.18f), p.fy(0.85f), r * 0.3f);
  speedIcon(cv, p.fx(0.82f), p.fy(0.85f), r * 0.3f);
}

// Costume buttons: an upright picture; the four landscape rectangles hold it turned a quarter
// counter-clockwise, since the costume screen turns them back by -90 degrees.
void costumeCard(Canvas& cv, const Rect& a, PaintContext& ctx, const char* title, const TenorLook& look, bool spring,
                 bool turned) {
  // A turned card is painted upright on a canvas with width and height swapped, then rotated into
  // place: a 300 by 200 rectangle uses a 200 by 300 canvas. All drawing until the final copy is in
  // that canvas's own coordinates, starting at 0, 0, and not in those of the atlas.
  int w = int(std::lround(turned ? a.h() : a.w())), h = int(std::lround(turned ? a.w() : a.h()));
  Canvas up(w, h);
  // The card fills the middle 70 % of the picture's width: the costume screen sets the buttons 0.7 x
  // the picture's width apart (and touches them over that width), so the sides stay clear.
  Rect r{w * 0.15f, 0, w * 0.85f, float(h)};
  Rect p = card(up, r, hex(0xf0d8a0), hex(0xa07830), title, ctx);
  // The figure is allowed 5 units of width and 4.6 of height; the spring version reserves 2 more
  // units below for the coil. The smaller scale wins, so neither direction overflows.
  float s = std::min(p.w() / 5.0f, p.h() / (spring ? 6.6f : 4.6f));
  // Hat 1 gets half a unit more headroom than the other looks. The figure moves down by that
  // amount while its scale stays the same.
  float hy = p.y0 + (look.hat == 1 ? 2.1f : 1.6f) * s;
  if (spring) {
    std::vector<P2> coil;
    float top = hy + 3.4f * s, bottom = p.y1 - 4;
    // Eleven points zigzag between the two sides. With a picture area 330 high starting at 0 and s
    // = 50, the coil runs from 250 to 326 in steps of 7.6, swinging 45 pixels either way.
    for (int i = 0; i <= 10; ++i) coil.push_back({p.cx() + (i % 2 ? 0.9f : -0.9f) * s, top + (bottom - top) * i / 10.0f});
    // The same path is drawn twice: the ink stroke is 4 pixels wider than the steel one, which
    // leaves a 2 pixel outline on each side.
    polyline(up, coil, 0.22f * s + 4, kInk);
    polyline(up, coil, 0.22f * s, kSteel);
    roundRect(up, Rect{p.cx() - 1.3f * s, bottom - 0.2f * s, p.cx() + 1.3f * s, bottom + 2}, 3, shade(kSteel, 0.7f));
  }
  // Drawn after the spring, so the singer covers the coil where they overlap.
  tenorFront(up, p.cx(), hy, s, look);
  if (turned) cv.drawTurnedCounterClockwise(up, int(a.x0), int(a.y0));
  else cv.draw(up, int(a.x0), int(a.y0));
}

void mutatorNormal(Canvas& cv, const Rect& a, PaintContext& ctx) { costumeCard(cv, a, ctx, "CLASSIC", TenorLook{}, false, true); }
void mutatorSanta(Canvas& cv, const Rect& a, PaintContext& ctx) {
  TenorLook l;
  l.hat = 1;
  l.suit = hex(0xd01a1a);
  l.tie = hex(0x208030);
  costumeCard(cv, a, ctx, "SANTA", l, false, true);
}
void mutatorPenguin(Canvas& cv, const Rect& a, PaintContext& ctx) {
  TenorLook l;
  l.hat = 3;
  l.suit = hex(0x1a1a24);
  costumeCard(cv, a, ctx, "PENGUIN", l, false, true);
}
void mutatorWrestle(Canvas& cv, const Rect& a, PaintContext& ctx) {
  TenorLook l;
  l.hat = 4;
  l.suit = hex(0xd02020);
  l.singing = false;
  l.arms = 2;
  costumeCard(cv, a, ctx, "WRESTLER", l, false, true);
}
void mutatorSpring(Canvas& cv, const Rect& a, PaintContext& ctx) {
  TenorLook l;
  l.arms = 2;
  // The one costume that asks for the spring, and the one whose rectangle is upright, so it is
  // copied without the quarter turn.
  costumeCard(cv, a, ctx, "SPRING", l, true, false);
}

// The stage curtain behind the menu.
void backgroundCurtain(Canvas& cv, const Rect& a, PaintContext&) {
  curtainDrape(cv, a, 11, hex(0xb01828), hex(0x3a040c));
  cv.fill(a, [&](float x, float y) { return sdRoundRect(x, y, a, 0); }, [&](float x, float y) {
    float dx = (x - a.cx()) / (a.w() * 0.5f), dy = (y - a.cy()) / (a.h() * 0.5f);
    // Darkens towards the borders, more at the sides than at top and bottom. The centre stays
    // clear, the middle of a side gets 0.5 * 0.45 = 0.225 alpha, and a corner 0.85 * 0.45, about
    // 0.38.
    float v = std::clamp(dx * dx * 0.5f + dy * dy * 0.35f, 0.0f, 1.0f);
    return rgba(0, 0, 0, v * 0.45f);
  });
}

// The curtain top: a valance with swags, a gold fringe, and its shadow below.
void curtainTop(Canvas& cv, const Rect& a, PaintContext&) {
  float swagW = a.w() / 8;
  // The lower edge of the valance at a given x: half the height at a seam between swags, 0.63 of
  // it in the middle of one. Shadow, cloth, fringe and tassels all call this, so a change of shape
  // here moves them together.
  auto edge = [&](float x) {
    float f = std::fmod(x - a.x0, swagW) / swagW;
    return a.y0 + a.h() * 0.5f + a.h() * 0.13f * std::sin(f * 3.14159265f);
  };
  // Shadow first, then the drape over it.
  cv.fill(a, [&](float x, float y) { return sdRoundRect(x, y, a, 0); }, [&](float x, float y) {
    // Runs from 0 at the cloth's edge to nearly 1 at the bottom of the rectangle. The shadow
    // starts at 0.55 alpha and is down to about 0.18 halfway; above the edge it is transparent,
    // since the cloth goes there.
    float t = (y - edge(x)) / (a.y1 - edge(x) + 1);
    return rgba(0, 0, 0, t < 0 ? 0 : 0.55f * std::pow(std::clamp(1 - t, 0.0f, 1.0f), 1.6f));
  });
  // The cloth is painted on a canvas of its own because its lower part is cut away next. Cutting
  // it directly in the atlas would take the shadow with it.
  Canvas drape(int(a.w()), int(a.h()));
  curtainDrape(drape, Rect{0, 0, a.w(), a.h()}, 24, hex(0xb01828), hex(0x4a0610));
  for (int y = 0; y < drape.height(); ++y)
    for (int x = 0; x < drape.width(); ++x) {
      // Positive below the edge, measured at the pixel's centre; a.x0 and a.y0 convert from the
      // drape's coordinates to those that edge expects. The factor passed to fade falls from 1 at
      // -0.5 through 0.5 at 0 to 0 at +0.5, which smooths the cut over one pixel.
      float d = (a.y0 + y + 0.5f) - edge(a.x0 + x + 0.5f);
      if (d > -0.5f) drape.fade(x, y, std::clamp(-d + 0.5f, 0.0f, 1.0f));
    }
  cv.draw(drape, int(a.x0), int(a.y0));
  std::vector<P2> fringe;
  // The band's centre line is 6 pixels above the edge and the band 14 wide, so it reaches about 1
  // pixel past the cut and hides it. The strands then hang from the edge itself.
  for (float x = a.x0; x <= a.x1; x += 4) fringe.push_back({x, edge(x) - 6});
  polyline(cv, fringe, 14, linear(0, a.y0 + a.h() * 0.5f, kGoldLight, 0, a.y0 + a.h() * 0.65f, kGoldDark));
  for (float x = a.x0 + 3; x < a.x1; x += 7) line(cv, {x, edge(x)}, {x, edge(x) + 14}, 2.2f, kGoldDark);
  // Nine tassels for eight swags, as both outer ends get one. At a seam the fraction may round to
  // just under 1 instead of 0, but the sine is close to 0 in both cases, so the height agrees.
  for (int i = 0; i <= 8; ++i) {
    float x = a.x0 + i * swagW;
    float y = edge(x);
    outlinedDisc(cv, x, y, 10, solid(kGold), kInk, 2);
    polygon(cv, {{x - 7, y + 6}, {x + 7, y + 6}, {x + 11, y + 40}, {x - 11, y + 40}}, kGoldDark);
  }
  roundRect(cv, Rect{a.x0, a.y0, a.x1, a.y0 + 18}, 0, linear(0, a.y0, kGoldLight, 0, a.y0 + 18, kGoldDark));
}

// A round sign hanging on two cords.
void hangingSign(Canvas& cv, const Rect& a, Rgba face, float& cx, float& cy, float& r) {
  // The sign is limited by width or height, whichever is tighter: in a 200 by 400 rectangle r =
  // min(92, 128) = 92. Centre and radius go back through the reference parameters so that the
  // caller can place its emblem on the face.
  r = std::min(a.w() * 0.46f, a.h() * 0.32f);
  cx = a.cx();
  cy = a.y1 - r - 6;
  // The cords end inside the button's circle, about 0.78 r from its centre, and are drawn first so
  // that the button hides their ends.
  line(cv, {cx - r * 0.6f, a.y0 + 2}, {cx - r * 0.35f, cy - r * 0.7f}, 4, kGoldDark);
  line(cv, {cx + r * 0.6f, a.y0 + 2}, {cx + r * 0.35f, cy - r * 0.7f}, 4, kGoldDark);
  roundButton(cv, cx, cy, r, face);
}

void socialButton(Canvas& cv, const Rect& a, PaintContext&) {
  float cx, cy, r;
  hangingSign(cv, a, hex(0x2a56b0), cx, cy, r);
  for (float side : {-1.0f, 1.0f}) {
    float x = cx + side * r * 0.28f;
    disc(cv, x, cy - r * 0.18f, r * 0.16f, kWhite);
    // Shoulders: an ellipse cut off flat at 0.36 r below the centre by the max with a horizontal
    // line. The box has to contain that cut, hence its bottom at 0.4 r.
    cv.fill(Rect{x - r * 0.3f, cy, x + r * 0.3f, cy + r * 0.4f},
            [&](float px, float py) { return std::max(sdEllipse(px, py, x, cy + r * 0.32f, r * 0.28f, r * 0.3f), py - (cy + r * 0.36f)); }, solid(kWhite));
  }
}

void creditsButton(Canvas& cv, const Rect& a, PaintContext& ctx) {
  float cx, cy, r;
  hangingSign(cv, a, hex(0x8a2a9a), cx, cy, r);
  star(cv, cx, cy - r * 0.15f, r * 0.38f, kGold, kInk, 2);
  ctx.sans.drawCentered(cv, "CREDITS", cx, cy + r * 0.42f, TextStyle{r * 0.24f, kWhite, kInk, 1.5f}, r * 1.3f);
}

void logo(Canvas& cv, const Rect& a, PaintContext& ctx) {
  float r = a.minSide() * 0.48f, cx = a.cx(), cy = a.cy();
  disc(cv, cx, cy + 4, r, rgba(0, 0, 0, 0.4f));
  // Stacked discs form the rim: the bright gold shows for the outer 10 % of the radius and the
  // dark gold for the next 3 %. With r = 200 that is 20 and 6 pixels.
  disc(cv, cx, cy, r, linear(cx, cy - r, kGoldLight, cx, cy + r, kGoldDark));
  disc(cv, cx, cy, r * 0.9f, kGoldDark);
  disc(cv, cx, cy, r * 0.87f, radial(cx, cy - r * 0.3f, r, hex(0xc02030), hex(0x400610)));
  spotlightCone(cv, cx, cy - r * 0.85f, r * 0.05f, cx, cy + r * 0.3f, r * 0.3f, rgba(1, 0.97f, 0.6f, 0.35f));
  TenorLook l;
  l.arms = 2;
  tenorFront(cv, cx, cy - r * 0.02f, r * 0.13f, l);
  // Applied after the spotlight and the singer but before the title and stars, so the mask does
  // not touch the lettering.
  maskToDisc(cv, a, cx, cy, r);
  TextStyle title{r * 0.24f, kGoldLight, kInk, 3};
  ctx.serif.drawArc(cv, "TENOR", cx, cy, r * 0.7f, 0, title);
  ctx.serif.drawArc(cv, "STAGE", cx, cy, r * 0.7f, 180, title, true);
  star(cv, cx - r * 0.72f, cy + r * 0.05f, r * 0.08f, kGoldLight, kInk, 1.5f);
  star(cv, cx + r * 0.72f, cy + r * 0.05f, r * 0.08f, kGoldLight, kInk, 1.5f);
}

// The host and the dark speech bubble that the briefing text is written on (white text, so a dark
// ground). Everything keeps clear of the atlas's right edge, where the rectangle runs past it.
void announcerBoss(Canvas& cv, const Rect& a, PaintContext&) {
  // Where the host's texts are laid out (menu/HostBubble.h).
  constexpr HostBubble::Rect o = HostBubble::kOutline;
  // The outline is relative to the rectangle's top left corner and is shared with the menu code.
  // Moving the bubble by editing numbers here alone would part it from the text.
  Rect bubble{a.x0 + o.x0, a.y0 + o.y0, a.x0 + o.x1, a.y0 + o.y1};
  std::vector<P2> tail = {{bubble.x0 + 30, a.y0 + 250}, {bubble.x0 + 30, a.y0 + 320}, {a.x0 + 468, a.y0 + 335}};
  // Bubble and tail are filled as one joined shape because the fill is slightly transparent: drawn
  // separately, they would show a darker patch where the tail overlaps by 30 pixels. The box
  // begins at 440 so that the tail's tip at 468 and its border are inside.
  outlined(cv, Rect{a.x0 + 440, bubble.y0, bubble.x1, bubble.y1},
           [&](float x, float y) { return std::min(sdRoundRect(x, y, bubble, HostBubble::kCornerRadius), sdPolygon(x, y, tail)); },
           solid(hex(0x1a1030, 0.93f)), kGold, HostBubble::kBorder);
  float s = 92, cx = a.x0 + 240, cy = a.y0 + 262;
  // Continues the jacket from 2.1 s below the head's centre to just above the bottom of the
  // rectangle. It is drawn before the host, whose figure then covers the join. The ink behind it
  // is wider at the sides only, so no line crosses the body.
  Rect lower{cx - 1.7f * s, cy + 2.1f * s, cx + 1.7f * s, a.y1 - 3};
  roundRect(cv, lower.inset(-4, 0), 4, kInk);
  roundRect(cv, lower, 4, linear(lower.x0, 0, shade(kTux, 1.25f), lower.x1, 0, shade(kTux, 0.75f)));
  hostFigure(cv, cx, cy, s, false);
}

void banderoll(Canvas& cv, const Rect& a, PaintContext& ctx, const char* text) {
  Rect band = a.inset(a.h() * 0.55f, a.h() * 0.12f);
  for (float side : {-1.0f, 1.0f}) {
    float x = side < 0 ? a.x0 + 4 : a.x1 - 4, xi = side < 0 ? band.x0 + 30 : band.x1 - 30;
    // A swallow-tailed ribbon end. For a height of 100 the left one runs from x 4 to x 85, 30
    // pixels under the band, and its notch lies at x 29. Subtracting side times the depth makes
    // the notch point inwards on both ends. The band is painted later and hides the inner edges.
    std::vector<P2> tail = {{xi, a.y0 + a.h() * 0.28f}, {x, a.y0 + a.h() * 0.28f}, {x - side * a.h() * 0.25f, a.cy() + a.h() * 0.12f},
                            {x, a.y1 - a.h() * 0.08f}, {xi, a.y1 - a.h() * 0.08f}};
    outlinedPolygon(cv, tail, solid(hex(0x7a0c1a)), kInk, 2);
  }
  roundRect(cv, band.inset(-3), 6, kGoldDark);
  roundRect(cv, band, 5, linear(band.x0, band.y0, hex(0xd02838), band.x0, band.y1, hex(0x8a0c1c)));
  ctx.serif.drawCentered(cv, text, band.cx(), band.cy(), TextStyle{band.h() * 0.6f, kGoldLight, kInk, 2}, band.w() * 0.9f);
}
void banderollWelcome(Canvas& cv, const Rect& a, PaintContext& ctx) { banderoll(cv, a, ctx, "WELCOME!"); }
void banderollNew(Canvas& cv, const Rect& a, PaintContext& ctx) { banderoll(cv, a, ctx, "NEW PERFORMANCE!"); }

}  // namespace

// The painters above are local to this file, so this list is how other code reaches them, and a
// new one has to be entered here to be used. The list is built on the first call and the same one
// is returned afterwards.
const std::vector<PainterEntry>& menuPainters() {
  static const std::vector<PainterEntry> list = {
      {"OriginalPlayCard", originalCard},
      {"PhantomPlayCard", phantomCard},
      {"FatLadyPlayCard", fatLadyCard},
      {"NetPlayPicture", netPlayPicture},
      {"BriefingIcon", briefingIcon},
      {"MoreGamesPromoCard", moreGamesCard},
      {"BattlePlayCard", battleCard},
      {"LastManStandingCard", lastManCard},
      {"PowerupsCard", powerupsCard},
      {"MutatorCardNormal", mutatorNormal},
      {"MutatorCardSanta", mutatorSanta},
      {"MutatorCardPenguin", mutatorPenguin},
      {"MutatorCardWrestleRush", mutatorWrestle},
      {"MutatorCardSpringPlate", mutatorSpring},
      {"RapidoCard", rapidoCard},
      {"BackgroundCurtain", backgroundCurtain},
      {"ForegroundCurtainTopAndShadow", curtainTop},
      {"FacebookButton", socialButton},
      {"CreditsButton", creditsButton},
      {"Logo", logo},
      {"AnnouncerBoss", announcerBoss},
      {"BanderollTitleWelcome", banderollWelcome},
      {"BanderollTitleNewPerformance", banderollNew},
  };
  return list;
}

}  // namespace atlas
