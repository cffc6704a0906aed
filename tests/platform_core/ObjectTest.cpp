/*
 * Drives scene objects through creation, reparenting, activation, copying and destruction, then
 * checks what handles and components report. Most tests build a small tree, change it and read it
 * back through handles, calling Engine::runFrame where an effect waits for the frame. Recorder
 * components write their lifecycle calls to the fixture's trace, which take() hands back as text.
 * Loops that rebuild their objects clear the scene after each case, so one case leaves nothing in
 * the scene for the next.
 */
#include <gtest/gtest.h>

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Render.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "tests/platform_core/Fixture.h"
#include "tests/platform_core/Recorder.h"

using namespace plat;
using coretest::Recorder;
using coretest::Trace;

namespace {

void expectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class CoreObjects : public coretest::EngineTest {
 protected:
  // gtest builds a new fixture object for each test, so calls recorded in one test do not show up
  // in another.
  Trace trace;
};

// Counts its own steps; made by factory name in templates.
class Spinner : public Behaviour {
 public:
  // The count, rather than a flag, lets the tests tell one awake from two.
  int awakes = 0, updates = 0;
  void awake() override {
    ++awakes;
    // Awake of a copy sees the whole copied tree.
    childFound = transform().find("Arm/Hand").alive();
  }
  void update() override { ++updates; }
  // Stays false until awake runs, so true proves both that awake ran and that the subtree existed
  // by then.
  bool childFound = false;
};

}  // namespace

// Each case arranges a destroy, then the loop counts frames until the handle reads dead. The
// checks after it are the same for every case: a dead handle gives default values on reads and
// ignores writes.
TEST_F(CoreObjects, HandlesReadDeadAfterEveryKindOfDestroy) {
  struct Case {
    const char* name;
    std::function<void(SceneObject self, Recorder* r)> destroyIt;
    int framesUntilDead;
  };
  // The frame counts follow from a step of 0.02 s. A delay of 0.1 s takes 0.1 / 0.02 = 5 frames.
  // An immediate destroy takes 0, but the one placed in onUpdate takes 1, since the callback first
  // runs inside the first frame. The callbacks capture the handle by value because they run after
  // destroyIt has returned and its parameters are gone.
  const Case cases[] = {
      {"destroy", [](SceneObject o, Recorder*) { SceneObject::destroy(o); }, 1},
      {"destroyImmediate", [](SceneObject o, Recorder*) { SceneObject::destroyImmediate(o); }, 0},
      {"inside own update", [](SceneObject o, Recorder* r) { r->onUpdate = [o] { SceneObject::destroy(o); }; }, 1},
      {"immediate inside own update",
       [](SceneObject o, Recorder* r) { r->onUpdate = [o] { SceneObject::destroyImmediate(o); }; }, 1},
      {"inside own fixed step",
       [](SceneObject o, Recorder* r) { r->onFixedUpdate = [o] { SceneObject::destroy(o); }; }, 1},
      {"after 0.1 s", [](SceneObject o, Recorder*) { SceneObject::destroy(o, 0.1); }, 5},
      {"with its parent", [](SceneObject o, Recorder*) { SceneObject::destroy(o.transform().parent().object()); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject parent = SceneObject::create("parent");
    SceneObject o = SceneObject::create("victim");
    o.transform().setParent(parent.transform());
    Recorder* r = o.addComponent<Recorder>(trace, "v");
    SceneObject other = SceneObject::create("other");
    c.destroyIt(o, r);
    int frames = 0;
    // The cap of 20 stops a handle that never dies from hanging the test; the frame count then
    // fails instead.
    while (o.alive() && frames < 20) {
      Engine::runFrame(0.02);
      ++frames;
    }
    EXPECT_EQ(frames, c.framesUntilDead);
    EXPECT_FALSE(o.alive());
    EXPECT_FALSE(static_cast<bool>(o.transform()));
    EXPECT_EQ(o.name(), "");
    EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
    // The position reads as zero, not as the last place the object had.
    EXPECT_EQ(o.transform().position(), Vector3{});
    o.setName("x");  // does nothing
    o.transform().setPosition({1, 2, 3});
    EXPECT_TRUE(other.alive());
    // The slot is reused with a new generation: the old handle stays dead.
    SceneObject fresh = SceneObject::create("fresh");
    EXPECT_FALSE(o.alive());
    // The two handles must differ even when both refer to the same slot.
    EXPECT_NE(fresh, o);
    // The component must hear of its destruction in every case, including the one where only the
    // parent was destroyed.
    EXPECT_NE(trace.take().find("v.destroy"), std::string::npos);
    // The objects named other and fresh are still alive here and would otherwise stay in the scene
    // for the next case.
    Engine::destroySceneObjects();
  }
}

TEST_F(CoreObjects, TransformsComposeLocalAndWorld) {
  SceneObject root = SceneObject::create("root", {10, 0, 0}, Quaternion::euler(0, 90, 0));
  root.transform().setLocalScale({2, 2, 2});
  SceneObject child = SceneObject::create("child");
  // Passing false keeps the local pose, so the child takes on root's turn and scale.
  child.transform().setParent(root.transform(), false);
  child.transform().setLocalPosition({0, 0, 1});  // one unit forward of root: +x after the turn, scaled
  // Root's scale of 2 doubles the local unit: (10, 0, 0) + 2 * (1, 0, 0) = (12, 0, 0).
  expectNear(child.transform().position(), {12, 0, 0});
  expectNear(child.transform().forward(), {1, 0, 0});
  expectNear(child.transform().lossyScale(), {2, 2, 2});
  // A turn about y leaves the up axis alone, so only scale and offset act: (10, 0, 0) + 2 * (0, 1,
  // 0).
  expectNear(root.transform().transformPoint({0, 1, 0}), {10, 2, 0});
  expectNear(root.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 1});

  child.transform().setPosition({10, 0, -4});
  // The world offset from root is (0, 0, -4). Root's local +x points along world -z, so the local
  // x is 4 / 2 = 2.
  expectNear(child.transform().localPosition(), {2, 0, 0});  // -x in root's turned frame is +z... scaled by 2
  child.transform().setRotation(Quaternion::identity());
  // Undoing root's 90 degree turn needs -90 about y, which reads back as 270.
  expectNear(child.transform().localEulerAngles(), {0, 270, 0});

  // Reparenting keeps the world pose unless asked otherwise.
  SceneObject other = SceneObject::create("other", {0, 5, 0}, Quaternion::identity());
  Vector3 before = child.transform().position();
  child.transform().setParent(other.transform());
  expectNear(child.transform().position(), before);
  // The new parent has scale 1, so the child's own local scale has to change from 1 to 2 to keep
  // this value.
  expectNear(child.transform().lossyScale(), {2, 2, 2});
  EXPECT_EQ(root.transform().childCount(), 0);
  EXPECT_EQ(other.transform().child(0), child.transform());

  // No cycles.
  other.transform().setParent(child.transform());
  // The child already hangs under other, so the call above would close a loop. It is refused with
  // one warning, and other stays a root.
  EXPECT_FALSE(other.transform().parent().alive());
  EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

// The world matrix built from the root on every read, by the same products in the same order.
Matrix4 worldFromScratch(Transform t) {
  // Reads only local values and recurses up to the root, so a stale cached world matrix cannot
  // leak into the expected result.
  Matrix4 local = Matrix4::trs(t.localPosition(), t.localRotation(), t.localScale());
  Transform p = t.parent();
  // Grouping matters: float products are not associative, and the caller compares exactly. For
  // three levels this gives (grand * parent) * child.
  return p.alive() ? worldFromScratch(p) * local : local;
}

// Compares without a tolerance, so even a small drift from a stale or differently ordered product
// fails.
void expectSameFloats(const Matrix4& a, const Matrix4& b) {
  for (int i = 0; i < 16; ++i) EXPECT_EQ(a.m[i], b.m[i]) << "element " << i;
}

// Every change above a grandchild reaches its world matrix, however often it was read before.
TEST_F(CoreObjects, WorldMatricesFollowEveryChangeAbove) {
  // The member other is a separate root with its own pose, used as the new parent in the
  // reparenting cases.
  struct Chain {
    SceneObject grand, parent, child, grandchild, other;
  };
  // A new chain, under `grand` when one is given.
  auto build = [](SceneObject grand = {}) {
    Chain c;
    // An empty handle tests false, so calling build without an argument makes a new root with a
    // pose.
    c.grand = grand ? grand : SceneObject::create("grand", {1, 2, 3}, Quaternion::euler(10, 20, 30));
    c.parent = SceneObject::create("parent", {0, 1, 0}, Quaternion::euler(0, 45, 0));
    c.child = SceneObject::create("child", {2, 0, 0}, Quaternion::euler(5, 0, 0));
    c.grandchild = SceneObject::create("grandchild", {0, 0, 1}, Quaternion::identity());
    c.other = SceneObject::create("other", {-4, 0, 7}, Quaternion::euler(0, 0, 60));
    // With false, the poses given to create become local poses under the new parent, so the links
    // do not cancel them out.
    c.parent.transform().setParent(c.grand.transform(), false);
    c.child.transform().setParent(c.parent.transform(), false);
    c.grandchild.transform().setParent(c.child.transform(), false);
    return c;
  };
  struct Case {
    const char* name;
    std::function<void(Chain&)> change;
  };
  const Case cases[] = {
      {"grandparent moved", [](Chain& c) { c.grand.transform().setLocalPosition({5, -1, 2}); }},
      {"grandparent turned", [](Chain& c) { c.grand.transform().setLocalRotation(Quaternion::euler(0, 90, 0)); }},
      {"grandparent scaled", [](Chain& c) { c.grand.transform().setLocalScale({2, 3, 0.5f}); }},
      {"parent placed in world", [](Chain& c) { c.parent.transform().setPosition({9, 9, 9}); }},
      {"parent turned in world", [](Chain& c) { c.parent.transform().setRotation(Quaternion::euler(30, 0, 0)); }},
      {"parent translated", [](Chain& c) { c.parent.transform().translate({0, 0, 3}); }},
      {"child reparented, world pose kept", [](Chain& c) { c.child.transform().setParent(c.other.transform()); }},
      {"child reparented, local pose kept",
       [](Chain& c) { c.child.transform().setParent(c.other.transform(), false); }},
      {"child made a root", [](Chain& c) { c.child.transform().setParent(Transform()); }},
      {"parent made a root, local pose kept", [](Chain& c) { c.parent.transform().setParent(Transform(), false); }},
      {"grandparent destroyed and its slots reused", [&build](Chain& c) {
         // This takes the parent, child and grandchild with it. The chain is then overwritten with
         // live handles, so the checks below read the new objects. The plain root is given no
         // pose, which would expose a matrix left over from the slot's former owner.
         SceneObject::destroyImmediate(c.grand);
         // New objects take the freed slots: a plain root (no pose given) and a new chain under it.
         c = build(SceneObject::create("plain"));
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Chain c = build();
    // Reading before the change is what gives the test its force: a cache that was never filled
    // could not turn out stale.
    for (Transform t : {c.grand.transform(), c.parent.transform(), c.child.transform(), c.grandchild.transform()})
      (void)t.localToWorld(), (void)t.worldToLocal(), (void)t.position();  // every cache filled
    k.change(c);
    // Goes from the deepest object upwards, so the grandchild is read before a read of its
    // ancestors could refresh them and hide a missed update.
    for (Transform t : {c.grandchild.transform(), c.child.transform(), c.parent.transform(), c.grand.transform()}) {
      SCOPED_TRACE(std::string(t.object().name()));
      ASSERT_TRUE(t.alive());
      const Matrix4 expected = worldFromScratch(t);
      expectSameFloats(t.localToWorld(), expected);
      // Inverting the expected matrix with the same function allows an exact comparison here too.
      expectSameFloats(t.worldToLocal(), expected.inverse());
      const Vector3 p = t.position();
      // The expected position is the parent's world matrix applied to the local position; for a
      // root it is the local position itself.
      const Vector3 q = t.parent() ? worldFromScratch(t.parent()).multiplyPoint3x4(t.localPosition()) : t.localPosition();
      EXPECT_EQ(p.x, q.x);
      EXPECT_EQ(p.y, q.y);
      EXPECT_EQ(p.z, q.z);
      // The looser tolerance allows for rounding that builds up through the inverse.
      expectNear(t.inverseTransformPoint(p), {0, 0, 0}, 1e-3f);
    }
    Engine::destroySceneObjects();
  }
}

// activeInHierarchy is remembered between changes: every change above an object reaches it.
TEST_F(CoreObjects, ActiveInHierarchyFollowsEveryChangeAbove) {
  SceneObject grand = SceneObject::create("grand"), parent = SceneObject::create("parent");
  SceneObject child = SceneObject::create("child"), other = SceneObject::create("other");
  parent.transform().setParent(grand.transform());
  child.transform().setParent(parent.transform());
  struct Step {
    const char* name;
    std::function<void()> change;
    bool childActive;
  };
  // The steps run in order on the same four objects, each starting from the state the last one
  // left. When the child moves under other, for example, its old parent is still off, so true can
  // only come from the new parent.
  const Step steps[] = {
      {"grandparent off", [&] { grand.setActive(false); }, false},
      {"grandparent on", [&] { grand.setActive(true); }, true},
      {"parent off", [&] { parent.setActive(false); }, false},
      {"moved under an active root", [&] { child.transform().setParent(other.transform()); }, true},
      {"that root off", [&] { other.setActive(false); }, false},
      {"made a root", [&] { child.transform().setParent(Transform()); }, true},
      {"back under the inactive parent", [&] { child.transform().setParent(parent.transform()); }, false},
      {"parent on", [&] { parent.setActive(true); }, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    (void)child.activeInHierarchy();  // remembered before the change
    s.change();
    EXPECT_EQ(child.activeInHierarchy(), s.childActive);
  }
  // A slot reused after its inactive object died starts active, and so does its new child.
  (void)child.activeInHierarchy();
  // The steps left other inactive; now only the branch under grand is switched off.
  other.setActive(true);
  grand.setActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  SceneObject::destroyImmediate(grand);
  // The child died with grand, and a dead handle reads as inactive.
  EXPECT_FALSE(child.activeInHierarchy());
  SceneObject reused = SceneObject::create("reused"), below = SceneObject::create("below");
  below.transform().setParent(reused.transform());
  // A remembered false from a slot's former owner must not carry over to a new object.
  EXPECT_TRUE(reused.activeInHierarchy());
  EXPECT_TRUE(below.activeInHierarchy());
}

TEST_F(CoreObjects, RotateAndLookAt) {
  Transform t = SceneObject::create("t").transform();
  t.rotate({0, 90, 0});
  expectNear(t.forward(), {1, 0, 0});
  t.rotate({90, 0, 0});  // about its own x: forward turns down
  expectNear(t.forward(), {0, -1, 0});
  t.setRotation(Quaternion::identity());
  t.rotate({0, 0, 90}, true);
  expectNear(t.right(), {0, 1, 0});
  t.setPosition({0, 10, 0});
  t.lookAt({0, 0, 0});  // straight down, parallel to up: still a defined rotation
  expectNear(t.forward(), {0, -1, 0});
  // A quarter turn about x that takes forward to down also takes up to +z.
  expectNear(t.up(), {0, 0, 1});
  // The direction to the target is zero here, so there is no rotation to derive from it.
  t.lookAt({0, 10, 0});  // at itself: unchanged
  expectNear(t.forward(), {0, -1, 0});
}

TEST_F(CoreObjects, FindByNameAndChildByPath) {
  SceneObject body = SceneObject::create("Tenor");
  auto make = [](const char* n, SceneObject parent) {
    SceneObject o = SceneObject::create(n);
    o.transform().setParent(parent.transform());
    return o;
  };
  SceneObject spine = make("Spine", body);
  SceneObject spine1 = make("Spine1", spine);
  SceneObject head = make("Head", spine1);
  // A search that ignored the path could return this one instead of the Spine1 that holds Head.
  make("Spine1", body);  // same name elsewhere
  struct Case {
    const char* path;
    SceneObject want;
  };
  // A path is followed one level of children at a time, so "Head" alone finds nothing, although a
  // Head exists deeper down. An empty path gives the starting transform, and empty parts from
  // doubled or trailing slashes are skipped.
  const Case cases[] = {
      {"Spine/Spine1/Head", head}, {"Spine", spine}, {"Spine/Spine1", spine1}, {"", body},
      {"Spine/Missing/Head", {}},  {"Head", {}},     {"Spine//Spine1/", spine1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // For a path that leads nowhere, the object of the result equals an empty handle.
    EXPECT_EQ(body.transform().find(c.path).object(), c.want);
  }
  EXPECT_EQ(head.transform().root(), body.transform());

  SceneObject second = SceneObject::create("Tenor");
  EXPECT_EQ(SceneObject::find("Tenor"), body);  // creation order
  body.setActive(false);
  EXPECT_EQ(SceneObject::find("Tenor"), second);  // only active ones
  EXPECT_FALSE(head.activeInHierarchy());
  // Switching off an ancestor leaves the object's own flag alone, so it becomes active again when
  // the ancestor does.
  EXPECT_TRUE(head.activeSelf());
  EXPECT_EQ(SceneObject::find("Nobody"), SceneObject());
}

TEST_F(CoreObjects, KeptObjectsSurviveASceneLoad) {
  SceneObject kept = SceneObject::create("kept");
  SceneObject keptChild = SceneObject::create("keptChild");
  keptChild.transform().setParent(kept.transform());
  SceneObject::dontDestroyOnLoad(keptChild);  // marks its root
  SceneObject scene = SceneObject::create("scene");
  scene.addComponent<Recorder>(trace, "s");
  // Plays the part of a scene load: it destroys the unmarked object and leaves the kept tree.
  Engine::destroySceneObjects();
  EXPECT_TRUE(kept.alive());
  EXPECT_TRUE(keptChild.alive());
  EXPECT_TRUE(kept.keptAcrossLoads());
  EXPECT_FALSE(scene.alive());
  // No frame has run, so there is no start between awake and destroy.
  EXPECT_EQ(trace.take(), "s.awake s.destroy");
}

TEST_F(CoreObjects, LayersAndComponentsRemovedAtTheEndOfTheFrame) {
  SceneObject o = SceneObject::create("o");
  o.setLayer(8);
  o.setLayer(40);  // refused with a warning
  // The refused call leaves the earlier layer in place.
  EXPECT_EQ(o.layer(), 8);
  EXPECT_EQ(log.count(LogLevel::Warning), 1);
  Layers::setName(8, "Stage");
  EXPECT_EQ(Layers::nameToLayer("Stage"), 8);
  EXPECT_EQ(Layers::layerToName(0), "Default");
  EXPECT_EQ(Layers::nameToLayer("nope"), -1);
  // A mask has one bit per layer: 1 << 3 = 8. This 8 has nothing to do with layer number 8 above.
  EXPECT_EQ(Layers::mask(3), 8u);

  Recorder* r = o.addComponent<Recorder>(trace, "r");
  o.addComponent<MeshRenderer>();
  // Only the two added components count; the transform is not among them.
  EXPECT_EQ(o.componentCount(), 2);
  o.removeComponent(r);
  // The pointer therefore stays usable for the rest of the frame in which removal was asked for.
  EXPECT_EQ(o.getComponent<Recorder>(), r);  // still there until the frame ends
  Engine::runFrame(0.02);
  EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
  EXPECT_NE(o.getComponent<MeshRenderer>(), nullptr);
  // A component waiting for removal still gets its start, fixed step and update in that frame, and
  // destroy comes last.
  EXPECT_EQ(trace.take(), "r.awake r.start r.fixed r.update r.destroy");
}

TEST_F(CoreObjects, CopiesAndTemplatesBuildWholeTrees) {
  // The factory must be registered before the template is instantiated, because the builder below
  // asks for it by name.
  Resources::registerFactory("Spinner", [] { return std::make_unique<Spinner>(); });
  auto mesh = std::make_shared<Mesh>();
  // The builder fills in a root it is handed. It captures the mesh by shared pointer, so the
  // objects it builds refer to one mesh.
  Resources::registerTemplate("Objects/Robot", [mesh](SceneObject root) {
    SceneObject arm = SceneObject::create("Arm", {1, 0, 0}, Quaternion::identity());
    arm.transform().setParent(root.transform(), false);
    SceneObject hand = SceneObject::create("Hand");
    hand.transform().setParent(arm.transform(), false);
    hand.addComponent<MeshRenderer>()->mesh = mesh;
    // Comes last because awake looks for Arm/Hand, which must exist by then.
    Resources::addBehaviour(root, "Spinner");
  });
  auto tmpl = Resources::load<Template>("Objects/Robot");
  ASSERT_TRUE(tmpl);
  SceneObject robot = SceneObject::instantiate(tmpl, {0, 0, 5}, Quaternion::identity());
  // The name is the last part of the template's path.
  EXPECT_EQ(robot.name(), "Robot");
  Transform hand = robot.transform().find("Arm/Hand");
  ASSERT_TRUE(hand.alive());
  // Root at (0, 0, 5) plus the arm's local (1, 0, 0); the hand adds no offset.
  expectNear(hand.position(), {1, 0, 5});
  auto* spin = robot.getComponent<Spinner>();
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->factoryName(), "Spinner");
  EXPECT_EQ(spin->awakes, 1);
  EXPECT_TRUE(spin->childFound);  // the builder made the arm first

  // Gives the hand a colour of its own before copying, so the checks below can tell whether the
  // copy carries it over.
  hand.object().getComponent<MeshRenderer>()->material()->color = Color(1, 0, 0);
  SceneObject copy = SceneObject::instantiate(robot, {3, 0, 0}, Quaternion::identity());
  ASSERT_TRUE(copy.alive());
  EXPECT_NE(copy, robot);
  Transform copyHand = copy.transform().find("Arm/Hand");
  ASSERT_TRUE(copyHand.alive());
  expectNear(copyHand.position(), {4, 0, 0});
  auto* copyRenderer = copyHand.object().getComponent<MeshRenderer>();
  ASSERT_NE(copyRenderer, nullptr);
  EXPECT_EQ(copyRenderer->mesh, mesh);
  EXPECT_EQ(copyRenderer->activeMaterial()->color, Color(1, 0, 0));
  // Same colour but a separate material, so recolouring one robot leaves the other alone.
  EXPECT_NE(copyRenderer->activeMaterial(), hand.object().getComponent<MeshRenderer>()->activeMaterial());
  auto* copySpin = copy.getComponent<Spinner>();
  ASSERT_NE(copySpin, nullptr);
  EXPECT_EQ(copySpin->awakes, 1);
  EXPECT_TRUE(copySpin->childFound);  // a copy wakes once the whole tree exists

  // Behaviours made directly are remade fresh by type in copies.
  SceneObject plain = SceneObject::create("plain");
  plain.addComponent<Spinner>()->updates = 7;
  SceneObject plainCopy = SceneObject::instantiate(plain);
  ASSERT_NE(plainCopy.getComponent<Spinner>(), nullptr);
  // The copy starts from the class's initial values, so the 7 set on the source is not carried
  // over.
  EXPECT_EQ(plainCopy.getComponent<Spinner>()->updates, 0);

  Engine::runFrame(0.02);
  // Both were awake before the frame began, so each gets exactly one update from it.
  EXPECT_EQ(spin->updates, 1);
  EXPECT_EQ(copySpin->updates, 1);

  EXPECT_FALSE(SceneObject::instantiate(SceneObject()).alive());
  EXPECT_FALSE(SceneObject::instantiate(std::shared_ptr<Template>()).alive());
  EXPECT_EQ(Resources::addBehaviour(robot, "NoSuchBehaviour"), nullptr);
  // Three calls above were refused, yet the whole test logs just one error.
  EXPECT_EQ(log.count(LogLevel::Error), 1);
}

TEST_F(CoreObjects, RendererMaterialIsCopiedOnFirstUse) {
  auto shared = std::make_shared<Material>();
  shared->color = Color(0, 0, 1);
  MeshRenderer* a = SceneObject::create("a").addComponent<MeshRenderer>();
  MeshRenderer* b = SceneObject::create("b").addComponent<MeshRenderer>();
  a->setSharedMaterial(shared);
  b->setSharedMaterial(shared);
  // Until material() is called, the renderer uses the shared object itself, not a copy.
  EXPECT_EQ(a->activeMaterial(), shared.get());
  a->material()->color = Color(1, 1, 0);
  EXPECT_EQ(a->activeMaterial()->color, Color(1, 1, 0));
  // The write through a went to its private copy, so b and the shared material stay blue.
  EXPECT_EQ(b->activeMaterial()->color, Color(0, 0, 1));
  EXPECT_EQ(shared->color, Color(0, 0, 1));
  // A second call must return the same copy, or earlier changes would be lost.
  EXPECT_EQ(a->material(), a->material());

  Mesh m;
  m.setVertices({{-1, 0, 0}, {3, 2, 0}, {1, -2, 4}});
  Bounds bb = m.bounds();
  // The corners are (-1, -2, 0) and (3, 2, 4): the midpoint is (1, 0, 2) and half the size is (2,
  // 2, 2).
  expectNear(bb.center, {1, 0, 2});
  expectNear(bb.extents, {2, 2, 2});
  m.setBounds({{0, 0, 0}, {10, 10, 10}});
  // Bounds set by hand replace those worked out from the vertices.
  expectNear(m.bounds().extents, {10, 10, 10});
}
