// Particle emitters on the headless clock (eight frames a second).
#include <gtest/gtest.h>

#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Particles.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "tests/platform_media/MediaFixture.h"

namespace {

using namespace plat;

class MediaParticles : public mediatest::MediaTest {
 protected:
  // An eighth of a second is exact in binary, so the sums of frame times below carry no rounding
  // and the counts can be compared exactly.
  double frameRate() override { return 8; }
};

// Builds what a template load hands out: the emitter sits on a child, so copying must reach below
// the root, and lives of 10 seconds outlast the test that uses it.
void snowTemplate(SceneObject root) {
  SceneObject flakes = SceneObject::create("Flakes");
  flakes.transform().setParent(root.transform(), false);
  auto* ps = flakes.addComponent<ParticleSystem>();
  ps->setMaxParticles(1000);
  ps->setEmissionRate(40);
  ps->startLifetime = FloatRange(10);
  ps->startSpeed = FloatRange(0.5f, 1.5f);
  ps->shape = ParticleShape::Box;
  ps->shapeBoxSize = {4, 0, 4};
}

TEST_F(MediaParticles, CopiedEmitterLivesWithItsObjectAndLeavesNothingAfterDestroy) {
  Resources::registerTemplate("Objects/Snow", snowTemplate);
  SceneObject snow = SceneObject::instantiate(Resources::load<Template>("Objects/Snow"));
  SceneObject second = SceneObject::instantiate(snow);  // a copy of the copy
  auto* ps = snow.transform().find("Flakes").object().getComponent<ParticleSystem>();
  auto* ps2 = second.transform().find("Flakes").object().getComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  ASSERT_NE(ps2, nullptr);
  EXPECT_NE(ps, ps2);
  EXPECT_EQ(ParticleSystem::liveSystems(), 2);

  frames(1);  // starts playing at the copies' first frame
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(ps2->isPlaying());
  frames(8);  // one second at 40 a second
  // Five particles a frame from each emitter (40 / 8), over eight frames.
  EXPECT_EQ(ps->particleCount(), 40);
  EXPECT_EQ(ps2->particleCount(), 40);
  EXPECT_EQ(ps2->maxParticles(), 1000);
  EXPECT_EQ(ParticleSystem::liveParticles(), 80);

  // Destruction takes effect during the next frame, so a frame runs before the counts are read; ps
  // must not be used from here on.
  SceneObject::destroy(snow);
  frames(1);
  EXPECT_EQ(ParticleSystem::liveSystems(), 1);
  // The survivor emitted in that frame too, so the total is compared with its own count and not
  // with 40.
  EXPECT_EQ(ParticleSystem::liveParticles(), ps2->particleCount());
  SceneObject::destroy(second);
  frames(1);
  EXPECT_EQ(ParticleSystem::liveSystems(), 0);
  EXPECT_EQ(ParticleSystem::liveParticles(), 0);
  ParticleSystem* left[4];
  EXPECT_EQ(ParticleSystem::all(left, 4), 0);
}

TEST_F(MediaParticles, LimitAndRateChangeWhatIsEmitted) {
  // The snowfall: a limit n and 0.15 n a second; particles outlive the test.
  struct Case {
    int limit;
    float rate;
    int frames;
    int expected;
  };
  // A rate of 150 earns 18.75 particles a frame; dropping the fraction would give 144 after eight
  // frames, not 150.
  const Case cases[] = {
      {1000, 150, 8, 150},   // the template's own settings: one second
      {2700, 405, 16, 810},  // the heavy snowfall: two seconds
      {100, 150, 8, 100},    // the limit caps what is alive
      {100, 15, 4, 7},       // fractions carry over: 7.5 after half a second
      {1000, 0, 16, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    SCOPED_TRACE(c.rate);
    SceneObject o = SceneObject::create("Snowfall");
    auto* ps = o.addComponent<ParticleSystem>();
    ps->startLifetime = FloatRange(100);
    ps->setMaxParticles(c.limit);
    ps->setEmissionRate(c.rate);
    // The first frame only starts the emitter; the frames that count come after it.
    frames(1);
    frames(c.frames);
    EXPECT_EQ(ps->particleCount(), c.expected);
    EXPECT_LE(ps->particleCount(), ps->maxParticles());
    SceneObject::destroy(o);
    frames(1);
  }
  // Zero is a valid rate and the limit is reached quietly: none of these rows may log a warning.
  EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST_F(MediaParticles, LoweringTheLimitDropsParticlesAndBadValuesAreClamped) {
  SceneObject o = SceneObject::create("Burst");
  auto* ps = o.addComponent<ParticleSystem>();
  ps->startLifetime = FloatRange(100);
  ps->setEmissionRate(80);
  frames(9);
  ASSERT_EQ(ps->particleCount(), 80);
  // The surplus goes at once, with no frame in between; the four frames after it would add 40 more
  // if the limit didn't hold.
  ps->setMaxParticles(30);
  EXPECT_EQ(ps->particleCount(), 30);
  frames(4);
  EXPECT_EQ(ps->particleCount(), 30);
  ps->setEmissionRate(-5);
  ps->setMaxParticles(-1);
  EXPECT_FLOAT_EQ(ps->emissionRate(), 0.0f);
  EXPECT_EQ(ps->maxParticles(), 0);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(log.count(LogLevel::Warning), 2);
}

TEST_F(MediaParticles, ParticlesAgeOutAndAOneShotEmitterStops) {
  SceneObject o = SceneObject::create("Puff");
  auto* ps = o.addComponent<ParticleSystem>();
  ps->looping = false;
  ps->duration = 0.5f;
  ps->setEmissionRate(0);
  // A rate of zero leaves the burst as the only source: 12 particles at time 0.
  ps->bursts.push_back({0, 12});
  ps->startLifetime = FloatRange(1);
  ps->startSize = FloatRange(2);
  ps->endSize = 0.5f;
  ps->startColorMin = ps->startColorMax = Color(1, 0.5f, 0.5f, 1);
  ps->endColor = Color(1, 1, 1, 0);
  frames(2);  // started, then the burst
  ASSERT_EQ(ps->particleCount(), 12);
  EXPECT_FLOAT_EQ(ps->particle(0).size, 2.0f);
  frames(1);  // an eighth of their lives
  // endSize is a factor on the start size: 2 shrinks towards 1, and an eighth of the way is 1.875.
  EXPECT_FLOAT_EQ(ps->particle(0).size, 2 * (1 - 0.5f * 0.125f));
  EXPECT_FLOAT_EQ(ps->particle(0).color.a, 1 - 0.125f);
  // endColor multiplies as well: green stays at 0.5 times 1, where a blend towards 1 would give
  // 0.5625.
  EXPECT_FLOAT_EQ(ps->particle(0).color.g, 0.5f);
  frames(3);  // past its duration: no more bursts
  // Four frames of age are half a second: emission is over, but the particles live for one second
  // and keep the system alive.
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isAlive());
  EXPECT_EQ(ps->particleCount(), 12);
  frames(4);  // lifetime over
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isAlive());
}

TEST_F(MediaParticles, LocalSpaceParticlesFollowAnEmitterOnTheCamera) {
  SceneObject camObj = SceneObject::create("Main Camera");
  camObj.addComponent<Camera>()->setMain();
  SceneObject snow = SceneObject::create("Snowfall");
  snow.transform().setParent(Camera::main()->transform(), false);
  auto* local = snow.addComponent<ParticleSystem>();
  local->setEmissionRate(8);
  local->startLifetime = FloatRange(100);
  // No speed and no radius: particles stay at the point of birth, so only the simulation space can
  // tell the two emitters apart.
  local->startSpeed = FloatRange(0);
  local->shapeRadius = 0;
  SceneObject worldObj = SceneObject::create("Dust");
  worldObj.transform().setParent(camObj.transform(), false);
  auto* world = worldObj.addComponent<ParticleSystem>();
  world->simulationSpace = ParticleSimulationSpace::World;
  world->setEmissionRate(8);
  world->startLifetime = FloatRange(100);
  world->startSpeed = FloatRange(0);
  world->shapeRadius = 0;
  frames(9);
  ASSERT_EQ(local->particleCount(), 8);
  ASSERT_EQ(world->particleCount(), 8);
  // No frame runs between the move and the reads, so the world position must be worked out from
  // the emitter's present transform when asked.
  camObj.transform().setPosition({10, 0, 0});
  EXPECT_FLOAT_EQ(local->particleWorldPosition(0).x, 10.0f);  // moved with the camera
  EXPECT_FLOAT_EQ(world->particleWorldPosition(0).x, 0.0f);   // stayed where it was born
}

// The system steps only emitters with work to do; one that went quiet (stopped, paused, run out) steps
// again from the play that wakes it.
TEST_F(MediaParticles, AQuietEmitterEmitsAgainOncePlayed) {
  struct Case {
    const char* name;
    void (*quieten)(ParticleSystem&);
  };
  const Case cases[] = {
      {"stopped and cleared", [](ParticleSystem& ps) { ps.stop(true); }},
      {"paused", [](ParticleSystem& ps) { ps.pause(); }},
      {"a one-shot that ran out", [](ParticleSystem& ps) {
         ps.looping = false;
         ps.duration = 0.25f;
         // Lives of 100 seconds would keep it playing long after the duration; without particles
         // it can run out.
         ps.clear();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject o = SceneObject::create("Sparks");
    auto* ps = o.addComponent<ParticleSystem>();
    ps->setEmissionRate(16);
    ps->startLifetime = FloatRange(100);
    frames(3);
    ASSERT_GT(ps->particleCount(), 0);
    c.quieten(*ps);
    frames(8);
    ASSERT_FALSE(ps->isPlaying());
    // Zero after a clear, but a paused emitter keeps its particles, so the test looks for growth
    // and not for a fixed count.
    const int before = ps->particleCount();
    ps->play();
    frames(2);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), before);
    SceneObject::destroy(o);
    frames(1);
  }
}

TEST_F(MediaParticles, EmittersDoNotDrawFromTheGameRandomSource) {
  Random::initState(7);
  int first = Random::range(0, 1000000);
  // Seeding again rewinds the sequence, so the draw at the end must equal first unless the emitter
  // took numbers from it in between.
  Random::initState(7);
  SceneObject o = SceneObject::create("Sparks");
  auto* ps = o.addComponent<ParticleSystem>();
  ps->setEmissionRate(100);
  ps->startSpeed = FloatRange(1, 5);
  frames(5);
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_EQ(Random::range(0, 1000000), first);
}

}  // namespace
