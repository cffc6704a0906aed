/*
 * Steps particle emitters on the CPU once a frame and keeps the live particles of each packed at
 * the front of its own pool. An emitter enters a shared registry when constructed and leaves it
 * when destroyed; the runner walks the marked entries after the update, makes the first-frame play
 * check and from then on calls simulate. That ages and moves existing particles first, then works
 * out how many to emit and hands the number to spawn, which fills the slots after count_. The
 * runner visits marked emitters only, so a change to the play or pause state has to be followed by
 * markStep.
 */
#include "platform/core/Particles.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MediaSystems.h"
#include "platform/core/Random.h"
#include "platform/core/SplitMix.h"
#include "platform/core/Time.h"
#include "platform/core/internal/Core.h"

namespace plat {
namespace {

media::Registry<ParticleSystem>& emitters() {
  static auto* r = new media::Registry<ParticleSystem>(128);  // outlives every component, also at exit
  return *r;
}

uint64_t g_serial = 0;

constexpr float kGravity = 9.81f;

}  // namespace

ParticleSystem::ParticleSystem() {
  // Derived from the engine's source without drawing from it, and distinct per emitter.
  Random::State st = Random::state();
  // The multiplier is odd, so different serials give different products modulo 2^64, and two
  // emitters made under the same engine state still get different seeds.
  rng_ = st.s[0] ^ (st.s[1] << 1) ^ (++g_serial * 0xD1B54A32D192ED03ull);
  emitters().add(this);
}

ParticleSystem::~ParticleSystem() { emitters().remove(this); }

// Copies settings, not running state: the pool, clock and play flags start fresh, and the
// constructor gives the copy its own seed and registry entry. The Material is shared with the
// source, not duplicated.
std::unique_ptr<Component> ParticleSystem::clone() const {
  auto p = std::make_unique<ParticleSystem>();
  p->duration = duration;
  p->looping = looping;
  p->playOnAwake = playOnAwake;
  p->startDelay = startDelay;
  p->simulationSpeed = simulationSpeed;
  p->startLifetime = startLifetime;
  p->startSpeed = startSpeed;
  p->startSize = startSize;
  p->startRotation = startRotation;
  p->startColorMin = startColorMin;
  p->startColorMax = startColorMax;
  p->gravityModifier = gravityModifier;
  p->simulationSpace = simulationSpace;
  p->shape = shape;
  p->shapeRadius = shapeRadius;
  p->shapeAngle = shapeAngle;
  p->shapeBoxSize = shapeBoxSize;
  p->endColor = endColor;
  p->endSize = endSize;
  p->bursts = bursts;
  p->material = material;
  p->emissionRate_ = emissionRate_;
  p->maxParticles_ = maxParticles_;
  return p;
}

void ParticleSystem::setEmissionRate(float perSecond) {
  // Infinity is refused along with NaN and negatives, because simulate casts the accumulated
  // amount to int and that cast is undefined for values an int cannot hold.
  if (!std::isfinite(perSecond) || perSecond < 0) {
    Log::warningF("ParticleSystem on \"{0}\": emission rate {1} set to 0", {object().name(), perSecond});
    perSecond = 0;
  }
  emissionRate_ = perSecond;
}

void ParticleSystem::setMaxParticles(int n) {
  if (n < 0 || n > kParticleLimit) {
    int c = n < 0 ? 0 : kParticleLimit;
    Log::warningF("ParticleSystem on \"{0}\": particle limit {1} clamped to {2}", {object().name(), n, c});
    n = c;
  }
  maxParticles_ = n;
  // Must precede the resize, so that count_ never points past the pool. With 50 alive and a new
  // limit of 20, the first 20 slots survive.
  if (count_ > n) count_ = n;
  // An emitter that has not yet played or emitted stays without a pool; ensurePool allocates it on
  // first use.
  if (!pool_.empty() || playing_) {
    pool_.resize(static_cast<size_t>(n));
    pool_.shrink_to_fit();
  }
}

void ParticleSystem::ensurePool() {
  if (pool_.size() != static_cast<size_t>(maxParticles_)) pool_.resize(static_cast<size_t>(maxParticles_));
}

// Keeps the top 24 bits of the draw, which a float holds exactly, so the result lies in [0, 1):
// the largest is 16777215/16777216 and never rounds up to 1.
float ParticleSystem::rand01() { return static_cast<float>(splitMix64(rng_) >> 40) / static_cast<float>(1ull << 24); }

// Draws points in the enclosing cube until one falls inside the unit ball, which keeps the density
// even. About 52% of draws pass, so 16 misses in a row, answered with the centre, come up less
// than once in 100000 calls.
Vector3 ParticleSystem::randInsideSphere() {
  for (int i = 0; i < 16; ++i) {
    Vector3 v{rand01() * 2 - 1, rand01() * 2 - 1, rand01() * 2 - 1};
    if (v.sqrMagnitude() <= 1) return v;
  }
  return Vector3{};
}

void ParticleSystem::play() {
  ensurePool();
  // A paused emitter still has playing_ set, so play() resumes its cycle and leaves the clock,
  // carry and remaining delay alone.
  if (!playing_) {
    cycleTime_ = 0;
    emitCarry_ = 0;
    delayLeft_ = startDelay > 0 ? startDelay : 0;
  }
  playing_ = true;
  paused_ = false;
  emitting_ = true;
  awakeChecked_ = true;
  markStep();
}

void ParticleSystem::stop(bool clearParticles) {
  emitting_ = false;
  if (clearParticles) clear();
  // While particles remain, playing_ stays set so that simulate keeps ageing them; simulate clears
  // it after the last one dies.
  if (count_ == 0) playing_ = false;
  markStep();
}

void ParticleSystem::pause() {
  if (playing_) paused_ = true;
  markStep();
}

void ParticleSystem::markStep() { emitters().setMark(this, !awakeChecked_ || (playing_ && !paused_)); }

void ParticleSystem::clear() { count_ = 0; }

void ParticleSystem::emit(int n) {
  ensurePool();
  if (n > 0) spawn(n);
}

void ParticleSystem::spawn(int n) {
  // The slots below are indexed unchecked, so callers need the pool at maxParticles_ entries
  // before coming here.
  const int room = maxParticles_ - count_;
  if (n > room) n = room;
  if (n <= 0) return;
  const bool world = simulationSpace == ParticleSimulationSpace::World;
  const Matrix4 toWorld = world && object().alive() ? transform().localToWorld() : Matrix4::identity();
  for (int k = 0; k < n; ++k) {
    Vector3 pos, dir;
    switch (shape) {
      case ParticleShape::Sphere:
      case ParticleShape::Hemisphere: {
        pos = randInsideSphere() * shapeRadius;
        if (shape == ParticleShape::Hemisphere && pos.z < 0) pos.z = -pos.z;
        dir = pos.normalized();
        if (dir.sqrMagnitude() == 0) dir = Vector3::forward();
        break;
      }
      case ParticleShape::Cone: {
        float a = rand01() * 2 * kPi;
        // The square root spreads points evenly over the disc: r stays below 0.5 for a quarter of
        // the draws, matching the quarter of the area found there.
        float r = std::sqrt(rand01());
        Vector3 radial{std::cos(a) * r, std::sin(a) * r, 0};
        pos = radial * shapeRadius;
        // The clamp stops short of 90 degrees, where the tangent has no finite value. The lean
        // grows with r: at 45 degrees a rim particle tilts by 45, one at half radius by about 27,
        // and one at the centre goes straight ahead.
        float tilt = std::tan(mathf::clamp(shapeAngle, 0, 89.9f) * kDeg2Rad);
        dir = (Vector3::forward() + radial * tilt).normalized();
        break;
      }
      case ParticleShape::Box:
        pos = Vector3{(rand01() - 0.5f) * shapeBoxSize.x, (rand01() - 0.5f) * shapeBoxSize.y,
                      (rand01() - 0.5f) * shapeBoxSize.z};
        dir = Vector3::forward();
        break;
    }
    Particle& p = pool_[count_++];
    float speed = randRange(startSpeed);
    if (world) {
      p.position = toWorld.multiplyPoint3x4(pos);
      // Normalized after the transform, so the object's scale changes where particles start but
      // not how fast they go.
      p.velocity = toWorld.multiplyVector(dir).normalized() * speed;
    } else {
      p.position = pos;
      p.velocity = dir * speed;
    }
    float u = rand01();
    p.startColor = Color::lerp(startColorMin, startColorMax, u);
    p.color = p.startColor;
    p.startSize = randRange(startSize);
    p.size = p.startSize;
    p.rotation = randRange(startRotation);
    p.age = 0;
    float life = randRange(startLifetime);
    // simulate divides age by lifetime, so it has to stay above zero.
    p.lifetime = life > 0 ? life : 0.0001f;
  }
}

void ParticleSystem::simulate(float dt) {
  if (!playing_ || paused_ || dt <= 0) return;
  // Age and move what lives; the dead are replaced by the last particle.
  const float fall = kGravity * gravityModifier * dt;
  for (int i = 0; i < count_;) {
    Particle& p = pool_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      pool_[i] = pool_[--count_];
      // The index stays put, because the particle just moved in from the end has not been stepped
      // yet.
      continue;
    }
    p.velocity.y -= fall;
    p.position += p.velocity * dt;
    float t = p.age / p.lifetime;
    p.color = p.startColor * Color::lerp(Color::white(), endColor, t);
    p.size = p.startSize * (1 + (endSize - 1) * t);
    ++i;
  }
  // Emission follows the move, so new particles keep age 0 and their starting position until the
  // next step.
  if (emitting_) {
    float run = dt;
    // The delay uses up only its share of the step: with 0.3 s left and a step of 0.5 s, emission
    // runs for 0.2 s.
    if (delayLeft_ > 0) {
      float d = delayLeft_ < run ? delayLeft_ : run;
      delayLeft_ -= d;
      run -= d;
    }
    if (run > 0) {
      float before = cycleTime_;
      float after = before + run;
      if (!looping && after > duration) {
        run = duration - before;
        after = duration;
      }
      if (run > 0) {
        // The fraction carries over between steps. At 10 per second and 0.016 s steps, each adds
        // 0.16, so the seventh reaches 1.12, emits one particle and keeps 0.12.
        emitCarry_ += emissionRate_ * run;
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        for (const auto& b : bursts) {
          // A burst fires when the cycle clock crosses its time (every cycle when looping).
          float bt = b.time;
          // The looping clock is not wrapped, so the floors give cycle numbers. With duration 5, a
          // burst at 1 and a step from 4.9 to 6.1, cycles 0 and 1 are tried and only time 6 fits.
          // The window includes its start and excludes its end, so adjoining steps do not fire a
          // burst twice.
          if (duration > 0 && looping) {
            float c0 = std::floor(before / duration), c1 = std::floor(after / duration);
            for (float c = c0; c <= c1; c += 1) {
              float at = c * duration + bt;
              if (at >= before && at < after) n += b.count;
            }
          } else if (bt >= before && bt < after) {
            n += b.count;
          }
        }
        spawn(n);
      }
      cycleTime_ = after;
      if (!looping && cycleTime_ >= duration) emitting_ = false;
    }
  }
  if (!emitting_ && count_ == 0) {
    playing_ = false;
    markStep();
  }
}

Matrix4 ParticleSystem::simulationToWorld() const {
  if (simulationSpace == ParticleSimulationSpace::World || !object().alive()) return Matrix4::identity();
  return transform().localToWorld();
}

Vector3 ParticleSystem::particleWorldPosition(int i) const {
  if (i < 0 || i >= count_) return Vector3{};
  return simulationToWorld().multiplyPoint3x4(pool_[i].position);
}

int ParticleSystem::all(ParticleSystem** out, int capacity) {
  auto& reg = emitters();
  int n = 0;
  for (size_t i = 0; i < reg.size() && n < capacity; ++i) {
    ParticleSystem* p = reg.at(i);
    if (p && p->object().alive()) out[n++] = p;
  }
  return n;
}

int ParticleSystem::liveSystems() {
  auto& reg = emitters();
  int n = 0;
  for (size_t i = 0; i < reg.size(); ++i) {
    ParticleSystem* p = reg.at(i);
    if (p && p->object().alive()) ++n;
  }
  return n;
}

int ParticleSystem::liveParticles() {
  auto& reg = emitters();
  int n = 0;
  for (size_t i = 0; i < reg.size(); ++i) {
    ParticleSystem* p = reg.at(i);
    if (p && p->object().alive()) n += p->count_;
  }
  return n;
}

namespace media {

class ParticleRunner final : public EngineSystem {
 public:
  void afterUpdate() override {
    auto& reg = emitters();
    reg.compact();
    Registry<ParticleSystem>::Walk walk(reg);
    const float dt = static_cast<float>(Time::deltaTime());
    // Only the marked: a stopped or paused emitter has nothing to step.
    for (size_t i = reg.nextMarked(0); i < reg.size(); i = reg.nextMarked(i + 1)) {
      ParticleSystem* p = reg.at(i);
      if (!p) continue;
      if (p->awakeChecked_ && (!p->playing_ || p->paused_)) continue;
      SceneObject o = p->object();
      // An emitter on an inactive object is passed over with its state untouched: its first-frame
      // check waits, and a running cycle stands still.
      if (!detail::liveAndActive(o.id())) continue;
      if (!p->awakeChecked_) {
        p->awakeChecked_ = true;
        if (p->playOnAwake) p->play();
        p->markStep();
        continue;  // emission starts with the next frame's clock
      }
      p->simulate(dt * p->simulationSpeed);
    }
  }
  // Numbering starts over, so the same engine random state and creation order lead to the same
  // emitter seeds in the next run.
  void onShutdown() override { g_serial = 0; }
};

EngineSystem* particleSystem() {
  static auto* s = new ParticleRunner();
  return s;
}

}  // namespace media
}  // namespace plat
