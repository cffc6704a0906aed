// Stage floors, one pattern per play style, each as the unlit floor ("dark") and as the spotlight shows
// it ("light"); and the auditorium round the stage, full or empty, with its phantom twins.
//
// A floor texture holds the floor disc in the middle (assets/TextureLayout.h), a gold rim round it and
// the velvet apron that hangs down the stage's side beyond that.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/TextureLayout.h"
#include "tools/textures/Paint.h"

namespace tex {

namespace {

namespace L = game_assets::layout;

float coverage(float d, float pixel) { return std::clamp(0.5f - d / pixel, 0.0f, 1.0f); }

float smooth01(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// A point on the floor, in floor radii from the centre (+x to the right of the stage, +z to the back).
struct FloorPoint {
  float x, z;
  float pixel;  // floor radii per texture pixel, for anti-aliasing
  float r() const { return std::hypot(x, z); }
  float angle() const { return std::atan2(z, x); }
};

std::vector<art::P2> starOutline(int points, float outer, float inner, float turn = 0) {
  std::vector<art::P2> p;
  for (int i = 0; i < points * 2; ++i) {
    const float a = turn + static_cast<float>(i) / static_cast<float>(points * 2) * 2 * kPi;
    const float r = i % 2 == 0 ? outer : inner;
    p.push_back({r * std::sin(a), r * std::cos(a)});
  }
  return p;
}

Rgba over(Rgba below, Rgba above, float cov) { return lerp(below, above, cov * above.a); }

// --- the floors, as lit, before the dark version is taken from them --------------------------

Rgba originalFloor(const FloorPoint& p) {
  // Planks running across the stage, each its own tone, with grain and staggered ends.
  const float planks = 14;
  const float pz = (p.z + 1) * 0.5f * planks;
  const int plank = static_cast<int>(std::floor(pz));
  const float inPlank = pz - std::floor(pz);
  const float tone = 0.85f + 0.25f * hash01(plank, 3, 11);
  const float along = p.x * 3 + hash01(plank, 7, 13) * 5;
  const float grain = fbm(along * 2.5f, pz * 6, 17, 4);
  Rgba wood = scaled(art::hex(0xb7793f), tone * (0.82f + 0.3f * grain));
  const float endJoint = std::fabs(std::fmod(along + 100, 1.7f) - 0.85f);
  const float seam = std::min(std::min(inPlank, 1 - inPlank) * 2 / planks, endJoint * 0.4f);
  wood = over(wood, art::hex(0x3a2210), coverage(seam - 0.006f, p.pixel));
  // The inlaid compass star in the middle and a ring near the edge.
  const std::vector<art::P2> star = starOutline(8, 0.36f, 0.12f);
  const float ds = art::sdPolygon(p.x, p.z, star);
  wood = over(wood, art::hex(0x2c1a0c), coverage(ds - 0.012f, p.pixel));
  wood = over(wood, art::hex(0xe9c98e), coverage(ds + 0.004f, p.pixel));
  wood = over(wood, art::hex(0x2c1a0c), coverage(std::fabs(p.r() - 0.86f) - 0.012f, p.pixel));
  return wood;
}

Rgba phantomFloor(const FloorPoint& p) {
  const float vein = std::fabs(fbm(p.x * 3 + 4, p.z * 3, 23, 5) - 0.5f);
  Rgba m = lerp(art::hex(0x1b2a27), art::hex(0x0b1211), fbm(p.x * 2, p.z * 2, 29, 3));
  m = lerp(m, art::hex(0x8fb3a6), std::clamp(1 - vein * 18, 0.0f, 1.0f) * 0.7f);
  // The white half-mask in the middle, its eye hole cut out.
  const float mask = art::sdEllipse(p.x, p.z, 0.06f, 0.02f, 0.28f, 0.36f, 0);
  const float cut = std::max(-(p.x - 0.0f), mask);  // the right half only
  const float eye = art::sdEllipse(p.x, p.z, 0.15f, 0.08f, 0.08f, 0.05f, 0);
  m = over(m, art::hex(0xf2efe6), coverage(std::max(cut, -eye), p.pixel));
  m = over(m, art::hex(0xc9a34a), coverage(std::fabs(p.r() - 0.62f) - 0.015f, p.pixel));
  m = over(m, art::hex(0xc9a34a), coverage(std::fabs(p.r() - 0.66f) - 0.006f, p.pixel));
  // A red rose beside it.
  const float rose = art::sdCircle(p.x, p.z, -0.22f, -0.18f, 0.07f);
  m = over(m, art::hex(0xa0101e), coverage(rose, p.pixel));
  return m;
}

Rgba fatLadyFloor(const FloorPoint& p) {
  const float s = 8;
  const int cx = static_cast<int>(std::floor((p.x + p.z) * s * 0.7071f));
  const int cz = static_cast<int>(std::floor((p.x - p.z) * s * 0.7071f));
  Rgba f = ((cx + cz) & 1) ? art::hex(0xc9508f) : art::hex(0xe38ab6);
  f = scaled(f, 0.9f + 0.15f * fbm(p.x * 6, p.z * 6, 31, 3));
  // A gold crown in the middle.
  const std::vector<art::P2> crown = {{-0.34f, -0.2f}, {0.34f, -0.2f}, {0.38f, 0.22f}, {0.19f, 0.04f}, {0.0f, 0.3f},
                                      {-0.19f, 0.04f}, {-0.38f, 0.22f}};
  const float dc = art::sdPolygon(p.x, p.z, crown);
  f = over(f, art::hex(0x6e2a4a), coverage(dc - 0.015f, p.pixel));
  f = over(f, art::hex(0xf3c64a), coverage(dc, p.pixel));
  for (float x : {-0.38f, 0.0f, 0.38f}) f = over(f, art::hex(0xfff1b0), coverage(art::sdCircle(p.x, p.z, x, x == 0 ? 0.33f : 0.25f, 0.04f), p.pixel));
  f = over(f, art::hex(0xf3c64a), coverage(std::fabs(p.r() - 0.88f) - 0.015f, p.pixel));
  return f;
}

Rgba royalRumbleFloor(const FloorPoint& p) {
  Rgba f = scaled(art::hex(0xd8dde4), 0.9f + 0.12f * fbm(p.x * 20, p.z * 20, 37, 2));
  f = over(f, art::hex(0x2451b8), coverage(p.r() - 0.45f, p.pixel));
  const float ds = art::sdPolygon(p.x, p.z, starOutline(5, 0.38f, 0.16f));
  f = over(f, art::hex(0xd8202a), coverage(ds, p.pixel));
  f = over(f, art::hex(0xd8202a), coverage(std::fabs(p.r() - 0.88f) - 0.03f, p.pixel));
  f = over(f, art::hex(0xffffff), coverage(std::fabs(p.r() - 0.8f) - 0.01f, p.pixel));
  return f;
}

Rgba powerupsFloor(const FloorPoint& p) {
  const float s = 5;
  const int tx = static_cast<int>(std::floor((p.x + 1) * s)), tz = static_cast<int>(std::floor((p.z + 1) * s));
  const Rgba colours[4] = {art::hex(0xe84a3c), art::hex(0x3c7be8), art::hex(0xf2c230), art::hex(0x3cbf58)};
  Rgba f = colours[static_cast<int>(hash01(tx, tz, 41) * 4) & 3];
  const float fx = (p.x + 1) * s - std::floor((p.x + 1) * s), fz = (p.z + 1) * s - std::floor((p.z + 1) * s);
  const float edge = std::min(std::min(fx, 1 - fx), std::min(fz, 1 - fz));
  f = scaled(f, 0.75f + 0.35f * smooth01(edge * 8));
  // A coin on every other tile.
  if (((tx + tz) & 1) == 0) {
    const float d = art::sdCircle(fx, fz, 0.5f, 0.5f, 0.22f) / s;
    f = over(f, art::hex(0xfff0a0), coverage(d, p.pixel));
    f = over(f, art::hex(0xd9a520), coverage(std::fabs(d) - 0.004f, p.pixel));
  }
  return f;
}

Rgba lastManFloor(const FloorPoint& p) {
  const int ring = static_cast<int>(std::floor(p.r() / 0.18f));
  Rgba f = (ring & 1) ? art::hex(0xf1e6cc) : art::hex(0xc0272d);
  const float edge = std::fabs(p.r() / 0.18f - std::round(p.r() / 0.18f)) * 0.18f;
  f = over(f, art::hex(0x40100f), coverage(edge - 0.004f, p.pixel));
  const float cross = std::min(std::fabs(p.x), std::fabs(p.z));
  f = over(f, art::hex(0x1b1b1b), coverage(cross - 0.006f, p.pixel) * (p.r() < 0.95f ? 1.0f : 0.0f));
  return scaled(f, 0.92f + 0.1f * fbm(p.x * 8, p.z * 8, 43, 2));
}

Rgba penguinFloor(const FloorPoint& p) {
  Rgba f = lerp(art::hex(0xcfe9f7), art::hex(0x8ec6e6), fbm(p.x * 2.5f, p.z * 2.5f, 47, 4));
  // Cracks in the ice: the ridges of a noise field.
  const float n = fbm(p.x * 4 + 9, p.z * 4 - 3, 53, 4);
  const float crack = std::fabs(n - 0.5f);
  f = lerp(f, art::hex(0xffffff), std::clamp(1 - crack * 40, 0.0f, 1.0f) * 0.8f);
  // Frost towards the edge, and a snowflake in the middle.
  f = lerp(f, art::hex(0xf6fbff), smooth01((p.r() - 0.7f) * 3.3f) * 0.6f);
  float flake = 1e9f;
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * kPi / 3;
    const art::P2 tip{0.35f * std::sin(a), 0.35f * std::cos(a)};
    flake = std::min(flake, art::sdSegment(p.x, p.z, {0, 0}, tip));
    const art::P2 mid{0.2f * std::sin(a), 0.2f * std::cos(a)};
    for (float b : {a + 0.6f, a - 0.6f})
      flake = std::min(flake, art::sdSegment(p.x, p.z, mid, {mid.x + 0.09f * std::sin(b), mid.y + 0.09f * std::cos(b)}));
  }
  f = over(f, art::hex(0xffffff), coverage(flake - 0.018f, p.pixel));
  return f;
}

using FloorFn = Rgba (*)(const FloorPoint&);

struct StageStyle {
  const char* name;
  FloorFn floor;
};

constexpr StageStyle kStyles[] = {{"original", originalFloor},   {"phantom", phantomFloor},
                                  {"fatlady", fatLadyFloor},      {"RoyalRumble", royalRumbleFloor},
                                  {"powerups", powerupsFloor},    {"lastmanstanding", lastManFloor},
                                  {"penguin", penguinFloor}};

void paintStage(Canvas& cv, FloorFn floor, bool lit) {
  const float size = static_cast<float>(cv.width());
  setPixels(cv, art::IRect{0, 0, cv.width(), cv.height()}, [&](float x, float y) {
    const float u = x / size, v = y / size;
    const float du = u - 0.5f, dv = v - 0.5f;
    const float r = std::hypot(du, dv);
    const float pixel = 1 / (L::kStageFloorUv * size);
    Rgba c;
    if (r <= L::kStageFloorUv + 0.5f / size) {
      // The picture point (0.5 - k x, 0.5 + k z) across and down (assets/TextureLayout.h).
      c = floor(FloorPoint{-du / L::kStageFloorUv, dv / L::kStageFloorUv, pixel});
    } else if (r <= L::kStageRimUv) {
      const float t = (r - L::kStageFloorUv) / (L::kStageRimUv - L::kStageFloorUv);
      c = scaled(art::hex(0xd9a93a), 0.7f + 0.5f * std::sin(t * kPi));
    } else if (r <= L::kStageApronUv + 0.01f) {
      const float a = std::atan2(dv, du);
      const float fold = 0.7f + 0.3f * std::sin(a * 90);
      const float t = (r - L::kStageRimUv) / (L::kStageApronUv - L::kStageRimUv);
      c = scaled(art::hex(0x8c1020), fold * (1 - 0.35f * t));
      if (t > 0.82f) c = scaled(art::hex(0xd9a93a), 0.7f + 0.3f * std::sin(a * 400));
    } else {
      c = art::hex(0x050305);
    }
    // The floor's edge against the rim: a dark line.
    c = over(c, art::hex(0x1a0f08), coverage(std::fabs(r - L::kStageFloorUv) - 0.6f / size, 1 / size));
    if (lit) {
      // The light: warmer and brighter, brightest in the middle of the floor.
      const Rgba warm = Rgba{std::min(1.0f, c.r * 1.12f + 0.06f), std::min(1.0f, c.g * 1.08f + 0.05f),
                             std::min(1.0f, c.b * 0.98f + 0.02f), 1};
      return warm;
    }
    // Unlit: dimmer and cooler.
    return Rgba{c.r * 0.5f, c.g * 0.52f, c.b * 0.62f + 0.02f, 1};
  });
}

// --- auditorium ---------------------------------------------------------------------------------

struct Audience {
  bool full, phantom;
};

void paintAuditorium(Canvas& cv, Audience a) {
  const int size = cv.width();
  const float fsize = static_cast<float>(size);
  const float seatsTop = L::kAuditoriumSeatsV0 * fsize, seatsBottom = L::kAuditoriumSeatsV1 * fsize;
  const float rowH = (seatsBottom - seatsTop) / static_cast<float>(L::kAuditoriumSeatRows);
  const float seatW = 32;  // 16 seats across, so the band repeats seamlessly round the ring
  const Rgba velvet = a.phantom ? art::hex(0x1f4a40) : art::hex(0x8e1424);
  const Rgba carpet = a.phantom ? art::hex(0x0b1413) : art::hex(0x2a0c10);
  const Rgba wood = a.phantom ? art::hex(0x3a3a30) : art::hex(0x6a3a1c);

  setPixels(cv, art::IRect{0, 0, size, size}, [&](float x, float y) {
    if (y < seatsBottom) {
      const float rows = (y - seatsTop) / rowH;
      const float t = rows - std::floor(rows);
      const float sx = std::fmod(x, seatW) / seatW;
      Rgba c = scaled(carpet, 0.8f + 0.3f * fbm(x * 0.1f, y * 0.1f, 61, 2));
      const float inSeat = std::min(sx - 0.08f, 0.92f - sx);
      if (inSeat > 0 && t > 0.28f) {
        // The cushion nearer the stage, the back behind it, a wooden rail along the row's back.
        const float shade = t > 0.62f ? 1.0f : 0.75f;
        c = scaled(velvet, shade * (0.85f + 0.2f * std::sin(sx * kPi)));
      }
      if (t > 0.92f) c = scaled(wood, 0.9f + 0.1f * noise(x * 0.3f, y, 67));
      return c;
    }
    if (y < L::kAuditoriumRaysV0 * fsize) return art::hex(0x080506);
    const float u = x / fsize, v = y / fsize;
    if (v > L::kAuditoriumRaysV1) return Rgba{1, 1, 1, 0};
    const float along = (v - L::kAuditoriumRaysV0) / (L::kAuditoriumRaysV1 - L::kAuditoriumRaysV0);
    const float across = std::exp(-std::pow((u - 0.5f) / 0.2f, 2.0f));
    const float alpha = 0.42f * across * (1 - 0.65f * along) * smooth01(along * 8);
    const Rgba light = a.phantom ? art::hex(0xbff5e0) : art::hex(0xfff0c8);
    return art::withAlpha(light, alpha);
  });

  // The people (or, empty, what is left on the seats).
  for (int row = 0; row < L::kAuditoriumSeatRows; ++row) {
    const float rowTop = seatsTop + rowH * static_cast<float>(row);
    for (int s = 0; s < size / static_cast<int>(seatW); ++s) {
      const float cx = (static_cast<float>(s) + 0.5f) * seatW;
      const float h = hash01(s, row, 71);
      if (a.full) {
        const Rgba clothes[5] = {art::hex(0x1c1c24), art::hex(0x3a2a5a), art::hex(0x5a1a1a), art::hex(0x1f3a5a),
                                 art::hex(0x2f4a2a)};
        const Rgba hair[5] = {art::hex(0x2a1a0e), art::hex(0x0e0e10), art::hex(0xd8b060), art::hex(0x9a9aa0),
                              art::hex(0x8a3a16)};
        const Rgba body = a.phantom ? art::hex(0x101514) : clothes[static_cast<int>(h * 5) % 5];
        art::ellipse(cv, cx, rowTop + rowH * 0.58f, 12.5f, 9.5f, 0, art::solid(body));
        const float headY = rowTop + rowH * 0.44f;
        art::disc(cv, cx, headY, 7.5f, a.phantom ? art::hex(0xd8d2c4) : art::hex(0xf0c2a0));
        art::disc(cv, cx, headY - 1.5f, 6.8f, a.phantom ? art::hex(0x0c0c0e) : hair[static_cast<int>(h * 13) % 5]);
        if (a.phantom) {
          // Masks, white, turned to the stage.
          art::ellipse(cv, cx, headY + 4.5f, 6.0f, 3.0f, 0, art::solid(art::hex(0xf4f1e8)));
        } else if (hash01(s, row, 73) > 0.8f) {
          art::disc(cv, cx, headY - 1.5f, 8.5f, art::hex(0x121214));  // a top hat from above
          art::disc(cv, cx, headY - 1.5f, 5.0f, art::hex(0x202026));
        }
      } else if (a.phantom && h > 0.55f) {
        // Cobwebs across the empty seats.
        for (int k = 0; k < 4; ++k) {
          const float ang = static_cast<float>(k) * 0.4f + h;
          art::line(cv, {cx - 14, rowTop + rowH * 0.3f}, {cx - 14 + 26 * std::cos(ang), rowTop + rowH * (0.3f + 0.5f * std::sin(ang))},
                    0.8f, art::withAlpha(art::hex(0xe8f0ec), 0.5f));
        }
      } else if (!a.phantom && h > 0.85f) {
        art::roundRect(cv, art::Rect{cx - 6, rowTop + rowH * 0.4f, cx + 6, rowTop + rowH * 0.55f}, 2,
                       art::hex(0xe8e0c8));  // a programme left behind
      }
    }
  }
}

}  // namespace

std::optional<Painter> stagePainter(std::string_view path) {
  constexpr std::string_view kPrefix = "Levels/Opera/Textures/stage_";
  if (path.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  const std::string name(path.substr(kPrefix.size()));
  for (const StageStyle& s : kStyles)
    for (bool lit : {false, true})
      for (bool low : {false, true}) {
        const std::string want = std::string(s.name) + (lit ? "_light" : "_dark") + (low ? "-low" : "");
        if (name != want) continue;
        const int size = low ? L::kStageLowTextureSize : L::kStageTextureSize;
        FloorFn f = s.floor;
        return Painter{size, size, [f, lit](Canvas& cv) { paintStage(cv, f, lit); }};
      }
  return std::nullopt;
}

std::optional<Painter> auditoriumPainter(std::string_view path) {
  constexpr std::string_view kPrefix = "Levels/Opera/Textures/auditorium_";
  if (path.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  const std::string name(path.substr(kPrefix.size()));
  for (bool full : {true, false})
    for (bool phantom : {false, true}) {
      if (name != std::string(full ? "full" : "empty") + (phantom ? "_phantom" : "")) continue;
      const Audience a{full, phantom};
      return Painter{L::kAuditoriumTextureSize, L::kAuditoriumTextureSize, [a](Canvas& cv) { paintAuditorium(cv, a); }};
    }
  return std::nullopt;
}

}  // namespace tex
