// The carried bomb's trigger against the tenors' capsules: hung over one tenor, it reaches a neighbour who
// brushes him, at every size a power-up gives, and nobody a clear step away; never its own carrier.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Physics.h"
#include "tests/game_assets/AssetsFixture.h"

namespace {

using plat::SceneObject;
using plat::Vector3;

// Every contact the bomb's trigger begins, by the other side's object name.
struct ContactLog : plat::Behaviour {
  std::vector<std::string> others;
  void onTriggerEnter(plat::Component* other) override { others.emplace_back(other->object().name()); }
};

constexpr float kTenorScale = 0.14f;

class GameAssetsCarriedBomb : public assetstest::AssetsTest {
 protected:
  // A tenor's model as the stage shows it: the kinematic body and the trigger capsule the game adds.
  SceneObject tenor(const char* name, float x, float size) {
    SceneObject m = SceneObject::instantiate(plat::Resources::load<plat::Template>("Objects/RompCharacter/Tenor-animated"));
    m.setName(name);
    m.transform().setPosition({x, 0, 0});
    m.transform().setLocalScale(Vector3::one() * (kTenorScale * size));
    auto* body = m.addComponent<plat::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* capsule = m.addComponent<plat::CapsuleCollider>();
    capsule->isTrigger = true;
    capsule->center = {0, 7, 0};
    capsule->radius = 5;
    capsule->height = 22;
    return m;
  }
  // The bomb as a pick-up hands it over: made two over the tenor, then parented to his model and put
  // 20 model units over his feet.
  SceneObject bombOver(SceneObject carrier) {
    SceneObject b = SceneObject::instantiate(plat::Resources::load<plat::Template>("Levels/Opera/CarriedBomb"));
    b.transform().setPosition(carrier.transform().position() + Vector3{0, 2, 0});
    b.transform().setParent(carrier.transform());
    b.transform().setLocalPosition({0, 20, 0});
    return b;
  }
};

TEST_F(GameAssetsCarriedBomb, ReachesANeighbourWhoBrushesItsCarrierAndNoFurther) {
  // Model size factors are those of the size states: shrunk 0.5, grown 1.25, with helmet and grown 1.75.
  const struct {
    const char* name;
    float carrier, neighbour;  // model size factors
    float apart;               // centre to centre
    bool reaches;
  } cases[] = {
      {"touching", 1, 1, 1.4f, true},
      {"a hand's breadth apart", 1, 1, 1.5f, true},
      {"near, not touching", 1, 1, 1.7f, true},
      {"a clear step apart", 1, 1, 2.2f, false},
      {"grown carrier touching", 1.25f, 1, 1.75f, true},
      {"grown carrier, a step apart", 1.25f, 1, 2.5f, false},
      {"shrunk carrier touching", 0.5f, 1, 1.05f, true},
      {"grown neighbour touching", 1, 1.25f, 1.75f, true},
      {"shrunk neighbour touching", 1, 0.5f, 1.05f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject carrier = tenor("Player 1", 0, c.carrier);
    SceneObject neighbour = tenor("Player 2", c.apart, c.neighbour);
    SceneObject bomb = bombOver(carrier);
    EXPECT_NEAR(bomb.transform().lossyScale().y, 1.0f, 1e-4f) << "the bomb keeps its own size";
    auto* log = bomb.addComponent<ContactLog>();

    auto* trigger = bomb.getComponent<plat::Collider>();
    ASSERT_NE(trigger, nullptr);
    ASSERT_TRUE(trigger->isTrigger);
    EXPECT_EQ(plat::Physics::overlaps(trigger->worldVolume(), neighbour.getComponent<plat::Collider>()->worldVolume()),
              c.reaches);

    runFor(0.1);
    // The carrier's own capsule shares his body with the bomb and never counts.
    EXPECT_EQ(log->others, c.reaches ? std::vector<std::string>{"Player 2"} : std::vector<std::string>{});
    SceneObject::destroyImmediate(bomb);
    SceneObject::destroyImmediate(neighbour);
    SceneObject::destroyImmediate(carrier);
  }
  EXPECT_TRUE(problems.empty()) << problems.front();
}

// A neighbour walking in from afar: the contact begins once, when he is about a step from touching.
TEST_F(GameAssetsCarriedBomb, ContactBeginsOnceAsANeighbourWalksUp) {
  SceneObject carrier = tenor("Player 1", 0, 1);
  SceneObject neighbour = tenor("Player 2", 4, 1);
  SceneObject bomb = bombOver(carrier);
  auto* log = bomb.addComponent<ContactLog>();
  float at = 0;
  for (float x = 4; x >= 1.4f; x -= 0.05f) {
    neighbour.transform().setPosition({x, 0, 0});
    runFor(0.05);
    if (log->others.size() == 1 && at == 0) at = x;
  }
  ASSERT_EQ(log->others.size(), 1u);
  EXPECT_EQ(log->others[0], "Player 2");
  EXPECT_GT(at, 1.6f);
  EXPECT_LT(at, 1.9f);
  EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
