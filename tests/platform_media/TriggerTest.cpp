// Trigger contacts and overlap queries; one fixed step per frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Physics.h"
#include "platform/core/Time.h"
#include "tests/platform_media/MediaFixture.h"

namespace {

using namespace plat;

class MediaTriggers : public mediatest::MediaTest {
 protected:
  // One step of 0.02 seconds fits each frame, so frames(n) is n steps and a contact is found in
  // the frame that follows the move.
  double frameRate() override { return 50; }
  double fixedStep() override { return 0.02; }
};

struct Recorder : Behaviour {
  // Both lists grow together: entry i of atX belongs to entry i of hits.
  std::vector<std::string> hits;  // the other side's object, per contact begin
  std::vector<float> atX;         // this object's x at the time
  void onTriggerEnter(Component* other) override {
    hits.emplace_back(other->object().name());
    atX.push_back(transform().position().x);
  }
};

// A moving body: a solid sphere of radius 0.5 on a kinematic body.
SceneObject makeMover(bool body = true) {
  SceneObject o = SceneObject::create("Mover");
  if (body) o.addComponent<Rigidbody>()->isKinematic = true;
  o.addComponent<SphereCollider>()->radius = 0.5f;
  o.addComponent<Recorder>();
  return o;
}

TEST_F(MediaTriggers, ContactBeginsOncePerContactOnBothSides) {
  struct Case {
    const char* name;
    std::function<void(SceneObject)> shape;  // adds the still trigger's collider
    float moverY;
    float firstX;  // the mover's x at the step the contact begins, moving in steps of 0.25 from -3
  };
  // The expected x is the first stop of the sweep within reach. Sphere-sphere reaches 0.5 + 0.5 =
  // 1, and since x = -1 counts, touching exactly is a contact. Past the cap's edge the mover is
  // 0.5 above the segment's end, so the reach along x is sqrt(1 - 0.25) = 0.866 and -0.75 is the
  // first stop inside.
  const Case cases[] = {
      {"sphere-sphere", [](SceneObject o) { o.addComponent<SphereCollider>()->radius = 0.5f; }, 0, -1.0f},
      {"sphere-capsule, side on",
       [](SceneObject o) {
         auto* c = o.addComponent<CapsuleCollider>();
         c->radius = 0.25f;
         c->height = 2;
         c->direction = 0;  // along x: the segment runs from -0.75 to 0.75
       },
       0, -1.5f},
      {"sphere-capsule, past the cap's edge",
       [](SceneObject o) {
         auto* c = o.addComponent<CapsuleCollider>();
         c->radius = 0.5f;
         c->height = 3;  // upright: the segment runs from y -1 to 1
       },
       1.5f, -0.75f},
      {"sphere-capsule, the tenor's capsule on a model scaled 0.14",
       [](SceneObject o) {
         // The scale applies to the whole shape: radius 0.7 and a segment from y 0.14 to 1.82. The
         // mover at y 0.55 is level with the segment, so the reach is 0.7 + 0.5 = 1.2; -1.25
         // misses and -1 touches.
         o.transform().setLocalScale(Vector3::one() * 0.14f);
         auto* c = o.addComponent<CapsuleCollider>();
         c->center = {0, 7, 0};
         c->radius = 5;
         c->height = 22;
       },
       0.55f, -1.0f},
      {"sphere-box", [](SceneObject o) { o.addComponent<BoxCollider>()->size = {2, 2, 2}; }, 0, -1.5f},
      {"sphere-box, turned 45 degrees",
       [](SceneObject o) {
         // 1.414 + 0.5 = 1.914, so -2 is still clear and -1.75 is the first contact. Unturned, the
         // box would reach only 1.5.
         o.transform().setEulerAngles({0, 45, 0});
         o.addComponent<BoxCollider>()->size = {2, 2, 2};
       },
       0, -1.75f},  // the corner reaches out to 1.414
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject still = SceneObject::create("Still");
    c.shape(still);
    // The shape function has added the collider by now; the lookup by base type finds it whichever
    // kind it is.
    still.getComponent<Collider>()->isTrigger = true;
    auto* stillRec = still.addComponent<Recorder>();
    SceneObject mover = makeMover();
    auto* moverRec = mover.getComponent<Recorder>();
    auto sweep = [&](float from, float to) {
      float dir = to > from ? 0.25f : -0.25f;
      // Steps of 0.25 are exact in binary, so both ends of the sweep are visited and the positions
      // compare without drift.
      for (float x = from; dir > 0 ? x <= to : x >= to; x += dir) {
        mover.transform().setPosition({x, c.moverY, 0});
        frames(1);
      }
    };
    sweep(-3, 3);
    ASSERT_EQ(stillRec->hits.size(), 1u);
    ASSERT_EQ(moverRec->hits.size(), 1u);
    EXPECT_EQ(stillRec->hits[0], "Mover");
    EXPECT_EQ(moverRec->hits[0], "Still");
    EXPECT_FLOAT_EQ(moverRec->atX[0], c.firstX);
    sweep(3, -3);  // back through: a second contact
    EXPECT_EQ(stillRec->hits.size(), 2u);
    EXPECT_EQ(moverRec->hits.size(), 2u);
    // The shapes are symmetrical about x = 0, so the way back meets them at the opposite x.
    EXPECT_FLOAT_EQ(moverRec->atX[1], -c.firstX);
    SceneObject::destroy(still);
    SceneObject::destroy(mover);
    // Lets the deferred destruction happen before the next row puts its own objects in the same
    // place.
    frames(1);
  }
}

// Five fixed steps to a frame, so a contact found at the end of the frame would show up steps late.
class MediaTriggersInTheFixedStep : public mediatest::MediaTest {
 protected:
  double frameRate() override { return 10; }
  double fixedStep() override { return 0.02; }
};

// Counts its fixed steps; on step `moveAt` it puts its own object at `to`. Notes the step a contact
// begins in.
struct Stepper : Behaviour {
  int steps = 0;
  int moveAt = -1;
  Vector3 to;
  int beganAt = -1;
  bool beganInFixedStep = false;
  void fixedUpdate() override {
    // The count goes up first, so steps are numbered from 1 and the default moveAt of -1 never
    // matches.
    if (++steps == moveAt) transform().setPosition(to);
  }
  void onTriggerEnter(Component*) override {
    beganAt = steps;
    beganInFixedStep = Time::inFixedStep();
  }
};

TEST_F(MediaTriggersInTheFixedStep, MovingIntoContactInFixedUpdateBeginsTheContactInThatStep) {
  struct Case {
    const char* name;
    bool moverIsTrigger;  // else the still side is the trigger and the mover the body
    bool moverFirst;      // made before the still side, so its fixedUpdate runs first
  };
  const Case cases[] = {
      {"a body walks onto a trigger, made first", false, true},
      {"a body walks onto a trigger, made last", false, false},
      {"a trigger walks onto a body", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto make = [](const char* name, Vector3 at, bool trigger) {
      SceneObject o = SceneObject::create(name);
      // Placed before the collider exists, so the mover is never seen overlapping the still object
      // at the origin.
      o.transform().setPosition(at);
      // Exactly one side carries a body, the one that is not the trigger, so in the last row the
      // body stands still.
      if (!trigger) o.addComponent<Rigidbody>()->isKinematic = true;
      auto* sc = o.addComponent<SphereCollider>();
      sc->radius = 0.5f;
      sc->isTrigger = trigger;
      return o.addComponent<Stepper>();
    };
    Stepper* mover = nullptr;
    Stepper* still = nullptr;
    if (c.moverFirst) mover = make("Mover", {5, 0, 0}, c.moverIsTrigger);
    still = make("Still", {0, 0, 0}, !c.moverIsTrigger);
    if (!c.moverFirst) mover = make("Mover", {5, 0, 0}, c.moverIsTrigger);
    mover->moveAt = 3;
    mover->to = {0.5f, 0, 0};
    frames(1);
    ASSERT_EQ(mover->steps, 5);
    EXPECT_EQ(mover->beganAt, 3);
    // The still side must read 3 too, though in the first row its fixedUpdate runs after the
    // mover's: delivery has to wait until both have had their step. Sent from within setPosition,
    // the contact would find it at 2.
    EXPECT_EQ(still->beganAt, 3);
    EXPECT_TRUE(mover->beganInFixedStep);
    EXPECT_TRUE(still->beganInFixedStep);
    SceneObject::destroy(mover->object());
    SceneObject::destroy(still->object());
    frames(1);
  }
}

TEST_F(MediaTriggers, WhichPairsCount) {
  const int kPowerups = 8, kStage = 9;
  struct Case {
    const char* name;
    // Runs after both objects are complete and before the first step, so it may alter anything
    // about the pair.
    std::function<void(SceneObject mover, SceneObject still)> setup;
    int begins;
    bool moverBody = true;
  };
  const Case cases[] = {
      {"a trigger and a body", [](SceneObject, SceneObject) {}, 1},
      {"layers set to ignore each other",
       [&](SceneObject m, SceneObject s) {
         m.setLayer(kStage);
         s.setLayer(kPowerups);
         Physics::ignoreLayerCollision(kStage, kPowerups);
       },
       0},
      {"other layers still meet",
       [&](SceneObject m, SceneObject s) {
         m.setLayer(kStage);
         s.setLayer(kStage);
         Physics::ignoreLayerCollision(kStage, kPowerups);
       },
       1},
      {"no body on either side", [](SceneObject, SceneObject) {}, 0, false},
      {"the body on a parent counts",
       [](SceneObject m, SceneObject) {
         SceneObject parent = SceneObject::create("Parent");
         parent.addComponent<Rigidbody>()->isKinematic = true;
         m.transform().setParent(parent.transform(), true);
       },
       1, false},
      {"no trigger on either side", [](SceneObject, SceneObject s) { s.getComponent<Collider>()->isTrigger = false; }, 0},
      {"a disabled collider", [](SceneObject, SceneObject s) { s.getComponent<Collider>()->enabled = false; }, 0},
      {"an inactive object", [](SceneObject, SceneObject s) { s.setActive(false); }, 0},
      {"two colliders of one body",
       [](SceneObject m, SceneObject s) { s.transform().setParent(m.transform(), true); },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject still = SceneObject::create("Still");
    auto* sc = still.addComponent<SphereCollider>();
    sc->isTrigger = true;
    auto* rec = still.addComponent<Recorder>();
    SceneObject mover = makeMover(c.moverBody);
    // The mover's sphere of radius 0.5 reaches the still object's centre, so the pair overlaps and
    // a count of 0 has to come from the rule under test.
    mover.transform().setPosition({0.5f, 0, 0});
    c.setup(mover, still);
    // Three steps, so a contact that began anew in each step would show as 3.
    frames(3);
    EXPECT_EQ(static_cast<int>(rec->hits.size()), c.begins);
    if (still.alive()) SceneObject::destroy(still);
    SceneObject::destroy(mover.transform().root().object());
    // The ignore setting does not belong to the objects and would outlive them, so it is undone
    // before the next row.
    Physics::ignoreLayerCollision(kStage, kPowerups, false);
    frames(1);
  }
}

// A collider keeps the answer to which body it belongs to until a parent or an object's components
// change: each change below is seen at the very next question.
TEST_F(MediaTriggers, TheAttachedBodyFollowsComponentsAndParents) {
  SceneObject a = SceneObject::create("A"), b = SceneObject::create("B"), held = SceneObject::create("Held");
  held.transform().setParent(a.transform(), false);
  auto* collider = held.addComponent<SphereCollider>();
  Rigidbody* onA = nullptr;
  Rigidbody* onHeld = nullptr;
  // The steps build on one another and must run in this order. The expected body is a function
  // because onA and onHeld are only assigned when the changes run.
  struct Step {
    const char* name;
    std::function<void()> change;
    std::function<Rigidbody*()> body;
  };
  const Step steps[] = {
      {"no body anywhere", [] {}, [] { return nullptr; }},
      {"a body on the parent", [&] { onA = a.addComponent<Rigidbody>(); }, [&] { return onA; }},
      {"a body on its own object comes first", [&] { onHeld = held.addComponent<Rigidbody>(); }, [&] { return onHeld; }},
      {"its own body removed", [&] { held.removeComponent(onHeld); frames(1); }, [&] { return onA; }},
      {"moved under a parent without one", [&] { held.transform().setParent(b.transform(), false); }, [] { return nullptr; }},
      {"moved back", [&] { held.transform().setParent(a.transform(), false); }, [&] { return onA; }},
      {"the parent's body taken off", [&] { a.detachComponent(onA).reset(); }, [] { return nullptr; }},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.name);
    st.change();
    // Asked twice: the first answer has to notice the change, the second has to agree with it once
    // it is kept.
    EXPECT_EQ(collider->attachedRigidbody(), st.body());
    EXPECT_EQ(collider->attachedRigidbody(), st.body());
  }
}

TEST_F(MediaTriggers, ColliderComingBackBeginsAgain) {
  SceneObject still = SceneObject::create("Still");
  auto* sc = still.addComponent<SphereCollider>();
  sc->isTrigger = true;
  auto* rec = still.addComponent<Recorder>();
  // Both objects sit at the origin, so only switching something off can end the contact.
  SceneObject mover = makeMover();
  frames(3);
  EXPECT_EQ(rec->hits.size(), 1u);
  EXPECT_EQ(Physics::contactCount(), 1);
  // Disabling drops the contact from the count, so enabling makes a new contact rather than
  // resuming the old one.
  sc->enabled = false;
  frames(2);
  EXPECT_EQ(Physics::contactCount(), 0);
  sc->enabled = true;
  frames(2);
  EXPECT_EQ(rec->hits.size(), 2u);
  mover.setActive(false);
  frames(1);
  mover.setActive(true);
  frames(1);
  EXPECT_EQ(rec->hits.size(), 3u);
}

TEST_F(MediaTriggers, OverlapSphereFindsExactlyTheCollidersInsideOnItsLayer) {
  const int kPowerups = 8;
  Layers::setName(kPowerups, "Powerups");
  const Vector3 spot{-0.95f, 0.55f, 3.05f};
  struct Item {
    const char* name;
    float distance;
    int layer;
    bool active, enabled;
  };
  const Item items[] = {
      {"near", 0.5f, kPowerups, true, true},
      {"default layer", 0.5f, 0, true, true},
      {"edge inside", 0.9f, kPowerups, true, true},  // radius 0.15 reaches in to 0.75
      {"just out", 1.2f, kPowerups, true, true},     // nearest point 1.05
      {"far", 3.0f, kPowerups, true, true},
      {"inactive", 0.2f, kPowerups, false, true},
      {"disabled", 0.2f, kPowerups, true, false},
      {"touching from outside", 1.1f, kPowerups, true, true},  // nearest point 0.95
  };
  for (const Item& it : items) {
    SceneObject o = SceneObject::create(it.name);
    // Items lie along x, so the nearest point is distance - 0.15 from the spot and counts up to 1.
    o.transform().setPosition(spot + Vector3{it.distance, 0, 0});
    o.setLayer(it.layer);
    auto* c = o.addComponent<SphereCollider>();
    c->radius = 0.15f;
    c->isTrigger = true;
    c->enabled = it.enabled;
    // No frame runs in this test: the queries must see new, disabled and inactive colliders as
    // they stand now.
    o.setActive(it.active);
  }
  // A capsule lying across the edge of the sphere counts too.
  SceneObject bar = SceneObject::create("bar");
  bar.setLayer(kPowerups);
  bar.transform().setPosition(spot + Vector3{0, 0, 1.5f});
  auto* cap = bar.addComponent<CapsuleCollider>();
  // Along z, towards the spot: the height includes the caps, so the near end is at 1.5 - 0.7 =
  // 0.8.
  cap->direction = 2;
  cap->height = 1.4f;
  cap->radius = 0.1f;  // reaches to 0.8 from the spot

  uint32_t mask = Layers::mask(Layers::nameToLayer("Powerups"));
  Collider* found[16];
  int n = Physics::overlapSphere(spot, 1, mask, found, 16);
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.emplace_back(found[i]->object().name());
  // Matches are expected in the order the objects were created.
  EXPECT_EQ(names, (std::vector<std::string>{"near", "edge inside", "touching from outside", "bar"}));
  EXPECT_EQ(Physics::overlapSphere(spot, 1).size(), 5u);  // every layer: the default one too
  EXPECT_FALSE(Physics::checkSphere(spot + Vector3{0, 10, 0}, 1, mask));
  EXPECT_EQ(Physics::overlapSphere(spot, 1, mask, found, 2), 2);  // never past the capacity
}

// Destroys an object from inside a contact callback.
struct Destroyer : Behaviour {
  bool immediate = false, self = true;
  int calls = 0;
  void onTriggerEnter(Component* other) override {
    // Counted before the destruction, as the component itself may be gone after it.
    ++calls;
    SceneObject victim = self ? object() : other->object();
    if (immediate) SceneObject::destroyImmediate(victim); else SceneObject::destroy(victim);
  }
};

TEST_F(MediaTriggers, DestroyingInsideAContactCallbackIsSafe) {
  // The bomb is the only trigger, so there are two pairs. Destroying itself at once ends delivery:
  // one call, and neither tenor hears anything, not even the one whose contact set it off.
  // Destroying at the end of the frame lets both pairs finish: two calls and one hit per tenor.
  struct Case {
    const char* name;
    bool immediate, self;
    int bombCalls, tenor1Hits, tenor2Hits;
    bool bombAlive, tenor1Alive, tenor2Alive;
  };
  // The bomb touches two tenors at once; pairs are delivered bomb side first.
  const Case cases[] = {
      {"itself, at once", true, true, 1, 0, 0, false, true, true},
      {"itself, at the end of the frame", false, true, 2, 1, 1, false, true, true},
      {"the other, at once", true, false, 2, 0, 0, true, false, false},
      {"the other, at the end of the frame", false, false, 2, 1, 1, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject bomb = SceneObject::create("Bomb");
    auto* trigger = bomb.addComponent<SphereCollider>();
    trigger->isTrigger = true;
    auto* d = bomb.addComponent<Destroyer>();
    d->immediate = c.immediate;
    d->self = c.self;
    SceneObject t1 = makeMover();
    t1.setName("Tenor 1");
    SceneObject t2 = makeMover();
    t2.setName("Tenor 2");
    // Both tenors are within reach of the bomb at the origin, so both contacts begin in the same
    // step.
    t2.transform().setPosition({0.3f, 0, 0});
    auto* r1 = t1.getComponent<Recorder>();
    auto* r2 = t2.getComponent<Recorder>();
    frames(1);
    // The pointers below belong to components that may be gone; they are read only where the owner
    // is expected to have survived.
    if (c.bombAlive) {
      EXPECT_EQ(d->calls, c.bombCalls);
    }
    if (c.tenor1Alive) {
      EXPECT_EQ(static_cast<int>(r1->hits.size()), c.tenor1Hits);
    }
    if (c.tenor2Alive) {
      EXPECT_EQ(static_cast<int>(r2->hits.size()), c.tenor2Hits);
    }
    EXPECT_EQ(bomb.alive(), c.bombAlive);
    EXPECT_EQ(t1.alive(), c.tenor1Alive);
    EXPECT_EQ(t2.alive(), c.tenor2Alive);
    frames(3);  // later steps see only what is left
    // In every row one side of both pairs is gone, so no contact may remain.
    EXPECT_EQ(Physics::contactCount(), 0);
    for (SceneObject o : {bomb, t1, t2})
      if (o.alive()) SceneObject::destroy(o);
    frames(1);
  }
  EXPECT_EQ(Physics::colliderCount(), 0);
}

}  // namespace
