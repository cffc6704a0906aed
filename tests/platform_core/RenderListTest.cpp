// MeshRenderer::all: what a backend draws, in creation order.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/Render.h"
#include "tests/platform_core/Fixture.h"

using namespace plat;

namespace {

class CoreRenderList : public coretest::EngineTest {
 protected:
  static std::vector<MeshRenderer*> list(int capacity = 64) {
    std::vector<MeshRenderer*> out(static_cast<size_t>(capacity), nullptr);
    out.resize(static_cast<size_t>(MeshRenderer::all(out.data(), capacity)));
    return out;
  }
};

using List = std::vector<MeshRenderer*>;

// Slots are reused and renderers join objects late, so neither pool order nor the order renderers were
// made is creation order: A(r1) B(r) C, B destroyed, D(r) takes B's slot, then C and A get renderers.
struct Scrambled {
  MeshRenderer *a1, *a2, *c, *d;
  Scrambled() {
    SceneObject a = SceneObject::create("A");
    SceneObject b = SceneObject::create("B");
    SceneObject cObj = SceneObject::create("C");
    a1 = a.addComponent<MeshRenderer>();
    b.addComponent<MeshRenderer>();
    SceneObject::destroyImmediate(b);
    SceneObject dObj = SceneObject::create("D");
    d = dObj.addComponent<MeshRenderer>();
    c = cObj.addComponent<MeshRenderer>();
    a.addComponent<Camera>();  // not a renderer: left out, and it does not disturb A's order
    a2 = a.addComponent<MeshRenderer>();
  }
  List expected() const { return {a1, a2, c, d}; }
};

}  // namespace

TEST_F(CoreRenderList, OldestObjectFirstThenComponentOrder) {
  Scrambled s;
  EXPECT_EQ(list(), s.expected());

  // Copies are newer than everything, and keep their tree's order.
  SceneObject root = SceneObject::create("Root");
  SceneObject child = SceneObject::create("Child");
  child.transform().setParent(root.transform(), false);
  MeshRenderer* childR = child.addComponent<MeshRenderer>();
  MeshRenderer* rootR = root.addComponent<MeshRenderer>();
  SceneObject copy = SceneObject::instantiate(root);
  List want = s.expected();
  want.insert(want.end(), {rootR, childR, copy.getComponent<MeshRenderer>(),
                           copy.transform().child(0).object().getComponent<MeshRenderer>()});
  EXPECT_EQ(list(), want);
}

TEST_F(CoreRenderList, OnlyRenderersOnLiveActiveObjects) {
  SceneObject kept = SceneObject::create("Kept");
  MeshRenderer* keptR = kept.addComponent<MeshRenderer>();
  SceneObject hidden = SceneObject::create("Hidden");
  MeshRenderer* hiddenR = hidden.addComponent<MeshRenderer>();
  SceneObject underHidden = SceneObject::create("UnderHidden");
  underHidden.transform().setParent(hidden.transform(), false);
  MeshRenderer* underR = underHidden.addComponent<MeshRenderer>();
  SceneObject off = SceneObject::create("Off");
  MeshRenderer* offR = off.addComponent<MeshRenderer>();
  offR->enabled = false;  // the renderer's own switch is the backend's to read
  SceneObject doomed = SceneObject::create("Doomed");
  MeshRenderer* doomedR = doomed.addComponent<MeshRenderer>();
  SceneObject stripped = SceneObject::create("Stripped");
  MeshRenderer* strippedR = stripped.addComponent<MeshRenderer>();
  SceneObject gone = SceneObject::create("Gone");
  gone.addComponent<MeshRenderer>();
  SceneObject::destroyImmediate(gone);

  hidden.setActive(false);
  SceneObject::destroy(doomed);
  stripped.removeComponent(strippedR);
  // Destruction and removal wait for the end of the frame.
  EXPECT_EQ(list(), (List{keptR, offR, doomedR, strippedR}));

  Engine::runFrame(0.02);
  EXPECT_EQ(list(), (List{keptR, offR}));
  EXPECT_TRUE(stripped.alive());

  hidden.setActive(true);
  EXPECT_EQ(list(), (List{keptR, hiddenR, underR, offR}));
}

TEST_F(CoreRenderList, CapacityKeepsTheOldest) {
  Scrambled s;
  const List all = s.expected();
  struct Case {
    int capacity;
    size_t written;
  };
  const Case cases[] = {{0, 0}, {1, 1}, {3, 3}, {4, 4}, {9, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capacity);
    // A guard past the end catches a write beyond capacity.
    std::vector<MeshRenderer*> out(static_cast<size_t>(c.capacity) + 1, nullptr);
    const int n = MeshRenderer::all(out.data(), c.capacity);
    ASSERT_EQ(n, static_cast<int>(c.written));
    EXPECT_EQ(List(out.begin(), out.begin() + n), List(all.begin(), all.begin() + n));
    EXPECT_EQ(out[static_cast<size_t>(c.capacity)], nullptr);
  }
  EXPECT_EQ(MeshRenderer::all(nullptr, 4), 0);
  MeshRenderer* one = nullptr;
  EXPECT_EQ(MeshRenderer::all(&one, -1), 0);
  EXPECT_EQ(one, nullptr);
}
