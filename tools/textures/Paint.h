#pragma once
// The texture maker's painters: what each texture path looks like. Every painter is deterministic, so
// the same inputs give the same files.
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tools/canvas2d/Canvas.h"

namespace tex {

using art::Canvas;
using art::Rgba;

constexpr float kPi = 3.14159265358979323846f;

struct Painter {
  int width = 0, height = 0;
  std::function<void(Canvas&)> paint;
};

// The painter for a texture path; none when the maker does not know the path.
std::optional<Painter> painterFor(std::string_view path);

// Groups of painters, each answering for its own paths.
std::optional<Painter> bodyPainter(std::string_view path);
std::optional<Painter> stagePainter(std::string_view path);
std::optional<Painter> auditoriumPainter(std::string_view path);
std::optional<Painter> effectPainter(std::string_view path);

// --- noise and pixel helpers ---
float hash01(int x, int y, int seed);
// Smooth value noise, about one feature per unit.
float noise(float x, float y, int seed);
// A few octaves of it, 0 to 1.
float fbm(float x, float y, int seed, int octaves = 4);

// Sets every pixel of the rectangle (clipped) to paint(x, y), opaque or not, replacing what was there.
void setPixels(Canvas& cv, art::IRect r, const std::function<Rgba(float x, float y)>& paint);

inline Rgba scaled(Rgba c, float f) { return Rgba{c.r * f, c.g * f, c.b * f, c.a}; }
inline Rgba lerp(Rgba a, Rgba b, float t) { return art::mix(a, b, t); }

}  // namespace tex
