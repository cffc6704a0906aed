// The dormant stage logic with small fixtures: the drama and power-up lights, the arrow over the light,
// the helmet and banana pick-ups, and the spotlight methods nothing in the game calls.
#include <cmath>
#include <memory>

#include "actors/ArrowLogic.h"
#include "actors/DramaSpotlightLogic.h"
#include "actors/ItemLogic.h"
#include "actors/PowerupSpotlightLogic.h"
#include "battle/Modes.h"
#include "platform/core/Animation.h"
#include "tests/actors_spotlight/SpotlightFixture.h"

namespace spottest {
namespace {

using plat::Color;
using plat::Vector3;

// Degrees in one radian, for turning the result of atan2 into a heading.
constexpr float kDeg = 57.29578f;

// Alpha is left out on purpose: a light's prop and its cone count as the same tint even if their
// transparency differs.
bool sameRgb(Color a, Color b) { return std::fabs(a.r - b.r) < 1e-5f && std::fabs(a.g - b.g) < 1e-5f && std::fabs(a.b - b.b) < 1e-5f; }

TEST_F(SpotlightTest, DramaLightIsTintedByItsSeatFollowsItAndCannotBeTaken) {
  // Indexed by seat. The fifth entry is for seat 4, beyond the four coloured ones, which leaves
  // the light white.
  const Color tints[] = {{1, 0.9f, 0.9f}, {0.9f, 0.9f, 1}, {1, 1, 0.9f}, {0.9f, 1, 0.9f}, {1, 1, 1}};
  for (int seat = 0; seat < 5; ++seat) {
    DramaSpotlightLogic drama(&scene, gameEE.get(), -1, seat);
    EXPECT_TRUE(sameRgb(materialOf(drama.p_sceneProp)->color, tints[seat])) << seat;
    EXPECT_TRUE(sameRgb(materialOf(drama.m_cone)->color, tints[seat])) << seat;
  }

  CharacterLogic& holder = standingTenor(1, Vector3{2, 0, 0});
  // Set before the light is made, so that a constructor that cleared the highlighted player would
  // be noticed.
  BattleScene::m_highlightedPlayer = 3;
  DramaSpotlightLogic drama(&scene, gameEE.get(), 1, 1);
  EXPECT_EQ(BattleScene::m_highlightedPlayer, 3) << "making a drama light frees nobody";
  EXPECT_EQ(drama.m_target, 1);
  EXPECT_FALSE(rendererOn(drama.p_sceneProp));
  drama.show();
  EXPECT_TRUE(rendererOn(drama.p_sceneProp) && rendererOn(drama.m_cone));
  EXPECT_EQ(drama.m_currentState, SpotlightState::Off) << "showing changes no state";
  // Starts listening only now, so it hears just the thirty steps in which the light stands over
  // its holder. An ordinary catch would be announced there as "spotlight taken".
  Recorder events(MkEventType::Scene);
  steps(30);
  const Vector3 p = drama.getPosition();
  // Only the distance on the floor is compared, because the light and the tenor need not share a
  // height.
  EXPECT_LT(std::hypot(p.x - holder.getPosition().x, p.z - holder.getPosition().z), 1e-3f);
  EXPECT_EQ(events.count("spotlight taken"), 0);
  drama.hide();
  EXPECT_FALSE(rendererOn(drama.m_cone));
  drama.destroy();
  EXPECT_FALSE(drama.m_cone.alive());
}

TEST_F(SpotlightTest, PowerupLightAsksForItsRemovalAndRisesMeanwhile) {
  const Color tints[] = {{1, 0.5f, 0.5f}, {0.5f, 0.5f, 1}, {1, 1, 0.5f}, {0.5f, 1, 0.5f}};
  // The constructor copies the game time into m_started, so the time has to be set first.
  BattleScene::m_gameTime = 12.5f;
  for (int seat = 0; seat < 4; ++seat) {
    // The light asks for its removal while it is being constructed, so the recorder must exist
    // before it. A new recorder for each seat keeps the count at 1.
    Recorder events(MkEventType::Scene);
    PowerupSpotlightLogic light2(&scene, gameEE.get(), seat, 4.5f);
    EXPECT_TRUE(sameRgb(materialOf(light2.p_sceneProp)->color, tints[seat]));
    EXPECT_FLOAT_EQ(light2.m_started, 12.5f);
    ASSERT_EQ(events.count("remove game entity"), 1);
    EXPECT_EQ(events.events[0].second, light2.m_entityId);
    EXPECT_FLOAT_EQ(events.floats[0], 4.5f);
    // The place is drawn at random within 3 units of the centre on each axis, so only its bounds
    // can be checked; the height is fixed.
    const Vector3 p = light2.getPosition();
    EXPECT_LE(std::fabs(p.x), 3);
    EXPECT_LE(std::fabs(p.z), 3);
    EXPECT_FLOAT_EQ(p.y, 0.1f);
  }

  PowerupSpotlightLogic pu(&scene, gameEE.get(), 0, 1);
  pu.hide();
  EXPECT_TRUE(rendererOn(pu.p_sceneProp)) << "hide does nothing";
  const float y0 = pu.getPosition().y;
  // Each update lifts the light by 0.2, so two take it from 0.1 to 0.5.
  pu.update();
  pu.update();
  EXPECT_NEAR(pu.getPosition().y, y0 + 0.4f, 1e-5f);
  // The battle removes its entity; a newcomer in the same slot is not the light's to remove.
  const int id = pu.m_entityId;
  gameEE->removeEntity(id);
  const int newcomer = gameEE->addEntity(EntityType::Effect, Vector3{});
  // The rest of the test depends on the slot being reused. With a different id the newcomer would
  // be left alone anyway and the checks below would prove nothing.
  ASSERT_EQ(newcomer, id);
  const Vector3 before = gameEE->m_entities[static_cast<size_t>(newcomer)].position;
  pu.update();
  EXPECT_EQ(gameEE->m_entities[static_cast<size_t>(newcomer)].position, before) << "it leaves the newcomer alone";
  // The qualified name runs the base class's destroy even if a derived class overrides it. That
  // one, too, must not remove an entity that merely took over the old id.
  pu.SpotlightLogic::destroy();
  EXPECT_TRUE(gameEE->isAlive(newcomer));
}

TEST_F(SpotlightTest, ArrowHoversOverTheLightOnlyWhileVisible) {
  ArrowLogic arrow(&scene, gameEE.get(), plat::Resources::load<plat::Template>("Levels/Opera/Star"), Vector3{});
  EXPECT_FALSE(arrow.m_visible);
  EXPECT_FALSE(rendererOn(arrow.p_sceneProp));
  light->spawn(Vector3{2, 0, 1}, 0);
  step();
  const FEntity& e = gameEE->m_entities[static_cast<size_t>(arrow.m_entityId)];
  // The light already stands at x = 2, so an arrow that followed while hidden would have left 0.
  EXPECT_FLOAT_EQ(e.position.x, 0) << "hidden, it stays put";

  arrow.visible(true);
  arrow.enlight();
  float highest = 0, lowest = 10;
  // Long enough to see both ends of the bob. The lowest value starts at 10, above anything the
  // arrow reaches, so the first reading replaces it.
  for (int i = 0; i < 45; ++i) {
    step();
    highest = std::fmax(highest, e.position.y);
    lowest = std::fmin(lowest, e.position.y);
  }
  EXPECT_NEAR(e.position.x, light->getPosition().x, 1e-5f);
  EXPECT_NEAR(e.position.z, light->getPosition().z, 1e-5f);
  // The light is at x = 2, z = 1, so atan2 gives 26.57 degrees from the x axis and the heading,
  // counted from the z axis, is 63.43: pointing from the centre out to the light. deltaAngle
  // treats headings a full turn apart as equal.
  EXPECT_NEAR(plat::mathf::deltaAngle(e.rotation.y, 90 - std::atan2(1.0f, 2.0f) * kDeg), 0, 1e-3f);
  EXPECT_NEAR(highest, 1.5f, 0.02f) << "it bobs up";
  EXPECT_NEAR(lowest, 0, 0.02f) << "and back down";
  EXPECT_NEAR(arrow.brightness(), 1, 1e-4f);
  arrow.pulse(1);
  steps(17);
  EXPECT_NEAR(arrow.brightness(), 0, 1e-4f);
}

TEST_F(SpotlightTest, HelmetPickUpGoesToATenorWithoutHelmetOrCrown) {
  BattleScene::m_helmet_equip = plat::Resources::load<plat::Template>("Objects/RompCharacter/helmet");
  CharacterLogic& bare = standingTenor(0, Vector3{0, 0, 0.2f});
  ItemLogic helmet(&scene, gameEE.get(), 7, ItemLogic::kHelmet);
  EXPECT_TRUE(helmet.m_hidden);
  MkEventManager::dispatchEvent(MkEventType::Item, "show item", 6);
  EXPECT_TRUE(helmet.m_hidden) << "another item's id";
  // About 1.28 from the tenor at (0, 0, 0.2), which is close enough for the single step below to
  // hand the helmet over.
  helmet.setPosition(Vector3{1, 0, 1});
  MkEventManager::dispatchEvent(MkEventType::Item, "show item", 7);
  ASSERT_FALSE(helmet.m_hidden);
  EXPECT_EQ(gameEE->m_entities[static_cast<size_t>(helmet.m_entityId)].type, EntityType::Item);
  step();
  EXPECT_TRUE(bare.getHelmet());
  EXPECT_TRUE(helmet.m_hidden);
  // Picking it up gives the entity back as well; -1 means the item holds none until it is shown
  // again.
  EXPECT_EQ(helmet.m_entityId, -1);

  // A crowned tenor leaves it lying.
  bare.setHelmet(false);
  // The helmet was taken off just before, so the crown is the only thing left that can keep him
  // from taking another.
  bare.setCrown(true, false);
  helmet.show();
  steps(3);
  EXPECT_FALSE(bare.getHelmet());
  EXPECT_FALSE(helmet.m_hidden);

  // "hide item" puts it away and draws a new place.
  MkEventManager::dispatchEvent(MkEventType::Item, "hide item", -1);
  // The event carried -1 while this item's id is 7, so -1 is not compared as an ordinary id and
  // reaches it all the same.
  EXPECT_TRUE(helmet.m_hidden);
  EXPECT_FLOAT_EQ(helmet.getPosition().y, 0.15f);
}

// A banana: a root with the child "Bananamesh" and the clips the trap plays.
std::shared_ptr<plat::Template> bananaFixture() {
  // The child and the clips are looked up by name, so these names have to match the ones the trap
  // uses. The clips are empty; only their names and their length of 0.3 s count here.
  return std::make_shared<plat::Template>("Test/Banana", [](plat::SceneObject root) {
    plat::SceneObject mesh = plat::SceneObject::create("Bananamesh");
    mesh.transform().setParent(root.transform());
    auto* r = mesh.addComponent<plat::MeshRenderer>();
    r->setSharedMaterial(std::make_shared<plat::Material>());
    auto* anim = root.addComponent<plat::Animation>();
    for (const char* name : {"Appear", "Slip", "Default Take"}) {
      auto clip = std::make_shared<plat::AnimationClip>(name);
      clip->setLength(0.3f);
      anim->addClip(clip, name);
    }
    // Otherwise a clip could start by itself, before the trap plays the one it waits for.
    anim->playAutomatically = false;
  });
}

TEST_F(SpotlightTest, BananaHoldsTheTenorChargingFor25StepsThenLetsGo) {
  ItemLogic::bananaTemplate = bananaFixture();
  // Must be set before show, which does nothing in other styles.
  BattleScene::m_currentMode = Modes::Phantom;
  CharacterLogic& victim = standingTenor(1, Vector3{-1, 0, -1});
  victim.unfreeze();
  auto* pad = victim.controller();
  ItemLogic banana(&scene, gameEE.get(), 3, ItemLogic::kBanana);
  // Shown exactly where the victim stands, so they overlap from the start. During the next three
  // steps only the switched-off collision handling keeps him from slipping.
  banana.show(Vector3{-1, 0, -1}, 40);
  ASSERT_FALSE(banana.m_hidden);
  EXPECT_FALSE(banana.m_handleCollision) << "collisions come on 1.3 s later";
  steps(3);
  EXPECT_FALSE(pad->m_trapactivated);
  // Sent by hand with the banana's own id, 3, instead of waiting the 1.3 s.
  MkEventManager::dispatchEvent(MkEventType::Item, "handle collision", 3);
  // Once "Appear" is over the tenor slips: trapped and held charging for the 25 steps of the slide.
  int trapped = 0;
  // The limit of 60 ends the loop even if the tenor never slips or is never let go; the count
  // after it then fails.
  for (int i = 0; i < 60; ++i) {
    step();
    if (pad->m_trapactivated) {
      ++trapped;
      // The state is checked from the second trapped step on; the first one is only counted.
      if (trapped > 1) {
        ASSERT_EQ(pad->getState(), ControllerStates::CHARGE) << trapped;
      }
    } else if (trapped > 0) {
      // Stops at the first free step after the slide, so the count covers one unbroken stretch and
      // a second slip could not add to it.
      break;
    }
  }
  EXPECT_EQ(trapped, ItemLogic::kSlideSteps);
  EXPECT_FALSE(pad->m_trapactivated);
  EXPECT_EQ(pad->getState(), ControllerStates::IDLE) << "back to what the button says";
  EXPECT_TRUE(banana.m_hidden);
  EXPECT_EQ(banana.m_entityId, -1);
  // The template is static and would otherwise outlive this test and reach the next ones.
  ItemLogic::bananaTemplate.reset();

  // Outside the phantom style a banana never shows.
  BattleScene::m_currentMode = Modes::Original;
  banana.show(Vector3{}, 0);
  EXPECT_TRUE(banana.m_hidden);
}

TEST_F(SpotlightTest, UncalledLightMethodsAndThePathTables) {
  Recorder events(MkEventType::Scene);
  light->flash();
  ASSERT_EQ(events.count("hide spotlight"), 1);
  EXPECT_EQ(events.events[0].second, -1);
  EXPECT_FLOAT_EQ(events.floats[0], 0.25f);
  EXPECT_TRUE(rendererOn(light->p_sceneProp));

  light->m_active = true;
  light->catchable = false;
  light->setTarget(2);
  // The whole text is compared, so the order of the lines, the capitalised True and False, the
  // state printed as a number and the final line break all matter.
  EXPECT_EQ(light->getDebugData(), "-- Spotlight data --\nactive: True\ncatchable: False\ncurrent state: 0\ntarget: 2\n");

  // s = 5 - 0.5 x scale, a = the square root of 2 s.
  light->updatePath(Vector3{1.5f, 3, -2});
  const float s = kRadius - 0.5f * kScale, a = std::sqrt(2 * s);
  EXPECT_EQ(light->m_roundPath[2], (Vector3{0, 0, s}));
  EXPECT_EQ(light->m_roundPath[7], (Vector3{-a, 0, -a}));
  EXPECT_EQ(light->m_starPath[3], (Vector3{-1.3f * a, 0, 0.7f * a}));
  // The curve starts at the point given to updatePath with its height dropped: 3 becomes 0.
  EXPECT_EQ(light->m_curvePath[0], (Vector3{1.5f, 0, -2}));
  for (int i = 0; i < 9; ++i) light->setPath("round", Vector3{});
  EXPECT_EQ(light->m_targetPosition, light->m_roundPath[0]) << "the ninth step wraps to the first point";
  // Unlike the curve's start, the point given with "stop" is taken as it is, height included. It
  // also sets the move counter back to 0 after the nine steps above.
  light->setPath("stop", Vector3{1, 2, 3});
  EXPECT_EQ(light->m_targetPosition, (Vector3{1, 2, 3}));
  EXPECT_EQ(light->m_currentMove, 0);
  // The target is random, so one draw could be in range by luck; fifty make a wrong range likely
  // to show. With a radius of 5 the limit is the square root of 9, which is 3.
  for (int i = 0; i < 50; ++i) {
    light->setPath("random", Vector3{});
    const float r = std::sqrt(kRadius * 2 * 0.9f);
    ASSERT_LE(std::fabs(light->m_targetPosition.x), r);
    ASSERT_LE(std::fabs(light->m_targetPosition.z), r);
  }
}

}  // namespace
}  // namespace spottest
