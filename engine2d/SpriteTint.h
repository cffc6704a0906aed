#pragma once
// How a sprite's vertex colour tints its texel. This is the one place the rule is written down; the
// sprite engines and the renderer's sprite shader both follow it.
//
// New sprites get the tint (0.5, 0.5, 0.5, 1), and that tint must show the art exactly as drawn. So the
// renderer doubles the vertex colour's red, green and blue, and takes its alpha as it is:
//
//   drawn.rgb = clamp(vertex.rgb * kSpriteTintScale * texel.rgb, 0, 1)
//   drawn.a   = vertex.a * texel.a
//
// (then times the material's own colour, white by default). A tint channel of kSpriteTintUnit (0.5)
// leaves the texel's channel unchanged, 1 doubles it, 0 blackens it; an alpha of 1 keeps the texel's
// alpha. Atlases are drawn in their true colours for this rule.
#include "platform/core/Math.h"

inline constexpr float kSpriteTintUnit = 0.5f;
inline constexpr float kSpriteTintScale = 1.0f / kSpriteTintUnit;  // 2
inline constexpr plat::Color kSpriteDefaultTint{kSpriteTintUnit, kSpriteTintUnit, kSpriteTintUnit, 1.0f};

// The rule on the CPU, for tests and software paths.
constexpr plat::Color spriteTintedTexel(plat::Color vertex, plat::Color texel) {
  auto sat = [](float v) { return v < 0 ? 0.0f : (v > 1 ? 1.0f : v); };
  return plat::Color{sat(vertex.r * kSpriteTintScale * texel.r), sat(vertex.g * kSpriteTintScale * texel.g),
                     sat(vertex.b * kSpriteTintScale * texel.b), sat(vertex.a * texel.a)};
}
