// Particle sprites (smoke, spark, glow, snowflake) and the glass-crack decal: white shapes on a clear
// ground, so the effects tint them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/textures/Paint.h"

namespace tex {

namespace {

Rgba white(float alpha) { return Rgba{1, 1, 1, std::clamp(alpha, 0.0f, 1.0f)}; }

// Alpha by the distance from the middle, in half-sizes (0 in the middle, 1 at the border).
void radial(Canvas& cv, const std::function<float(float x, float y, float r)>& alphaOf) {
  // Half the width scales both axes, so this needs a square canvas. On 64 pixels the first pixel
  // centre lands at (0.5 - 32) / 32 = -0.984 and a corner has r of about 1.39, so alphaOf must
  // cope with r above 1.
  const float h = static_cast<float>(cv.width()) * 0.5f;
  setPixels(cv, art::IRect{0, 0, cv.width(), cv.height()}, [&](float x, float y) {
    const float nx = (x - h) / h, ny = (y - h) / h;
    return white(alphaOf(nx, ny, std::hypot(nx, ny)));
  });
}

void smoke(Canvas& cv) {
  radial(cv, [](float x, float y, float r) {
    // Towards the corners 1 - r is negative, and pow of that with 1.3 would be NaN; the clamp
    // leaves them clear.
    const float body = std::clamp(1 - r, 0.0f, 1.0f);
    const float lumps = 0.55f + 0.45f * fbm(x * 2.5f + 5, y * 2.5f + 5, 83, 4);
    return std::pow(body, 1.3f) * lumps * 1.4f;
  });
}

void spark(Canvas& cv) {
  radial(cv, [](float x, float y, float r) {
    const float core = std::exp(-r * r / 0.03f);
    const float glow = std::exp(-r * r / 0.2f) * 0.6f;
    // Each product is a streak along one axis: decay 30 across it keeps it thin, 2.5 along it lets
    // it run on. At x = 0.5, y = 0 the horizontal one gives about 0.29 * 0.9 = 0.26.
    const float rays = (std::exp(-std::fabs(x) * 30) * std::exp(-std::fabs(y) * 2.5f) +
                        std::exp(-std::fabs(y) * 30) * std::exp(-std::fabs(x) * 2.5f)) * 0.9f;
    // The last factor is 1 up to r = 0.75 and falls to 0 at the border, where the rays would
    // otherwise stop in an edge at about 0.07.
    return std::max({core, glow, rays}) * std::clamp((1 - r) * 4, 0.0f, 1.0f);
  });
}

void glow(Canvas& cv) {
  radial(cv, [](float, float, float r) { return std::exp(-r * r / 0.18f) * std::clamp((1 - r) * 5, 0.0f, 1.0f); });
}

void snowflake(Canvas& cv) {
  const float h = static_cast<float>(cv.width()) * 0.5f;
  // The halo has to come first: setPixels replaces every pixel, so it would wipe out arms drawn
  // earlier.
  radial(cv, [](float, float, float r) { return std::exp(-r * r / 0.1f) * 0.35f; });
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * 60;
    const art::P2 tip = art::polar(h, h, h * 0.85f, a);
    art::line(cv, {h, h}, tip, h * 0.12f, white(1));
    for (float side : {-1.0f, 1.0f}) {
      const art::P2 mid = art::polar(h, h, h * 0.5f, a);
      const art::P2 twig = art::polar(mid.x, mid.y, h * 0.25f, a + 50 * side);
      art::line(cv, mid, twig, h * 0.09f, white(1));
    }
  }
  art::disc(cv, h, h, h * 0.16f, white(1));
}

// A crack: splinters from a point of impact, each a jagged walk outwards with side branches, and
// broken rings between them.
void glassCrack(Canvas& cv) {
  const float size = static_cast<float>(cv.width());
  const float c = size * 0.5f;
  const Rgba line = Rgba{0.92f, 0.97f, 1.0f, 0.9f};
  const Rgba shadow = Rgba{0.1f, 0.12f, 0.16f, 0.35f};
  const int spokes = 11;
  std::vector<std::vector<art::P2>> paths;
  for (int i = 0; i < spokes; ++i) {
    // Spoke i starts within the first 0.6 of its own sector of 360 / 11 = 32.7 degrees, so
    // neighbours start at least 13 degrees apart.
    float a = (static_cast<float>(i) + hash01(i, 1, 91) * 0.6f) / static_cast<float>(spokes) * 360;
    std::vector<art::P2> pts = {{c, c}};
    float r = 0;
    const float reach = size * (0.28f + 0.2f * hash01(i, 2, 91));
    for (int k = 0; r < reach; ++k) {
      r += size * 0.035f;
      a += (hash01(i, k + 10, 93) - 0.5f) * 24;
      pts.push_back(art::polar(c, c, r, a));
      // One chance of a fork, at the fourth step. The shortest reach, 0.28 of the size, takes
      // about eight steps of 0.035, so every spoke gets that far.
      if (k == 3 && hash01(i, 5, 97) > 0.4f) {
        std::vector<art::P2> branch = {pts.back()};
        float b = a + (hash01(i, 6, 97) > 0.5f ? 35.0f : -35.0f), rb = r;
        for (int j = 0; j < 4; ++j) {
          rb += size * 0.03f;
          b += (hash01(i, j + 30, 99) - 0.5f) * 20;
          branch.push_back(art::polar(c, c, rb, b));
        }
        paths.push_back(branch);
      }
    }
    paths.push_back(pts);
  }
  for (float ringR : {size * 0.11f, size * 0.22f}) {
    for (int i = 0; i < spokes; ++i) {
      // The ring's radius goes into the hash (28 and 56 at size 256), so the two rings break in
      // different places.
      if (hash01(i, static_cast<int>(ringR), 101) < 0.35f) continue;
      const float a0 = static_cast<float>(i) / static_cast<float>(spokes) * 360, a1 = a0 + 360.0f / static_cast<float>(spokes);
      paths.push_back(art::arcPoints(c, c, ringR * (0.95f + 0.1f * hash01(i, 7, 103)), a0, a1, 6));
    }
  }
  // All shadows go down before any bright line; in a single pass, a later path's shadow would dull
  // the lines it crosses.
  for (const auto& p : paths) art::polyline(cv, p, 3.0f, shadow);
  for (const auto& p : paths) art::polyline(cv, p, 1.4f, line);
  art::disc(cv, c, c, size * 0.03f, Rgba{1, 1, 1, 0.85f});
}

struct Effect {
  const char* path;
  int size;
  void (*paint)(Canvas&);
};

constexpr Effect kEffects[] = {
    {"Effects/Textures/particle_smoke", 64, smoke},   {"Effects/Textures/particle_spark", 64, spark},
    {"Effects/Textures/particle_glow", 64, glow},     {"Effects/Textures/snowflake", 32, snowflake},
    {"Effects/Textures/glass_crack", 256, glassCrack},
};

}  // namespace

std::optional<Painter> effectPainter(std::string_view path) {
  for (const Effect& e : kEffects)
    if (path == e.path) return Painter{e.size, e.size, e.paint};
  return std::nullopt;
}

}  // namespace tex
