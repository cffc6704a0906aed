/*
 * Stores the pixels and supplies the distance and point-list functions that the shape templates
 * call. A point list gets its box from boundsOf, fill evaluates a signed distance at each pixel
 * centre in that box, and blend writes the covered colour premultiplied. The clip restricts blend
 * and fade only; reading, halving and export see the whole canvas. Reads and export divide the
 * colour by alpha again.
 */
#include "tools/canvas2d/Canvas.h"

namespace art {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kDeg = kPi / 180.0f;
}  // namespace

// Negative sizes give an empty canvas. The initialisers rely on w_ and h_ being declared before
// clip_ and px_. All zeros means fully transparent.
Canvas::Canvas(int width, int height)
    : w_(std::max(0, width)), h_(std::max(0, height)), clip_{0, 0, w_, h_}, px_(size_t(w_) * size_t(h_) * 4, 0.0f) {}

void Canvas::setClip(IRect r) {
  // Clamping both corners keeps the clip inside the canvas, which blend and fade rely on: they
  // index px_ after checking the clip alone. With x = -5 and w = 20 the clip covers columns 0 to
  // 14.
  int x0 = std::clamp(r.x, 0, w_), y0 = std::clamp(r.y, 0, h_);
  int x1 = std::clamp(r.x + r.w, 0, w_), y1 = std::clamp(r.y + r.h, 0, h_);
  clip_ = IRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Canvas::fade(int x, int y, float f) {
  if (x < clip_.x || y < clip_.y || x >= clip_.x + clip_.w || y >= clip_.y + clip_.h) return;
  float* p = &px_[(size_t(y) * size_t(w_) + size_t(x)) * 4];
  f = std::clamp(f, 0.0f, 1.0f);
  // Colour is premultiplied, so it must shrink along with alpha or the pixel would change hue.
  for (int i = 0; i < 4; ++i) p[i] *= f;
}

Rgba Canvas::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return Rgba{0, 0, 0, 0};
  const float* p = &px_[(size_t(y) * size_t(w_) + size_t(x)) * 4];
  if (p[3] <= 0) return Rgba{0, 0, 0, 0};
  return Rgba{p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

float Canvas::alphaAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
  return px_[(size_t(y) * size_t(w_) + size_t(x)) * 4 + 3];
}

void Canvas::draw(const Canvas& src, int x, int y) {
  for (int sy = 0; sy < src.h_; ++sy)
    for (int sx = 0; sx < src.w_; ++sx) {
      // at() returns straight alpha, the form blend expects before it premultiplies again.
      Rgba c = src.at(sx, sy);
      if (c.a > 0) blend(x + sx, y + sy, c, 1);
    }
}

void Canvas::drawTurnedCounterClockwise(const Canvas& src, int x, int y) {
  // Source pixel (u, v) lands at (v, srcWidth - 1 - u): the top row becomes the left column.
  for (int v = 0; v < src.h_; ++v)
    for (int u = 0; u < src.w_; ++u) {
      Rgba c = src.at(u, v);
      if (c.a > 0) blend(x + v, y + (src.w_ - 1 - u), c, 1);
    }
}

std::vector<uint8_t> Canvas::toRgba8() const {
  std::vector<uint8_t> out(size_t(w_) * size_t(h_) * 4);
  auto q = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (size_t i = 0; i < size_t(w_) * size_t(h_); ++i) {
    const float* p = &px_[i * 4];
    float a = p[3];
    uint8_t a8 = q(a);
    // Alpha that rounds to 0 is written as plain zeros, which also keeps a zero alpha out of the
    // divisions below.
    if (a8 == 0) {
      out[i * 4 + 0] = out[i * 4 + 1] = out[i * 4 + 2] = out[i * 4 + 3] = 0;
      continue;
    }
    out[i * 4 + 0] = q(p[0] / a);
    out[i * 4 + 1] = q(p[1] / a);
    out[i * 4 + 2] = q(p[2] / a);
    out[i * 4 + 3] = a8;
  }
  return out;
}

Canvas Canvas::halved() const {
  Canvas out((w_ + 1) / 2, (h_ + 1) / 2);
  for (int y = 0; y < out.h_; ++y)
    for (int x = 0; x < out.w_; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          // An odd size repeats its last column or row: width 5 becomes 3, and output column 2
          // reads source column 4 twice, so the weights still sum to one.
          int sx = std::min(2 * x + dx, w_ - 1), sy = std::min(2 * y + dy, h_ - 1);
          const float* p = &px_[(size_t(sy) * size_t(w_) + size_t(sx)) * 4];
          for (int i = 0; i < 4; ++i) acc[i] += p[i];
        }
      float* o = &out.px_[(size_t(y) * size_t(out.w_) + size_t(x)) * 4];
      for (int i = 0; i < 4; ++i) o[i] = acc[i] * 0.25f;
    }
  return out;
}

float sdSegment(float x, float y, P2 a, P2 b) {
  float pax = x - a.x, pay = y - a.y, bax = b.x - a.x, bay = b.y - a.y;
  float l2 = bax * bax + bay * bay;
  // h is the nearest point's position along the segment, 0 at a and 1 at b. Coinciding ends reduce
  // to the distance from a point.
  float h = l2 > 0 ? std::clamp((pax * bax + pay * bay) / l2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(pax - bax * h, pay - bay * h);
}

float sdRoundRect(float x, float y, Rect r, float radius) {
  radius = std::min(radius, std::min(r.w(), r.h()) * 0.5f);
  // For a 10 x 10 box at the origin with radius 2, point (8, 0) gives qx = 5 and qy = -3, so the
  // distance is 5 + 0 - 2 = 3.
  float qx = std::fabs(x - r.cx()) - (r.w() * 0.5f - radius);
  float qy = std::fabs(y - r.cy()) - (r.h() * 0.5f - radius);
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float sdEllipse(float x, float y, float cx, float cy, float rx, float ry, float angleDeg) {
  float dx = x - cx, dy = y - cy;
  if (angleDeg != 0) {
    // Turns the point backwards by the angle so that the ellipse can be treated as axis-aligned.
    float c = std::cos(-angleDeg * kDeg), s = std::sin(-angleDeg * kDeg);
    float tx = dx * c - dy * s, ty = dx * s + dy * c;
    dx = tx;
    dy = ty;
  }
  float nx = dx / rx, ny = dy / ry;
  float k0 = std::hypot(nx, ny);
  // The gradient formula would divide by zero at the centre, where the shorter radius is the
  // distance to the edge.
  if (k0 < 1e-6f) return -std::min(rx, ry);
  // First-order distance: (|p/r| - 1) / |grad|.
  float gx = nx / rx, gy = ny / ry;
  float g = std::hypot(gx, gy) / k0;
  return (k0 - 1) / std::max(g, 1e-6f);
}

float sdPolygon(float x, float y, const std::vector<P2>& v) {
  size_t n = v.size();
  // Reads v[0] at once, so the list must not be empty. d stays squared until the return.
  float d = (x - v[0].x) * (x - v[0].x) + (y - v[0].y) * (y - v[0].y);
  float s = 1;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
    float wx = x - v[i].x, wy = y - v[i].y;
    float l2 = ex * ex + ey * ey;
    float h = l2 > 0 ? std::clamp((wx * ex + wy * ey) / l2, 0.0f, 1.0f) : 0.0f;
    float bx = wx - ex * h, by = wy - ey * h;
    d = std::min(d, bx * bx + by * by);
    // Each edge crossing flips the sign, so winding direction doesn't matter. Pairing >= with <
    // counts a vertex shared by two edges once.
    bool c1 = y >= v[i].y, c2 = y < v[j].y, c3 = ex * wy > ey * wx;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

Rect boundsOf(const std::vector<P2>& pts, float pad) {
  // Starts inverted so the first point sets every side; an empty list stays inverted and fill
  // visits no pixels.
  Rect r{1e9f, 1e9f, -1e9f, -1e9f};
  for (const P2& p : pts) {
    r.x0 = std::min(r.x0, p.x);
    r.y0 = std::min(r.y0, p.y);
    r.x1 = std::max(r.x1, p.x);
    r.y1 = std::max(r.y1, p.y);
  }
  return r.inset(-pad);
}

P2 polar(float cx, float cy, float r, float angleDeg) {
  // Angle 0 gives (cx, cy - r) and 90 gives (cx + r, cy), as y grows downwards.
  return P2{cx + r * std::sin(angleDeg * kDeg), cy - r * std::cos(angleDeg * kDeg)};
}

std::vector<P2> starPoints(float cx, float cy, float rOuter, float rInner, int points, float rotationDeg) {
  std::vector<P2> pts;
  // Even steps are tips, odd ones notches: 5 points make 10 vertices, 36 degrees apart.
  for (int i = 0; i < points * 2; ++i)
    pts.push_back(polar(cx, cy, i % 2 ? rInner : rOuter, rotationDeg + i * 180.0f / points));
  return pts;
}

std::vector<P2> regularPoints(float cx, float cy, float r, int sides, float rotationDeg) {
  std::vector<P2> pts;
  for (int i = 0; i < sides; ++i) pts.push_back(polar(cx, cy, r, rotationDeg + i * 360.0f / sides));
  return pts;
}

std::vector<P2> arcPoints(float cx, float cy, float r, float a0Deg, float a1Deg, int steps) {
  std::vector<P2> pts;
  // Includes both ends, so steps + 1 points come back.
  for (int i = 0; i <= steps; ++i) pts.push_back(polar(cx, cy, r, a0Deg + (a1Deg - a0Deg) * i / steps));
  return pts;
}

std::vector<P2> gearPoints(float cx, float cy, float rOuter, float rInner, int teeth) {
  std::vector<P2> pts;
  float step = 360.0f / teeth;
  for (int i = 0; i < teeth; ++i) {
    float a = i * step;
    // Each tooth tapers from 64% of the step at its root to 36% at its tip. With 8 teeth the step
    // is 45 degrees and the tip spans 16.2.
    pts.push_back(polar(cx, cy, rInner, a - step * 0.32f));
    pts.push_back(polar(cx, cy, rOuter, a - step * 0.18f));
    pts.push_back(polar(cx, cy, rOuter, a + step * 0.18f));
    pts.push_back(polar(cx, cy, rInner, a + step * 0.32f));
  }
  return pts;
}

}  // namespace art
