// The tenor's lifecycle: a fresh record, reset, show twice, hide, perform, the brightness tweens and the
// bus messages.
#include "TenorFixture.h"

#include "actors/Shockwave.h"
#include "platform/core/Animation.h"

namespace tenortest {
namespace {

using plat::Vector3;

class TenorLifecycle : public TenorTest {};

int liveEntities(FEntityEngine& ee, EntityType type) { return ee.getAmountOfEntitiesWithType(type); }

TEST_F(TenorLifecycle, ANewTenorHasNoEntityAndAFreshRecord) {
  // Differs from the fixture's start time of 10, so the record's time stamp must come from the
  // clock at the tenor's creation. The clock is therefore set before makeTenor.
  BattleScene::m_gameTime = 42;
  CharacterLogic& t = makeTenor(2);
  EXPECT_EQ(t.getEntityId(), -1);
  EXPECT_FALSE(t.isShown());
  EXPECT_FALSE(t.isDead());
  EXPECT_EQ(t.getState(), CharacterStates::UNKNOWN);
  EXPECT_EQ(t.getPosition(), Vector3{});
  EXPECT_EQ(t.getRotation(), Vector3{});
  EXPECT_EQ(t.record().timeStamp, 42);
  EXPECT_TRUE(t.record().nitroAvailable);
  EXPECT_EQ(t.m_color, (plat::Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(liveEntities(*gameEE, EntityType::PlayerCharacter), 0);
}

TEST_F(TenorLifecycle, ResetLeavesTheTenorFrozenUntilUnfreeze) {
  CharacterLogic& t = makeTenor();
  t.reset();
  // The button is down through all 20 frozen steps and must neither move nor turn him. It is still
  // down at unfreeze, so he charges without a new press.
  t.controller()->aiPress();
  t.show({1, 0, 1}, 90);
  steps(20);
  EXPECT_EQ(entityOf(t).position, (Vector3{1, 0, 1}));
  EXPECT_EQ(velocityOf(t), Vector3{});
  EXPECT_EQ(headingOf(t), 90);
  t.unfreeze();
  steps(3);
  EXPECT_GT(entityOf(t).position.x, 1.01f);  // heading 90 runs along +x
  EXPECT_EQ(t.getState(), CharacterStates::CHARGE);
}

TEST_F(TenorLifecycle, ShowTwiceMakesOneModelAndOneShadow) {
  CharacterLogic& t = makeTenor();
  t.show({0, 0, 0}, 0);
  const int id = t.getEntityId();
  const plat::SceneObject model = t.getSceneProp();
  const int sprites = gameSE->m_aliveCount;
  ASSERT_TRUE(model.alive());
  ASSERT_GE(t.m_shadowSprite, 0);
  // Gives the second show something to clear: the velocity must be zero afterwards although the
  // entity and model are the same ones.
  entityOf(t).simplePhysicsData.velocity = Vector3{0.3f, 0, 0};
  t.show({2, 0, -1}, 45);
  EXPECT_EQ(t.getEntityId(), id);
  EXPECT_EQ(t.getSceneProp(), model);
  EXPECT_EQ(gameSE->m_aliveCount, sprites);
  EXPECT_EQ(liveEntities(*gameEE, EntityType::PlayerCharacter), 1);
  EXPECT_EQ(velocityOf(t), Vector3{});
  EXPECT_EQ(t.getPosition(), (Vector3{2, 0, -1}));
  EXPECT_EQ(t.getRotation(), (Vector3{0, 45, 0}));
  EXPECT_EQ(entityOf(t).simplePhysicsData.weight, 1000);
}

TEST_F(TenorLifecycle, HideKeepsPointsAndTheGlobalStateAndTellsSubscribersFirst) {
  CharacterLogic& t = playingTenor();
  t.setPoints(3000);
  t.setCrown(true, false);
  t.fallOffStage();
  ASSERT_TRUE(t.isDead());
  // The subscriber captures nothing and reaches the test's values through these statics. Statics
  // outlive a run of the test, so they are assigned again below before use.
  static FEntityEngine* engine;
  static int id;
  static bool sawEntity;
  engine = gameEE.get();
  // Read before hide, because afterwards the tenor can no longer name the entity he had.
  id = t.getEntityId();
  sawEntity = false;
  // A carried bomb detaches while the model still exists.
  t.beingDestroyedEvent.subscribe([](CharacterLogic*) { sawEntity = engine->isAlive(id); });
  const int effects = liveEntities(*gameEE, EntityType::Effect);  // the glimmer and the crown's puff
  t.hide();
  const bool entityAliveAtCall = sawEntity;
  EXPECT_TRUE(entityAliveAtCall);
  EXPECT_FALSE(t.isShown());
  EXPECT_TRUE(t.isDead());
  EXPECT_EQ(t.getPoints(), 3000);
  EXPECT_TRUE(t.getCrown());
  EXPECT_EQ(t.getState(), CharacterStates::UNKNOWN);
  EXPECT_EQ(liveEntities(*gameEE, EntityType::PlayerCharacter), 0);
  EXPECT_EQ(liveEntities(*gameEE, EntityType::Effect), effects - 1);  // the glimmer went with him
  t.hide();  // a second hide does nothing
  // A hidden tenor is not tossed: nothing reaches a stale entity.
  t.setState(CharacterStates::TOSSED);
  // The request is dropped whole: the state stays UNKNOWN, and he is not frozen as a shown tenor
  // would be by the toss.
  EXPECT_EQ(t.getState(), CharacterStates::UNKNOWN);
  EXPECT_FALSE(t.m_frozen);
}

TEST_F(TenorLifecycle, PerformWhileFallingWaitsForTheRespawn) {
  CharacterLogic& t = playingTenor();
  t.fallOffStage();
  // Only a flag is kept while he falls; the state must stay FALLING so that the fall is not cut
  // off.
  t.perform(AnimationType::ARIA);
  EXPECT_EQ(t.getState(), CharacterStates::FALLING);
  EXPECT_TRUE(t.m_performOnSpawn);

  CharacterLogic& u = playingTenor({1, 0, 0}, 0, 1);
  u.perform(AnimationType::STANDING);
  EXPECT_EQ(u.getState(), CharacterStates::PERFORM);
  EXPECT_TRUE(u.m_frozen);
  // Perform makes him invulnerable at once, and the next step hands the global state back to
  // Alive, while he stays frozen.
  EXPECT_EQ(u.m_stateMachine.getGlobalState(), &u.m_invulState);
  step();
  EXPECT_EQ(u.m_stateMachine.getGlobalState(), &u.m_aliveState);
  // Leaving Perform through setState keeps him frozen; only unfreeze moves him again.
  u.setState(CharacterStates::IDLE);
  EXPECT_TRUE(u.m_frozen);
}

TEST_F(TenorLifecycle, EnlightStopsEveryBrightnessTween) {
  CharacterLogic& t = playingTenor();
  const plat::SceneObject body = t.node(CharacterLogic::PATH_SPINE);
  ASSERT_TRUE(body.alive());
  t.dimm();
  // A second brightness tween beside dimm, so that enlight has more than one to stop.
  t.fade(0.2f);
  steps(5);
  EXPECT_LT(gameEE->getScenePropColor(body).r, 0.99f);
  t.enlight(1);
  steps(5);
  // Checked five steps later and exactly: a tween left running would have pulled the colour off
  // white by now.
  EXPECT_EQ(gameEE->getScenePropColor(body), (plat::Color{1, 1, 1, 1}));
  // fade starts from the stored brightness.
  t.enlight(0.5f);
  t.fade(1);
  step();
  // One step in, the value must lie just above 0.5. A fade starting from black or from full
  // brightness would fall outside 0.5 to 0.6.
  const float r = gameEE->getScenePropColor(body).r;
  EXPECT_GE(r, 0.5f);
  EXPECT_LT(r, 0.6f);
  steps(20);
  EXPECT_NEAR(gameEE->getScenePropColor(body).r, 1, 1e-5f);
}

TEST_F(TenorLifecycle, BusMessagesReachTheirSeatAndTheTossBroadcastReachesAll) {
  CharacterLogic& a = playingTenor({1, 0, 0}, 0, 0);
  CharacterLogic& b = playingTenor({-1, 0, 0}, 0, 1);
  a.setState(CharacterStates::TOSSED);
  b.setState(CharacterStates::TOSSED);
  EXPECT_TRUE(a.m_frozen);
  // Sent without a seat number, this reaches both tenors; the "bounce character" below carries 1
  // and must leave seat 0 in IDLE.
  MkEventManager::dispatchEvent(MkEventType::Entity, "reset TossedState");
  EXPECT_EQ(a.getState(), CharacterStates::IDLE);
  EXPECT_EQ(b.getState(), CharacterStates::IDLE);
  EXPECT_FALSE(a.m_frozen);

  MkEventManager::dispatchEvent(MkEventType::Entity, "bounce character", 1);
  EXPECT_EQ(a.getState(), CharacterStates::IDLE);
  EXPECT_EQ(b.getState(), CharacterStates::SINGINGINPHANTOM);
  EXPECT_TRUE(b.m_frozen);
  EXPECT_GT(entityOf(b).tweenAmount, 0);  // the jump
}

TEST_F(TenorLifecycle, TossedTenorsFlyAwayFromTheBlastPointOneUnitAStep) {
  // The blast point is static and is set before the toss, as the flight is measured from it.
  Shockwave::shockwaveBlastPoint = Vector3{0, 0, 0};
  CharacterLogic& t = playingTenor({3, 0, 0}, 0);
  // Stands on the blast point itself, where there is no direction to fly in. He must stay at 0; a
  // NaN from normalising a zero vector would fail the check too.
  CharacterLogic& still = playingTenor({0, 0, 0}, 0, 1);
  t.setState(CharacterStates::TOSSED);
  still.setState(CharacterStates::TOSSED);
  step();
  // One unit along +x, away from the origin: 3 + 1 = 4, in the reported position and in the
  // entity's alike.
  EXPECT_NEAR(t.getPosition().x, 4, 1e-5f);
  EXPECT_NEAR(entityOf(t).position.x, 4, 1e-5f);
  EXPECT_NEAR(entityOf(still).position.x, 0, 1e-6f);
  steps(3);
  EXPECT_TRUE(t.isDead());  // past the edge: the Alive state drops him
  EXPECT_FALSE(still.isDead());
}

}  // namespace
}  // namespace tenortest
