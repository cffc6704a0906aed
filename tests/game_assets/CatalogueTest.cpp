// The catalogue against the manifest: every template and texture the game loads by path is there, as
// its kind, with the nodes, clips, triggers, particles and behaviour slots its entry lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Animation.h"
#include "platform/core/Camera.h"
#include "platform/core/Particles.h"
#include "platform/core/Physics.h"
#include "tests/game_assets/AssetsFixture.h"

namespace {

using assetstest::manifest;
using plat::SceneObject;
using plat::Transform;

// Stands in for the bomb's pulse behaviour: the field its clip drives.
class PulseProbe : public plat::Behaviour, public plat::AnimatedFields {
 public:
  // The clip reaches the float through the name registered here, so the string has to match the
  // field name the clip animates.
  PulseProbe() { exposeField("localScale", &localScale); }
  float localScale = 1;
};

// One call of the behaviour maker, held as owned strings so that a record stays readable after the
// copied object is destroyed.
struct Made {
  std::string templatePath, node, name, settings;
};

// Installs a maker that records each behaviour slot as a template is copied, so tests can compare
// the calls with the manifest without the game's own behaviours.
class GameAssetsCatalogue : public assetstest::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    game_assets::setBehaviourMaker([this](SceneObject node, const game_assets::BehaviourSlot& s) {
      made.push_back({std::string(s.templatePath), std::string(node.name()), std::string(s.name), std::string(s.settings)});
      // Only this slot gets a component, because the pulse clip needs a field to drive. Other
      // slots are recorded and leave their node as it was.
      if (s.name == "AnimateableScale") node.addComponent<PulseProbe>();
    });
  }
  // Gives an empty handle when the template does not load, which the caller can detect with
  // alive().
  SceneObject copy(const std::string& path) {
    auto t = plat::Resources::load<plat::Template>(path);
    return t ? SceneObject::instantiate(t) : SceneObject{};
  }
  std::vector<Made> made;
};

// Visits a parent before its children and the children in index order. The trigger collider check
// compares by position, so it relies on this order.
void forEachNode(Transform t, const std::function<void(Transform)>& f) {
  f(t);
  for (int i = 0; i < t.childCount(); ++i) forEachNode(t.child(i), f);
}

// Puts one space between words: {"a", "b"} gives "a b", and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& words) {
  std::string s;
  for (const std::string& w : words) s += (s.empty() ? "" : " ") + w;
  return s;
}

TEST_F(GameAssetsCatalogue, RegistersExactlyTheTemplatesOfTheManifest) {
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list. The same holds for problems.front() in the tests below.
  ASSERT_TRUE(manifest().ok()) << manifest().errors.front();
  std::set<std::string> listed, registered;
  for (const assets::Entry* e : manifest().ofKind(assets::Kind::Template)) listed.insert(e->path);
  for (std::string_view p : game_assets::templatePaths()) registered.insert(std::string(p));
  // Comparing sets catches a path missing on either side, while order and repeated paths make no
  // difference.
  EXPECT_EQ(listed, registered);
}

TEST_F(GameAssetsCatalogue, EveryTemplateBuildsWhatItsEntryLists) {
  for (const assets::Entry* e : manifest().ofKind(assets::Kind::Template)) {
    SCOPED_TRACE(e->path);
    // The maker appends during copy(), so the records of the previous template must go first or
    // the counts and indexes below would be off.
    made.clear();
    SceneObject root = copy(e->path);
    ASSERT_TRUE(root.alive());
    // The expected contents come from the entry layoutOf() returns, but the template path recorded
    // by the maker is still compared with e's own path.
    const assets::Entry& layout = manifest().layoutOf(*e);

    for (const assets::Node& n : layout.nodes) {
      SCOPED_TRACE(n.path);
      Transform node = root.transform().find(n.path);
      ASSERT_TRUE(node.alive());
      auto* r = node.object().getComponent<plat::MeshRenderer>();
      // Starting off means a disabled renderer, not a missing node. A node that is not off may
      // have no renderer at all.
      if (n.off) {
        ASSERT_NE(r, nullptr) << "a node that starts off needs a renderer to switch";
        EXPECT_FALSE(r->enabled);
      } else if (r) {
        EXPECT_TRUE(r->enabled);
      }
    }

    auto* anim = root.getComponentInChildren<plat::Animation>();
    // Must be fatal, since the loop below dereferences anim. A template without listed clips
    // passes with or without an Animation.
    if (!layout.clips.empty()) {
      ASSERT_NE(anim, nullptr);
    }
    for (const assets::Clip& c : layout.clips) {
      SCOPED_TRACE(c.name);
      ASSERT_NE(anim->clip(c.name), nullptr);
      EXPECT_GT(anim->clipLength(c.name), 0.0f);
      // The length is optional in the manifest; without it a clip only has to be longer than zero.
      if (c.seconds) {
        EXPECT_NEAR(anim->clipLength(c.name), *c.seconds, 1e-4);
      }
    }

    std::vector<std::string> triggerLayers;
    bool particles = false;
    forEachNode(root.transform(), [&](Transform t) {
      // Goes through every component rather than the first match, so a node with two trigger
      // colliders adds its layer twice.
      for (int i = 0; i < t.object().componentCount(); ++i) {
        if (auto* col = dynamic_cast<plat::Collider*>(t.object().componentAt(i)); col && col->isTrigger)
          triggerLayers.push_back(std::string(plat::Layers::layerToName(t.object().layer())));
        if (dynamic_cast<plat::ParticleSystem*>(t.object().componentAt(i))) particles = true;
      }
    });
    ASSERT_EQ(triggerLayers.size(), layout.triggerColliders.size());
    for (size_t i = 0; i < triggerLayers.size(); ++i) {
      const std::string& want = layout.triggerColliders[i];
      // An empty layer name in the manifest means the collider sits on "Default".
      EXPECT_EQ(triggerLayers[i], want.empty() ? "Default" : want);
    }
    // Checked in both directions: a particle system the entry does not list fails as well.
    EXPECT_EQ(particles, layout.particles);

    for (const std::string& trigger : layout.animTriggers) {
      auto* animator = root.getComponentInChildren<plat::Animator>();
      ASSERT_NE(animator, nullptr);
      EXPECT_TRUE(animator->hasTrigger(trigger)) << trigger;
    }

    // Slots are matched by position, so the maker has to be called in the order the manifest lists
    // the behaviours. Equal sizes keep the indexing in range.
    ASSERT_EQ(made.size(), layout.behaviours.size());
    for (size_t i = 0; i < made.size(); ++i) {
      EXPECT_EQ(made[i].templatePath, e->path);
      EXPECT_EQ(made[i].name, layout.behaviours[i].name);
      EXPECT_EQ(made[i].settings, joined(layout.behaviours[i].args));
    }
    SceneObject::destroyImmediate(root);
  }
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(GameAssetsCatalogue, BehavioursGoOnTheNodesThePartsNameAndNothingWithoutAMaker) {
  const struct {
    const char* path;
    const char* behaviour;
    const char* node;  // the node's name
  } cases[] = {
      {"Levels/Opera/phantom", "PhantomComponent", "phantom"},
      {"Levels/Opera/BalconyProp", "BalconyPropAnimator", "BalconyModel"},
      {"Levels/Opera/CarriedBomb", "CarriedTransferrable", "CarriedBomb"},
      {"Levels/Opera/CarriedBomb", "AnimateableScale", "BombModel"},
      {"Objects/TackleDummy", "ObstacleBounceAnimator", "TackleDummy"},
  };
  for (const auto& c : cases) {
    made.clear();
    SceneObject root = copy(c.path);
    auto it = std::find_if(made.begin(), made.end(), [&](const Made& m) { return m.name == c.behaviour; });
    ASSERT_NE(it, made.end()) << c.behaviour;
    EXPECT_EQ(it->node, c.node) << c.behaviour;
    SceneObject::destroyImmediate(root);
  }
  // The bomb model carries its clips where its pulse behaviour sits.
  SceneObject bomb = copy("Levels/Opera/CarriedBomb");
  EXPECT_NE(bomb.transform().find("BombModel").object().getComponent<plat::Animation>(), nullptr);

  // The maker runs while a template is being copied, so it has to be removed before the next
  // copy() for that copy to come out without behaviours.
  game_assets::setBehaviourMaker({});
  made.clear();
  SceneObject plain = copy("Levels/Opera/phantom");
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(plain.getComponent<plat::Behaviour>(), nullptr);
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(GameAssetsCatalogue, EveryTextureLoadsAndLowVariantsAreLighter) {
  // Counts the entries visited, so that an empty or badly shortened manifest list cannot pass just
  // because the loop had nothing to check.
  size_t n = 0;
  for (const assets::Entry* e : manifest().ofKind(assets::Kind::Texture)) {
    SCOPED_TRACE(e->path);
    auto t = plat::Resources::load<plat::Texture>(e->path);
    ASSERT_NE(t, nullptr);
    EXPECT_GT(t->width(), 0);
    // A power of two shares no bit with the number below it: 64 & 63 is 0, but 96 & 95 is 64. Zero
    // would pass too, hence the separate check above.
    EXPECT_EQ(t->width() & (t->width() - 1), 0) << "not a power of two";
    if (!e->lowOf.empty()) {
      auto full = plat::Resources::load<plat::Texture>(e->lowOf);
      ASSERT_NE(full, nullptr);
      EXPECT_LT(t->width() * t->height(), full->width() * full->height());
    }
    ++n;
  }
  EXPECT_GE(n, 40u);
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(GameAssetsCatalogue, EveryMaterialLoadsWithItsTextureAndLowVariantsAreLighter) {
  size_t n = 0;
  for (const assets::Entry* e : manifest().ofKind(assets::Kind::Material)) {
    SCOPED_TRACE(e->path);
    auto m = plat::Resources::load<plat::Material>(e->path);
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->mainTexture, nullptr);
    EXPECT_GT(m->mainTexture->width(), 0);
    EXPECT_GT(m->mainTexture->height(), 0);
    if (!e->lowOf.empty()) {
      auto full = plat::Resources::load<plat::Material>(e->lowOf);
      ASSERT_TRUE(full && full->mainTexture);
      // Lighter is judged by the pixel count of the main textures, and an equal count fails.
      EXPECT_LT(m->mainTexture->width() * m->mainTexture->height(),
                full->mainTexture->width() * full->mainTexture->height());
    }
    ++n;
  }
  EXPECT_GE(n, 16u);
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(GameAssetsCatalogue, CopiesPlayEveryClipAndTriggerWithoutComplaint) {
  // Every template once, each animation cycling through all its clips; the dummy bounced.
  std::vector<SceneObject> copies;
  for (const assets::Entry* e : manifest().ofKind(assets::Kind::Template)) copies.push_back(copy(e->path));
  std::vector<plat::Animation*> anims;
  for (SceneObject c : copies)
    forEachNode(c.transform(), [&](Transform t) {
      if (auto* a = t.object().getComponent<plat::Animation>()) anims.push_back(a);
    });
  ASSERT_GE(anims.size(), 10u);
  // Each round picks clip round % clipCount, so 14 rounds reach every clip of an Animation with up
  // to 14. With 5 clips, round 13 plays clip 3.
  for (int round = 0; round < 14; ++round) {
    for (plat::Animation* a : anims) {
      // Also keeps the modulo below from dividing by zero.
      if (a->clipCount() == 0) continue;
      const int i = round % a->clipCount();
      a->crossFade(a->stateAt(i)->name(), 0.1f);
    }
    for (SceneObject c : copies)
      if (auto* animator = c.getComponentInChildren<plat::Animator>()) animator->setTrigger("Bounce");
    // Longer than the 0.1 s fade, so each clip plays alone for a while before the next one is
    // faded in.
    runFor(0.3);
  }
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(GameAssetsCatalogue, BombPulseDrivesTheScaleFieldAndPickupsLieOnTheirLayer) {
  SceneObject bomb = copy("Levels/Opera/CarriedBomb");
  auto* probe = bomb.getComponentInChildren<PulseProbe>();
  auto* anim = bomb.transform().find("BombModel").object().getComponent<plat::Animation>();
  ASSERT_TRUE(probe && anim);
  anim->play("ItemPulse");
  // Both start outside the expected range, so the first frame replaces them. If the clip never
  // wrote the field, both would end at its initial 1 and the two checks below would fail.
  float lo = 10, hi = 0;
  for (int i = 0; i < 30; ++i) {
    plat::Engine::runFrame(1.0 / 60);
    lo = std::min(lo, probe->localScale);
    hi = std::max(hi, probe->localScale);
  }
  EXPECT_LT(lo, 1.0f);
  EXPECT_GT(hi, 1.15f);

  // The spawner asks for colliders on "Powerups" near a point: a pick-up there answers.
  SceneObject pickup = copy("Powerups/MiniMushroom");
  pickup.transform().setPosition({2, 0.55f, 1});
  const int layer = plat::Layers::nameToLayer("Powerups");
  ASSERT_GE(layer, 0);
  // The sphere's centre is 0.5 from the pick-up's position and its radius is 1. The second query
  // uses every other layer and must find nothing, so the first hit is due to the "Powerups" layer.
  EXPECT_TRUE(plat::Physics::checkSphere({2.5f, 0.55f, 1}, 1, plat::Layers::mask(layer)));
  EXPECT_FALSE(plat::Physics::checkSphere({2.5f, 0.55f, 1}, 1, ~plat::Layers::mask(layer)));
}

// The disc shows the lit floor exactly under it: its texture, scaled and shifted the way the game does
// for a light at p, gives every disc point the stage's own texture coordinate at that point.
TEST_F(GameAssetsCatalogue, SpotlightDiscLinesUpWithTheFloorUnderIt) {
  SceneObject stage = copy("Levels/Opera/Stage");
  SceneObject disc = copy("Levels/Opera/Spotlight");
  const plat::Mesh& sm = *stage.getComponent<plat::MeshRenderer>()->mesh;
  const plat::Mesh& dm = *disc.getComponent<plat::MeshRenderer>()->mesh;

  // The floor's mapping, read back from its mesh: uv = 0.5 - k (x, z) on the top.
  auto onTop = [&](size_t i) { return sm.vertices()[i].y == 0 && sm.normals()[i].y > 0.9f; };
  // Solved from the first top vertex with |x| above 1, which keeps the divisor away from zero: u =
  // 0.3 at x = 2 would give k = 0.1. It stays 0 if no vertex qualifies, and the assertion after
  // the loop catches that.
  float k = 0;
  for (size_t i = 0; i < sm.vertices().size(); ++i)
    if (onTop(i) && std::fabs(sm.vertices()[i].x) > 1) {
      k = (0.5f - sm.uvs()[i].x) / sm.vertices()[i].x;
      break;
    }
  ASSERT_GT(k, 0);
  // One vertex gave k; now the whole top must follow the same mapping on both axes.
  for (size_t i = 0; i < sm.vertices().size(); ++i) {
    const plat::Vector3 v = sm.vertices()[i];
    if (!onTop(i)) continue;
    EXPECT_NEAR(sm.uvs()[i].x, 0.5f - k * v.x, 1e-5);
    EXPECT_NEAR(sm.uvs()[i].y, 0.5f - k * v.z, 1e-5);
  }

  const struct {
    float stageScale, size, px, pz;
  } cases[] = {{1.35f, 1.3f, 1.2f, -0.8f}, {1.35f * 4.5f / 5.5f, 1.1f, -2.0f, 1.5f}, {1.35f, 1.3f, 0, 0}};
  for (const auto& c : cases) {
    // Reduces to size / stageScale: 1.3 on a stage of 1.35 gives about 0.963, the share of the
    // stage's texture range that the disc's coordinates span.
    const float f = c.size * (1.35f / c.stageScale) / 1.35f;
    // The shift matches the floor's only if k is about 0.07425, since a light at px moves the
    // floor coordinate by k * px / stageScale. The case at the origin drops this term and tests
    // the scaling alone.
    const float offset = 0.07425f / c.stageScale;
    // Keeps the scaling centred: a disc coordinate of 0.5 becomes 0.5 * f + 0.5 - f / 2, which is
    // 0.5 again.
    const plat::Vector2 base{0.5f - f / 2, 0.5f - f / 2};
    for (size_t i = 0; i < dm.vertices().size(); ++i) {
      // The disc vertex in world space. Dividing by stageScale below takes it back to the stage
      // mesh's own coordinates, where k was measured.
      const plat::Vector3 world = plat::Vector3{c.px, 0, c.pz} + dm.vertices()[i] * c.size;
      const float u = dm.uvs()[i].x * f - c.px * offset + base.x;
      const float v = dm.uvs()[i].y * f - c.pz * offset + base.y;
      EXPECT_NEAR(u, 0.5f - k * world.x / c.stageScale, 1e-4);
      EXPECT_NEAR(v, 0.5f - k * world.z / c.stageScale, 1e-4);
    }
  }
}

}  // namespace
