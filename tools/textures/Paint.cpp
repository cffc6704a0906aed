/*
 * Finds the painter for a texture path by asking each group in turn, and supplies the noise and
 * pixel fill that painters share. The noise is layered: hash01 gives each lattice point a fixed
 * value, noise blends the four round a point, and fbm sums noise at rising frequencies. None of
 * these functions keeps state between calls.
 */
#include "tools/textures/Paint.h"

#include <algorithm>

namespace tex {

std::optional<Painter> painterFor(std::string_view path) {
  for (auto* group : {&bodyPainter, &stagePainter, &auditoriumPainter, &effectPainter})
    if (std::optional<Painter> p = group(path)) return p;
  return std::nullopt;
}

float hash01(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2147483647u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // 24 bits fit a float exactly, so the result stays below 1 and hash * 4 truncates to 0 to 3.
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0x1000000);
}

float noise(float x, float y, int seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  float tx = x - fx, ty = y - fy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  const float a = hash01(ix, iy, seed), b = hash01(ix + 1, iy, seed);
  const float c = hash01(ix, iy + 1, seed), d = hash01(ix + 1, iy + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float fbm(float x, float y, int seed, int octaves) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += noise(x, y, seed + i * 101) * amp;
    norm += amp;
    x *= 2.03f;
    y *= 2.03f;
    amp *= 0.5f;
  }
  // Four octaves weigh 0.9375 together; dividing restores the full range. It needs at least one
  // octave, or this is 0 / 0.
  return sum / norm;
}

void setPixels(Canvas& cv, art::IRect r, const std::function<Rgba(float x, float y)>& paint) {
  const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
  const int x1 = std::min(cv.width(), r.x + r.w), y1 = std::min(cv.height(), r.y + r.h);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      cv.fade(x, y, 0);
      cv.blend(x, y, paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 1);
    }
}

}  // namespace tex
