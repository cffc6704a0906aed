#pragma once
// A headless game started the way the executable starts it, with a store prepared beforehand, and the
// statics of the frame and the battle put back to class start before and after.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleLoadState.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "battle/BattleSetupState.h"
#include "menu/MenuScene.h"
#include "playstyles/deathmatch/InGame.h"
#include "playstyles/fatlady/InGame.h"
#include "playstyles/lastman/InGame.h"
#include "playstyles/original/InGame.h"
#include "playstyles/powerups/InGame.h"
#include "playstyles/tutorial/InGame.h"
#include "engine2d/FEntityEngine.h"
#include "engine2d/FFontEngine.h"
#include "engine2d/FSpriteEngine.h"
#include "frame/MkEventManager.h"
#include "platform/core/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/services/Services.h"
#include "playstyles/mutators/MutatorManager.h"
#include "tests/frame_road/RoadSupport.h"

namespace hub {

inline void resetAll() {
  road::resetGameStatics();
  BattleScene::resetStatics();
  BattleParams::restoreStartValues();
  MutatorManager::setCurrentMutator(GameModeMutator::None);
}

struct HubGuard {
  HubGuard() { resetAll(); }
  ~HubGuard() { resetAll(); }
  HubGuard(const HubGuard&) = delete;
  HubGuard& operator=(const HubGuard&) = delete;
};

// The catalogue's code-built templates, and in place of the sound and picture files (which take seconds
// to read) one short silent clip and no textures: what the hub's flows need of the assets.
class QuickAssets final : public IBattleAssetSource {
 public:
  std::shared_ptr<plat::Template> loadTemplate(std::string_view path) override {
    return plat::Resources::load<plat::Template>(path);
  }
  std::shared_ptr<plat::Texture> loadTexture(std::string_view) override { return nullptr; }
  std::shared_ptr<plat::AudioClip> loadClip(std::string_view) override {
    if (!silence) silence = plat::AudioClip::silence("quick", 0.05);
    return silence;
  }
  std::shared_ptr<plat::AudioClip> silence;
};

// Stored ints set before the game starts.
using StoredInts = std::vector<std::pair<std::string, int>>;

// Before the game starts, `beforeStart` may install what the start-up should see (an asset source).
class HubRun {
 public:
  explicit HubRun(const StoredInts& stored = {{"tutorial", 1}}, const plat::HeadlessConfig& c = road::config(),
                  const std::function<void()>& beforeStart = {})
      : driver(c) {
    for (const auto& [key, value] : stored) services.store().set(key, value);
    BattleLoadState::setAssetSource(&quickAssets);
    if (beforeStart) beforeStart();
    app::startGame(&services);
  }
  bool stepUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      if (!driver.step()) return false;
    }
    return done();
  }
  // The start-up up to the battle's initialisation.
  bool reachBattle() {
    return stepUntil([] { return BattleScene::Instance != nullptr; });
  }
  void seconds(double s) { driver.runSeconds(s); }
  void frames(int n) { driver.runFrames(n); }

  static IState* state() { return BattleScene::m_stateMachine ? BattleScene::m_stateMachine->getCurrentState() : nullptr; }
  static plat::KeyValueStore& store() { return *RvSaveInterface::store(); }

  HubGuard guard;  // first: the statics are reset again after the engine has gone
  QuickAssets quickAssets;
  plat::Services services;
  plat::HeadlessDriver driver;
};

// What must come back to its start after any number of visits.
struct Counts {
  int gameEntities = 0, uiEntities = 0, sprites = 0, listeners = 0, heldEvents = 0, objects = 0;
  bool operator==(const Counts&) const = default;
};

inline int sprites(const FSpriteEngine* e) { return e ? e->m_aliveSprites : 0; }

inline Counts counts() {
  Counts c;
  c.gameEntities = BattleScene::m_gameEE->m_aliveCount;
  c.uiEntities = BattleScene::m_uiEE->m_aliveCount;
  c.sprites = sprites(BattleScene::p_uiSE) + sprites(BattleScene::p_uiSE2) + sprites(BattleScene::p_splashSE) +
              sprites(BattleScene::p_gameSE) + sprites(&BattleScene::m_fontEngine_Basic->spriteEngine()) +
              sprites(&BattleScene::m_fontEngine_Stylish->spriteEngine()) +
              sprites(&BattleScene::m_fontEngine_Score->spriteEngine());
  c.listeners = MkEventManager::stats().listenersInUse;
  c.heldEvents = MkEventManager::heldEventCount();
  c.objects = plat::Engine::stats().liveObjects;
  return c;
}

// The delayed events still waiting, for failure messages.
inline std::string heldEvents() {
  std::string out;
  for (int i = 0; i < MkEventManager::eventCount(); ++i) {
    const CEvent& e = MkEventManager::getEvent(i);
    if (!e.m_held) continue;
    out += "\"" + std::string(e.m_message.view()) + "\" type " + std::to_string(static_cast<int>(e.m_type)) + " int " +
           std::to_string(e.m_int) + " due " + std::to_string(e.m_dispatchTime) + "\n";
  }
  return out;
}

inline std::ostream& operator<<(std::ostream& os, const Counts& c) {
  return os << "{game entities " << c.gameEntities << ", ui entities " << c.uiEntities << ", sprites " << c.sprites
            << ", listeners " << c.listeners << ", held events " << c.heldEvents << ", objects " << c.objects << "}";
}

}  // namespace hub
