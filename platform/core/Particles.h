#pragma once
// Particle emitters, simulated headless every rendered frame on the scaled clock; a renderer draws each
// live particle as a camera-facing quad of its size and colour with the emitter's material.
//
// An emitter plays at the first frame after its object is made when playOnAwake is set (so a template's
// emitter starts with every copy) and is gone with its object. It emits `emissionRate` particles per
// second plus its bursts, up to `maxParticles` alive at once (further particles are not made); a looping
// emitter runs on, another stops emitting after `duration` and stops playing when its last particle dies.
// Particles live in the emitter's local space (they move with it: an emitter parented to a camera keeps
// its snow in front of the camera) or in world space.
//
// Random draws come from the emitter's own source, seeded from the engine's source when the emitter is
// made without drawing from it, so effects never shift the game's random sequence.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Render.h"

namespace plat {

namespace media {
template <class T>
class Registry;
class ParticleRunner;
}  // namespace media

struct FloatRange {
  float min = 0, max = 0;
  constexpr FloatRange() = default;
  constexpr FloatRange(float v) : min(v), max(v) {}  // NOLINT: a constant
  constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct Particle {
  Vector3 position;  // in the emitter's simulation space
  Vector3 velocity;  // units per second, same space
  Color startColor;
  Color color;
  float startSize = 1;
  float size = 1;
  float rotation = 0;  // degrees about the view axis
  float age = 0;
  float lifetime = 1;
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShape { Sphere, Hemisphere, Cone, Box };

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 0;
};

class ParticleSystem : public Component {
 public:
  static constexpr int kDefaultMaxParticles = 1000;
  static constexpr int kParticleLimit = 100000;

  ParticleSystem();
  ~ParticleSystem() override;
  ParticleSystem(const ParticleSystem&) = delete;
  ParticleSystem& operator=(const ParticleSystem&) = delete;
  std::unique_ptr<Component> clone() const override;

  // --- settings ---
  float duration = 5;  // one cycle, seconds
  bool looping = true;
  bool playOnAwake = true;
  float startDelay = 0;
  float simulationSpeed = 1;
  FloatRange startLifetime{5};
  FloatRange startSpeed{5};
  FloatRange startSize{1};
  FloatRange startRotation{0};
  Color startColorMin = Color::white();  // each particle's colour is drawn between the two
  Color startColorMax = Color::white();
  float gravityModifier = 0;  // times 9.81 units/s^2 down the simulation space's y
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  ParticleShape shape = ParticleShape::Cone;  // cone and box emit along +z
  float shapeRadius = 1;
  float shapeAngle = 25;  // cone half-angle, degrees
  Vector3 shapeBoxSize{1, 1, 1};
  Color endColor = Color::white();  // colour factor at the end of a particle's life (white at birth)
  float endSize = 1;                // size factor at the end of a particle's life
  std::vector<ParticleBurst> bursts;
  std::shared_ptr<Material> material;

  float emissionRate() const { return emissionRate_; }
  void setEmissionRate(float perSecond);  // below 0 or not a number: 0, with a warning
  int maxParticles() const { return maxParticles_; }
  // Clamped to [0, kParticleLimit]; particles beyond the new limit are removed.
  void setMaxParticles(int n);

  // --- control ---
  void play();
  void stop(bool clear = false);  // stops emitting; live particles run out unless `clear`
  void pause();
  void clear();
  void emit(int count);  // at once, within the limit
  void simulate(float deltaTime);  // advances now (the system does it every frame)

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return playing_ && emitting_; }
  bool isAlive() const { return isEmitting() || count_ > 0; }
  float time() const { return cycleTime_; }

  // --- state for renderers ---
  int particleCount() const { return count_; }
  const Particle* particles() const { return pool_.data(); }
  const Particle& particle(int i) const { return pool_[i]; }
  // Simulation space to world: the object's transform (Local) or identity (World).
  Matrix4 simulationToWorld() const;
  Vector3 particleWorldPosition(int i) const;

  // Emitters on live objects, in creation order; returns how many were written.
  static int all(ParticleSystem** out, int capacity);
  static int liveSystems();
  static int liveParticles();  // summed over the emitters of live objects

 private:
  friend class media::Registry<ParticleSystem>;
  friend class media::ParticleRunner;
  void ensurePool();
  // Marks the emitter in the list the runner walks when it has a step to take: its first frame's
  // check, or playing and not paused.
  void markStep();
  void spawn(int n);
  float rand01();
  float randRange(FloatRange r) { return r.min + (r.max - r.min) * rand01(); }
  Vector3 randInsideSphere();

  std::vector<Particle> pool_;
  int count_ = 0;
  int maxParticles_ = kDefaultMaxParticles;
  float emissionRate_ = 10;
  float emitCarry_ = 0;
  float cycleTime_ = 0;
  float delayLeft_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  bool awakeChecked_ = false;
  uint64_t rng_ = 0;
  uint32_t registrySlot_ = 0;
};

}  // namespace plat
