// The stage and what stands round it: the floor, the spotlight's disc and cone, the audience with its
// light rays, the moon and the stars, and the phantom who peeks in from the wings.
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/Build.h"
#include "platform/core/Animation.h"

namespace game_assets::build {

using plat::Color;
using plat::SceneObject;
using plat::Vector2;
using plat::Vector3;

namespace {

constexpr float kRimRadius = 4.25f;
constexpr float kPitFloor = -2.2f;         // as deep as the stage's apron goes
constexpr float kSurroundRadius = 160.0f;  // past the widest view of the highest camera

// The floor's mapping, shared by the stage and the spotlight disc.
Vector2 floorUv(Vector3 p) {
  return Vector2{0.5f - layout::kStageUvPerUnit * p.x, 0.5f - layout::kStageUvPerUnit * p.z};
}

std::shared_ptr<plat::Mesh> stageMesh() {
  MeshBuilder m(false);
  m.setMapper([](const SurfacePoint& p) { return floorUv(p.local); });
  m.ring({0, 0, 0}, 0, layout::kStageFloorRadius, 64);
  m.ring({0, 0, 0}, layout::kStageFloorRadius, kRimRadius, 64);
  // The apron down the side takes the texture's outer band, top to bottom.
  m.setMapper([](const SurfacePoint& p) {
    const float len = std::max(std::hypot(p.local.x, p.local.z), 1e-4f);
    const float r = layout::kStageRimUv + (layout::kStageApronUv - layout::kStageRimUv) * p.param.y;
    return Vector2{0.5f - r * p.local.x / len, 0.5f - r * p.local.z / len};
  });
  m.tube({0, 0, 0}, {0, kPitFloor, 0}, kRimRadius, kRimRadius + 0.12f, 64, false, false);
  return m.build();
}

std::shared_ptr<plat::Mesh> discMesh() {
  constexpr float r = 1.1f, soft = 0.22f;
  MeshBuilder m(true);
  m.setColor(color::white);
  m.setMapper([](const SurfacePoint& p) { return floorUv(p.local); });
  m.ring({0, 0, 0}, 0, r - soft, 48);
  m.ring({0, 0, 0}, r - soft, r, 48);
  m.setAlpha(0, [=](Vector3 p) { return std::clamp((r - std::hypot(p.x, p.z)) / soft, 0.0f, 1.0f); });
  return m.build();
}

std::shared_ptr<plat::Mesh> coneMesh() {
  // From the disc up and out to the lamp: local +z points away from the stage centre.
  constexpr float top = 6.0f;
  MeshBuilder m(true);
  m.setColor({1.0f, 0.96f, 0.82f});
  m.tube({0, 0.02f, 0}, {0, top, 7.0f}, 1.05f, 0.22f, 32, false, false);
  m.tube({0, 0.02f, 0}, {0, top, 7.0f}, 0.7f, 0.12f, 24, false, false);
  m.setAlpha(0, [=](Vector3 p) { return 0.16f - 0.14f * std::clamp(p.y / top, 0.0f, 1.0f); });
  return m.build();
}

std::shared_ptr<plat::Mesh> audienceMesh() {
  using namespace layout;
  MeshBuilder m(false);
  struct Tier {
    float r0, r1, y0, y1;
  };
  const Tier tiers[3] = {{4.7f, 7.3f, 0.0f, 0.5f}, {7.3f, 9.9f, 0.8f, 1.3f}, {9.9f, 12.5f, 1.6f, 2.1f}};
  // What the camera sees round the seats, from every place it takes (the lobby's way in starts 27 above
  // the stage with a wide view): the pit between the stage's edge and the first tier, with its floor and
  // its wall up to the seats, and the dark beyond the last tier far past the view's edges, in the riser's
  // dark. No part of the view is left to the window's clear colour.
  m.setMapper([](const SurfacePoint& p) {
    return Vector2{p.param.x * 8, vFromTop(0.5f * (kAuditoriumSeatsV1 + kAuditoriumRaysV0))};
  });
  // Each piece reaches a little under the seats it meets. The pit's floor ends just behind the pit's
  // wall: what shows of it is the ring between the stage's apron (the stage shrinks with fewer seats)
  // and the wall. Run on under the tiers it was the frame's most wasted pixels, drawn there and then
  // painted over by the seats; what it still did there was to close the slivers a tier's edge and its
  // riser leave between their two 96-gons, so a narrow dark ledge a hair under each such seam closes
  // them now (under the tier's edge and behind the riser at a riser's foot, behind the riser alone at
  // its top, where the tier below shows in front of it). They come first: the audience is drawn as one
  // transparent mesh in its own order, so the seats go over them.
  m.ring({0, kPitFloor, 0}, 0, tiers[0].r0 + 0.1f, 96);
  constexpr float kLedgeDrop = 0.005f, kLedgeIn = 0.02f, kLedgeOut = 0.1f;
  for (int i = 1; i < 3; ++i) {
    const float r = tiers[i].r0;
    m.ring({0, tiers[i - 1].y1 - kLedgeDrop, 0}, r - kLedgeIn, r + kLedgeOut, 96);
    m.ring({0, tiers[i].y0 - kLedgeDrop, 0}, r, r + kLedgeOut, 96);
  }
  m.tube({0, kPitFloor, 0}, {0, tiers[0].y0 + 0.02f, 0}, tiers[0].r0 + 0.02f, tiers[0].r0 + 0.02f, 96, false, false);
  m.ring({0, tiers[2].y1 - 0.1f, 0}, tiers[2].r1 - 0.5f, kSurroundRadius, 96);
  const float rowV = (kAuditoriumSeatsV1 - kAuditoriumSeatsV0) / 3.0f;
  for (int i = 0; i < 3; ++i) {
    const Tier& t = tiers[i];
    const float v0 = kAuditoriumSeatsV0 + rowV * static_cast<float>(i);
    m.setMapper([=](const SurfacePoint& p) {
      return Vector2{p.param.x * static_cast<float>(kAuditoriumRepeats), vFromTop(v0 + rowV * p.param.y)};
    });
    m.ring({0, t.y0, 0}, t.r0, t.r1, 96, t.y1 - t.y0);
    if (i > 0) {
      // The riser up from the tier below: the dark strip between the seats and the rays.
      m.setMapper([](const SurfacePoint& p) {
        return Vector2{p.param.x * 8, vFromTop(0.5f * (kAuditoriumSeatsV1 + kAuditoriumRaysV0))};
      });
      m.tube({0, tiers[i - 1].y1, 0}, {0, t.y0, 0}, t.r0, t.r0, 96, false, false);
    }
  }
  // Light rays from the galleries down onto the stage's edge.
  m.setMapper([](const SurfacePoint& p) {
    return Vector2{p.param.x, vFromTop(kAuditoriumRaysV0 + (kAuditoriumRaysV1 - kAuditoriumRaysV0) * p.param.y)};
  });
  for (int i = 0; i < 8; ++i) {
    const float a = (static_cast<float>(i) + 0.5f) / 8.0f * 2 * plat::kPi;
    const Vector3 out{std::sin(a), 0, std::cos(a)}, side{std::cos(a), 0, -std::sin(a)};
    const Vector3 src = out * 11.5f + Vector3{0, 4.5f, 0}, dst = out * 4.9f + Vector3{0, 0.7f, 0};
    m.quad(src - side * 0.7f, src + side * 0.7f, dst + side * 1.6f, dst - side * 1.6f);
  }
  return m.build();
}

std::shared_ptr<plat::Mesh> moonMesh() {
  // A crescent in the local (y, z) plane, a little thick along x; the prop is turned to face up.
  constexpr float R = 0.45f, r = 0.38f, d = 0.2f;
  const float cuspB = (R * R - r * r + d * d) / (2 * d);
  const float cuspA = std::sqrt(std::max(R * R - cuspB * cuspB, 0.0f));
  const float o0 = std::atan2(cuspB, -cuspA), o1 = std::atan2(cuspB, cuspA) + 2 * plat::kPi;
  const float i0 = std::atan2(cuspB - d, -cuspA), i1 = std::atan2(cuspB - d, cuspA) + 2 * plat::kPi;
  std::vector<Vector2> outer, inner;
  for (int k = 0; k <= 32; ++k) {
    const float t = static_cast<float>(k) / 32.0f;
    const float po = o0 + (o1 - o0) * t, pi = i0 + (i1 - i0) * t;
    outer.push_back({R * std::cos(po), R * std::sin(po)});
    inner.push_back({r * std::cos(pi), d + r * std::sin(pi)});
  }
  MeshBuilder m(true);
  m.setColor({1.0f, 0.95f, 0.7f});
  m.bandYZ(outer, inner, -0.05f, 0.05f);
  return m.build();
}

std::shared_ptr<plat::Mesh> starMesh() {
  std::vector<Vector2> outline;
  for (int i = 0; i < 10; ++i) {
    const float a = static_cast<float>(i) / 10.0f * 2 * plat::kPi;
    const float rr = i % 2 == 0 ? 0.16f : 0.068f;
    outline.push_back({rr * std::cos(a), rr * std::sin(a)});
  }
  MeshBuilder m(true);
  m.setColor({1.0f, 0.93f, 0.58f});
  m.faceted(outline, 0.05f);
  return m.build();
}

// --- the phantom --------------------------------------------------------------------------------
// World units, facing local +z (the stage once the template's turn is applied). "Figure" slides in
// from behind the wings and out again; at rest it stands out of sight.

constexpr float kPhantomHidden = -6.0f;

struct PhantomParts {
  std::shared_ptr<plat::Mesh> body, head, arm;
  std::shared_ptr<plat::AnimationClip> peek;
};

PhantomParts makePhantom() {
  const Color cape{0.1f, 0.08f, 0.16f};
  const Color lining{0.7f, 0.04f, 0.1f};
  PhantomParts p;
  {
    MeshBuilder m(true);
    m.setColor(cape);
    m.tube({0, 5.6f, 0}, {0, 0.2f, -0.3f}, 1.0f, 2.3f, 20, false, false);
    m.ellipsoid({0, 4.2f, 0.2f}, {0.9f, 1.5f, 0.7f}, 14, 10);
    m.setColor(color::white);
    m.ellipsoid({0, 4.5f, 0.55f}, {0.42f, 0.95f, 0.35f}, 10, 6);
    m.setColor({0.8f, 0.05f, 0.1f});
    m.ellipsoid({-0.45f, 5.0f, 0.8f}, {0.2f, 0.2f, 0.2f}, 8, 5);
    // The cape's red lining shows at its standing collar and along its hem.
    m.setColor(lining);
    m.tube({0, 5.4f, -0.05f}, {0, 6.3f, -0.2f}, 1.05f, 1.45f, 20, false, false);
    m.torus({0, 0.25f, -0.3f}, 2.3f, 0.12f, 24, 5);
    p.body = m.build();
  }
  {
    MeshBuilder m(true);
    m.setColor({0.96f, 0.88f, 0.8f});
    m.ellipsoid({0, 0.6f, 0}, {0.55f, 0.68f, 0.6f}, 14, 10);
    m.setColor(color::white);
    m.ellipsoid({0.05f, 0.72f, 0.08f}, {0.58f, 0.6f, 0.6f}, 10, 8, -40, 70, 0, 110);
    m.setColor({0.05f, 0.05f, 0.06f});
    m.ellipsoid({0, 0.75f, -0.05f}, {0.6f, 0.66f, 0.6f}, 12, 6, -20, 90, 150, 330);
    m.ellipsoid({0, 1.2f, 0}, {1.25f, 0.08f, 1.25f}, 20, 4);
    m.tube({0, 1.2f, 0}, {0, 1.8f, 0}, 0.64f, 0.56f, 16);
    m.setColor(lining);
    m.tube({0, 1.24f, 0}, {0, 1.45f, 0}, 0.66f, 0.64f, 16, false, false);
    p.head = m.build();
  }
  {
    MeshBuilder m(true);
    m.setColor(cape);
    m.tube({0, 0, 0}, {0, -2.2f, 0}, 0.3f, 0.26f, 10);
    m.setColor(color::white);
    m.ellipsoid({0, -2.45f, 0.05f}, {0.25f, 0.32f, 0.2f}, 8, 5);
    p.arm = m.build();
  }
  {
    auto c = std::make_shared<plat::AnimationClip>("PhantomAnimation");
    c->addPositionKeys("Figure", {{0, {0, 0, kPhantomHidden}}, {0.6f, {0, 0, 0}}, {1.9f, {0, 0, 0}}, {2.5f, {0, 0, kPhantomHidden}}});
    c->addEulerKeys("Figure/Body", {{0, {0, 0, 0}}, {0.6f, {25, 0, 0}}, {1.2f, {30, -10, 0}}, {1.9f, {20, 10, 0}}, {2.5f, {0, 0, 0}}});
    c->addEulerKeys("Figure/Body/Head",
                    {{0, {0, 0, 0}}, {0.6f, {10, 0, 0}}, {1.2f, {-5, 25, 8}}, {1.5f, {0, -10, -8}}, {1.9f, {5, 0, 0}}, {2.5f, {0, 0, 0}}});
    c->addEulerKeys("Figure/Body/ArmR",
                    {{0, {0, 0, 20}}, {0.9f, {-150, 0, 20}}, {1.5f, {-120, 0, 40}}, {2.0f, {0, 0, 20}}, {2.5f, {0, 0, 20}}});
    c->addEulerKeys("Figure/Body/ArmL", {{0, {-40, 0, -30}}, {1.2f, {-75, 0, -60}}, {2.0f, {-40, 0, -30}}, {2.5f, {-40, 0, -30}}});
    c->setLength(2.5f);
    c->wrapMode = plat::WrapMode::Once;
    p.peek = c;
  }
  return p;
}

}  // namespace

void registerStage() {
  auto stage = stageMesh();
  registerTemplate("Levels/Opera/Stage", [stage](SceneObject root) {
    addRenderer(root, stage, material("Stage", Shade::Unlit, Blend::Opaque, false, kStageDark));
  });
  auto disc = discMesh();
  registerTemplate("Levels/Opera/Spotlight", [disc](SceneObject root) {
    addRenderer(root, disc, material("Spotlight", Shade::Unlit, Blend::Transparent, true, kStageLight));
  });
  auto cone = coneMesh();
  registerTemplate("Levels/Opera/SpotlightCone", [cone](SceneObject root) {
    addRenderer(root, cone, material("SpotlightCone", Shade::Unlit, Blend::Transparent, true));
  });
  auto audience = audienceMesh();
  registerTemplate("Levels/Opera/Audience", [audience](SceneObject root) {
    addRenderer(root, audience, material("Audience", Shade::Unlit, Blend::Transparent, false, kAuditorium));
  });
  auto moon = moonMesh();
  registerTemplate("Levels/Opera/Sun", [moon](SceneObject root) {
    addRenderer(root, moon, material("Moon", Shade::Unlit, Blend::Opaque, true));
  });
  auto star = starMesh();
  registerTemplate("Levels/Opera/Star", [star](SceneObject root) {
    addRenderer(root, star, material("Star", Shade::Unlit, Blend::Opaque, true));
  });
  auto phantom = std::make_shared<PhantomParts>(makePhantom());
  registerTemplate("Levels/Opera/phantom", [phantom](SceneObject root) {
    // In the left wing, turned to the stage; wider screens move it further out.
    root.transform().setLocalPosition({-14.0f, 0, -0.5f});
    root.transform().setLocalEulerAngles({0, 90, 0});
    SceneObject figure = child(root, "Figure", {0, 0, kPhantomHidden});
    SceneObject body = child(figure, "Body");
    addRenderer(body, phantom->body, material("Phantom", Shade::Lit, Blend::Opaque, true));
    SceneObject head = child(body, "Head", {0, 5.9f, 0.1f});
    addRenderer(head, phantom->head, material("PhantomHead", Shade::Lit, Blend::Opaque, true));
    SceneObject armR = child(body, "ArmR", {0.85f, 5.3f, 0.1f}, {0, 0, 20});
    addRenderer(armR, phantom->arm, material("PhantomArm", Shade::Lit, Blend::Opaque, true));
    SceneObject armL = child(body, "ArmL", {-0.85f, 5.3f, 0.1f}, {-40, 0, -30});
    addRenderer(armL, phantom->arm, material("PhantomArm", Shade::Lit, Blend::Opaque, true));
    auto* anim = root.addComponent<plat::Animation>();
    anim->addClip(phantom->peek);
    anim->playAutomatically = false;
  });
}

}  // namespace game_assets::build
