// The bursts' pools of pre-made copies: a brawl allocates nothing once warmed up, a copy goes back only
// with the burst it was lent to, a pool with every copy out makes nothing, and copies whose removal
// was dropped come back once they show nothing.
#include <array>
#include <string>

#include "platform/core/Particles.h"
#include "tests/actors_collisions/CollisionFixture.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/LogCapture.h"

namespace collisiontest {
namespace {

// The battle's removal of timed bursts alone (the fixture's recorder keeps every message as a string).
class BurstRemover final : public IListenerDispatcher {
 public:
  void handleEvent(int slot) override {
    const CEvent& e = MkEventManager::getEvent(slot);
    if (e.m_message.view() == "remove game entity") ParticleBurst::removeScheduled(BattleScene::m_gameEE, e);
  }
};

class BurstPool : public CollisionTest {
 protected:
  void SetUp() override {
    CollisionTest::SetUp();
    hurt = BattleScene::m_hurtEffectTemplate;
  }
  static bool emitting(plat::SceneObject obj) {
    const auto* ps = obj.getComponent<plat::ParticleSystem>();
    return ps && ps->isEmitting();
  }
  std::shared_ptr<plat::Template> hurt;
};

TEST_F(BurstPool, ABrawlWithContactsFallsAndRespawnsAllocatesNothing) {
  // What the battle's loading does.
  for (const auto& t : {BattleScene::m_hurtEffectTemplate, BattleScene::m_bigHurtEffectTemplate,
                        BattleScene::m_glimmerEffectTemplate, BattleScene::m_superEffectTemplate,
                        BattleScene::m_puffEffectTemplate, BattleScene::m_smallPuffEffectTemplate})
    ParticleBurst::preparePool(t);
  MkEventManager::removeEventListeners(&bus);
  BurstRemover remover;
  MkEventManager::addEventListener(&remover, MkEventType::Effect);
  enterGame();
  BattleScene::m_activeTwists[1] = true;
  for (int seat = 0; seat < 4; ++seat) BattleScene::m_activePlayers.add(seat);
  const Vector3 spots[] = {{-2.2f, 0, -2.2f}, {2.2f, 0, -2.2f}, {-2.2f, 0, 2.2f}, {2.2f, 0, 2.2f}};
  for (int seat = 0; seat < 4; ++seat) playingTenor(spots[seat], 45.0f + 90.0f * static_cast<float>(seat), seat);
  makeShockwave();
  std::array<bool, 4> wasDead{};
  int contacts = 0, falls = 0, respawns = 0, blasts = 0;
  testsupport::AllocationCounter counter;
  auto play = [&](int steps) {
    for (int i = 0; i < steps; ++i) {
      for (auto& t : tenors)
        if (plat::Random::range(0, 12) == 0)
          t->controller()->setState(t->controller()->getState() == ControllerStates::CHARGE ? ControllerStates::IDLE
                                                                                              : ControllerStates::CHARGE);
      if (i % 120 == 60) {
        Shockwave::centerShockwave();
        ++blasts;
      }
      const int soundsBefore = sounds.total();
      tick();
      contacts += sounds.total() - soundsBefore;
      for (size_t seat = 0; seat < 4; ++seat) {
        const bool dead = tenors[seat]->isDead();
        falls += dead && !wasDead[seat];
        respawns += !dead && wasDead[seat];
        wasDead[seat] = dead;
      }
    }
  };
  play(8 * 30);  // every clip, state and effect has been used once
  contacts = falls = respawns = blasts = 0;
  counter.reset();
  play(15 * 30);
  EXPECT_EQ(counter.count(), 0);
  EXPECT_GT(contacts, 5);
  EXPECT_GT(falls, 2);
  EXPECT_GT(respawns, 2);
  EXPECT_GE(blasts, 3);
  MkEventManager::removeEventListeners(&remover);
}

TEST_F(BurstPool, ALateRemovalLeavesACopyLentAgainAlone) {
  ParticleBurst first(gameEE.get(), hurt, Vector3{1, 1.25f, 0}, 0.4f);
  ASSERT_TRUE(first.alive());
  const plat::SceneObject copy = first.m_go;
  gameEE->setEntityVisualScale(first.entityId, 3);  // as an item's burst does
  const int id = first.entityId;
  first.remove();  // its removal is still on its way
  EXPECT_FALSE(copy.activeSelf()) << "back on the shelf";
  EXPECT_EQ(ParticleBurst::lentCopies(hurt), 0);

  const ParticleBurst second(gameEE.get(), hurt, Vector3{-2, 1.25f, 1}, 5);
  ASSERT_EQ(second.m_go, copy) << "the copy just handed back is lent first";
  ASSERT_EQ(second.entityId, id) << "and the engine reuses the freed id";
  // Re-armed: on its spot, at scale 1, switched on, emitting again.
  EXPECT_EQ(copy.transform().position(), (Vector3{-2, 1.25f, 1}));
  EXPECT_EQ(copy.transform().localScale(), Vector3::one());
  EXPECT_TRUE(copy.activeSelf());
  EXPECT_TRUE(emitting(copy));

  g_clock += 0.5;
  MkEventManager::update();  // the first burst's removal
  EXPECT_EQ(bus.count("remove game entity"), 1);
  EXPECT_TRUE(second.alive());
  EXPECT_TRUE(copy.activeSelf()) << "the late removal took the copy from the burst it is lent to now";
  EXPECT_EQ(ParticleBurst::lentCopies(hurt), 1);

  g_clock += 5;
  MkEventManager::update();  // its own removal hands it back
  EXPECT_FALSE(second.alive());
  EXPECT_TRUE(copy.alive());
  EXPECT_FALSE(copy.activeSelf());
  EXPECT_EQ(ParticleBurst::lentCopies(hurt), 0);
}

TEST_F(BurstPool, AFullPoolMakesNothingAndSchedulesNothing) {
  std::vector<ParticleBurst> out;
  for (int i = 0; i < ParticleBurst::kCopiesPerEffect; ++i) out.emplace_back(gameEE.get(), hurt, Vector3{}, 0.4f);
  ASSERT_EQ(ParticleBurst::lentCopies(hurt), ParticleBurst::kCopiesPerEffect);
  const int held = MkEventManager::heldEventCount();
  const int before = effects();
  {
    testsupport::LogCapture warnings(plat::LogLevel::Warning);
    const ParticleBurst refused(gameEE.get(), hurt, Vector3{}, 0.4f);
    EXPECT_EQ(refused.entityId, -1);
    EXPECT_FALSE(refused.alive());
    EXPECT_EQ(effects(), before);
    EXPECT_EQ(MkEventManager::heldEventCount(), held);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings.texts()[0].find("Effects/Particles/Hurt"), std::string::npos) << warnings.texts()[0];
  }
  // Another template has copies of its own.
  EXPECT_TRUE(ParticleBurst(gameEE.get(), BattleScene::m_puffEffectTemplate, Vector3{}, 0.9f).alive());
  // Once the removals come, the copies are there again.
  g_clock += 0.5;
  MkEventManager::update();
  EXPECT_EQ(ParticleBurst::lentCopies(hurt), 0);
  EXPECT_TRUE(ParticleBurst(gameEE.get(), hurt, Vector3{}, 0.4f).alive());
}

TEST_F(BurstPool, CopiesWhoseRemovalWasDroppedComeBackOnceTheyShowNothing) {
  std::vector<ParticleBurst> out;
  for (int i = 0; i < ParticleBurst::kCopiesPerEffect; ++i) out.emplace_back(gameEE.get(), hurt, Vector3{}, 0.4f);
  MkEventManager::removeTimedEvents();  // as a pause in the countdown does
  {
    testsupport::LogCapture warnings(plat::LogLevel::Warning);
    EXPECT_FALSE(ParticleBurst(gameEE.get(), hurt, Vector3{}, 0.4f).alive()) << "still sparking: none goes early";
    EXPECT_EQ(warnings.size(), 1u);
  }
  tick(20);  // the sparks have died
  const ParticleBurst late(gameEE.get(), hurt, Vector3{}, 0.4f);
  EXPECT_TRUE(late.alive());
  EXPECT_FALSE(out[0].alive()) << "the oldest went early for it";
  EXPECT_TRUE(out[1].alive());
  EXPECT_EQ(effects(), ParticleBurst::kCopiesPerEffect);
}

}  // namespace
}  // namespace collisiontest
