#pragma once
// A small battle for the tenor tests: the engine with the game's templates at a fixed step of 1/30 s,
// the game and UI entity engines, the in-game and UI sprite engines, the audio sources, and the tuning
// values of the first act at time scale 1. step() is one fixed step of the battle: the game clock, the
// entity engine's pass (the tenors' logic), the physics step and the floor.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/CharacterLogic.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "content/GameAssets.h"
#include "controls/TouchControllerLogic.h"
#include "engine2d/FEntityEngine.h"
#include "engine2d/FEntityPhysics.h"
#include "engine2d/FSpriteEngine.h"
#include "frame/AudioManager.h"
#include "frame/Frames.h"
#include "frame/MkEventManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "playstyles/mutators/MutatorManager.h"
#include "tests/support/FirstAct.h"

namespace tenortest {

constexpr double kStep = 1.0 / 30;

class TenorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Log::setEchoLevel(plat::LogLevel::Error);
    plat::Resources::clearForTests();
    plat::Resources::setRoot(GAME_RESOURCE_DIR);
    plat::EngineConfig config;
    config.fixedDeltaTime = kStep;
    plat::Engine::init(config);
    plat::Random::initState(7);
    game_assets::registerGameTemplates();
    Frames::fill();
    BattleScene::resetStatics();
    BattleParams::restoreStartValues();
    MutatorManager::setCurrentMutator(GameModeMutator::None);
    CharacterLogic::resetCostumeDefaults();
    Tenor::DeadState::gameEndSignaledTime = 0;

    // The first act of the default twist, both time-scale factors 1, with the helmet's spin speeds.
    testsupport::tuneFirstAct();
    BattleParams::TARGET_ANGULAR_VELOCITY_WITH_HELMET = 3;
    BattleParams::INITIAL_ANGULAR_VELOCITY_WITH_HELMET = 5;
    BattleParams::ANGULAR_VELOCITY_EQUILIBRIUM_TIME_WITH_HELMET = 0.5f;
    BattleParams::INITIAL_ANGULAR_VELOCITY_DURATION_WITH_HELMET = 0.2f;

    audioHolder = plat::SceneObject::create("audio");
    audio = std::make_unique<AudioManager>(audioHolder);
    audio->initialize();
    gameSE = std::make_unique<FSpriteEngine>("Effects/IngameSpriteMaterial", nullptr, 9, 20, 512, 512, false, true);
    uiSE = std::make_unique<FSpriteEngine>("UI/UIMaterial", nullptr, 8, 200, 1024, 1024, false, true);
    gameEE = std::make_unique<FEntityEngine>(BattleScene::kGameEntities, nullptr, 9);
    uiEE = std::make_unique<FEntityEngine>(BattleScene::kUiEntities, nullptr, 8);
    BattleScene::p_gameSE = gameSE.get();
    BattleScene::p_uiSE = uiSE.get();
    BattleScene::m_gameEE = gameEE.get();
    BattleScene::m_uiEE = uiEE.get();
    BattleScene::m_playerCharacterTemplate = plat::Resources::load<plat::Template>("Objects/RompCharacter/Tenor-animated");
    BattleScene::m_puffEffectTemplate = plat::Resources::load<plat::Template>("Effects/Particles/Puff");
    BattleScene::m_smallPuffEffectTemplate = plat::Resources::load<plat::Template>("Effects/Particles/SmallPuff");
    BattleScene::m_glimmerEffectTemplate = plat::Resources::load<plat::Template>("Effects/Particles/Glimmer");
    BattleScene::m_currentMode = Modes::Original;
    BattleScene::m_highlightedPlayer = -1;
    BattleScene::m_paused = false;
    BattleScene::m_gameTime = 10;
  }

  void TearDown() override {
    tenors.clear();
    BattleScene::m_gameEE = nullptr;
    BattleScene::m_uiEE = nullptr;
    BattleScene::p_gameSE = nullptr;
    BattleScene::p_uiSE = nullptr;
    BattleScene::resetStatics();
    gameEE.reset();
    uiEE.reset();
    gameSE.reset();
    uiSE.reset();
    audio.reset();
    MkEventManager::shutdown();
    Frames::clear();
    plat::Engine::shutdown();
    plat::Resources::clearForTests();
    plat::Log::setEchoLevel(plat::LogLevel::Info);
  }

  // A tenor of `seat`, with its controller released (the controller starts held).
  CharacterLogic& makeTenor(int seat = 0) {
    tenors.push_back(std::make_unique<CharacterLogic>(nullptr, gameEE.get(), seat));
    CharacterLogic& t = *tenors.back();
    t.controller()->setState(ControllerStates::IDLE);
    BattleScene::m_players[static_cast<size_t>(seat)] = &t;
    return t;
  }

  // A tenor shown at `position` facing `heading`, playing (not frozen), button released.
  CharacterLogic& playingTenor(plat::Vector3 position = {}, float heading = 0, int seat = 0) {
    CharacterLogic& t = makeTenor(seat);
    t.reset();
    t.show(position, heading);
    t.unfreeze();
    return t;
  }

  // One fixed step of the battle.
  void step() {
    plat::Engine::runFrame(kStep);
    BattleScene::m_gameTime += static_cast<float>(kStep);
    BattleScene::m_gameTimeDelta = static_cast<float>(kStep);
    gameEE->update();
    FEntityPhysics::tickPhysics(*gameEE, SortAxis::x, BattleParams::TIMESCALE);
    const float r2 = BattleParams::STAGE_RADIUS * BattleParams::STAGE_RADIUS;
    for (FEntity& e : gameEE->m_entities) {
      if (!e.alive || !e.hasSimplePhysicsData) continue;
      if (e.position.x * e.position.x + e.position.z * e.position.z > r2) continue;
      e.position.y = 0;
      e.simplePhysicsData.velocity.y = 0;
    }
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) step();
  }

  FEntity& entityOf(const CharacterLogic& t) { return gameEE->m_entities[static_cast<size_t>(t.getEntityId())]; }
  plat::Vector3 velocityOf(const CharacterLogic& t) { return entityOf(t).simplePhysicsData.velocity; }
  float headingOf(const CharacterLogic& t) { return entityOf(t).rotation.y; }

  plat::SceneObject audioHolder;
  std::unique_ptr<AudioManager> audio;
  std::unique_ptr<FSpriteEngine> gameSE, uiSE;
  std::unique_ptr<FEntityEngine> gameEE, uiEE;
  std::vector<std::unique_ptr<CharacterLogic>> tenors;
};

}  // namespace tenortest
