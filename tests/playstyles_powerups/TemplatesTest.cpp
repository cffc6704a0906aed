// What the battle's loading gives the power-up templates: each pick-up its behaviour with its kind on a
// trigger of the "Powerups" layer, the carried bomb its hand-over on a trigger and, on its model, the
// pulse and the blend of its two clips. A behaviour left unregistered leaves its copies without it.
#include <gtest/gtest.h>

#include "actors/AnimateableScale.h"
#include "actors/BombAnimation.h"
#include "battle/BattleBehaviours.h"
#include "platform/core/Animation.h"
#include "platform/core/Camera.h"
#include "platform/core/Physics.h"
#include "tests/playstyles_powerups/PowerupsSupport.h"

namespace {

using namespace pu;

plat::SceneObject copyOf(const char* path) {
  return plat::SceneObject::instantiate(plat::Resources::load<plat::Template>(path));
}

TEST(PowerupTemplates, EachCopyCarriesTheBehavioursTheStyleNeeds) {
  Game game(Modes::Powerups);
  for (Powerups kind : {Powerups::MegaSize, Powerups::MiniSize, Powerups::Shout, Powerups::Bomb}) {
    SCOPED_TRACE(PowerupItem::kindName(kind));
    plat::SceneObject o = copyOf(PowerupSpawner::kTemplatePaths[static_cast<size_t>(kind)]);
    auto* item = o.getComponent<PowerupItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->effectWhenTriggered, kind);
    auto* trigger = o.getComponent<plat::Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    EXPECT_EQ(plat::Layers::layerToName(o.layer()), "Powerups");
    plat::SceneObject::destroy(o);
  }

  plat::SceneObject bomb = copyOf(PowerupItem::kCarriedBombPath);
  ASSERT_NE(bomb.getComponent<CarriedTransferrable>(), nullptr);
  ASSERT_NE(bomb.getComponent<plat::Collider>(), nullptr);
  EXPECT_TRUE(bomb.getComponent<plat::Collider>()->isTrigger);
  plat::SceneObject bombModel = bomb.transform().find("BombModel").object();
  auto* pulse = bombModel.getComponent<AnimateableScale>();
  ASSERT_NE(pulse, nullptr);
  EXPECT_NE(bombModel.getComponent<BombAnimation>(), nullptr);
  auto* anim = bombModel.getComponent<plat::Animation>();
  ASSERT_NE(anim, nullptr);
  for (const char* clip : {"tiktiktik", "ItemPulse"}) {
    SCOPED_TRACE(clip);
    ASSERT_NE(anim->state(clip), nullptr);
    EXPECT_TRUE(anim->isPlaying(clip));
    EXPECT_FLOAT_EQ(anim->state(clip)->targetWeight(), BombAnimation::kWeight);
  }
  // The pulse clip drives the model's scale.
  float smallest = 10, largest = 0;
  for (int i = 0; i < 30; ++i) {
    game.frames(1);
    smallest = std::min(smallest, bombModel.transform().localScale().y);
    largest = std::max(largest, bombModel.transform().localScale().y);
  }
  EXPECT_GT(largest - smallest, 0.02f);
  EXPECT_TRUE(PowerupItem::bombSound);
  EXPECT_TRUE(AnimateableScale::sound);
  CarriedTransferrable::destroyAllActiveEffects();
}

}  // namespace
