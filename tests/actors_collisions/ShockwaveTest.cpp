// The stage blast (who is tossed, from where, the slow motion and its end) and the timed bursts.
#include "actors/SpotlightLogic.h"
#include "tests/actors_collisions/CollisionFixture.h"

namespace collisiontest {
namespace {

class Blasts : public CollisionTest {
 protected:
  void SetUp() override {
    CollisionTest::SetUp();
    makeShockwave();
    BattleScene::m_mainSpotlight = &light;
  }
  void TearDown() override {
    BattleScene::m_mainSpotlight = nullptr;
    CollisionTest::TearDown();
  }
  void fourTenors() {
    const Vector3 spots[] = {{-2, 0, -2}, {2, 0, -2}, {-2, 0, 2}, {2, 0, 2}};
    for (int seat = 0; seat < 4; ++seat) playingTenor(spots[seat], 0, seat);
  }
  SpotlightLogic light;
};

TEST_F(Blasts, TheCentreBlastTossesEveryoneTheTenorBlastAllButTheShouter) {
  struct Case {
    int shouter;  // -1: the centre blast
    int hidden;   // a seat whose tenor is hidden (the centre blast reaches hidden ones too), -1 for none
    std::array<bool, 4> tossed;
  };
  const Case cases[] = {{-1, -1, {true, true, true, true}},
                        {2, -1, {true, true, false, true}},
                        {0, -1, {false, true, true, true}},
                        {-1, 1, {true, false, true, true}},
                        {3, 0, {false, true, true, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shouter " << c.shouter << ", hidden " << c.hidden);
    tenors.clear();
    fourTenors();
    if (c.hidden >= 0) tenors[static_cast<size_t>(c.hidden)]->hide();
    if (c.shouter < 0)
      Shockwave::centerShockwave();
    else
      Shockwave::tenorShockwave(c.shouter);
    for (int seat = 0; seat < 4; ++seat)
      EXPECT_EQ(tenors[static_cast<size_t>(seat)]->getState() == CharacterStates::TOSSED, c.tossed[static_cast<size_t>(seat)])
          << "seat " << seat;
    if (c.hidden >= 0) {
      // The hidden one keeps no state and gets no entity; the others fly on.
      const CharacterLogic& h = *tenors[static_cast<size_t>(c.hidden)];
      EXPECT_EQ(h.getState(), CharacterStates::UNKNOWN);
      EXPECT_FALSE(h.isShown());
      tick(3);
      EXPECT_EQ(h.getState(), CharacterStates::UNKNOWN);
    }
    Shockwave::resetShockwave();
  }
}

TEST_F(Blasts, ATenorBlastThrowsAwayFromWhereTheLightWas) {
  light.setPosition(Vector3{2, 0, 0});
  CharacterLogic& shouter = playingTenor(Vector3{-2, 0, 0}, 0, 0);
  CharacterLogic& other = playingTenor(Vector3{2, 0, 1}, 0, 1);
  (void)shouter;
  Shockwave::tenorShockwave(0);
  EXPECT_EQ(Shockwave::shockwaveBlastPoint.x, 2);
  EXPECT_EQ(Shockwave::shockwaveBlastPoint.z, 0);
  // The light moved halfway to the shouter.
  EXPECT_NEAR(light.getPosition().x, 0, 1e-5f);
  tick();
  // Away from (2, 0): along +z, not away from the shouter (which would be +x).
  EXPECT_NEAR(entityOf(other).position.x, 2, 1e-4f);
  EXPECT_GT(entityOf(other).position.z, 1.5f);
}

// The Shout: after the blast's own move the light is pulled halfway towards the shouter once more, so
// it ends three quarters of the way; and while his 1.4 s jump runs he cannot fall, even from past the
// edge, which he does once he has landed there.
TEST_F(Blasts, TheShoutPullsTheLightThreeQuartersAndItsJumpHoldsHimOnTheStage) {
  enterGame();
  light.setPosition(Vector3{2, 0, 0});
  const float edge = BattleParams::STAGE_RADIUS;
  CharacterLogic& shouter = playingTenor(Vector3{-2, 0, 0}, 0, 0);
  MkEventManager::dispatchEvent(MkEventType::Entity, "bounce character", 0);
  EXPECT_NEAR(light.getPosition().x, -1, 1e-5f);
  EXPECT_NEAR(light.getPosition().z, 0, 1e-5f);
  EXPECT_EQ(shouter.getState(), CharacterStates::SINGINGINPHANTOM);
  Shockwave::resetShockwave();

  // A second Shout, from just past the edge.
  CharacterLogic& outside = playingTenor(Vector3{edge + 0.3f, 0, 0}, 0, 1);
  MkEventManager::dispatchEvent(MkEventType::Entity, "bounce character", 1);
  bool fell = false;
  for (int i = 0; i < 40; ++i) {  // 1.33 s of the jump's 1.4
    tick();
    fell = fell || outside.isDead();
  }
  EXPECT_FALSE(fell) << "held on the stage by his jump";
  tick(5);
  EXPECT_TRUE(outside.isDead()) << "landed past the edge";
}

TEST_F(Blasts, SlowMotionLastsUntilTheFirstRoundOnStepAfterHalfASecond) {
  fourTenors();
  Shockwave::centerShockwave();
  EXPECT_FLOAT_EQ(BattleParams::TIMESCALE_ADJUSTMENT_2, 0.6f);
  const float ends = BattleScene::m_gameTime + Shockwave::durationMax;
  int steps = 0;
  while (BattleParams::TIMESCALE_ADJUSTMENT_2 != 1 && steps < 100) {
    tick();
    ++steps;
    if (BattleParams::TIMESCALE_ADJUSTMENT_2 == 0.6f) {
      EXPECT_LT(BattleScene::m_gameTime, ends + 1e-4f);
    }
  }
  EXPECT_NEAR(steps, 15, 1) << "the step at 0.5 s ends it";
  EXPECT_GE(BattleScene::m_gameTime, ends - 1e-4f);
  EXPECT_EQ(bus.count("reset TossedState"), 1);
  EXPECT_EQ(bus.count("shockwave over"), 0) << "only the phantom style hears of it";

  // A blast that runs out while no round is on keeps the game slowed until the round is on again.
  bus.clear();
  Shockwave::centerShockwave();
  GameMode::Original::Params::ROUND_ON = false;
  tick(30);
  EXPECT_FLOAT_EQ(BattleParams::TIMESCALE_ADJUSTMENT_2, 0.6f);
  EXPECT_EQ(bus.count("reset TossedState"), 0);
  GameMode::Original::Params::ROUND_ON = true;
  BattleScene::m_currentMode = Modes::Phantom;
  tick();
  EXPECT_FLOAT_EQ(BattleParams::TIMESCALE_ADJUSTMENT_2, 1);
  EXPECT_EQ(bus.count("shockwave over"), 1);
  EXPECT_EQ(bus.count("reset TossedState"), 1);
}

TEST_F(Blasts, ABlastDuringABlastRestartsTheTimingAndTheSpeedStillComesBack) {
  fourTenors();
  Shockwave::centerShockwave();
  tick(10);
  Shockwave::tenorShockwave(1);
  tick(10);  // 20 steps from the first: past its end, but the second runs on
  EXPECT_FLOAT_EQ(BattleParams::TIMESCALE_ADJUSTMENT_2, 0.6f);
  tick(6);
  EXPECT_FLOAT_EQ(BattleParams::TIMESCALE_ADJUSTMENT_2, 1) << "not the 0.6 of the first blast";
}

TEST_F(Blasts, ATenorAtTheBlastPointIsTossedButStaysUntilTheEnd) {
  CharacterLogic& t = playingTenor(Vector3{}, 0, 0);
  Shockwave::centerShockwave();
  tick(5);
  EXPECT_EQ(t.getState(), CharacterStates::TOSSED);
  EXPECT_NEAR(entityOf(t).position.x, 0, 1e-5f);
  tick(12);
  EXPECT_NE(t.getState(), CharacterStates::TOSSED) << "the blast's end releases him";
  EXPECT_FALSE(t.m_frozen);
}

TEST_F(Blasts, ResetStopsTheBlastWithoutItsEvents) {
  fourTenors();
  Shockwave::centerShockwave();
  Shockwave::resetShockwave();
  EXPECT_FLOAT_EQ(BattleParams::TIMESCALE_ADJUSTMENT_2, 1);
  tick(30);
  EXPECT_EQ(bus.count("reset TossedState"), 0);
}

// --- bursts ------------------------------------------------------------------------------------------

TEST_F(CollisionTest, BurstsGoOnTheEngineClockEvenWhilePaused) {
  BattleScene::m_paused = true;
  const ParticleBurst burst(gameEE.get(), BattleScene::m_hurtEffectTemplate, Vector3{0, 1.25f, 0}, 0.4f);
  ASSERT_TRUE(burst.alive());
  g_clock += 0.3;
  MkEventManager::update();
  EXPECT_TRUE(burst.alive());
  g_clock += 0.2;
  MkEventManager::update();  // no battle step in between: the game clock stands still
  EXPECT_FALSE(burst.alive());
  EXPECT_EQ(effects(), 0);
}

TEST_F(CollisionTest, ALateRemovalLeavesANewcomerInTheSlotAlone) {
  const ParticleBurst burst(gameEE.get(), BattleScene::m_hurtEffectTemplate, Vector3{}, 0.4f);
  const int id = burst.entityId;
  gameEE->removeEntity(id);  // gone early (its owner removed it)
  const int newcomer = gameEE->addEntity(EntityType::Effect);
  ASSERT_EQ(newcomer, id) << "the engine reuses the freed id first";
  g_clock += 1;
  MkEventManager::update();
  EXPECT_TRUE(gameEE->isAlive(newcomer));
  EXPECT_EQ(bus.count("remove game entity"), 1);
}

TEST_F(CollisionTest, ABurstOnAFullEngineMakesNothingAndSchedulesNothing) {
  while (gameEE->addEntity(EntityType::LevelEntity) >= 0) {
  }
  const int held = MkEventManager::heldEventCount();
  const ParticleBurst burst(gameEE.get(), BattleScene::m_hurtEffectTemplate, Vector3{}, 0.4f);
  EXPECT_EQ(burst.entityId, -1);
  EXPECT_FALSE(burst.alive());
  EXPECT_EQ(MkEventManager::heldEventCount(), held);
}

}  // namespace
}  // namespace collisiontest
