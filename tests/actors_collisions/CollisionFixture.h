#pragma once
// The tenor battle of tests/actors_tenor with what contacts and falls need beside it: the hurt and
// super-effect templates, collision sound tables that count what they are asked for, a recorder of the
// bus messages the tenors and the blast send, the battle's removal of timed bursts, and an engine clock
// of the test's own (the bus's delayed events fall due on it, also while the battle is paused).
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/ParticleBurst.h"
#include "actors/Shockwave.h"
#include "battle/BattleScene.h"
#include "frame/AudioManager.h"
#include "frame/MkEventManager.h"
#include "frame/StateMachine.h"
#include "playstyles/deathmatch/Params.h"
#include "playstyles/lastman/Params.h"
#include "playstyles/original/InGame.h"
#include "playstyles/original/Params.h"
#include "tests/actors_tenor/TenorFixture.h"

namespace collisiontest {

using plat::Vector3;

// Counts the collision sounds by category instead of playing from real lists.
class CountingCollisionSounds final : public ICollisionSoundTables {
 public:
  int currentMutator() const override { return 0; }
  std::span<const std::shared_ptr<plat::AudioClip>> collisionClips(int, int category) const override {
    ++asked[static_cast<size_t>(category)];
    return {clips.data(), clips.size()};
  }
  int& collisionSoundCounter() override { return counter; }
  int total() const { return asked[0] + asked[1] + asked[2] + asked[3] + asked[4]; }

  std::array<std::shared_ptr<plat::AudioClip>, 4> clips{};
  mutable std::array<int, 5> asked{};
  int counter = 0;
};

// Every message of the types the tenors and the blast send, and the battle's removal of timed bursts.
class BusRecorder final : public IListenerDispatcher {
 public:
  void handleEvent(int slot) override {
    const CEvent& e = MkEventManager::getEvent(slot);
    const std::string msg(e.m_message.view());
    messages.push_back(msg);
    ints.push_back(e.m_int);
    if (msg == "remove game entity") ParticleBurst::removeScheduled(BattleScene::m_gameEE, e);
  }
  int count(const std::string& msg) const {
    int n = 0;
    for (const auto& m : messages) n += m == msg;
    return n;
  }
  int lastInt(const std::string& msg) const {
    for (size_t i = messages.size(); i-- > 0;)
      if (messages[i] == msg) return ints[i];
    return -100;
  }
  void clear() {
    messages.clear();
    ints.clear();
  }
  std::vector<std::string> messages;
  std::vector<int> ints;
};

inline double g_clock = 100;
inline double testClock() { return g_clock; }

class CollisionTest : public tenortest::TenorTest {
 protected:
  void SetUp() override {
    TenorTest::SetUp();
    g_clock = 100;
    MkEventManager::setClock(&testClock);
    for (MkEventType t : {MkEventType::Scene, MkEventType::State, MkEventType::Achievement, MkEventType::Effect,
                          MkEventType::Entity, MkEventType::Spotlight})
      MkEventManager::addEventListener(&bus, t);
    AudioManager::setCollisionSoundTables(&sounds);
    BattleScene::m_hurtEffectTemplate = plat::Resources::load<plat::Template>("Effects/Particles/Hurt");
    BattleScene::m_bigHurtEffectTemplate = plat::Resources::load<plat::Template>("Effects/Particles/BigHurt");
    BattleScene::m_superEffectTemplate = plat::Resources::load<plat::Template>("Effects/Particles/FlashbangEffect");
    BattleParams::DEAD_DURATION = 1;
    BattleParams::TIMESCALE_ADJUSTMENT = 1;
    BattleParams::TIMESCALE_ADJUSTMENT_2 = 1;
    BattleScene::timeScaleBeforeSlowDown = 1;
    savedGravity = FEntityPhysics::FGravity;
    FEntityPhysics::setGravity(Vector3{0, -0.005f, 0});
    GameMode::Original::Params::ROUND_ON = true;
    GameMode::DeathMatch::Params::ROUND_ON = true;
    GameMode::LastMan::Params::ROUND_ON = true;
  }
  void TearDown() override {
    shockwave.reset();
    BattleScene::m_stateMachine = nullptr;
    BattleScene::multiModeGameState = nullptr;
    AudioManager::setCollisionSoundTables(nullptr);
    FEntityPhysics::setGravity(savedGravity);
    GameMode::Original::Params::ROUND_ON = false;
    GameMode::DeathMatch::Params::ROUND_ON = false;
    GameMode::LastMan::Params::ROUND_ON = false;
    MkEventManager::removeEventListeners(&bus);
    MkEventManager::setClock(nullptr);
    TenorTest::TearDown();
  }

  // The battle sits in a play style's root state (the respawn waits for one).
  void enterGame() {
    BattleScene::m_stateMachine = &battle;
    BattleScene::multiModeGameState = &root;
    battle.setCurrentState(&root);
  }
  void leaveGame() { battle.setCurrentState(nullptr); }

  // One battle step with the engine clock moved on and the bus's due events delivered.
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      g_clock += tenortest::kStep;
      MkEventManager::update();
      step();
    }
  }

  void makeShockwave() { shockwave = std::make_unique<Shockwave>(); }

  int effects() const { return gameEE->getAmountOfEntitiesWithType(EntityType::Effect); }

  CountingCollisionSounds sounds;
  BusRecorder bus;
  StateMachine battle;
  GameMode::Original::InGame root;
  std::unique_ptr<Shockwave> shockwave;
  Vector3 savedGravity;
};

}  // namespace collisiontest
