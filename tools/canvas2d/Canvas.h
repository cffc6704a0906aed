#pragma once
// A small anti-aliased painter for the asset makers: an RGBA float canvas and shapes given as signed
// distance functions (negative inside, in pixels), filled with a paint (a colour for every pixel).
// Pixels are stored premultiplied, rows from the top; PNG output is straight alpha.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

constexpr Rgba rgba(float r, float g, float b, float a = 1) { return Rgba{r, g, b, a}; }
// 0xRRGGBB.
constexpr Rgba hex(uint32_t rgb, float a = 1) {
  return Rgba{((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
}
inline Rgba mix(Rgba a, Rgba b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// f < 1 darkens towards black, f > 1 lightens towards white (f = 2 is white).
inline Rgba shade(Rgba c, float f) {
  if (f <= 1) return Rgba{c.r * f, c.g * f, c.b * f, c.a};
  return mix(c, Rgba{1, 1, 1, c.a}, f - 1);
}
inline Rgba withAlpha(Rgba c, float a) { return Rgba{c.r, c.g, c.b, a}; }

// The seat colours as the sprite engines tint with them.
constexpr Rgba kSeatColors[4] = {{0.75f, 0.1f, 0.1f, 1}, {0.0f, 0.4f, 1.0f, 1}, {1.0f, 0.5f, 0.0f, 1},
                                 {0.0f, 0.7f, 0.1f, 1}};

struct Rect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float w() const { return x1 - x0; }
  float h() const { return y1 - y0; }
  float cx() const { return (x0 + x1) * 0.5f; }
  float cy() const { return (y0 + y1) * 0.5f; }
  float minSide() const { return std::min(w(), h()); }
  Rect inset(float d) const { return Rect{x0 + d, y0 + d, x1 - d, y1 - d}; }
  Rect inset(float dx, float dy) const { return Rect{x0 + dx, y0 + dy, x1 - dx, y1 - dy}; }
  // A point by fractions of the width and height from the top-left corner.
  float fx(float f) const { return x0 + w() * f; }
  float fy(float f) const { return y0 + h() * f; }
  // A sub-rectangle by fractions.
  Rect sub(float ax, float ay, float bx, float by) const { return Rect{fx(ax), fy(ay), fx(bx), fy(by)}; }
};

struct IRect {
  int x = 0, y = 0, w = 0, h = 0;
  Rect toRect() const { return Rect{float(x), float(y), float(x + w), float(y + h)}; }
};

struct P2 {
  float x = 0, y = 0;
};

class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return w_; }
  int height() const { return h_; }

  // Painting is limited to the clip (the whole canvas by default).
  void setClip(IRect r);
  void resetClip() { clip_ = IRect{0, 0, w_, h_}; }
  IRect clip() const { return clip_; }

  // Source-over of colour c (straight alpha) with coverage cov at pixel (x, y), inside the clip.
  void blend(int x, int y, Rgba c, float cov) {
    if (x < clip_.x || y < clip_.y || x >= clip_.x + clip_.w || y >= clip_.y + clip_.h) return;
    float a = std::clamp(c.a * cov, 0.0f, 1.0f);
    if (a <= 0) return;
    float* p = &px_[(size_t(y) * size_t(w_) + size_t(x)) * 4];
    float k = 1 - a;
    p[0] = c.r * a + p[0] * k;
    p[1] = c.g * a + p[1] * k;
    p[2] = c.b * a + p[2] * k;
    p[3] = a + p[3] * k;
  }
  // Multiplies the pixel's alpha (and its premultiplied colour) by f: an eraser.
  void fade(int x, int y, float f);

  // Straight-alpha colour of a pixel (transparent outside the canvas).
  Rgba at(int x, int y) const;
  float alphaAt(int x, int y) const;

  // For every pixel centre in `box` (clipped): d = sdf(x, y), coverage = clamp(0.5 - d, 0, 1),
  // colour = paint(x, y).
  template <class Sdf, class Paint>
  void fill(Rect box, Sdf sdf, Paint paint) {
    int xa = std::max(clip_.x, int(std::floor(box.x0)) - 1);
    int ya = std::max(clip_.y, int(std::floor(box.y0)) - 1);
    int xb = std::min(clip_.x + clip_.w, int(std::ceil(box.x1)) + 1);
    int yb = std::min(clip_.y + clip_.h, int(std::ceil(box.y1)) + 1);
    for (int y = ya; y < yb; ++y) {
      float py = y + 0.5f;
      for (int x = xa; x < xb; ++x) {
        float pxc = x + 0.5f;
        float d = sdf(pxc, py);
        float cov = std::clamp(0.5f - d, 0.0f, 1.0f);
        if (cov > 0) blend(x, y, paint(pxc, py), cov);
      }
    }
  }

  // Copies another canvas in, its top-left at (x, y), composited over what is here.
  void draw(const Canvas& src, int x, int y);
  // The same, turned a quarter counter-clockwise: the source's top edge lands on the left.
  void drawTurnedCounterClockwise(const Canvas& src, int x, int y);

  // Straight-alpha RGBA8 rows from the top.
  std::vector<uint8_t> toRgba8() const;
  // Half the size in both directions (rounded up), a 2 x 2 box filter on the premultiplied pixels.
  Canvas halved() const;

 private:
  int w_, h_;
  IRect clip_;
  std::vector<float> px_;
};

// Paints.
struct Solid {
  Rgba c;
  Rgba operator()(float, float) const { return c; }
};
inline Solid solid(Rgba c) { return Solid{c}; }

// Colour c0 at (x0, y0) to c1 at (x1, y1), constant across.
struct Linear {
  float x0, y0, dx, dy, inv;
  Rgba c0, c1;
  Rgba operator()(float x, float y) const { return mix(c0, c1, ((x - x0) * dx + (y - y0) * dy) * inv); }
};
inline Linear linear(float x0, float y0, Rgba c0, float x1, float y1, Rgba c1) {
  float dx = x1 - x0, dy = y1 - y0;
  float l2 = dx * dx + dy * dy;
  return Linear{x0, y0, dx, dy, l2 > 0 ? 1 / l2 : 0, c0, c1};
}

// Colour c0 at the centre to c1 at radius r.
struct Radial {
  float cx, cy, r;
  Rgba c0, c1;
  Rgba operator()(float x, float y) const { return mix(c0, c1, std::hypot(x - cx, y - cy) / r); }
};
inline Radial radial(float cx, float cy, float r, Rgba c0, Rgba c1) { return Radial{cx, cy, r, c0, c1}; }

// Signed distances.
inline float sdCircle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
float sdSegment(float x, float y, P2 a, P2 b);
float sdRoundRect(float x, float y, Rect r, float radius);
// Approximate, good for anti-aliasing; angle in degrees, clockwise on the canvas (y down).
float sdEllipse(float x, float y, float cx, float cy, float rx, float ry, float angleDeg = 0);
float sdPolygon(float x, float y, const std::vector<P2>& pts);

// Shapes.
template <class Paint>
void disc(Canvas& cv, float cx, float cy, float r, Paint paint) {
  cv.fill(Rect{cx - r, cy - r, cx + r, cy + r}, [=](float x, float y) { return sdCircle(x, y, cx, cy, r); }, paint);
}
inline void disc(Canvas& cv, float cx, float cy, float r, Rgba c) { disc(cv, cx, cy, r, solid(c)); }

template <class Paint>
void ring(Canvas& cv, float cx, float cy, float rOuter, float rInner, Paint paint) {
  float mid = (rOuter + rInner) * 0.5f, half = (rOuter - rInner) * 0.5f;
  cv.fill(Rect{cx - rOuter, cy - rOuter, cx + rOuter, cy + rOuter},
          [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - mid) - half; }, paint);
}
inline void ring(Canvas& cv, float cx, float cy, float rOuter, float rInner, Rgba c) {
  ring(cv, cx, cy, rOuter, rInner, solid(c));
}

template <class Paint>
void roundRect(Canvas& cv, Rect r, float radius, Paint paint) {
  cv.fill(r, [=](float x, float y) { return sdRoundRect(x, y, r, radius); }, paint);
}
inline void roundRect(Canvas& cv, Rect r, float radius, Rgba c) { roundRect(cv, r, radius, solid(c)); }

template <class Paint>
void ellipse(Canvas& cv, float cx, float cy, float rx, float ry, float angleDeg, Paint paint) {
  float m = std::max(rx, ry);
  cv.fill(Rect{cx - m, cy - m, cx + m, cy + m},
          [=](float x, float y) { return sdEllipse(x, y, cx, cy, rx, ry, angleDeg); }, paint);
}
inline void ellipse(Canvas& cv, float cx, float cy, float rx, float ry, Rgba c) { ellipse(cv, cx, cy, rx, ry, 0, solid(c)); }

// A straight stroke with round ends.
template <class Paint>
void line(Canvas& cv, P2 a, P2 b, float width, Paint paint) {
  float h = width * 0.5f;
  Rect box{std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h, std::max(a.y, b.y) + h};
  cv.fill(box, [=](float x, float y) { return sdSegment(x, y, a, b) - h; }, paint);
}
inline void line(Canvas& cv, P2 a, P2 b, float width, Rgba c) { line(cv, a, b, width, solid(c)); }

Rect boundsOf(const std::vector<P2>& pts, float pad = 0);

// A stroke along a polyline, one shape (joints do not double up under a translucent paint).
template <class Paint>
void polyline(Canvas& cv, const std::vector<P2>& pts, float width, Paint paint) {
  if (pts.size() < 2) return;
  float h = width * 0.5f;
  cv.fill(boundsOf(pts, h),
          [&pts, h](float x, float y) {
            float d = 1e9f;
            for (size_t i = 0; i + 1 < pts.size(); ++i) d = std::min(d, sdSegment(x, y, pts[i], pts[i + 1]));
            return d - h;
          },
          paint);
}
inline void polyline(Canvas& cv, const std::vector<P2>& pts, float width, Rgba c) { polyline(cv, pts, width, solid(c)); }

template <class Paint>
void polygon(Canvas& cv, const std::vector<P2>& pts, Paint paint) {
  if (pts.size() < 3) return;
  cv.fill(boundsOf(pts), [&pts](float x, float y) { return sdPolygon(x, y, pts); }, paint);
}
inline void polygon(Canvas& cv, const std::vector<P2>& pts, Rgba c) { polygon(cv, pts, solid(c)); }

// An outline: the polygon's edge, `width` wide, centred on it.
template <class Paint>
void polygonOutline(Canvas& cv, const std::vector<P2>& pts, float width, Paint paint) {
  if (pts.size() < 3) return;
  float h = width * 0.5f;
  cv.fill(boundsOf(pts, h), [&pts, h](float x, float y) { return std::fabs(sdPolygon(x, y, pts)) - h; }, paint);
}
inline void polygonOutline(Canvas& cv, const std::vector<P2>& pts, float width, Rgba c) {
  polygonOutline(cv, pts, width, solid(c));
}

// Point lists.
// Angles in degrees, 0 pointing up, growing clockwise on the canvas.
P2 polar(float cx, float cy, float r, float angleDeg);
std::vector<P2> starPoints(float cx, float cy, float rOuter, float rInner, int points, float rotationDeg = 0);
std::vector<P2> regularPoints(float cx, float cy, float r, int sides, float rotationDeg = 0);
std::vector<P2> arcPoints(float cx, float cy, float r, float a0Deg, float a1Deg, int steps = 48);
// A gear: `teeth` teeth between the two radii.
std::vector<P2> gearPoints(float cx, float cy, float rOuter, float rInner, int teeth);

// A filled shape with a dark outline around it: the outline is the shape grown by `outline` pixels.
template <class Paint>
void outlinedPolygon(Canvas& cv, const std::vector<P2>& pts, Paint paint, Rgba outlineColor, float outline) {
  float o = outline;
  cv.fill(boundsOf(pts, o), [&pts, o](float x, float y) { return sdPolygon(x, y, pts) - o; }, solid(outlineColor));
  polygon(cv, pts, paint);
}
template <class Paint>
void outlinedDisc(Canvas& cv, float cx, float cy, float r, Paint paint, Rgba outlineColor, float outline) {
  disc(cv, cx, cy, r + outline, outlineColor);
  disc(cv, cx, cy, r, paint);
}

}  // namespace art
