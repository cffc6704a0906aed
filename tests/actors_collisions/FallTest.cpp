// Falls and respawns: the Falling and Dead states, the respawn's conditions, the light's hand-over, the
// royal-rumble credit, the last man's lives, the audience and the bomb's death.
#include <cmath>
#include <set>

#include "tests/actors_collisions/CollisionFixture.h"

namespace collisiontest {
namespace {

class Falls : public CollisionTest {
 protected:
  // A playing tenor put beyond the stage edge: his next step finds him off the stage.
  CharacterLogic& pushedOff(int seat, Vector3 at = Vector3{6, 0, 0}) {
    CharacterLogic& t = seat < static_cast<int>(tenors.size()) && tenors[static_cast<size_t>(seat)]
                            ? *tenors[static_cast<size_t>(seat)]
                            : playingTenor(Vector3{}, 0, seat);
    t.setPosition(at);
    return t;
  }
  bool onTheStage(const CharacterLogic& t) {
    const Vector3 p = entityOf(t).position;
    return std::abs(p.x) <= 3 && std::abs(p.z) <= 3 && p.y == 0;
  }
};

TEST_F(Falls, AFallSpinsPushesOutwardsLightensAndDrops) {
  CharacterLogic& t = playingTenor(Vector3{}, 0, 0);
  t.setPosition(Vector3{6, 0, 0});
  tick();
  EXPECT_TRUE(t.isDead());
  EXPECT_EQ(t.getState(), CharacterStates::FALLING);
  EXPECT_FLOAT_EQ(entityOf(t).simplePhysicsData.weight, BattleParams::MASS * 0.3f);
  const float y0 = entityOf(t).position.y;
  const float x0 = entityOf(t).position.x;
  tick(10);
  EXPECT_LT(entityOf(t).position.y, y0 - 0.1f) << "gravity takes him down beyond the stage";
  EXPECT_GT(entityOf(t).position.x, x0) << "pushed outwards";
}

TEST_F(Falls, RespawnAfterTheDeadTimeOnlyInARunningUnpausedGame) {
  struct Case {
    const char* name;
    bool inGame;
    bool paused;
  };
  const Case cases[] = {{"running", true, false}, {"paused", true, true}, {"not in a play style", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tenors.clear();
    if (c.inGame) {
      enterGame();
    } else {
      leaveGame();
    }
    CharacterLogic& t = pushedOff(0);
    tick();
    ASSERT_TRUE(t.isDead());
    BattleScene::m_paused = c.paused;
    tick(29);  // 30 steps of 1/30 s: exactly the dead time, not past it
    EXPECT_TRUE(t.isDead());
    tick(3);
    EXPECT_EQ(t.isDead(), !(c.inGame && !c.paused));
    // Once the game runs on again he comes back at the very next step.
    BattleScene::m_paused = false;
    enterGame();
    tick();
    EXPECT_FALSE(t.isDead());
    EXPECT_TRUE(onTheStage(t));
    EXPECT_FLOAT_EQ(entityOf(t).simplePhysicsData.weight, BattleParams::MASS) << "a fresh weight";
    EXPECT_EQ(velocityOf(t).y, 0);
  }
}

TEST_F(Falls, APerformAskedForWhileFallingComesAtTheRespawn) {
  enterGame();
  CharacterLogic& t = pushedOff(0);
  tick();
  t.perform(AnimationType::STANDING);
  EXPECT_TRUE(t.m_performOnSpawn);
  tick(40);
  EXPECT_FALSE(t.isDead());
  EXPECT_EQ(t.getState(), CharacterStates::PERFORM);
  EXPECT_FALSE(t.m_performOnSpawn);
  EXPECT_TRUE(t.m_frozen);
}

TEST_F(Falls, TheLightGoesToTheLastPusherWithinThreeSeconds) {
  struct Case {
    float since;        // seconds between the last contact and the fall
    bool pusherDead;
    bool handedOver;
  };
  const Case cases[] = {{2.9f, false, true}, {3.0f, false, false}, {1.0f, true, false}, {0.5f, false, true}};
  for (const Case& c : cases) {
    tenors.clear();
    bus.clear();
    BattleScene::m_gameTime = 10;
    CharacterLogic& holder = playingTenor(Vector3{}, 0, 0);
    CharacterLogic& pusher = playingTenor(Vector3{2, 0, 2}, 0, 1);
    BattleScene::m_highlightedPlayer = 0;
    holder.m_lastCollidedCharacter = 1;
    holder.m_lastCollisionTime = 10;
    if (c.pusherDead) pusher.fallOffStage();
    BattleScene::m_gameTime = 10 + c.since;
    holder.fallOffStage();
    EXPECT_EQ(bus.count("highlight player"), c.handedOver ? 1 : 0) << c.since;
    EXPECT_EQ(bus.count("spawn spotlight"), c.handedOver ? 0 : 1) << c.since;
    if (c.handedOver) {
      EXPECT_EQ(bus.lastInt("highlight player"), 1);
    }
  }
  // A tenor who does not hold the light hands nothing over.
  bus.clear();
  BattleScene::m_highlightedPlayer = 1;
  tenors[0]->show(Vector3{}, 0);
  tenors[0]->fallOffStage();
  EXPECT_EQ(bus.count("highlight player") + bus.count("spawn spotlight"), 0);
}

TEST_F(Falls, RoyalRumbleCreditsThePusherOrChargesTheFaller) {
  struct Case {
    const char* name;
    float since;  // seconds since the faller's last contact
    bool stunned;
    int lastCollided;
    ImpactFromDirection own, other;
    int fallerPoints;
    int fallerAfter, pusherAfter;
  };
  using D = ImpactFromDirection;
  const Case cases[] = {
      {"pushed", 0.5f, true, 1, D::Back, D::Front, 3000, 3000, 1000},
      {"pushed, not stunned any more but within 1.1 s", 1.0f, false, 1, D::Left, D::Front, 3000, 3000, 1000},
      {"long ago and not stunned: self-fall", 1.2f, false, 1, D::Back, D::Front, 3000, 2000, 0},
      {"long ago but still stunned: the pusher", 1.2f, true, 1, D::Back, D::Front, 3000, 3000, 1000},
      {"never hit", 0.5f, true, -1, D::Back, D::Front, 3000, 2000, 0},
      {"he ran into the other", 0.5f, true, 1, D::Front, D::Back, 3000, 2000, 0},
      {"both ran into each other", 0.5f, true, 1, D::Front, D::Front, 3000, 3000, 1000},
      {"a self-fall below 1000 points costs nothing", 2.0f, false, 1, D::Back, D::Front, 500, 500, 0},
  };
  BattleScene::m_currentMode = Modes::RoyalRumble;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tenors.clear();
    BattleScene::m_gameTime = 10;
    CharacterLogic& faller = playingTenor(Vector3{}, 0, 0);
    CharacterLogic& pusher = playingTenor(Vector3{2, 0, 2}, 0, 1);
    faller.setPoints(c.fallerPoints);
    pusher.setPoints(0);
    faller.m_lastCollidedCharacter = c.lastCollided;
    faller.m_lastCollisionTime = 10 - c.since;
    faller.lastImpactDirection = c.own;
    pusher.lastImpactDirection = c.other;
    if (c.stunned) faller.setState(CharacterStates::STUNNED);
    faller.setPosition(Vector3{6, 0, 0});
    step();  // the Alive state finds him off the stage
    EXPECT_TRUE(faller.isDead());
    EXPECT_EQ(faller.getPoints(), c.fallerAfter);
    EXPECT_EQ(pusher.getPoints(), c.pusherAfter);
  }
  // With the round off nobody is credited.
  GameMode::DeathMatch::Params::ROUND_ON = false;
  tenors.clear();
  CharacterLogic& faller = playingTenor(Vector3{}, 0, 0);
  faller.setPoints(3000);
  faller.setPosition(Vector3{6, 0, 0});
  step();
  EXPECT_TRUE(faller.isDead());
  EXPECT_EQ(faller.getPoints(), 3000);
}

TEST_F(Falls, LastManLosesALifePerFallAndTheGameEndsOnce) {
  BattleScene::m_currentMode = Modes::LastManStanding;
  enterGame();
  for (int seat : {0, 1, 2}) BattleScene::m_activePlayers.add(seat);
  CharacterLogic& a = playingTenor(Vector3{-2, 0, 0}, 0, 0);
  CharacterLogic& b = playingTenor(Vector3{2, 0, 0}, 0, 1);
  CharacterLogic& out = playingTenor(Vector3{0, 0, 2}, 0, 2);
  a.setPoints(2000);
  b.setPoints(1000);
  out.setPoints(0);
  // A burst's removal is waiting when the game ends: it is delivered at once, the rest dropped.
  const ParticleBurst waiting(gameEE.get(), BattleScene::m_puffEffectTemplate, Vector3{}, 5);
  MkEventManager::dispatchDelayedEvent(MkEventType::Scene, "a later thing", 0, 5.0);

  a.fallOffStage();  // two lives -> one; he comes back
  EXPECT_EQ(a.getPoints(), 1000);
  EXPECT_EQ(bus.count("game ends"), 0);
  tick(40);
  EXPECT_FALSE(a.isDead()) << "a life left: he respawns";

  ASSERT_TRUE(waiting.alive());
  b.fallOffStage();  // his last life: only one seat has lives left
  EXPECT_EQ(b.getPoints(), 0);
  EXPECT_EQ(bus.count("game ends"), 1);
  EXPECT_FALSE(waiting.alive()) << "the waiting removal was delivered at once";
  EXPECT_EQ(MkEventManager::heldEventCount(), 0);

  BattleScene::m_gameTime += 1.5f;
  a.fallOffStage();  // another end within 2 s is not sent again
  EXPECT_EQ(bus.count("game ends"), 1);
  tick(40);
  EXPECT_TRUE(b.isDead()) << "no lives: he stays down";
  EXPECT_TRUE(a.isDead());

  // The game-end screen: a fall changes nothing.
  GameMode::LastMan::Params::ROUND_ON = false;
  BattleScene::m_gameTime += 5;
  out.setPoints(2000);
  out.fallOffStage();
  EXPECT_EQ(out.getPoints(), 2000);
  EXPECT_EQ(bus.count("game ends"), 1);
}

TEST_F(Falls, TheAudienceAndTheScreamNeedTheSpeedTwist) {
  BattleScene::m_sound_wilhelmScream = plat::AudioClip::silence("scream", 0.1);
  CharacterLogic& t = playingTenor(Vector3{}, 0, 0);
  CharacterLogic& pusher = playingTenor(Vector3{2, 0, 2}, 0, 1);
  pusher.isBullTenor = true;  // he wears the helmet
  auto fallMany = [&](int n) {
    for (int i = 0; i < n; ++i) {
      t.show(Vector3{}, 0);
      t.m_lastCollidedCharacter = 1;
      t.m_lastCollisionTime = BattleScene::m_gameTime;
      t.m_impactCategory = 4;
      t.fallOffStage();
      g_clock += 1;  // the puffs of the falls and respawns go
      MkEventManager::update();
    }
  };
  BattleScene::m_activeTwists[1] = false;
  fallMany(301);
  EXPECT_EQ(bus.count("WilhelmScreamed"), 0);
  EXPECT_EQ(t.m_lastPlayedAudience, 0) << "no audience without the speed twist";

  BattleScene::m_activeTwists[1] = true;
  fallMany(300);
  EXPECT_GT(bus.count("WilhelmScreamed"), 0) << "one fall in thirty screams";
  EXPECT_LT(bus.count("WilhelmScreamed"), 40);

  // Without a helmet on the pusher there is never a scream.
  bus.clear();
  pusher.isBullTenor = false;
  fallMany(300);
  EXPECT_EQ(bus.count("WilhelmScreamed"), 0);
}

// With the speed twist on the audience answers a fall: a self-fall (more than 1 s after the last
// contact, and no pusher, or more than 3 s, or not stunned) draws one of the two fall sounds at full
// volume; a push-off plays the two push sounds in turn, at full volume for the light's holder and at
// half for anyone else.
TEST_F(Falls, TheAudienceTellsASelfFallFromAPushOff) {
  auto& audiences = BattleScene::m_sound_m_audiences;
  audiences.clear();
  for (const char* name : {"pushed 1", "pushed 2", "fell 1", "fell 2", "fell 3"})
    audiences.push_back(plat::AudioClip::silence(name, 5));
  BattleScene::m_activeTwists[1] = true;
  auto stopAll = [] {
    for (int i = 0; i < AudioManager::m_effectChannelCount; ++i) AudioManager::m_effectChannels[static_cast<size_t>(i)]->stop();
  };
  struct Heard {
    int clip = -1;
    float volume = 0;
  };
  auto heard = [&audiences] {
    Heard h;
    for (int i = 0; i < AudioManager::m_effectChannelCount; ++i) {
      const plat::AudioSource* s = AudioManager::m_effectChannels[static_cast<size_t>(i)];
      if (!s->isPlaying()) continue;
      for (size_t k = 0; k < audiences.size(); ++k)
        if (s->clip() == audiences[k]) h = {static_cast<int>(k), s->volume()};
    }
    return h;
  };
  CharacterLogic& t = playingTenor(Vector3{}, 0, 0);
  playingTenor(Vector3{2, 0, 2}, 0, 1);  // the pusher
  auto fall = [&](float since, int pusher, bool stunned, bool holdsTheLight) {
    stopAll();
    t.show(Vector3{}, 0);
    if (stunned) t.setState(CharacterStates::STUNNED);
    t.m_lastCollidedCharacter = pusher;
    t.m_lastCollisionTime = BattleScene::m_gameTime - since;
    t.m_impactCategory = 0;  // no scream
    BattleScene::m_highlightedPlayer = holdsTheLight ? 0 : -1;
    t.fallOffStage();
    return heard();
  };

  struct Case {
    const char* name;
    float since;
    int pusher;
    bool stunned, holdsTheLight;
    bool selfFall;
    float volume;
  };
  const Case cases[] = {
      {"1 s after, not stunned", 1.0f, 1, false, false, false, 0.5f},
      {"just over 1 s after, not stunned", 1.05f, 1, false, false, true, 1},
      {"half a second after, nobody pushed", 0.5f, -1, false, false, false, 0.5f},
      {"just over 1 s after, nobody pushed, stunned", 1.05f, -1, true, false, true, 1},
      {"2 s after, stunned", 2.0f, 1, true, false, false, 0.5f},
      {"3 s after, stunned", 3.0f, 1, true, false, false, 0.5f},
      {"just over 3 s after, stunned", 3.05f, 1, true, false, true, 1},
      {"pushed off holding the light", 2.0f, 1, true, true, false, 1},
      {"fell holding the light", 1.5f, 1, false, true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int turn = t.m_lastPlayedAudience;
    const Heard h = fall(c.since, c.pusher, c.stunned, c.holdsTheLight);
    if (c.selfFall) {
      EXPECT_TRUE(h.clip == 2 || h.clip == 3) << "clip " << h.clip;
      EXPECT_EQ(t.m_lastPlayedAudience, turn) << "a self-fall leaves the push sounds' turn";
    } else {
      EXPECT_EQ(h.clip, turn);
      EXPECT_EQ(t.m_lastPlayedAudience, 1 - turn);
    }
    EXPECT_FLOAT_EQ(h.volume, c.volume);
  }

  // Both fall sounds come up, and only they.
  std::set<int> fallSounds;
  for (int i = 0; i < 60; ++i) fallSounds.insert(fall(5, -1, false, false).clip);
  EXPECT_EQ(fallSounds, (std::set<int>{2, 3}));
}

TEST_F(Falls, TheBombsDeathHidesTheModelAndPuffs) {
  enterGame();
  CharacterLogic& t = playingTenor(Vector3{1, 0, 1}, 0, 0);
  const int before = effects();
  t.dieInstantly();
  EXPECT_TRUE(t.isDead());
  EXPECT_EQ(t.getState(), CharacterStates::FALLING);
  EXPECT_FALSE(t.isVisible());
  EXPECT_EQ(effects(), before + 1);
  EXPECT_EQ(bus.count("WilhelmScreamed"), 0) << "the bomb's scream earns nothing";
  tick(40);
  EXPECT_FALSE(t.isDead());
  EXPECT_TRUE(t.isVisible()) << "Alive's entry shows him again";
}

}  // namespace
}  // namespace collisiontest
