// Tenor against tenor and against the lady: the impact category, the side of the hit, the extra shove,
// the stun of both, one sound per contact and the hurt bursts.
#include <cmath>

#include "actors/FatLadyLogic.h"
#include "tests/actors_collisions/CollisionFixture.h"

namespace collisiontest {
namespace {

TEST(ImpactCategory, FollowsTheImpulseTable) {
  struct Case {
    float impulse;
    int category;
  };
  const Case cases[] = {{0, 0},        {0.06f, 0}, {0.0601f, 1}, {0.1f, 1},  {0.1001f, 2}, {0.14f, 2},
                        {0.1401f, 3}, {0.18f, 3}, {0.1801f, 4}, {0.3f, 4}, {5, 4}};
  for (const Case& c : cases) EXPECT_EQ(CharacterLogic::impactCategoryOf(c.impulse), c.category) << c.impulse;
}

// Two tenors 1.2 apart on the x axis (their spheres of 0.7 overlap once they close in) with the given
// speeds along x and states; one physics step brings them together.
struct Pair {
  CharacterLogic* left = nullptr;
  CharacterLogic* right = nullptr;
};

class Contacts : public CollisionTest {
 protected:
  Pair pair(bool leftCharging, float leftSpeed, bool rightCharging, float rightSpeed, float rightHeading = 90) {
    Pair p;
    p.left = &playingTenor(Vector3{-0.6f, 0, 0}, 90, 0);
    p.right = &playingTenor(Vector3{0.6f, 0, 0}, rightHeading, 1);
    setUp(*p.left, leftCharging, leftSpeed);
    setUp(*p.right, rightCharging, rightSpeed);
    return p;
  }
  void setUp(CharacterLogic& t, bool charging, float speed) {
    t.controller()->setState(charging ? ControllerStates::CHARGE : ControllerStates::IDLE);
    t.stateMachine().changeState(charging ? static_cast<IState*>(&t.m_chargeState) : &t.m_idleState);
    entityOf(t).simplePhysicsData.velocity = Vector3{speed, 0, 0};
    t.record().velocity = Vector3{speed, 0, 0};
  }
  // The physics step alone (no tenor logic in between).
  void physics() { FEntityPhysics::tickPhysics(*gameEE, SortAxis::x, 1); }
};

TEST_F(Contacts, ShoveStunAndSoundFollowWhoWasCharging) {
  struct Case {
    const char* name;
    bool leftCharging;
    float leftSpeed;
    bool rightCharging;
    float rightSpeed;
    int category;          // of both
    float leftAfter;       // x speeds after the contact
    float rightAfter;
  };
  const Case cases[] = {
      // Equal weights: each gets half the approach speed (0.3), then twice that again as the shove.
      {"two chargers head-on", true, 0.3f, true, -0.3f, 4, -0.6f, 0.6f},
      // The contact splits the 0.3: the charger keeps 0.15, which his shove (1 x 0.15) takes away; the
      // other gets 0.15 and a shove of 2.5 x 0.15 on top.
      {"a charger into a standing tenor", true, 0.3f, false, 0, 3, 0, 0.525f},
      // A weak contact still shoves each by the least impulse along the normal.
      {"two slow spinners", false, 0.03f, false, -0.03f, 0, -0.075f, 0.075f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tenors.clear();
    sounds.asked = {};
    const Pair p = pair(c.leftCharging, c.leftSpeed, c.rightCharging, c.rightSpeed);
    const int before = effects();
    physics();
    EXPECT_EQ(p.left->m_impactCategory, c.category);
    EXPECT_EQ(p.right->m_impactCategory, c.category);
    EXPECT_NEAR(velocityOf(*p.left).x, c.leftAfter, 1e-4f);
    EXPECT_NEAR(velocityOf(*p.right).x, c.rightAfter, 1e-4f);
    EXPECT_EQ(p.left->getState(), CharacterStates::STUNNED);
    EXPECT_EQ(p.right->getState(), CharacterStates::STUNNED);
    EXPECT_EQ(sounds.total(), 1) << "one sound per contact";
    EXPECT_EQ(sounds.asked[static_cast<size_t>(c.category)], 1);
    EXPECT_EQ(effects() - before, 2) << "a hurt burst at each tenor";
    EXPECT_EQ(p.left->m_lastCollidedCharacter, 1);
    EXPECT_EQ(p.right->m_lastCollidedCharacter, 0);
    EXPECT_FLOAT_EQ(p.left->m_lastCollisionTime, BattleScene::m_gameTime);
  }
}

TEST_F(Contacts, TheSoundIsTheLouderOfTheTwo) {
  // The standing tenor is heavier (his helmet): his share of the contact is small, the charger's big.
  const Pair p = pair(true, 0.3f, false, 0);
  p.right->isBullTenor = true;
  gameEE->setEntityWeight(p.right->getEntityId(), 3000);
  physics();
  EXPECT_EQ(p.left->m_impactCategory, 4);   // 0.225 of the 0.3
  EXPECT_EQ(p.right->m_impactCategory, 1);  // 0.075
  EXPECT_EQ(sounds.asked[4], 1);
  EXPECT_EQ(sounds.total(), 1);
}

TEST_F(Contacts, SidesOfTheHit) {
  CharacterLogic& t = playingTenor();
  struct Case {
    Vector3 v, n;
    ImpactFromDirection side;
  };
  const float s = std::sqrt(0.5f);
  const Case cases[] = {
      {{0, 0, 1}, {0, 0, 1}, ImpactFromDirection::Back},     // moving away from the other
      {{0, 0, 1}, {s, 0, s}, ImpactFromDirection::Back},     // 45 degrees still counts as behind
      {{0, 0, 1}, {0, 0, -1}, ImpactFromDirection::Front},   // ran into him
      {{1, 0, 0}, {0.6f, 0, 0.8f}, ImpactFromDirection::Right},   // side = v.x n.z + v.z n.x = 0.8
      {{1, 0, 0}, {0.6f, 0, -0.8f}, ImpactFromDirection::Left},   // -0.8
      {{0, 0, 1}, {0.8f, 0, -0.6f}, ImpactFromDirection::Right},
      {{0, 0, 1}, {-0.8f, 0, -0.6f}, ImpactFromDirection::Left},
      {{0, 0, 1}, {1, 0, 0}, ImpactFromDirection::None},     // exactly at right angles: no animation
  };
  for (const Case& c : cases) EXPECT_EQ(t.hitSide(c.v, c.n), c.side) << c.n.x << " " << c.n.z;
}

TEST_F(Contacts, ARightAngleHitLeavesTheLastSideAsItWas) {
  // The standing tenor faces +z; the charger comes from -x: the normal is at 90 degrees to his facing.
  const Pair p = pair(true, 0.3f, false, 0, 0);
  p.right->lastImpactDirection = ImpactFromDirection::Left;
  physics();
  EXPECT_EQ(p.right->lastImpactDirection, ImpactFromDirection::Left);
  EXPECT_EQ(p.left->lastImpactDirection, ImpactFromDirection::Front);
  EXPECT_EQ(p.right->getState(), CharacterStates::STUNNED) << "still stunned";
}

TEST_F(Contacts, AStandingTenorFacingAwayIsHitFromBehind) {
  const Pair p = pair(true, 0.3f, false, 0, 90);
  physics();
  EXPECT_EQ(p.right->lastImpactDirection, ImpactFromDirection::Back);
  EXPECT_EQ(p.left->lastImpactDirection, ImpactFromDirection::Front);
}

TEST_F(Contacts, AFrozenTenorIgnoresTheContact) {
  const Pair p = pair(true, 0.3f, false, 0);
  p.right->freeze();
  physics();
  EXPECT_EQ(p.right->getState(), CharacterStates::IDLE);
  EXPECT_EQ(p.right->m_lastCollidedCharacter, -1);
  // The charger, as the first party, still handles his side; the stun and sound are the second's.
  EXPECT_EQ(p.left->m_lastCollidedCharacter, 1);
  EXPECT_EQ(sounds.total(), 0);
}

TEST_F(Contacts, RoyalRumbleClashesAboveCategoryOneUseTheBigHurt) {
  auto bigBursts = [&] {
    int n = 0;
    for (const FEntity& e : gameEE->m_entities)
      if (e.alive && e.type == EntityType::Effect && e.visualData.sceneProp.transform().find("Embers")) ++n;
    return n;
  };
  struct Case {
    Modes mode;
    float speed;
    int big;
  };
  // Head-on, each tenor's impulse is his own speed: 0.12 is category 2, 0.09 category 1.
  const Case cases[] = {{Modes::RoyalRumble, 0.3f, 2}, {Modes::RoyalRumble, 0.12f, 2}, {Modes::RoyalRumble, 0.09f, 0},
                        {Modes::Original, 0.3f, 0}};
  for (const Case& c : cases) {
    tenors.clear();
    gameEE->clear();
    BattleScene::m_currentMode = c.mode;
    pair(true, c.speed, true, -c.speed);
    physics();
    EXPECT_EQ(bigBursts(), c.big) << static_cast<int>(c.mode) << " " << c.speed;
    EXPECT_EQ(effects(), 2);
  }
}

TEST_F(Contacts, TheLadyIsStunnedAndHerCategoryCountsForTheSound) {
  // She stands on the left, so she is the first party of the pair and the tenor the second.
  CharacterLogic& t = playingTenor(Vector3{0.6f, 0, 0}, -90, 0);
  setUp(t, true, -0.3f);
  t.m_lastCollidedCharacter = 2;
  t.lastImpactDirection = ImpactFromDirection::Left;
  BattleScene::m_lastCollidedPlayer = 2;
  FatLadyLogic lady;
  lady.m_impactCategory = 4;
  const int id = gameEE->addEntity(EntityType::Enemy, Vector3{-0.6f, 0, 0}, true);
  gameEE->initEntityLogic(id, &lady);
  gameEE->setEntityWeight(id, 6900);
  gameEE->addEntityCollisionSphere(id, Vector3{}, 0.7f);
  physics();
  EXPECT_EQ(lady.getStateMachine().getCurrentState(), &lady.getStunnedState()) << "the tenor is the second party here";
  EXPECT_EQ(t.getState(), CharacterStates::STUNNED);
  EXPECT_EQ(sounds.asked[4], 1);
  EXPECT_EQ(t.lastImpactDirection, ImpactFromDirection::Left) << "a lady's hit is not remembered as a side";
  EXPECT_EQ(t.m_lastCollidedCharacter, 2);
  EXPECT_EQ(BattleScene::m_lastCollidedPlayer, -1);
  EXPECT_FLOAT_EQ(t.m_lastCollisionTime, BattleScene::m_gameTime);
  // The lady takes nearly all of the approach away from him, then the plain shove back.
  EXPECT_GT(velocityOf(t).x, 0);
  gameEE->removeEntity(id);
}

}  // namespace
}  // namespace collisiontest
