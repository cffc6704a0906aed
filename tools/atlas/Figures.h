#pragma once
// The game's recurring pictures, drawn procedurally: tenors, notes, crown, helmet, icons, round
// buttons, props of the opera house. Sizes are in pixels; (cx, cy) is a centre unless said otherwise.
#include <vector>

#include "tools/canvas2d/Canvas.h"

namespace atlas::fig {

using art::Canvas;
using art::P2;
using art::Rect;
using art::Rgba;

constexpr Rgba kInk = art::hex(0x1b1420);
constexpr Rgba kGold = art::hex(0xf2c230);
constexpr Rgba kGoldDark = art::hex(0xa8740a);
constexpr Rgba kGoldLight = art::hex(0xfff0a0);
constexpr Rgba kVelvet = art::hex(0xa31226);
constexpr Rgba kVelvetDark = art::hex(0x4f0610);
constexpr Rgba kSkin = art::hex(0xf3c48e);
constexpr Rgba kSkinShade = art::hex(0xd99a62);
constexpr Rgba kTux = art::hex(0x23232d);
constexpr Rgba kShirt = art::hex(0xf7f7f7);
constexpr Rgba kCream = art::hex(0xfff4dc);
constexpr Rgba kWhite = art::rgba(1, 1, 1, 1);
constexpr Rgba kSteel = art::hex(0xaab4c0);

// Fills a shape given by its distance function, with an outline `ow` pixels wide around it.
template <class Sdf, class Paint>
void outlined(Canvas& cv, Rect box, Sdf sdf, Paint fill, Rgba outline, float ow) {
  if (ow > 0) cv.fill(box.inset(-ow), [&](float x, float y) { return sdf(x, y) - ow; }, art::solid(outline));
  cv.fill(box, sdf, fill);
}

// A glossy round button: gold rim, face colour, a soft highlight.
void roundButton(Canvas& cv, float cx, float cy, float r, Rgba face);
// A grey pad for pieces the game tints with the seat colour: the tint multiplies these greys.
// `style` 0: plain rim; 1: dotted ring (waiting to join); 2: gauge ticks (in play).
void neutralPad(Canvas& cv, float cx, float cy, float r, bool lit, int style);
// A soft glow ring round a circle.
void glow(Canvas& cv, float cx, float cy, float r0, float r1, Rgba c);

struct TenorLook {
  Rgba suit = kTux;
  Rgba tie = art::hex(0xc01028);
  Rgba hair = art::hex(0x3a2414);
  bool singing = true;  // open mouth; false: a smile
  int arms = 1;         // 0 down, 1 right arm up, 2 both up
  int hat = 0;          // 0 none, 1 Santa, 2 bull horns, 3 penguin hood, 4 wrestler mask, 5 spring
  float bigSmile = 0;   // 1: a wide grin with cheeks
};
// A tenor seen from the front; (cx, cy) is the centre of the head, s its radius.
void tenorFront(Canvas& cv, float cx, float cy, float s, const TenorLook& look);
// A tenor seen from above, facing `headingDeg` (0 up, clockwise); r is the body radius.
void tenorTop(Canvas& cv, float cx, float cy, float r, Rgba seat, float headingDeg);

// Notes. `h` is the note's height; the head sits at the bottom left.
enum class NoteKind { Quarter, Eighth, Sixteenth, BeamedPair, BeamedPair16 };
void note(Canvas& cv, Rect r, NoteKind kind, Rgba fill, Rgba outline, float ow);

void star(Canvas& cv, float cx, float cy, float r, Rgba fill, Rgba outline, float ow, float rotationDeg = 0);
void crown(Canvas& cv, Rect r);
void helmet(Canvas& cv, Rect r);
void gear(Canvas& cv, float cx, float cy, float r, Rgba fill, Rgba outline, float ow);
// A block arrow pointing at angleDeg (0 up, clockwise), `len` long.
void blockArrow(Canvas& cv, float cx, float cy, float len, float angleDeg, Rgba fill, Rgba outline, float ow);
// An arc from a0 to a1 (degrees, 0 up, clockwise) with an arrow head at a1.
void curvedArrow(Canvas& cv, float cx, float cy, float r, float a0, float a1, float width, Rgba fill, Rgba outline,
                 float ow);
void triangle(Canvas& cv, float cx, float cy, float r, float angleDeg, Rgba fill, Rgba outline, float ow);
void house(Canvas& cv, float cx, float cy, float s, Rgba fill);
void infoMark(Canvas& cv, float cx, float cy, float s, Rgba fill);
void heart(Canvas& cv, float cx, float cy, float s, Rgba fill, Rgba outline, float ow);

void rose(Canvas& cv, float cx, float cy, float r);
void moon(Canvas& cv, float cx, float cy, float r, Rgba fill);
void audience(Canvas& cv, Rect r, Rgba heads, int rows);
void spotlightCone(Canvas& cv, float topX, float topY, float topHalf, float baseX, float baseY, float baseHalf,
                   Rgba light);
void stageFloor(Canvas& cv, float cx, float cy, float rx, float ry);
void bullHead(Canvas& cv, float cx, float cy, float s);
void robotHead(Canvas& cv, float cx, float cy, float s);
void phantomMask(Canvas& cv, float cx, float cy, float s);
void fatLady(Canvas& cv, float cx, float cy, float s);
void speedIcon(Canvas& cv, float cx, float cy, float s);
void curtainDrape(Canvas& cv, Rect r, int folds, Rgba base, Rgba dark);
void trumpet(Canvas& cv, float cx, float cy, float s, float angleDeg, Rgba c);
void violin(Canvas& cv, float cx, float cy, float s, float angleDeg, Rgba c);
void drum(Canvas& cv, float cx, float cy, float s, Rgba c);
void lightning(Canvas& cv, float cx, float cy, float s, Rgba fill, Rgba outline, float ow);
void bomb(Canvas& cv, float cx, float cy, float s);
void mushroomGrow(Canvas& cv, float cx, float cy, float s);

}  // namespace atlas::fig
