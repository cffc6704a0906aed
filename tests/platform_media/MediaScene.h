/*
 * Builds a scene that keeps itself busy once build() has run, given an engine that is already up.
 * makeClip produces looping clips whose tracks address child objects and an exposed field by name,
 * so those names must match the hierarchy build() creates. After that the behaviours keep the load
 * from dying down: Circler carries the runners through the ring of pick-ups in the fixed step, and
 * Jukebox restarts and seeks the sounds that don't loop. Models share their clips, and so do the
 * speakers.
 */
#pragma once
// A busy stage for the frame benchmark and the allocation test: 12 animated models mixing 3 clips each,
// 30 audio sources, 20 trigger colliders (10 moving bodies, 10 still pick-ups) and 2 emitters.
#include <cmath>
#include <memory>
#include <string>

#include "platform/core/Animation.h"
#include "platform/core/Audio.h"
#include "platform/core/Object.h"
#include "platform/core/Particles.h"
#include "platform/core/Physics.h"
#include "platform/core/Time.h"

namespace mediascene {

// Runs in circles in the fixed step, so trigger contacts begin and end all the time.
struct Circler : plat::Behaviour {
  float radius = 2, speed = 1, phase = 0;
  int begins = 0;
  void fixedUpdate() override {
    // The angle comes from the clock, not from a running sum, so the position depends only on the
    // time: phase 2 and speed 1.2 give 3.2 radians at one second.
    float a = phase + speed * static_cast<float>(plat::Time::time());
    transform().setPosition({radius * std::cos(a), 0, radius * std::sin(a)});
  }
  void onTriggerEnter(plat::Component*) override { ++begins; }
};

// Restarts a one-shot sound whenever it has ended, and now and then seeks it.
struct Jukebox : plat::Behaviour {
  plat::AudioSource* source = nullptr;
  int frames = 0;
  void update() override {
    if (!source) return;
    // playOnAwake is off for these sources, so this also starts the sound the first time.
    if (!source->isPlaying()) source->play();
    if (++frames % 45 == 0) source->setTime(source->clip()->length() * 0.5);
  }
};

// A pulse field for a clip to drive.
struct Glow : plat::Behaviour, plat::AnimatedFields {
  // Hands out the address of the member; the name must match the one makeClip keys.
  Glow() { exposeField("level", &level); }
  float level = 0;
};

inline std::shared_ptr<plat::AnimationClip> makeClip(const char* name, float length, float amount) {
  using plat::Keyframe;
  using plat::Vector3;
  auto c = std::make_shared<plat::AnimationClip>(name);
  c->wrapMode = plat::WrapMode::Loop;
  // With length 1 and amount 1 the body rises to y 1 at half a second and is back at 0 at the end,
  // so the loop joins up.
  c->addPositionKeys("Body", {{0, {0, 0, 0}}, {length * 0.5f, {0, amount, 0}}, {length, {0, 0, 0}}});
  c->addEulerKeys("Body/Head", {{0, {0, 0, 0}}, {length * 0.5f, {0, 40 * amount, 0}}, {length, {0, 0, 0}}});
  c->addEulerKeys("Body/Arm", {{0, {0, 0, -30}}, {length * 0.5f, {0, 0, 30 * amount}}, {length, {0, 0, -30}}});
  c->addScaleKeys("Body", {{0, {1, 1, 1}}, {length, {1 + amount * 0.1f, 1, 1}}});
  c->addFieldKeys("", "level", {{0, 0}, {length * 0.5f, amount}, {length, 0}});
  return c;
}

inline void build() {
  using namespace plat;
  auto walk = makeClip("Walk", 1.0f, 1.0f);
  auto wave = makeClip("Wave", 0.7f, 0.5f);
  auto breathe = makeClip("Breathe", 2.0f, 0.2f);
  for (int i = 0; i < 12; ++i) {
    SceneObject m = SceneObject::create("Model");
    m.addComponent<Glow>();
    SceneObject body = SceneObject::create("Body");
    body.transform().setParent(m.transform(), false);
    SceneObject head = SceneObject::create("Head");
    head.transform().setParent(body.transform(), false);
    SceneObject arm = SceneObject::create("Arm");
    arm.transform().setParent(body.transform(), false);
    auto* a = m.addComponent<Animation>();
    a->addClip(walk);
    a->addClip(wave);
    a->addClip(breathe);
    a->state("Wave")->speed = 1.5f;
    // The three target weights add up to 1; Walk takes its weight at once, the others fade in.
    a->blend("Walk", 0.5f, 0);
    a->blend("Wave", 0.3f, 0.5f);
    a->blend("Breathe", 0.2f, 1.0f);
  }
  auto loopClip = AudioClip::silence("loop", 1.0);
  auto shortClip = AudioClip::silence("short", 0.3);
  for (int i = 0; i < 30; ++i) {
    SceneObject o = SceneObject::create("Speaker");
    auto* s = o.addComponent<AudioSource>();
    s->playOnAwake = false;
    s->setPitch(0.5f + 0.05f * static_cast<float>(i));
    s->setVolume(0.8f);
    if (i % 2 == 0) {
      s->setClip(loopClip);
      s->loop = true;
      s->play();
    } else {
      s->setClip(shortClip);
      o.addComponent<Jukebox>()->source = s;
    }
  }
  for (int i = 0; i < 10; ++i) {
    SceneObject body = SceneObject::create("Runner");
    body.addComponent<Rigidbody>()->isKinematic = true;
    body.addComponent<SphereCollider>()->radius = 0.35f;
    auto* c = body.addComponent<Circler>();
    c->radius = 1.5f + 0.2f * static_cast<float>(i);
    c->speed = 1 + 0.1f * static_cast<float>(i);
    c->phase = static_cast<float>(i);
    SceneObject pickup = SceneObject::create("Pickup");
    // A tenth of a turn per pick-up puts them on a ring of radius 2.2, inside the 1.5 to 3.3 that
    // the runners' circles cover.
    float a = static_cast<float>(i) * 0.628f;
    pickup.transform().setPosition({2.2f * std::cos(a), 0, 2.2f * std::sin(a)});
    Collider* trigger = i % 2 ? static_cast<Collider*>(pickup.addComponent<SphereCollider>())
                              : static_cast<Collider*>(pickup.addComponent<BoxCollider>());
    trigger->isTrigger = true;
  }
  for (int i = 0; i < 2; ++i) {
    SceneObject o = SceneObject::create("Snowfall");
    auto* ps = o.addComponent<ParticleSystem>();
    ps->setMaxParticles(300);
    ps->setEmissionRate(120);
    // At 120 a second, lives of 1 to 3 seconds would keep between 120 and 360 alive, so the limit
    // of 300 can come into play.
    ps->startLifetime = FloatRange(1, 3);
  }
}

}  // namespace mediascene
