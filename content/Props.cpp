// Pick-ups of the power-up style, the bomb a tenor carries over his head, and the tackle dummy.
// World units for the pick-ups and the bomb (made at scale 1); the dummy is shown at 0.6.
#include <cmath>
#include <vector>

#include "content/Build.h"
#include "content/GameAssets.h"
#include "platform/core/Animation.h"
#include "platform/core/Physics.h"

namespace game_assets::build {

using plat::Color;
using plat::SceneObject;
using plat::Vector3;

namespace {

std::shared_ptr<plat::Mesh> mushroom(Color cap, Color spots, float size) {
  MeshBuilder m(true);
  m.setTransform(place({0, -0.45f, 0}, {}, {size, size, size}));
  m.setColor({0.98f, 0.93f, 0.8f});
  m.tube({0, 0, 0}, {0, 0.55f, 0}, 0.28f, 0.24f, 14);
  m.setColor(color::black);
  m.ellipsoid({-0.1f, 0.35f, 0.25f}, {0.05f, 0.09f, 0.03f}, 6, 4);
  m.ellipsoid({0.1f, 0.35f, 0.25f}, {0.05f, 0.09f, 0.03f}, 6, 4);
  m.setColor(cap);
  m.ellipsoid({0, 0.5f, 0}, {0.62f, 0.42f, 0.62f}, 20, 8, -10, 90);
  m.setColor(spots);
  const float lat[] = {70, 35, 35, 35, 20, 20};
  const float lon[] = {0, 20, 140, 260, 80, 200};
  for (int i = 0; i < 6; ++i) {
    const float la = lat[i] * plat::kDeg2Rad, lo = lon[i] * plat::kDeg2Rad;
    const Vector3 u{std::cos(la) * std::sin(lo), std::sin(la), std::cos(la) * std::cos(lo)};
    m.ellipsoid(Vector3{0, 0.5f, 0} + Vector3::scale(u, {0.6f, 0.4f, 0.6f}), {0.13f, 0.13f, 0.13f}, 8, 5);
  }
  return m.build();
}

std::shared_ptr<plat::Mesh> megaphone() {
  MeshBuilder m(true);
  const plat::Matrix4 tilt = place({0, 0, 0}, {-15, 0, 0});
  m.setTransform(tilt);
  m.setColor(color::gold);
  m.tube({0, 0, -0.45f}, {0, 0, 0.4f}, 0.12f, 0.45f, 20, true, false);
  m.tube({0, 0, 0.4f}, {0, 0, -0.45f}, 0.42f, 0.1f, 20, false, false);
  m.setColor(color::red);
  m.tube({0, -0.05f, -0.25f}, {0, -0.45f, -0.3f}, 0.08f, 0.08f, 8);
  m.setColor({1.0f, 0.95f, 0.4f});
  // Sound lines out of the bell.
  for (int i = 0; i < 3; ++i) {
    const float a = (static_cast<float>(i) - 1) * 0.5f;
    m.tube({std::sin(a) * 0.5f, 0.15f, 0.65f}, {std::sin(a) * 0.8f, 0.25f, 0.95f}, 0.04f, 0.04f, 6);
  }
  m.setTransform(tilt * place({0, 0, 0.4f}, {90, 0, 0}));
  m.setColor(color::red);
  m.torus({0, 0, 0}, 0.45f, 0.06f, 20, 6);
  return m.build();
}

void bombBody(MeshBuilder& m, float r) {
  m.setColor({0.12f, 0.12f, 0.15f});
  m.ellipsoid({0, 0, 0}, {r, r, r}, 20, 12);
  m.setColor({0.5f, 0.5f, 0.55f});
  m.tube({0, r * 0.85f, 0}, {0, r * 1.15f, 0}, r * 0.32f, r * 0.3f, 12);
  m.setColor({0.75f, 0.6f, 0.4f});
  m.tube({0, r * 1.15f, 0}, {r * 0.2f, r * 1.45f, 0.1f * r}, r * 0.07f, r * 0.06f, 6);
  m.setColor(color::white);
  m.ellipsoid({-r * 0.38f, r * 0.38f, r * 0.72f}, {r * 0.16f, r * 0.12f, r * 0.08f}, 8, 4);
}

std::shared_ptr<plat::Mesh> bombPickup() {
  MeshBuilder m(true);
  m.setTransform(place({0, -0.1f, 0}));
  bombBody(m, 0.36f);
  m.setColor({1.0f, 0.75f, 0.1f});
  m.ellipsoid({0.36f * 0.2f, 0.36f * 1.5f, 0.036f}, {0.08f, 0.08f, 0.08f}, 6, 4);
  return m.build();
}

std::shared_ptr<plat::Mesh> spark() {
  std::vector<plat::Vector2> star;
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) / 12.0f * 2 * plat::kPi;
    const float rr = i % 2 == 0 ? 0.16f : 0.06f;
    star.push_back({rr * std::cos(a), rr * std::sin(a)});
  }
  MeshBuilder m(true);
  m.setColor({1.0f, 0.85f, 0.2f});
  m.faceted(star, 0.06f);
  m.setTransform(place({}, {0, 90, 0}));
  m.faceted(star, 0.06f);
  return m.build();
}

// A hovering turn for every pick-up.
std::shared_ptr<plat::AnimationClip> hover() {
  auto c = std::make_shared<plat::AnimationClip>("Hover");
  std::vector<plat::Keyframe<Vector3>> rot, pos;
  for (int i = 0; i <= 8; ++i) {
    const float t = static_cast<float>(i) * 0.25f;
    rot.push_back({t, {0, 45.0f * static_cast<float>(i), 0}});
    pos.push_back({t, {0, 0.08f * std::sin(static_cast<float>(i) * plat::kPi / 2), 0}});
  }
  c->addEulerKeys("Model", rot);
  c->addPositionKeys("Model", pos);
  c->setLength(2.0f);
  c->wrapMode = plat::WrapMode::Loop;
  return c;
}

void pickup(const char* path, std::shared_ptr<plat::Mesh> mesh, std::shared_ptr<plat::AnimationClip> clip) {
  registerTemplate(path, [mesh, clip](SceneObject root) {
    root.setLayer(powerupsLayer());
    auto* trigger = root.addComponent<plat::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 0.5f;
    SceneObject model = child(root, "Model");
    addRenderer(model, mesh, material("Pickup", Shade::Lit, Blend::Opaque, true));
    auto* anim = root.addComponent<plat::Animation>();
    anim->addClip(clip);
    anim->setDefaultClip("Hover");
  });
}

// --- the carried bomb -------------------------------------------------------------------------

struct CarriedBombParts {
  std::shared_ptr<plat::Mesh> body, spark;
  std::shared_ptr<plat::AnimationClip> pulse, tick;
};

CarriedBombParts makeCarriedBomb() {
  CarriedBombParts p;
  {
    MeshBuilder m(true);
    bombBody(m, 0.32f);
    m.setColor({0.9f, 0.1f, 0.1f});
    m.torus({0, 0, 0}, 0.32f, 0.04f, 20, 5);
    p.body = m.build();
  }
  p.spark = spark();
  {
    // ItemPulse drives the pulse behaviour's scale factor: a throb, quicker as the game raises its speed.
    auto c = std::make_shared<plat::AnimationClip>("ItemPulse");
    c->addFieldKeys("", "localScale", {{0, 1.0f}, {0.15f, 1.22f}, {0.3f, 0.95f}, {0.5f, 1.0f}});
    c->setLength(0.5f);
    c->wrapMode = plat::WrapMode::Loop;
    p.pulse = c;
  }
  {
    // tiktiktik: the bomb rocks like a clock and its fuse spark flickers.
    auto c = std::make_shared<plat::AnimationClip>("tiktiktik");
    c->addEulerKeys("Body", {{0, {0, 0, 0}}, {0.125f, {0, 0, 9}}, {0.25f, {0, 0, 0}}, {0.375f, {0, 0, -9}}, {0.5f, {0, 0, 0}}});
    c->addScaleKeys("Body/Spark", {{0, {1, 1, 1}}, {0.1f, {1.6f, 1.6f, 1.6f}}, {0.2f, {0.7f, 0.7f, 0.7f}},
                                   {0.35f, {1.4f, 1.4f, 1.4f}}, {0.5f, {1, 1, 1}}});
    c->setLength(0.5f);
    c->wrapMode = plat::WrapMode::Loop;
    p.tick = c;
  }
  return p;
}

// --- the tackle dummy ---------------------------------------------------------------------------
// Model units at the dummy's scale 0.6: a padded red-and-white column on a sled, facing +z, about as
// wide as the dummy's collision sphere (0.7) and shorter than a tenor.

struct DummyParts {
  std::shared_ptr<plat::Mesh> mesh;
  std::shared_ptr<plat::AnimationClip> idle, bounce;
};

DummyParts makeDummy() {
  DummyParts p;
  MeshBuilder m(true);
  m.setColor({0.3f, 0.3f, 0.33f});
  m.box({0, 0.12f, 0}, {1.1f, 0.12f, 0.95f});
  m.box({-0.95f, 0.2f, 0.35f}, {0.1f, 0.16f, 1.05f});
  m.box({0.95f, 0.2f, 0.35f}, {0.1f, 0.16f, 1.05f});
  for (int i = 0; i < 5; ++i) {
    m.setColor(i % 2 == 0 ? Color{0.8f, 0.1f, 0.12f} : Color{0.95f, 0.95f, 0.92f});
    const float y0 = 0.24f + 0.5f * static_cast<float>(i);
    m.tube({0, y0, 0}, {0, y0 + 0.5f, 0}, 0.85f, 0.85f, 20, i == 0, i == 4);
  }
  m.setColor({0.8f, 0.1f, 0.12f});
  m.ellipsoid({0, 2.74f, 0}, {0.85f, 0.28f, 0.85f}, 20, 6, 0, 90);
  m.setColor(color::white);
  m.box({0, 1.6f, 0.87f}, {0.38f, 0.38f, 0.04f});
  p.mesh = m.build();

  auto idle = std::make_shared<plat::AnimationClip>("Idle");
  idle->addEulerKeys("Dummy", {{0, {0, 0, 0}}, {1.0f, {1.5f, 0, 0}}, {2.0f, {0, 0, 0}}});
  idle->addScaleKeys("Dummy", {{0, {1, 1, 1}}, {2.0f, {1, 1, 1}}});
  idle->setLength(2.0f);
  idle->wrapMode = plat::WrapMode::Loop;
  p.idle = idle;

  // Knocked back (away from the stage it faces), then wobbling upright.
  auto bounce = std::make_shared<plat::AnimationClip>("Bounce");
  bounce->addEulerKeys("Dummy", {{0, {0, 0, 0}}, {0.08f, {-24, 0, 0}}, {0.25f, {12, 0, 0}}, {0.4f, {-6, 0, 0}},
                                 {0.55f, {3, 0, 0}}, {0.7f, {0, 0, 0}}});
  bounce->addScaleKeys("Dummy", {{0, {1, 1, 1}}, {0.08f, {1.12f, 0.86f, 1.12f}}, {0.25f, {0.95f, 1.06f, 0.95f}},
                                 {0.4f, {1, 1, 1}}, {0.7f, {1, 1, 1}}});
  bounce->setLength(0.7f);
  bounce->wrapMode = plat::WrapMode::Once;
  p.bounce = bounce;
  return p;
}

}  // namespace

void registerProps() {
  auto clip = hover();
  pickup("Powerups/MegaMushroom", mushroom({0.9f, 0.12f, 0.1f}, color::white, 1.0f), clip);
  pickup("Powerups/MiniMushroom", mushroom({0.3f, 0.35f, 0.95f}, {0.7f, 0.95f, 1.0f}, 0.7f), clip);
  pickup("Powerups/Shout", megaphone(), clip);
  pickup("Powerups/Bomb", bombPickup(), clip);

  auto bomb = std::make_shared<CarriedBombParts>(makeCarriedBomb());
  registerTemplate("Levels/Opera/CarriedBomb", [bomb](SceneObject root) {
    // The bomb rides 20 model units over its carrier's feet (2.8 at the tenor's scale 0.14, 1.4 shrunk,
    // 3.5 grown) and keeps its own world scale. Its trigger is a standing capsule hanging from it down
    // the carrier's body (0.6 over the bomb to 4.4 under it, radius 1.1), so it meets a neighbour's
    // capsule (radius 0.7, at most 2.5 high) at the same height whether the carrier is shrunk, normal or
    // grown, and reaches a neighbour whose centre is up to 1.8 away. Tenors touch at 1.4 (1.05 shrunk,
    // 1.75 grown), so a brush passes the bomb on and a tenor a clear step away keeps out of it.
    auto* trigger = root.addComponent<plat::CapsuleCollider>();
    trigger->isTrigger = true;
    trigger->center = {0, -1.9f, 0};
    trigger->radius = 1.1f;
    trigger->height = 5.0f;
    trigger->direction = 1;
    SceneObject model = child(root, "BombModel");
    SceneObject body = child(model, "Body");
    addRenderer(body, bomb->body, material("Bomb", Shade::Lit, Blend::Opaque, true));
    SceneObject sparkNode = child(body, "Spark", {0.32f * 0.2f, 0.32f * 1.5f, 0.032f});
    addRenderer(sparkNode, bomb->spark, material("BombSpark", Shade::Unlit, Blend::Opaque, true));
    auto* anim = model.addComponent<plat::Animation>();
    anim->addClip(bomb->pulse);
    anim->addClip(bomb->tick);
    anim->setDefaultClip("tiktiktik");
  });

  auto dummy = std::make_shared<DummyParts>(makeDummy());
  registerTemplate("Objects/TackleDummy", [dummy](SceneObject root) {
    SceneObject body = child(root, "Dummy");
    addRenderer(body, dummy->mesh, material("TackleDummy", Shade::Lit, Blend::Opaque, true));
    auto* anim = root.addComponent<plat::Animation>();
    anim->addClip(dummy->idle);
    anim->addClip(dummy->bounce);
    anim->setDefaultClip("Idle");
    auto* animator = root.addComponent<plat::Animator>();
    animator->addTrigger("Bounce", "Bounce", 0.05f, "Idle");
  });
}

}  // namespace game_assets::build
