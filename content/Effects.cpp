// One-shot particle bursts (puffs, the collision burst, the shockwave's flash), the crown's glimmer,
// the snowfall before the stage camera, and the crack decal on the screen's glass.
#include <cmath>

#include "content/Build.h"
#include "content/GameAssets.h"
#include "platform/core/Particles.h"

namespace game_assets::build {

using plat::Color;
using plat::ParticleSystem;
using plat::SceneObject;
using plat::Vector3;

namespace {

// Fills a given root object with particle emitters, or in one case a flat textured quad, through
// builders registered under fixed paths. The particle builders take each emitter from emitter(),
// which also gives it a material; bursts then pass through oneShot(), and the builder sets their
// looks and may override what oneShot() chose. Effects of several layers keep the first emitter on
// the root and put the others on child nodes.
constexpr std::string_view kSmoke = "Effects/Textures/particle_smoke";
constexpr std::string_view kSpark = "Effects/Textures/particle_spark";
constexpr std::string_view kGlow = "Effects/Textures/particle_glow";
constexpr std::string_view kSnowflake = "Effects/Textures/snowflake";
constexpr std::string_view kCrack = "Effects/Textures/glass_crack";

// The material is made anew on each call, so changing one emitter's material leaves the others
// alone.
ParticleSystem* emitter(SceneObject obj, std::string_view texture) {
  auto* ps = obj.addComponent<ParticleSystem>();
  ps->material = material("Particles", Shade::Unlit, Blend::Transparent, true, texture);
  return ps;
}

// A single burst at the start, then nothing.
void oneShot(ParticleSystem* ps, float duration, int count) {
  ps->looping = false;
  ps->duration = duration;
  // With no steady rate, the burst at time 0 is the only source of particles.
  ps->setEmissionRate(0);
  ps->bursts = {{0, count}};
  // The cap must cover the burst; eight spare places are added, so a puff of 18 gets 26.
  ps->setMaxParticles(count + 8);
}

void puff(SceneObject root, float scale, int count, float duration) {
  ParticleSystem* ps = emitter(root, kSmoke);
  oneShot(ps, duration, count);
  // Lifetimes stretch with the duration, and 0.9 is the length at which the factor is 1: at 0.5
  // they become 0.25 to 0.44 seconds. The longest is 8/9 of the duration, so the smoke is gone
  // before the effect's time is up.
  ps->startLifetime = {0.45f * duration / 0.9f, 0.8f * duration / 0.9f};
  ps->startSpeed = {1.0f * scale, 2.2f * scale};
  ps->startSize = {0.45f * scale, 0.8f * scale};
  ps->startRotation = {0, 360};
  ps->startColorMin = Color{0.8f, 0.8f, 0.86f, 0.8f};
  ps->startColorMax = Color{1, 1, 1, 0.95f};
  ps->endColor = Color{1, 1, 1, 0};
  ps->endSize = 2.2f;
  // A negative factor turns gravity round, so the smoke drifts upwards.
  ps->gravityModifier = -0.04f;
  ps->shape = plat::ParticleShape::Sphere;
  ps->shapeRadius = 0.25f * scale;
  // Smoke already released stays where it is when the root moves on.
  ps->simulationSpace = plat::ParticleSimulationSpace::World;
}

}  // namespace

void registerEffects() {
  registerTemplate("Effects/Particles/Puff", [](SceneObject root) { puff(root, 1.0f, 18, 0.9f); });
  registerTemplate("Effects/Particles/SmallPuff", [](SceneObject root) { puff(root, 0.5f, 10, 0.5f); });

  registerTemplate("Effects/Particles/Hurt", [](SceneObject root) {
    ParticleSystem* ps = emitter(root, kSpark);
    oneShot(ps, 0.4f, 16);
    ps->startLifetime = {0.25f, 0.45f};
    ps->startSpeed = {2.5f, 4.5f};
    ps->startSize = {0.6f, 1.0f};
    ps->startRotation = {0, 360};
    ps->startColorMin = Color{1.0f, 0.6f, 0.15f, 1};
    ps->startColorMax = Color{1.0f, 0.95f, 0.4f, 1};
    ps->endColor = Color{1.0f, 0.35f, 0.1f, 0};
    ps->endSize = 0.5f;
    ps->gravityModifier = 0.25f;
    ps->shape = plat::ParticleShape::Sphere;
    ps->shapeRadius = 0.15f;
  });

  // The royal rumble's hard clash: a larger, hotter spray of sparks with a flash of glow and a few
  // embers that fall back to the floor.
  registerTemplate("Effects/Particles/BigHurt", [](SceneObject root) {
    ParticleSystem* sparks = emitter(root, kSpark);
    oneShot(sparks, 0.4f, 30);
    sparks->startLifetime = {0.3f, 0.5f};
    sparks->startSpeed = {3.5f, 6.5f};
    sparks->startSize = {0.8f, 1.4f};
    sparks->startRotation = {0, 360};
    sparks->startColorMin = Color{1.0f, 0.45f, 0.1f, 1};
    sparks->startColorMax = Color{1.0f, 0.9f, 0.35f, 1};
    sparks->endColor = Color{0.9f, 0.2f, 0.05f, 0};
    sparks->endSize = 0.6f;
    sparks->gravityModifier = 0.3f;
    sparks->shape = plat::ParticleShape::Sphere;
    sparks->shapeRadius = 0.2f;

    ParticleSystem* flash = emitter(child(root, "Flash"), kGlow);
    oneShot(flash, 0.4f, 1);
    // Equal minimum and maximum fix life, size and colour, so every clash shows the same
    // motionless glow for 0.18 seconds.
    flash->startLifetime = {0.18f, 0.18f};
    flash->startSpeed = {0, 0};
    flash->startSize = {2.6f, 2.6f};
    flash->startColorMin = flash->startColorMax = Color{1, 0.85f, 0.55f, 0.85f};
    flash->endColor = Color{1, 0.6f, 0.3f, 0};
    flash->endSize = 0.5f;

    ParticleSystem* embers = emitter(child(root, "Embers"), kSpark);
    oneShot(embers, 0.4f, 10);
    embers->startLifetime = {0.35f, 0.4f};
    embers->startSpeed = {1.5f, 3.0f};
    embers->startSize = {0.3f, 0.5f};
    embers->startColorMin = Color{1.0f, 0.3f, 0.05f, 1};
    embers->startColorMax = Color{1.0f, 0.6f, 0.2f, 1};
    embers->endColor = Color{0.6f, 0.1f, 0.0f, 0};
    embers->endSize = 0.4f;
    // Four times the sparks' 0.3, which is what pulls the embers down while the sparks still fly
    // outwards.
    embers->gravityModifier = 1.2f;
    embers->shape = plat::ParticleShape::Sphere;
    embers->shapeRadius = 0.25f;
  });

  registerTemplate("Effects/Particles/Glimmer", [](SceneObject root) {
    ParticleSystem* ps = emitter(root, kSpark);
    ps->looping = true;
    ps->duration = 1;
    ps->setEmissionRate(16);
    // At 16 a second and at most 0.9 seconds of life, about 14 sparks are alive at once, well
    // below this cap.
    ps->setMaxParticles(40);
    ps->startLifetime = {0.5f, 0.9f};
    ps->startSpeed = {0.05f, 0.3f};
    ps->startSize = {0.35f, 0.6f};
    ps->startRotation = {0, 360};
    ps->startColorMin = Color{1.0f, 0.8f, 0.3f, 1};
    ps->startColorMax = Color{1, 1, 0.9f, 1};
    ps->endColor = Color{1, 1, 1, 0};
    ps->endSize = 0.3f;
    ps->gravityModifier = -0.03f;
    ps->shape = plat::ParticleShape::Sphere;
    ps->shapeRadius = 0.9f;
    // Sparks stay behind in the world as the root moves, leaving a short trail.
    ps->simulationSpace = plat::ParticleSimulationSpace::World;
  });

  registerTemplate("Effects/Particles/FlashbangEffect", [](SceneObject root) {
    ParticleSystem* sparks = emitter(root, kSpark);
    oneShot(sparks, 1.0f, 36);
    sparks->startLifetime = {0.4f, 0.7f};
    sparks->startSpeed = {5, 9};
    sparks->startSize = {0.3f, 0.6f};
    sparks->startColorMin = Color{1, 0.9f, 0.6f, 1};
    sparks->startColorMax = Color{1, 1, 1, 1};
    sparks->endColor = Color{1, 0.85f, 0.5f, 0};
    sparks->endSize = 0.5f;
    sparks->shape = plat::ParticleShape::Sphere;
    sparks->shapeRadius = 0.3f;

    ParticleSystem* flash = emitter(child(root, "Flash"), kGlow);
    oneShot(flash, 1.0f, 2);
    // Replaces the burst that oneShot() set, so it has to come after that call: the two glows
    // start 0.08 seconds apart instead of together, and the cap of 10 still holds them.
    flash->bursts = {{0, 1}, {0.08f, 1}};
    flash->startLifetime = {0.35f, 0.35f};
    flash->startSpeed = {0, 0};
    flash->startSize = {7, 7};
    flash->startColorMin = flash->startColorMax = Color{1, 1, 1, 0.9f};
    flash->endColor = Color{1, 1, 1, 0};
    flash->endSize = 0.35f;

    // A ring of dust thrown out along the floor (the cone's axis turned to point up).
    ParticleSystem* ring = emitter(child(root, "Ring", {}, {-90, 0, 0}), kSmoke);
    oneShot(ring, 1.0f, 28);
    ring->startLifetime = {0.5f, 0.8f};
    ring->startSpeed = {4, 6};
    ring->startSize = {0.6f, 1.0f};
    ring->startRotation = {0, 360};
    ring->startColorMin = Color{0.85f, 0.82f, 0.78f, 0.7f};
    ring->startColorMax = Color{1, 1, 1, 0.8f};
    ring->endColor = Color{1, 1, 1, 0};
    ring->endSize = 2.5f;
    ring->shape = plat::ParticleShape::Cone;
    // A cone this wide opens almost flat: its side rises only 5 degrees from the floor.
    ring->shapeAngle = 85;
    ring->shapeRadius = 0.4f;
  });

  registerTemplate("Effects/GlassCrack", [](SceneObject root) {
    // A square decal in the interface camera's units (the screen is 768 of them high).
    root.setLayer(kUiLayer);
    MeshBuilder m(false);
    // Half the side: the decal is 180 units square, a little under a quarter of the screen's
    // height.
    constexpr float h = 90;
    m.quad({-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0});
    addRenderer(root, m.build(), material("GlassCrack", Shade::Unlit, Blend::Transparent, false, kCrack));
  });

  registerTemplate("Objects/RompCharacter/lumisade_prefab", [](SceneObject root) {
    // In the camera's space: flakes drift away from the lens (down onto the stage when it looks down)
    // and a little down the screen.
    ParticleSystem* ps = emitter(child(root, "Snow", {0, 0, 2.5f}), kSnowflake);
    ps->looping = true;
    ps->duration = 5;
    ps->setMaxParticles(1000);
    // 150 a second living up to 6 seconds is at most about 900 flakes, which stays under the cap
    // of 1000; if the rate or the lifetime grows, the cap has to follow.
    ps->setEmissionRate(150);
    ps->startLifetime = {4.5f, 6.0f};
    ps->startSpeed = {0.5f, 0.9f};
    ps->startSize = {0.03f, 0.07f};
    ps->startRotation = {0, 360};
    ps->startColorMin = Color{0.9f, 0.95f, 1.0f, 0.7f};
    ps->startColorMax = Color{1, 1, 1, 0.95f};
    // Unlike the particles of the other effects, flakes end half visible rather than faded out.
    ps->endColor = Color{1, 1, 1, 0.5f};
    ps->gravityModifier = 0.015f;
    ps->shape = plat::ParticleShape::Box;
    ps->shapeBoxSize = Vector3{10, 7, 4};
    // Local space carries the flakes along with the camera, so a camera move does not leave the
    // snow behind.
    ps->simulationSpace = plat::ParticleSimulationSpace::Local;
  });
}

}  // namespace game_assets::build
