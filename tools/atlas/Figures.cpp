/*
 * Paints cartoon figures, music notes, stage scenery and icons onto a Canvas from signed
 * distances, polygons and thick lines. The functions keep no state between calls: positions are
 * multiples of a size argument round a centre or inside a rectangle. Painting runs from back to
 * front, so the order of calls decides what covers what. A distance is negative inside a shape,
 * hence min joins shapes, max keeps their overlap, and max with a negated distance cuts a piece
 * away. Ink edges come from the outlined helpers or from drawing the same shape in ink first,
 * larger by ow on each side.
 */
#include "tools/atlas/Figures.h"

#include <cmath>
#include <functional>

namespace atlas::fig {

using namespace art;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg = kPi / 180.0f;

Rgba grey(float g, float a = 1) {
  g = std::clamp(g, 0.0f, 1.0f);
  return Rgba{g, g, g, a};
}

// Turns local points (x right, y down, about the origin) by angleDeg clockwise and moves them to (cx, cy).
std::vector<P2> place(const std::vector<P2>& local, float cx, float cy, float angleDeg) {
  // With y pointing down this turns clockwise: at 90 degrees the local point (0, -1), straight up,
  // lands at (cx + 1, cy), to the right.
  float c = std::cos(angleDeg * kDeg), s = std::sin(angleDeg * kDeg);
  std::vector<P2> out;
  out.reserve(local.size());
  for (const P2& p : local) out.push_back(P2{cx + p.x * c - p.y * s, cy + p.x * s + p.y * c});
  return out;
}

// Direction of an angle (0 up, clockwise).
P2 dirOf(float angleDeg) { return P2{std::sin(angleDeg * kDeg), -std::cos(angleDeg * kDeg)}; }

// A tiny deterministic generator for scattering.
struct Lcg {
  // The whole state; the same starting value gives the same sequence on every run.
  uint32_t s;
  float next() {
    // Unsigned arithmetic wraps at 2^32, which serves as the generator's modulus.
    s = s * 1664525u + 1013904223u;
    // The low bits of such a generator repeat soonest, so the lowest eight are dropped. The 24
    // bits left fit a float exactly, which keeps the result at 0 or above and below 1.
    return float((s >> 8) & 0xffffff) / float(0x1000000);
  }
};

}  // namespace

// Stacks ever smaller discs so that the uncovered edges form the rings. With r = 100 the gold rim
// shows from 82 to 97 and the dark groove from 78 to 82. The shadow sits 5 lower, so it peeks out
// only at the bottom.
void roundButton(Canvas& cv, float cx, float cy, float r, Rgba face) {
  disc(cv, cx, cy + r * 0.05f, r, rgba(0, 0, 0, 0.35f));
  disc(cv, cx, cy, r * 0.97f, linear(cx, cy - r, kGoldLight, cx, cy + r, kGoldDark));
  disc(cv, cx, cy, r * 0.82f, kGoldDark);
  // The gradient starts up and to the left, as if lit from there. The farthest point of the face
  // is about 1.17 r from that spot, so a radius of 1.3 r covers it all.
  disc(cv, cx, cy, r * 0.78f, radial(cx - r * 0.25f, cy - r * 0.3f, r * 1.3f, shade(face, 1.3f), shade(face, 0.65f)));
  ellipse(cv, cx, cy - r * 0.42f, r * 0.5f, r * 0.24f, 0, solid(rgba(1, 1, 1, 0.28f)));
}

// Paints only the ring between r0 and r1 and leaves the middle untouched. The colour is strongest
// at r0 and fades to nothing at r1; r1 must be larger than r0, since their difference is a
// divisor.
void glow(Canvas& cv, float cx, float cy, float r0, float r1, Rgba c) {
  float mid = (r0 + r1) * 0.5f, half = (r1 - r0) * 0.5f;
  cv.fill(Rect{cx - r1, cy - r1, cx + r1, cy + r1},
          [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - mid) - half; },
          [=](float x, float y) {
            float t = (std::hypot(x - cx, y - cy) - r0) / (r1 - r0);
            // Without the clamp a point beyond r1 would get a negative k, and squaring would turn
            // that into visible colour again. Halfway across the ring k is 0.5, a quarter of the
            // full alpha.
            float k = std::clamp(1 - t, 0.0f, 1.0f);
            return withAlpha(c, c.a * k * k);
          });
}

// Draws a pad in greys alone. The factor g dims the opaque parts together, so an unlit pad has 60%
// of the lit one's brightness. Style 1 adds studs and style 2 tick marks; other values leave the
// rim plain.
void neutralPad(Canvas& cv, float cx, float cy, float r, bool lit, int style) {
  float g = lit ? 1.0f : 0.6f;
  // Goes first so that the pad covers the inner part of the ring and the light seems to come from
  // behind it.
  if (lit) glow(cv, cx, cy, r * 0.9f, r * 1.1f, rgba(1, 1, 1, 0.7f));
  disc(cv, cx, cy + r * 0.03f, r * 0.98f, rgba(0, 0, 0, 0.3f));
  // The rim darkens downwards and the disc inside it brightens downwards; the opposed gradients
  // make the middle look sunken.
  disc(cv, cx, cy, r * 0.96f, linear(cx, cy - r, grey(g * 0.95f), cx, cy + r, grey(g * 0.7f)));
  disc(cv, cx, cy, r * 0.84f, linear(cx, cy - r, grey(g * 0.85f), cx, cy + r, grey(g * 1.0f)));
  Rgba mark = grey(g * 0.55f);
  if (style == 1) {
    for (int i = 0; i < 16; ++i) {
      // Sixteen steps of 22.5 degrees close the circle, and 0.9 r is the middle of the rim, which
      // runs from 0.84 r to 0.96 r.
      P2 p = polar(cx, cy, r * 0.9f, i * 22.5f);
      disc(cv, p.x, p.y, r * 0.035f, mark);
    }
  } else if (style == 2) {
    for (int i = 0; i < 24; ++i) {
      // The ticks start at 0.93 r and point inwards, 15 degrees apart. Each third one is longer,
      // which puts the eight long ticks at multiples of 45 degrees.
      P2 a = polar(cx, cy, r * 0.93f, i * 15.0f), b = polar(cx, cy, r * (i % 3 == 0 ? 0.85f : 0.88f), i * 15.0f);
      line(cv, a, b, r * 0.025f, mark);
    }
  }
  ring(cv, cx, cy, r * 0.845f, r * 0.82f, grey(g * 0.5f, 0.8f));
  if (lit) disc(cv, cx, cy, r * 0.8f, radial(cx, cy - r * 0.2f, r * 0.8f, rgba(1, 1, 1, 0.55f), rgba(1, 1, 1, 0)));
  ellipse(cv, cx, cy - r * 0.5f, r * 0.45f, r * 0.18f, 0, solid(rgba(1, 1, 1, lit ? 0.5f : 0.25f)));
}

// Draws a singer from the front. (cx, cy) is the centre of the head and s its radius; the body
// hangs below, down to about cy + 3.55 s, and raised hands reach about 2.55 s to the side.
// look.hat changes more than the hat: 1 adds a beard, 2 horns, 3 a hood with a pale belly and an
// orange wedge, and 4 a mask. Arms, torso, head, face and hat follow in that order because each
// group overlaps the ones before.
void tenorFront(Canvas& cv, float cx, float cy, float s, const TenorLook& look) {
  // The floor keeps the ink visible on small figures: s = 10 would give 0.7 and gets 1.5, while s
  // = 40 gives 2.8.
  float ow = std::max(1.5f, s * 0.07f);
  // Arms behind the body when raised.
  auto arm = [&](float side, bool up) {
    // side is 1 for the arm on the viewer's right and -1 for the left; it mirrors the x offsets,
    // so both arms share these numbers.
    P2 shoulder{cx + side * 1.25f * s, cy + 1.45f * s};
    P2 hand = up ? P2{cx + side * 2.25f * s, cy - 0.2f * s} : P2{cx + side * 1.75f * s, cy + 3.0f * s};
    P2 elbow = up ? P2{cx + side * 2.05f * s, cy + 0.8f * s} : P2{cx + side * 1.85f * s, cy + 2.2f * s};
    // The ink stroke is wider by 2 * ow, so ow of it stays visible on both sides of the sleeve
    // painted over it.
    polyline(cv, {shoulder, elbow, hand}, 0.55f * s + 2 * ow, kInk);
    polyline(cv, {shoulder, elbow, hand}, 0.55f * s, look.suit);
    disc(cv, hand.x, hand.y, 0.3f * s + ow, kInk);
    disc(cv, hand.x, hand.y, 0.3f * s, look.hat == 3 ? look.suit : kSkin);
  };
  // look.arms counts raised arms: 0 leaves both down, 1 raises the viewer's right one, 2 or more
  // raises both.
  arm(1, look.arms >= 1);
  arm(-1, look.arms >= 2);
  // Torso.
  Rect body{cx - 1.8f * s, cy + 0.6f * s, cx + 1.8f * s, cy + 3.6f * s};
  // The ellipse spans cy + 0.65 s to cy + 3.55 s and fits the body rectangle, whose top and bottom
  // also set where the gradient starts and ends.
  outlined(cv, body, [&](float x, float y) { return sdEllipse(x, y, cx, cy + 2.1f * s, 1.7f * s, 1.45f * s); },
           linear(cx, body.y0, shade(look.suit, 1.25f), cx, body.y1, shade(look.suit, 0.75f)), kInk, ow);
  if (look.hat == 3) {
    ellipse(cv, cx, cy + 2.3f * s, 1.05f * s, 1.15f * s, 0, solid(kShirt));
  } else {
    polygon(cv, {{cx - 0.55f * s, cy + 0.8f * s}, {cx + 0.55f * s, cy + 0.8f * s}, {cx, cy + 2.7f * s}}, kShirt);
    // The buttons sit 1.5, 1.85 and 2.2 s below the head's centre. At the lowest one the shirt's
    // wedge is still about 0.145 s wide to either side, twice the button's radius.
    for (int i = 0; i < 3; ++i) disc(cv, cx, cy + (1.5f + 0.35f * i) * s, 0.07f * s, kInk);
    // Bow tie.
    polygon(cv, {{cx, cy + 1.0f * s}, {cx - 0.5f * s, cy + 0.72f * s}, {cx - 0.5f * s, cy + 1.28f * s}}, look.tie);
    polygon(cv, {{cx, cy + 1.0f * s}, {cx + 0.5f * s, cy + 0.72f * s}, {cx + 0.5f * s, cy + 1.28f * s}}, look.tie);
    disc(cv, cx, cy + 1.0f * s, 0.13f * s, shade(look.tie, 0.7f));
  }
  // Head.
  if (look.hat == 3) outlinedDisc(cv, cx, cy - 0.05f * s, 1.32f * s, solid(kTux), kInk, ow);
  // The ears come before the head, which then covers their inner parts and leaves only the outer
  // rims standing out.
  disc(cv, cx - s, cy + 0.1f * s, 0.22f * s + ow, kInk);
  disc(cv, cx + s, cy + 0.1f * s, 0.22f * s + ow, kInk);
  disc(cv, cx - s, cy + 0.1f * s, 0.22f * s, kSkinShade);
  disc(cv, cx + s, cy + 0.1f * s, 0.22f * s, kSkinShade);
  outlinedDisc(cv, cx, cy, s, radial(cx - 0.3f * s, cy - 0.3f * s, 1.6f * s, shade(kSkin, 1.15f), kSkinShade), kInk, ow);
  // Looks 3 and 4 cover the scalp with a hood or a mask, so they get no hair.
  if (look.hat != 3 && look.hat != 4) {
    cv.fill(Rect{cx - s * 1.1f, cy - s * 1.2f, cx + s * 1.1f, cy},
            [&](float x, float y) {
              // Takes a circle slightly larger than the head and keeps what lies above a wavy
              // line. The sine moves that line between 0.30 s and 0.54 s above the head's centre,
              // which makes the fringe.
              float cap = std::max(sdCircle(x, y, cx, cy - 0.04f * s, 1.04f * s), y - (cy - 0.42f * s) -
                                   0.12f * s * std::sin((x - cx) / s * 5));
              return cap;
            },
            solid(look.hair));
  }
  if (look.hat == 4) {
    // A wrestler's mask over everything but the mouth.
    Rgba mask = hex(0x1f5fd0);
    // The cut at 0.42 s below the centre leaves the chin as bare skin, and the mouth is drawn
    // there later.
    cv.fill(Rect{cx - s * 1.1f, cy - s * 1.1f, cx + s * 1.1f, cy + s * 1.1f},
            [&](float x, float y) { return std::max(sdCircle(x, y, cx, cy, s * 1.01f), y - (cy + 0.42f * s)); },
            solid(mask));
    polygon(cv, {{cx, cy - 0.95f * s}, {cx + 0.22f * s, cy - 0.3f * s}, {cx, cy - 0.05f * s}, {cx - 0.22f * s, cy - 0.3f * s}},
            kGold);
    for (float side : {-1.0f, 1.0f}) {
      // Multiplying the tilt by side mirrors it, so the two eye holes slant symmetrically.
      ellipse(cv, cx + side * 0.4f * s, cy - 0.12f * s, 0.27f * s, 0.18f * s, side * 15, solid(kGold));
      ellipse(cv, cx + side * 0.4f * s, cy - 0.12f * s, 0.2f * s, 0.13f * s, side * 15, solid(kShirt));
    }
  }
  // Face.
  float eyeY = cy - 0.12f * s;
  for (float side : {-1.0f, 1.0f}) {
    float ex = cx + side * 0.36f * s;
    if (look.bigSmile > 0) {
      // The arc runs from -70 to 70 degrees about straight up, a bow that reads as an eye shut
      // with laughter. Its centre is lowered by half its radius to keep it near the height of the
      // open eye.
      polyline(cv, arcPoints(ex, eyeY + 0.08f * s, 0.16f * s, -70, 70, 10), 0.08f * s, kInk);
    } else {
      disc(cv, ex, eyeY, 0.11f * s, kInk);
      disc(cv, ex + 0.04f * s, eyeY - 0.04f * s, 0.035f * s, kWhite);
    }
    if (look.hat != 4)
      line(cv, {ex - 0.16f * s, eyeY - 0.3f * s + side * 0.0f}, {ex + 0.16f * s, eyeY - 0.34f * s}, 0.08f * s, look.hair);
  }
  if (look.hat == 1) {
    // Santa's beard round the chin.
    for (int i = 0; i < 7; ++i) {
      // Seven discs run from 100 to about 260 degrees, 80 to each side of straight down, and
      // overlap into a fringe round the jaw.
      float a = 100 + i * 26.7f;
      P2 p = polar(cx, cy + 0.2f * s, 0.78f * s, a);
      disc(cv, p.x, p.y, 0.38f * s, kShirt);
    }
    ellipse(cv, cx, cy + 0.75f * s, 0.75f * s, 0.5f * s, 0, solid(kShirt));
  }
  ellipse(cv, cx, cy + 0.14f * s, 0.16f * s, 0.2f * s, 0, solid(kSkinShade));
  // The mouth is chosen in this order: a positive bigSmile wins over singing, and with neither a
  // plain smiling line is drawn.
  if (look.bigSmile > 0) {
    disc(cv, cx - 0.62f * s, cy + 0.35f * s, 0.18f * s, rgba(1, 0.45f, 0.5f, 0.6f));
    disc(cv, cx + 0.62f * s, cy + 0.35f * s, 0.18f * s, rgba(1, 0.45f, 0.5f, 0.6f));
    cv.fill(Rect{cx - s, cy, cx + s, cy + s},
            [&](float x, float y) { return std::max(sdCircle(x, y, cx, cy + 0.38f * s, 0.52f * s), (cy + 0.42f * s) - y); },
            solid(kInk));
    cv.fill(Rect{cx - s, cy, cx + s, cy + s},
            [&](float x, float y) {
              // The teeth are a band from 0.46 s to 0.58 s, cut by a circle 0.06 s smaller than
              // the mouth's so that ink remains round them.
              return std::max({sdCircle(x, y, cx, cy + 0.38f * s, 0.46f * s), (cy + 0.46f * s) - y, y - (cy + 0.58f * s)});
            },
            solid(kShirt));
  } else if (look.singing) {
    ellipse(cv, cx, cy + 0.62f * s, 0.2f * s, 0.23f * s, 0, solid(kInk));
    ellipse(cv, cx, cy + 0.72f * s, 0.12f * s, 0.08f * s, 0, solid(hex(0xd04050)));
  } else {
    // Angles 120 to 240 are the lowest part of the circle, so the line curves upwards at its ends.
    polyline(cv, arcPoints(cx, cy + 0.3f * s, 0.35f * s, 120, 240, 16), 0.09f * s, kInk);
  }
  // Painted after the mouth because the moustache hangs over its upper edge. Hat 1 takes the shirt
  // colour to match the beard.
  Rgba stache = look.hat == 1 ? kShirt : look.hair;
  ellipse(cv, cx - 0.27f * s, cy + 0.36f * s, 0.3f * s, 0.12f * s, -14, solid(stache));
  ellipse(cv, cx + 0.27f * s, cy + 0.36f * s, 0.3f * s, 0.12f * s, 14, solid(stache));
  // Hats.
  if (look.hat == 1) {
    Rgba red = hex(0xd01a1a);
    // The hat leans right: the fourth point, at (1.45 s, -1.55 s), is the drooping tip, and the
    // bobble below is centred on the same spot. Move the two together.
    std::vector<P2> hatPts = {{cx - 1.0f * s, cy - 0.55f * s}, {cx - 0.3f * s, cy - 1.6f * s}, {cx + 0.6f * s, cy - 1.95f * s},
                              {cx + 1.45f * s, cy - 1.55f * s}, {cx + 0.6f * s, cy - 1.55f * s}, {cx + 1.0f * s, cy - 0.55f * s}};
    outlined(cv, Rect{cx - 1.2f * s, cy - 2.2f * s, cx + 1.8f * s, cy - 0.4f * s},
             [&](float x, float y) { return sdPolygon(x, y, hatPts); },
             linear(cx, cy - 2 * s, shade(red, 1.2f), cx, cy - 0.5f * s, shade(red, 0.8f)), kInk, ow);
    // This band lies over the hat's lower edge at -0.55 s and hides the ink line there.
    outlined(cv, Rect{cx - 1.2f * s, cy - 0.8f * s, cx + 1.2f * s, cy - 0.35f * s},
             [&](float x, float y) { return sdRoundRect(x, y, Rect{cx - 1.15f * s, cy - 0.78f * s, cx + 1.15f * s, cy - 0.38f * s}, 0.2f * s); },
             solid(kShirt), kInk, ow);
    outlinedDisc(cv, cx + 1.45f * s, cy - 1.55f * s, 0.28f * s, solid(kShirt), kInk, ow);
  } else if (look.hat == 2) {
    for (float side : {-1.0f, 1.0f}) {
      std::vector<P2> horn = {{cx + side * 0.7f * s, cy - 0.6f * s}, {cx + side * 1.35f * s, cy - 0.85f * s},
                              {cx + side * 1.6f * s, cy - 1.45f * s}};
      // The horns are open strokes, so the ink edge comes from a wider stroke beneath, as with the
      // arms.
      polyline(cv, horn, 0.34f * s + 2 * ow, kInk);
      polyline(cv, horn, 0.34f * s, kCream);
      disc(cv, horn[2].x, horn[2].y, 0.1f * s, kCream);
    }
  } else if (look.hat == 3) {
    polygon(cv, {{cx - 0.3f * s, cy - 0.95f * s}, {cx + 0.3f * s, cy - 0.95f * s}, {cx, cy - 0.55f * s}}, hex(0xffa020));
  }
}

// Draws a singer from above. The shoulders are an ellipse, wide across the heading and narrow
// along it. Shirt front and nose are pushed out along the heading, and the head goes on last,
// covering their inner ends.
void tenorTop(Canvas& cv, float cx, float cy, float r, Rgba seat, float headingDeg) {
  float ow = std::max(1.5f, r * 0.08f);
  ellipse(cv, cx + r * 0.08f, cy + r * 0.12f, r * 1.02f, r * 0.7f, headingDeg, solid(rgba(0, 0, 0, 0.3f)));
  outlined(cv, Rect{cx - r, cy - r, cx + r, cy + r},
           [&](float x, float y) { return sdEllipse(x, y, cx, cy, r, r * 0.62f, headingDeg); },
           radial(cx, cy, r, shade(seat, 1.3f), shade(seat, 0.8f)), kInk, ow);
  P2 f = dirOf(headingDeg);
  // At heading 90 the direction is (1, 0), so the shirt front sits 0.45 r to the right of the
  // centre and the nose 0.62 r.
  P2 front{cx + f.x * r * 0.45f, cy + f.y * r * 0.45f};
  ellipse(cv, front.x, front.y, r * 0.26f, r * 0.14f, headingDeg, solid(kShirt));
  P2 nose{cx + f.x * r * 0.62f, cy + f.y * r * 0.62f};
  disc(cv, nose.x, nose.y, r * 0.14f + ow, kInk);
  disc(cv, nose.x, nose.y, r * 0.14f, kSkin);
  outlinedDisc(cv, cx, cy, r * 0.42f, radial(cx - r * 0.1f, cy - r * 0.1f, r * 0.5f, hex(0x5a3a22), hex(0x2e1c10)), kInk, ow);
}

// Collects the head, stem, beam and flag shapes as distance functions, joins them into one and
// outlines the result once. Outlining them separately would leave ink lines where they meet.
void note(Canvas& cv, Rect r, NoteKind kind, Rgba fill, Rgba outline, float ow) {
  // The outline grows outwards from the shape, so the note is laid out in a smaller rectangle: ow
  // = 3 leaves a margin of 4.5 on all sides.
  Rect ri = r.inset(ow + 1.5f);
  float w = ri.w(), h = ri.h();
  std::vector<std::function<float(float, float)>> parts;
  auto headSdf = [](float hx, float hy, float rx, float ry) {
    // Copies its values, as the stem and polygon makers do: the functions stored in parts run
    // after the branch that built them has ended and its locals are gone.
    return [=](float x, float y) { return sdEllipse(x, y, hx, hy, rx, ry, -22); };
  };
  auto stemSdf = [](P2 a, P2 b, float hw) { return [=](float x, float y) { return sdSegment(x, y, a, b) - hw; }; };
  auto polySdf = [](std::vector<P2> pts) { return [pts](float x, float y) { return sdPolygon(x, y, pts); }; };
  if (kind == NoteKind::BeamedPair || kind == NoteKind::BeamedPair16) {
    // The head is limited by both sides of the rectangle so that it fits narrow and flat ones: 100
    // by 100 gives rx = min(20, 19) = 19 and ry of about 13.7.
    float rx = std::min(w * 0.2f, h * 0.19f), ry = rx * 0.72f;
    float stemW = std::max(1.5f, rx * 0.17f);
    P2 h1{ri.x0 + rx * 1.05f, ri.y1 - ry * 1.15f};
    // The second head sits 0.12 h higher than the first, and its stem top is higher by the same
    // amount, so both stems are equally long and the beam slopes up to the right.
    P2 h2{ri.x1 - rx * 1.2f, ri.y1 - ry * 1.15f - h * 0.12f};
    float s1x = h1.x + rx * 0.85f, s2x = h2.x + rx * 0.85f;
    // Two beams have to share the stem, so they are thinner: 11 instead of 15 for h = 100.
    float bt = h * (kind == NoteKind::BeamedPair16 ? 0.11f : 0.15f);
    float top1 = ri.y0 + h * 0.12f, top2 = ri.y0;
    parts.push_back(headSdf(h1.x, h1.y, rx, ry));
    parts.push_back(headSdf(h2.x, h2.y, rx, ry));
    // The stem starts inside the head and stops at half the beam's thickness, which leaves no gap
    // at either joint.
    parts.push_back(stemSdf({s1x, h1.y - ry * 0.2f}, {s1x, top1 + bt * 0.5f}, stemW));
    parts.push_back(stemSdf({s2x, h2.y - ry * 0.2f}, {s2x, top2 + bt * 0.5f}, stemW));
    parts.push_back(polySdf({{s1x - stemW, top1}, {s2x + stemW, top2}, {s2x + stemW, top2 + bt}, {s1x - stemW, top1 + bt}}));
    if (kind == NoteKind::BeamedPair16) {
      // With h = 100 the second beam starts 20.9 below the first, and as each is 11 thick a gap of
      // 9.9 stays open.
      float off = bt * 1.9f;
      parts.push_back(polySdf({{s1x - stemW, top1 + off}, {s2x + stemW, top2 + off}, {s2x + stemW, top2 + off + bt},
                               {s1x - stemW, top1 + off + bt}}));
    }
  } else {
    // A quarter note has no flag, so its head may take more of the width; the other kinds keep
    // room on the right.
    float rx = kind == NoteKind::Quarter ? std::min(w * 0.4f, h * 0.2f) : std::min(w * 0.3f, h * 0.18f);
    float ry = rx * 0.72f;
    float stemW = std::max(1.5f, rx * 0.16f);
    P2 hc{ri.x0 + rx * 1.08f, ri.y1 - ry * 1.15f};
    float sx = hc.x + rx * 0.86f;
    parts.push_back(headSdf(hc.x, hc.y, rx, ry));
    // Subtracting the half width from a segment's distance rounds its ends, so the top point is
    // lowered by stemW to keep the cap inside the rectangle.
    parts.push_back(stemSdf({sx, hc.y - ry * 0.2f}, {sx, ri.y0 + stemW}, stemW));
    // Kinds other than eighth and sixteenth get no flag, and the loop below does nothing for them.
    int flags = kind == NoteKind::Eighth ? 1 : kind == NoteKind::Sixteenth ? 2 : 0;
    // The flags use the room between the stem and the right edge, and their farthest point takes
    // 95% of it. For a second flag the whole shape is repeated 0.2 h lower.
    float fw = ri.x1 - sx, fh = h * 0.42f;
    for (int i = 0; i < flags; ++i) {
      float top = ri.y0 + i * h * 0.2f;
      parts.push_back(polySdf({{sx - stemW, top},
                               {sx + fw * 0.45f, top + fh * 0.28f},
                               {sx + fw * 0.95f, top + fh * 0.62f},
                               {sx + fw * 0.8f, top + fh},
                               {sx + fw * 0.62f, top + fh * 0.7f},
                               {sx + fw * 0.2f, top + fh * 0.5f},
                               {sx - stemW, top + fh * 0.45f}}));
    }
  }
  auto sdf = [&parts](float x, float y) {
    // Starts above any distance that occurs in a picture, so the first part replaces it; the
    // smallest value then belongs to the nearest part.
    float d = 1e9f;
    for (auto& p : parts) d = std::min(d, p(x, y));
    return d;
  };
  outlined(cv, r, sdf, linear(r.x0, r.y0, shade(fill, 1.1f), r.x1, r.y1, shade(fill, 0.85f)), outline, ow);
}

// Draws a five-pointed star whose inner corners lie at 0.45 r. The gradient comes only with an
// outline; with ow at 0 or less the star is one flat colour.
void star(Canvas& cv, float cx, float cy, float r, Rgba fill, Rgba outline, float ow, float rotationDeg) {
  std::vector<P2> pts = starPoints(cx, cy, r, r * 0.45f, 5, rotationDeg);
  if (ow > 0) outlinedPolygon(cv, pts, linear(cx, cy - r, shade(fill, 1.2f), cx, cy + r, shade(fill, 0.8f)), outline, ow);
  else polygon(cv, pts, fill);
}

// Joins the zigzag body, the band and the three balls into one outlined shape, then lays the
// band's own gradient and the stones on top.
void crown(Canvas& cv, Rect r) {
  Rect q = r.inset(r.w() * 0.06f);
  float w = q.w(), h = q.h(), x0 = q.x0, y0 = q.y0;
  float ow = std::max(2.0f, w * 0.03f);
  // The odd entries 1, 3 and 5 are the spikes, and the balls below are placed by those indices, so
  // the order of points matters.
  std::vector<P2> body = {{x0 + 0.1f * w, y0 + 0.78f * h}, {x0 + 0.03f * w, y0 + 0.28f * h}, {x0 + 0.3f * w, y0 + 0.52f * h},
                          {x0 + 0.5f * w, y0 + 0.14f * h}, {x0 + 0.7f * w, y0 + 0.52f * h}, {x0 + 0.97f * w, y0 + 0.28f * h},
                          {x0 + 0.9f * w, y0 + 0.78f * h}};
  Rect band{x0 + 0.08f * w, y0 + 0.7f * h, x0 + 0.92f * w, y0 + 0.9f * h};
  auto sdf = [&](float x, float y) {
    float d = std::min(sdPolygon(x, y, body), sdRoundRect(x, y, band, h * 0.04f));
    d = std::min(d, sdCircle(x, y, body[1].x, body[1].y, w * 0.055f));
    d = std::min(d, sdCircle(x, y, body[3].x, body[3].y, w * 0.065f));
    d = std::min(d, sdCircle(x, y, body[5].x, body[5].y, w * 0.055f));
    return d;
  };
  outlined(cv, r, sdf, linear(x0, y0, kGoldLight, x0, y0 + h, kGoldDark), kInk, ow);
  // The band already belongs to the outlined shape; painting it again, slightly inset, sets it
  // apart without an ink line across the crown.
  roundRect(cv, band.inset(ow * 0.5f), h * 0.03f, linear(x0, band.y0, kGold, x0, band.y1, kGoldDark));
  // Colour 2 is left out here because the single stone above the band uses it.
  Rgba gems[3] = {kSeatColors[0], kSeatColors[1], kSeatColors[3]};
  for (int i = 0; i < 3; ++i) {
    // The stones land at 0.28, 0.50 and 0.72 of the width, evenly spread about the middle.
    float gx = x0 + (0.28f + 0.22f * i) * w, gy = band.cy();
    outlinedDisc(cv, gx, gy, w * 0.05f, radial(gx - w * 0.015f, gy - w * 0.015f, w * 0.06f, shade(gems[i], 1.5f), gems[i]), kInk,
                 ow * 0.6f);
  }
  outlinedDisc(cv, x0 + 0.5f * w, y0 + 0.48f * h, w * 0.045f, solid(shade(kSeatColors[2], 1.2f)), kInk, ow * 0.6f);
  ellipse(cv, x0 + 0.35f * w, y0 + 0.62f * h, w * 0.08f, h * 0.03f, -30, solid(rgba(1, 1, 1, 0.5f)));
}

// Builds dome, brim and nose guard as one shape round the line base, at 0.7 of the height. The
// horns are painted earlier so that the dome hides their roots.
void helmet(Canvas& cv, Rect r) {
  Rect q = r.inset(r.w() * 0.06f);
  float w = q.w(), h = q.h(), cx = q.cx();
  float base = q.y0 + 0.7f * h;
  float ow = std::max(2.0f, w * 0.03f);
  // Horns behind the dome.
  for (float side : {-1.0f, 1.0f}) {
    std::vector<P2> horn = {{cx + side * 0.3f * w, base - 0.28f * h}, {cx + side * 0.44f * w, base - 0.38f * h},
                            {cx + side * 0.48f * w, q.y0 + 0.08f * h}};
    polyline(cv, horn, 0.1f * w + 2 * ow, kInk);
    polyline(cv, horn, 0.1f * w, linear(cx, q.y0, kCream, cx, base, shade(kCream, 0.8f)));
  }
  Rect brim{q.x0 + 0.08f * w, base - 0.03f * h, q.x1 - 0.08f * w, base + 0.13f * h};
  Rect nose{cx - 0.055f * w, base - 0.05f * h, cx + 0.055f * w, base + 0.3f * h};
  auto sdf = [&](float x, float y) {
    // Cutting the ellipse at base keeps its upper half, a dome whose top lies half of h above that
    // line.
    float dome = std::max(sdEllipse(x, y, cx, base, 0.38f * w, 0.5f * h), y - base);
    float d = std::min(dome, sdRoundRect(x, y, brim, h * 0.05f));
    return std::min(d, sdRoundRect(x, y, nose, w * 0.04f));
  };
  outlined(cv, r, sdf, linear(q.x0, q.y0, shade(kSteel, 1.35f), q.x1, q.y1, shade(kSteel, 0.6f)), kInk, ow);
  // Ridge and shine.
  line(cv, {cx, q.y0 + 0.25f * h}, {cx, base - 0.05f * h}, w * 0.05f, shade(kSteel, 0.75f));
  ellipse(cv, cx - 0.17f * w, q.y0 + 0.42f * h, 0.07f * w, 0.12f * h, 25, solid(rgba(1, 1, 1, 0.55f)));
  for (int i = 0; i < 6; ++i) {
    float rx = brim.x0 + brim.w() * (0.09f + 0.164f * i);
    // The rivets are spread evenly along the brim, but the third and fourth would be only about
    // 0.07 w from the middle, on the nose guard. Skipping them leaves two on each side.
    if (std::fabs(rx - cx) < 0.08f * w) continue;
    disc(cv, rx, brim.cy(), w * 0.022f, shade(kSteel, 0.5f));
  }
}

// Cuts a hole of 0.3 r out of the toothed shape in the distance itself, so the hole gets an ink
// edge too and the background shows through it.
void gear(Canvas& cv, float cx, float cy, float r, Rgba fill, Rgba outline, float ow) {
  std::vector<P2> pts = gearPoints(cx, cy, r, r * 0.74f, 8);
  auto sdf = [&](float x, float y) { return std::max(sdPolygon(x, y, pts), -sdCircle(x, y, cx, cy, r * 0.3f)); };
  outlined(cv, Rect{cx - r, cy - r, cx + r, cy + r}, sdf, linear(cx, cy - r, shade(fill, 1.1f), cx, cy + r, shade(fill, 0.8f)),
           outline, ow);
}

// Lays the arrow out pointing up about its own middle, then turns it by angleDeg. For len = 100
// the tip is at -50, the head ends at -2, the tail is at 50, and the half widths are 15 for the
// shaft and 40 for the head.
void blockArrow(Canvas& cv, float cx, float cy, float len, float angleDeg, Rgba fill, Rgba outline, float ow) {
  float sw = len * 0.15f, hw = len * 0.4f, hl = len * 0.48f, t = -len * 0.5f;
  std::vector<P2> pts = place({{0, t}, {hw, t + hl}, {sw, t + hl}, {sw, -t}, {-sw, -t}, {-sw, t + hl}, {-hw, t + hl}}, cx, cy,
                              angleDeg);
  outlinedPolygon(cv, pts, solid(fill), outline, ow);
}

// Draws an arrow along a circle from a0 towards a1, in either direction. The shaft stops early to
// leave room for a straight head, and both are joined into one shape before outlining.
void curvedArrow(Canvas& cv, float cx, float cy, float r, float a0, float a1, float width, Rgba fill, Rgba outline,
                 float ow) {
  float sign = a1 >= a0 ? 1.0f : -1.0f;
  float headLen = width * 1.6f;
  // Turns the head's length into degrees along the circle. With r = 50 and width = 10 the head is
  // 16 long, 0.32 radians or about 18.3 degrees, so an arrow to 270 ends its shaft near 251.7. The
  // sweep must be longer than that, or the shaft would run backwards.
  float aEnd = a1 - sign * (headLen / r) / kDeg;
  std::vector<P2> shaft = arcPoints(cx, cy, r, a0, aEnd, 40);
  P2 b = polar(cx, cy, r, aEnd);
  // A quarter turn from the radius, on the side of travel, gives the tangent along which the head
  // points.
  P2 dir = dirOf(aEnd + sign * 90);
  P2 perp{-dir.y, dir.x};
  float hw = width * 1.1f;
  std::vector<P2> head = {{b.x + dir.x * headLen, b.y + dir.y * headLen},
                          {b.x + perp.x * hw, b.y + perp.y * hw},
                          {b.x - perp.x * hw, b.y - perp.y * hw}};
  float half = width * 0.5f;
  auto sdf = [&](float x, float y) {
    float d = sdPolygon(x, y, head);
    // The distance to the shaft is the one to its nearest segment less half the width, which also
    // rounds the joints.
    for (size_t i = 0; i + 1 < shaft.size(); ++i) d = std::min(d, sdSegment(x, y, shaft[i], shaft[i + 1]) - half);
    return d;
  };
  // The head is 1.1 widths wide to either side of the circle, so the box extends two widths beyond
  // r.
  Rect box{cx - r - width * 2, cy - r - width * 2, cx + r + width * 2, cy + r + width * 2};
  outlined(cv, box, sdf, solid(fill), outline, ow);
}

void triangle(Canvas& cv, float cx, float cy, float r, float angleDeg, Rgba fill, Rgba outline, float ow) {
  std::vector<P2> pts = regularPoints(cx, cy, r, 3, angleDeg);
  // Round the corners a little: the outline pass grows the shape.
  auto sdf = [&](float x, float y) { return sdPolygon(x, y, pts); };
  outlined(cv, Rect{cx - r, cy - r, cx + r, cy + r}, sdf, linear(cx, cy - r, shade(fill, 1.0f), cx, cy + r, shade(fill, 0.85f)),
           outline, ow);
}

void house(Canvas& cv, float cx, float cy, float s, Rgba fill) {
  polygon(cv,
          {{cx, cy - s},
           {cx + s, cy - 0.05f * s},
           {cx + 0.72f * s, cy - 0.05f * s},
           {cx + 0.72f * s, cy + 0.85f * s},
           {cx + 0.22f * s, cy + 0.85f * s},
           {cx + 0.22f * s, cy + 0.3f * s},
           {cx - 0.22f * s, cy + 0.3f * s},
           {cx - 0.22f * s, cy + 0.85f * s},
           {cx - 0.72f * s, cy + 0.85f * s},
           {cx - 0.72f * s, cy - 0.05f * s},
           {cx - s, cy - 0.05f * s}},
          fill);
}

// Builds the letter i from a dot, a stem, a serif to the upper left and a foot. The last three
// overlap and share one colour, so they read as a single piece.
void infoMark(Canvas& cv, float cx, float cy, float s, Rgba fill) {
  disc(cv, cx, cy - 0.62f * s, 0.17f * s, fill);
  roundRect(cv, Rect{cx - 0.14f * s, cy - 0.3f * s, cx + 0.14f * s, cy + 0.78f * s}, 0.05f * s, fill);
  roundRect(cv, Rect{cx - 0.3f * s, cy - 0.3f * s, cx + 0.1f * s, cy - 0.16f * s}, 0.05f * s, fill);
  roundRect(cv, Rect{cx - 0.3f * s, cy + 0.66f * s, cx + 0.3f * s, cy + 0.8f * s}, 0.05f * s, fill);
}

// Joins two circles and a triangle pointing down. The triangle's upper corners, at 0.93 s, stay
// just inside the circles' reach of 0.97 s, so the sides run on without a step.
void heart(Canvas& cv, float cx, float cy, float s, Rgba fill, Rgba outline, float ow) {
  std::vector<P2> tri = {{cx - 0.93f * s, cy - 0.1f * s}, {cx + 0.93f * s, cy - 0.1f * s}, {cx, cy + 0.95f * s}};
  auto sdf = [&](float x, float y) {
    float d = std::min(sdCircle(x, y, cx - 0.45f * s, cy - 0.25f * s, 0.52f * s), sdCircle(x, y, cx + 0.45f * s, cy - 0.25f * s, 0.52f * s));
    return std::min(d, sdPolygon(x, y, tri));
  };
  outlined(cv, Rect{cx - s, cy - s, cx + s, cy + s}, sdf, linear(cx, cy - s, shade(fill, 1.3f), cx, cy + s, shade(fill, 0.8f)),
           outline, ow);
}

// The leaves go first and the bloom covers their inner ends.
void rose(Canvas& cv, float cx, float cy, float r) {
  Rgba leaf = hex(0x2f8a2f);
  ellipse(cv, cx - r * 0.95f, cy + r * 0.55f, r * 0.6f, r * 0.28f, -30, solid(shade(leaf, 0.7f)));
  ellipse(cv, cx + r * 0.95f, cy + r * 0.55f, r * 0.6f, r * 0.28f, 30, solid(leaf));
  outlinedDisc(cv, cx, cy, r, radial(cx, cy, r, hex(0xe0283c), hex(0x8a0a1a)), kInk, std::max(1.0f, r * 0.06f));
  for (int i = 0; i < 3; ++i) {
    // The arcs shrink from 0.75 r to 0.53 r and 0.31 r. Each covers 250 degrees and starts 50
    // degrees after the last, with a slightly shifted centre, so together they look like a spiral
    // of petals.
    float rr = r * (0.75f - 0.22f * i);
    polyline(cv, arcPoints(cx + r * 0.05f * i, cy - r * 0.04f * i, rr, 30.0f + 50 * i, 280.0f + 50 * i, 24), std::max(1.0f, r * 0.09f),
             hex(0x6a0612));
  }
  ellipse(cv, cx - r * 0.3f, cy - r * 0.4f, r * 0.25f, r * 0.12f, -30, solid(rgba(1, 0.8f, 0.8f, 0.35f)));
}

// Cuts a smaller disc, shifted right and up, out of a full one, which leaves a crescent that is
// thick at the lower left. The first pass paints it grown by 0.04 r in a darker shade, and that
// edge stays visible as a rim.
void moon(Canvas& cv, float cx, float cy, float r, Rgba fill) {
  auto sdf = [&](float x, float y) { return std::max(sdCircle(x, y, cx, cy, r), -sdCircle(x, y, cx + 0.45f * r, cy - 0.22f * r, 0.85f * r)); };
  cv.fill(Rect{cx - r - 2, cy - r - 2, cx + r + 2, cy + r + 2}, [&](float x, float y) { return sdf(x, y) - r * 0.04f; },
          solid(shade(fill, 0.6f)));
  cv.fill(Rect{cx - r, cy - r, cx + r, cy + r}, sdf, radial(cx - 0.4f * r, cy, r, shade(fill, 1.2f), fill));
}

// Fills the rectangle with rows of heads and shoulders from top to bottom. Lower rows are larger
// and brighter and overlap the ones above, so they seem nearer.
void audience(Canvas& cv, Rect r, Rgba heads, int rows) {
  // The fixed seed makes the crowd the same in every run. Adding a call to next() or changing
  // their order would move the heads that follow.
  Lcg rng{12345u};
  float rowH = r.h() / rows;
  for (int row = 0; row < rows; ++row) {
    float hr = rowH * (0.3f + 0.08f * row);
    float y = r.y0 + rowH * (row + 0.55f);
    // Neighbours are 2.3 head sizes apart, and the spare heads carry the row past the right edge:
    // a width of 230 with hr = 10 gives a count of 11, so 12 heads are drawn.
    int count = int(r.w() / (hr * 2.3f)) + 1;
    // The max avoids a division by zero when there is a single row, which then gets the factor
    // 0.75. With more rows the factor climbs to 1 at the last one.
    Rgba c = shade(heads, 0.75f + 0.25f * row / std::max(1, rows - 1));
    for (int i = 0; i <= count; ++i) {
      // Odd rows are shifted by half a gap so that heads show between those above. The random part
      // moves a head by at most a quarter of hr to either side.
      float x = r.x0 + (i + (row % 2) * 0.5f) * hr * 2.3f + (rng.next() - 0.5f) * hr * 0.5f;
      float jy = (rng.next() - 0.5f) * hr * 0.3f;
      ellipse(cv, x, y + hr * 1.2f + jy, hr * 1.1f, hr * 0.8f, 0, solid(c));
      disc(cv, x, y + jy, hr * 0.72f, c);
    }
  }
}

// Draws a beam that widens towards the floor and a pool of light where it lands. topY and baseY
// must differ, because the fade divides by their distance.
void spotlightCone(Canvas& cv, float topX, float topY, float topHalf, float baseX, float baseY, float baseHalf, Rgba light) {
  std::vector<P2> pts = {{topX - topHalf, topY}, {topX + topHalf, topY}, {baseX + baseHalf, baseY}, {baseX - baseHalf, baseY}};
  polygon(cv, pts, [=](float, float y) {
    float t = std::clamp((y - topY) / (baseY - topY), 0.0f, 1.0f);
    // The beam thins out on its way down: full alpha at the lamp, 45% of it at the floor.
    return withAlpha(light, light.a * (1 - 0.55f * t));
  });
  ellipse(cv, baseX, baseY, baseHalf * 1.05f, baseHalf * 0.28f, 0,
          radial(baseX, baseY, baseHalf * 1.05f, withAlpha(light, light.a * 0.9f), withAlpha(light, 0)));
}

// Draws the platform as two equal ellipses, the darker one a quarter of ry lower. The strip of it
// left showing below the top reads as the front side.
void stageFloor(Canvas& cv, float cx, float cy, float rx, float ry) {
  float ow = std::max(2.0f, rx * 0.02f);
  ellipse(cv, cx, cy + ry * 0.25f, rx + ow, ry + ow, 0, solid(kInk));
  ellipse(cv, cx, cy + ry * 0.25f, rx, ry, 0, solid(hex(0x5a2e14)));
  ellipse(cv, cx, cy, rx + ow, ry + ow, 0, solid(kInk));
  ellipse(cv, cx, cy, rx, ry, 0, linear(cx, cy - ry, hex(0xc88a4a), cx, cy + ry, hex(0x8a5226)));
  // Thirteen seams are spaced a seventh of rx apart; a step further, at 7, would fall on the rim
  // itself.
  for (int i = -6; i <= 6; ++i) {
    float px = cx + rx * i / 7.0f;
    cv.fill(Rect{px - 2, cy - ry, px + 2, cy + ry},
            [=](float x, float y) { return std::max(sdEllipse(x, y, cx, cy, rx * 0.98f, ry * 0.96f), std::fabs(x - px) - 0.8f); },
            solid(rgba(0.35f, 0.18f, 0.08f, 0.6f)));
  }
}

// Horns and ears are painted first so that the head covers where they join it; muzzle, nose ring
// and eyes follow on top.
void bullHead(Canvas& cv, float cx, float cy, float s) {
  float ow = std::max(2.0f, s * 0.07f);
  Rgba hide = hex(0x6b3a1e);
  for (float side : {-1.0f, 1.0f}) {
    std::vector<P2> horn = {{cx + side * 0.55f * s, cy - 0.55f * s}, {cx + side * 1.15f * s, cy - 0.75f * s},
                            {cx + side * 1.35f * s, cy - 1.25f * s}};
    polyline(cv, horn, 0.32f * s + 2 * ow, kInk);
    polyline(cv, horn, 0.32f * s, kCream);
    ellipse(cv, cx + side * 0.95f * s, cy - 0.25f * s, 0.35f * s + ow, 0.18f * s + ow, side * 25, solid(kInk));
    ellipse(cv, cx + side * 0.95f * s, cy - 0.25f * s, 0.35f * s, 0.18f * s, side * 25, solid(shade(hide, 1.2f)));
  }
  outlined(cv, Rect{cx - s, cy - 1.1f * s, cx + s, cy + 1.1f * s},
           [&](float x, float y) { return sdEllipse(x, y, cx, cy, 0.78f * s, 0.98f * s); },
           radial(cx, cy - 0.3f * s, 1.2f * s, shade(hide, 1.3f), shade(hide, 0.75f)), kInk, ow);
  ellipse(cv, cx, cy + 0.55f * s, 0.62f * s + ow, 0.4f * s + ow, 0, solid(kInk));
  ellipse(cv, cx, cy + 0.55f * s, 0.62f * s, 0.4f * s, 0, solid(hex(0xe8b8a0)));
  disc(cv, cx - 0.25f * s, cy + 0.55f * s, 0.09f * s, kInk);
  disc(cv, cx + 0.25f * s, cy + 0.55f * s, 0.09f * s, kInk);
  ring(cv, cx, cy + 0.85f * s, 0.22f * s, 0.15f * s, kGold);
  for (float side : {-1.0f, 1.0f}) {
    disc(cv, cx + side * 0.33f * s, cy - 0.1f * s, 0.12f * s, kWhite);
    disc(cv, cx + side * 0.33f * s, cy - 0.08f * s, 0.07f * s, kInk);
    // The inner end of each brow is lower than the outer one, which gives the scowl.
    line(cv, {cx + side * 0.5f * s, cy - 0.35f * s}, {cx + side * 0.15f * s, cy - 0.22f * s}, 0.09f * s, kInk);
  }
}

// The antenna and the ears start under the head's edge and are drawn before it, so the head hides
// the joints.
void robotHead(Canvas& cv, float cx, float cy, float s) {
  float ow = std::max(2.0f, s * 0.08f);
  line(cv, {cx, cy - 0.8f * s}, {cx, cy - 1.25f * s}, 0.12f * s + 2 * ow, kInk);
  line(cv, {cx, cy - 0.8f * s}, {cx, cy - 1.25f * s}, 0.12f * s, kSteel);
  outlinedDisc(cv, cx, cy - 1.3f * s, 0.18f * s, solid(hex(0xff3030)), kInk, ow);
  for (float side : {-1.0f, 1.0f}) {
    Rect ear{cx + side * 1.0f * s - 0.15f * s, cy - 0.3f * s, cx + side * 1.0f * s + 0.15f * s, cy + 0.3f * s};
    outlined(cv, ear, [&](float x, float y) { return sdRoundRect(x, y, ear, 0.06f * s); }, solid(shade(kSteel, 0.7f)), kInk, ow);
  }
  Rect head{cx - 0.92f * s, cy - 0.82f * s, cx + 0.92f * s, cy + 0.85f * s};
  outlined(cv, head, [&](float x, float y) { return sdRoundRect(x, y, head, 0.28f * s); },
           linear(cx, head.y0, shade(kSteel, 1.3f), cx, head.y1, shade(kSteel, 0.65f)), kInk, ow);
  for (float side : {-1.0f, 1.0f}) {
    float ex = cx + side * 0.4f * s, ey = cy - 0.2f * s;
    // The light begins at 0.18 s, just inside the eye's radius of 0.2 s, so the eye drawn next
    // leaves no gap between the two.
    glow(cv, ex, ey, 0.18f * s, 0.38f * s, rgba(0.3f, 1, 1, 0.6f));
    outlinedDisc(cv, ex, ey, 0.2f * s, radial(ex, ey, 0.2f * s, hex(0xe0ffff), hex(0x20c0e0)), kInk, ow * 0.7f);
  }
  Rect mouth{cx - 0.5f * s, cy + 0.3f * s, cx + 0.5f * s, cy + 0.6f * s};
  roundRect(cv, mouth, 0.08f * s, kInk);
  // Four bars divide the mouth into five equal openings; starting at 1 keeps bars off its ends.
  for (int i = 1; i < 5; ++i) {
    float x = mouth.x0 + mouth.w() * i / 5;
    line(cv, {x, mouth.y0 + 0.05f * s}, {x, mouth.y1 - 0.05f * s}, 0.05f * s, kSteel);
  }
}

// Keeps the overlap of three areas: the oval of a face, everything right of a line just left of
// the middle, and everything above a slanted lower edge.
void phantomMask(Canvas& cv, float cx, float cy, float s) {
  float ow = std::max(2.0f, s * 0.05f);
  // The half mask: the right half of a face as the viewer sees it, from forehead to cheek.
  auto sdf = [&](float x, float y) {
    float face = sdEllipse(x, y, cx, cy, 0.78f * s, 1.02f * s);
    float half = (cx - 0.04f * s) - x;
    // The edge lies 0.55 s below the centre in the middle of the face and climbs to the right: 0.6
    // s further out it is at 0.34 s.
    float chin = y - (cy + 0.55f * s) + (x - cx) * 0.35f;
    return std::max({face, half, chin});
  };
  outlined(cv, Rect{cx - s, cy - 1.1f * s, cx + s, cy + 1.1f * s}, sdf,
           radial(cx + 0.2f * s, cy - 0.3f * s, 1.2f * s, kWhite, hex(0xb8b8c8)), kInk, ow);
  ellipse(cv, cx + 0.33f * s, cy - 0.12f * s, 0.2f * s, 0.11f * s, -8, solid(kInk));
  polyline(cv, {{cx + 0.12f * s, cy - 0.42f * s}, {cx + 0.35f * s, cy - 0.38f * s}, {cx + 0.58f * s, cy - 0.3f * s}}, 0.05f * s,
           hex(0x8888a0));
  polyline(cv, {{cx + 0.5f * s, cy + 0.15f * s}, {cx + 0.45f * s, cy + 0.4f * s}}, 0.04f * s, hex(0x8888a0));
}

// As in tenorFront, (cx, cy) is the centre of the head and s its radius, with the body hanging
// below. Braids and arms come first, then dress, beads, head and helmet, so that the later parts
// cover the joints.
void fatLady(Canvas& cv, float cx, float cy, float s) {
  float ow = std::max(2.0f, s * 0.07f);
  Rgba dress = hex(0xd0368a), hair = hex(0xf0c030);
  // Braids.
  for (float side : {-1.0f, 1.0f}) {
    std::vector<P2> braid = {{cx + side * 0.85f * s, cy}, {cx + side * 1.15f * s, cy + 0.9f * s}, {cx + side * 1.05f * s, cy + 1.8f * s}};
    polyline(cv, braid, 0.4f * s + 2 * ow, kInk);
    polyline(cv, braid, 0.4f * s, hair);
    for (int i = 1; i < 4; ++i) {
      // The marks sit at the quarters of a straight line from the braid's root to its tip. The
      // sine pushes the first two outwards and the third inwards, so they don't line up.
      P2 p{braid[0].x + (braid[2].x - braid[0].x) * i / 4.0f + side * 0.15f * s * std::sin(i * 1.3f), braid[0].y + (braid[2].y - braid[0].y) * i / 4.0f};
      line(cv, {p.x - 0.15f * s, p.y}, {p.x + 0.15f * s, p.y + 0.08f * s}, 0.05f * s, shade(hair, 0.7f));
    }
  }
  // Arms spread.
  for (float side : {-1.0f, 1.0f}) {
    std::vector<P2> arm = {{cx + side * 1.4f * s, cy + 1.6f * s}, {cx + side * 2.4f * s, cy + 1.1f * s}, {cx + side * 2.9f * s, cy + 0.2f * s}};
    polyline(cv, arm, 0.6f * s + 2 * ow, kInk);
    polyline(cv, arm, 0.6f * s, kSkin);
    disc(cv, arm[2].x, arm[2].y, 0.33f * s + ow, kInk);
    disc(cv, arm[2].x, arm[2].y, 0.33f * s, kSkin);
  }
  outlined(cv, Rect{cx - 2.4f * s, cy + 0.5f * s, cx + 2.4f * s, cy + 5.0f * s},
           [&](float x, float y) { return sdEllipse(x, y, cx, cy + 2.8f * s, 2.2f * s, 2.1f * s); },
           linear(cx, cy + s, shade(dress, 1.3f), cx, cy + 5 * s, shade(dress, 0.7f)), kInk, ow);
  for (int i = 0; i < 9; ++i) {
    // Nine beads from 140 to 220 degrees hang evenly about straight down, on a circle low enough
    // to stay clear of the chin.
    P2 p = polar(cx, cy + 0.2f * s, 1.05f * s, 140 + i * 10);
    disc(cv, p.x, p.y, 0.1f * s, kShirt);
  }
  outlinedDisc(cv, cx, cy, s, radial(cx - 0.3f * s, cy - 0.3f * s, 1.6f * s, shade(kSkin, 1.15f), kSkinShade), kInk, ow);
  // Viking helmet.
  for (float side : {-1.0f, 1.0f}) {
    std::vector<P2> horn = {{cx + side * 0.85f * s, cy - 0.55f * s}, {cx + side * 1.45f * s, cy - 0.8f * s}, {cx + side * 1.6f * s, cy - 1.5f * s}};
    polyline(cv, horn, 0.3f * s + 2 * ow, kInk);
    polyline(cv, horn, 0.3f * s, kCream);
  }
  outlined(cv, Rect{cx - 1.1f * s, cy - 1.2f * s, cx + 1.1f * s, cy - 0.2f * s},
           [&](float x, float y) { return std::max(sdCircle(x, y, cx, cy - 0.15f * s, 1.02f * s), y - (cy - 0.35f * s)); },
           linear(cx, cy - s, shade(kSteel, 1.3f), cx, cy - 0.3f * s, shade(kSteel, 0.7f)), kInk, ow);
  roundRect(cv, Rect{cx - 1.02f * s, cy - 0.45f * s, cx + 1.02f * s, cy - 0.3f * s}, 0.05f * s, kGold);
  for (float side : {-1.0f, 1.0f}) {
    float ex = cx + side * 0.38f * s, ey = cy - 0.02f * s;
    ellipse(cv, ex, ey, 0.14f * s, 0.1f * s, 0, solid(kInk));
    line(cv, {ex - side * 0.02f * s, ey - 0.1f * s}, {ex + side * 0.22f * s, ey - 0.22f * s}, 0.04f * s, kInk);
    disc(cv, cx + side * 0.6f * s, cy + 0.35f * s, 0.17f * s, rgba(1, 0.4f, 0.5f, 0.55f));
  }
  // The red disc is 0.06 s larger than the ink one, and what remains visible forms the lips of the
  // open mouth.
  ellipse(cv, cx, cy + 0.55f * s, 0.3f * s + 0.06f * s, 0.3f * s + 0.06f * s, 0, solid(hex(0xc01030)));
  ellipse(cv, cx, cy + 0.55f * s, 0.3f * s, 0.3f * s, 0, solid(kInk));
}

// Puts two chevrons pointing right behind one another, the front one lighter, and three streaks
// trailing on the left.
void speedIcon(Canvas& cv, float cx, float cy, float s) {
  float ow = std::max(2.0f, s * 0.08f);
  for (int i = 0; i < 2; ++i) {
    float x = cx - 0.15f * s + i * 0.55f * s;
    std::vector<P2> chev = {{x - 0.3f * s, cy - 0.55f * s}, {x + 0.25f * s, cy}, {x - 0.3f * s, cy + 0.55f * s}};
    polyline(cv, chev, 0.28f * s + 2 * ow, kInk);
    polyline(cv, chev, 0.28f * s, i ? kGoldLight : kGold);
  }
  for (int i = 0; i < 3; ++i) {
    float y = cy + (i - 1) * 0.35f * s;
    // The middle streak ends 0.1 s further right than the others, following the hollow at the back
    // of the first chevron.
    float x1 = cx - 0.55f * s - (i == 1 ? 0.0f : 0.1f * s);
    line(cv, {x1 - 0.45f * s, y}, {x1, y}, 0.12f * s + 2 * ow * 0.6f, kInk);
    line(cv, {x1 - 0.45f * s, y}, {x1, y}, 0.12f * s, kWhite);
  }
}

// Shades a plain rectangle as hanging cloth: the colour depends on the position across the folds
// and darkens slightly downwards.
void curtainDrape(Canvas& cv, Rect r, int folds, Rgba base, Rgba dark) {
  float w = r.w();
  cv.fill(r, [&](float x, float y) { return sdRoundRect(x, y, r, 0); },
          [&](float x, float y) {
            float t = (x - r.x0) / w * folds;
            // One cosine wave makes one fold, brightest at whole values of t. Four folds over a
            // width of 200 put the crests at 0, 50, 100, 150 and 200, so both edges are bright.
            float f = 0.5f + 0.5f * std::cos(t * 2 * kPi);
            float v = (y - r.y0) / std::max(1.0f, r.h());
            Rgba c = mix(dark, base, std::pow(f, 0.8f));
            // Only the top of a crest gets the extra shine: it begins at f = 0.85 and reaches a
            // share of 0.375 at f = 1.
            c = mix(c, shade(base, 1.25f), std::max(0.0f, f - 0.85f) * 2.5f);
            return shade(c, 0.85f + 0.15f * (1 - v));
          });
}

// A silhouette in one colour that points right at angle 0, with the bell at the far end. The parts
// are turned about the same centre and so stay together at any angle.
void trumpet(Canvas& cv, float cx, float cy, float s, float angleDeg, Rgba c) {
  std::vector<P2> bell = place({{0.4f * s, -0.12f * s}, {1.0f * s, -0.45f * s}, {1.0f * s, 0.45f * s}, {0.4f * s, 0.12f * s}}, cx, cy, angleDeg);
  std::vector<P2> tube = place({{-1.0f * s, 0}, {0.45f * s, 0}}, cx, cy, angleDeg);
  polyline(cv, tube, 0.16f * s, c);
  polygon(cv, bell, c);
  // The points form pairs, 0 with 1 and 2 with 3: the upper and lower end of the two valves.
  std::vector<P2> valves = place({{-0.3f * s, -0.3f * s}, {-0.3f * s, 0}, {0, -0.3f * s}, {0, 0}}, cx, cy, angleDeg);
  line(cv, valves[0], valves[1], 0.1f * s, c);
  line(cv, valves[2], valves[3], 0.1f * s, c);
}

void violin(Canvas& cv, float cx, float cy, float s, float angleDeg, Rgba c) {
  // At angle 0 the neck points up. The four points are the centres of the lower and upper body,
  // then the start of the neck and its end, where the small disc for the head also goes.
  std::vector<P2> p = place({{0, 0.35f * s}, {0, -0.25f * s}, {0, -0.6f * s}, {0, -1.2f * s}}, cx, cy, angleDeg);
  disc(cv, p[0].x, p[0].y, 0.42f * s, c);
  disc(cv, p[1].x, p[1].y, 0.32f * s, c);
  line(cv, p[2], p[3], 0.12f * s, c);
  disc(cv, p[3].x, p[3].y, 0.1f * s, c);
}

// The skin is a lighter ellipse over the shell's top edge, and the two sticks lean inwards and
// cross above it.
void drum(Canvas& cv, float cx, float cy, float s, Rgba c) {
  roundRect(cv, Rect{cx - 0.7f * s, cy - 0.3f * s, cx + 0.7f * s, cy + 0.45f * s}, 0.1f * s, c);
  ellipse(cv, cx, cy - 0.3f * s, 0.7f * s, 0.22f * s, 0, solid(shade(c, 1.4f)));
  line(cv, {cx - 0.3f * s, cy - 0.5f * s}, {cx + 0.5f * s, cy - 1.0f * s}, 0.08f * s, c);
  line(cv, {cx + 0.3f * s, cy - 0.5f * s}, {cx - 0.4f * s, cy - 1.05f * s}, 0.08f * s, c);
}

// The corners go round the bolt in order; the two close to the middle, at 0.02 s to either side,
// form the steps of the zigzag.
void lightning(Canvas& cv, float cx, float cy, float s, Rgba fill, Rgba outline, float ow) {
  outlinedPolygon(cv,
                  {{cx + 0.15f * s, cy - s},
                   {cx - 0.5f * s, cy + 0.12f * s},
                   {cx - 0.02f * s, cy + 0.12f * s},
                   {cx - 0.2f * s, cy + s},
                   {cx + 0.5f * s, cy - 0.18f * s},
                   {cx + 0.02f * s, cy - 0.18f * s}},
                  linear(cx, cy - s, shade(fill, 1.3f), cx, cy + s, fill), outline, ow);
}

// Fuse, spark and cap are drawn before the ball, which then covers the lower part of the cap so
// that it seems to sit in the ball.
void bomb(Canvas& cv, float cx, float cy, float s) {
  float ow = std::max(2.0f, s * 0.06f);
  polyline(cv, {{cx + 0.45f * s, cy - 0.65f * s}, {cx + 0.75f * s, cy - 1.0f * s}, {cx + 1.0f * s, cy - 0.95f * s}}, 0.1f * s, hex(0x806040));
  star(cv, cx + 1.02f * s, cy - 0.98f * s, 0.3f * s, hex(0xffc020), hex(0xff5010), ow * 0.6f, 10);
  Rect cap{cx + 0.25f * s, cy - 0.85f * s, cx + 0.65f * s, cy - 0.5f * s};
  outlined(cv, cap, [&](float x, float y) { return sdRoundRect(x, y, cap, 0.05f * s); }, solid(hex(0x505060)), kInk, ow);
  outlinedDisc(cv, cx, cy, 0.8f * s, radial(cx - 0.3f * s, cy - 0.3f * s, 1.1f * s, hex(0x606070), hex(0x101018)), kInk, ow);
  ellipse(cv, cx - 0.3f * s, cy - 0.35f * s, 0.2f * s, 0.12f * s, -40, solid(rgba(1, 1, 1, 0.5f)));
}

// Draws just a green arrow pointing up, from cy + s to cy - s, since blockArrow centres its length
// on the given point.
void mushroomGrow(Canvas& cv, float cx, float cy, float s) {
  float ow = std::max(2.0f, s * 0.06f);
  blockArrow(cv, cx, cy, 2.0f * s, 0, hex(0x40c040), kInk, ow);
}

}  // namespace atlas::fig
