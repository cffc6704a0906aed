#pragma once
// Shared pieces of the start-up tests: the game's statics back to class start and a headless run started the
// way the executable starts it. Log lines: tests/support/LogCapture.h.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/TenorStates.h"
#include "app/GameStart.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "engine2d/FTouchManager.h"
#include "frame/AndroidBackButton.h"
#include "frame/AppSuspension.h"
#include "frame/AudioManager.h"
#include "frame/FrameServices.h"
#include "frame/Frames.h"
#include "frame/Main.h"
#include "frame/MkEventManager.h"
#include "frame/QuitConfirmation.h"
#include "frame/RvDeviceInfo.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/headless/HeadlessDriver.h"
#include "services/ExtraStatistics.h"
#include "services/RvSaveInterface.h"
#include "tests/support/LogCapture.h"

namespace road {

inline void resetGameStatics() {
  BattleParams::LOW_END = false;
  BattleParams::IPHONE_ASPECT_RATIO = true;
  BattleParams::ROUND_BUTTON_RADIUS = 40;
  BattleParams::TWIST_BUTTON_RADIUS = 60;
  BattleParams::SECONDARY_BUTTON_POSITION = 0;
  BattleParams::TIMESCALE_ADJUSTMENT = 0;
  BattleParams::TIMESCALE_ADJUSTMENT_2 = 1;
  BattleParams::TIMESCALE = 0;
  BattleScene::m_paused = true;
  BattleScene::m_gameTime = 0;
  BattleScene::m_gameTimeDelta = 0;
  BattleScene::m_collisionSoundCounter = 0;
  // Compared with the game time, which starts again with every battle.
  Tenor::DeadState::gameEndSignaledTime = 0;
  BattleScene::resetStatics();  // the rest of the battle's statics (and its start-up's cached tutorial flag)
  Frames::clear();
  MkEventManager::shutdown();
  AndroidBackButton::pressedEvent.clear();
  AppSuspension::suspendingAppEvent.clear();
  AppSuspension::resumingAppEvent.clear();
  QuitConfirmation::disableQuittingWithBackButton();
  AudioManager::setCollisionSoundTables(nullptr);
  FTouchManager::reset();
  RvDeviceInfo::memoryCapacity = 1024;
  FrameServices::detach();
  RvSaveInterface::attachStore(nullptr);
  ExtraStatistics::attachClock(nullptr);
  ExtraStatistics::isInitialized = false;
  ExtraStatistics::returnsToGameTotal = 0;
}

// Resets the statics when made and again when it goes (after the engine it was declared before).
struct StaticsGuard {
  StaticsGuard() { resetGameStatics(); }
  ~StaticsGuard() { resetGameStatics(); }
  StaticsGuard(const StaticsGuard&) = delete;
  StaticsGuard& operator=(const StaticsGuard&) = delete;
};

inline plat::HeadlessConfig config(int width = 1024, int height = 768, int memoryMB = 2048) {
  plat::HeadlessConfig c;
  c.engine.screenWidth = width;
  c.engine.screenHeight = height;
  c.engine.systemMemoryMB = memoryMB;
  return c;
}

// A headless engine with the game started from its creation callback, as the executable does it.
class GameRun {
 public:
  explicit GameRun(const plat::HeadlessConfig& c = config(), plat::Services* services = nullptr) : driver(c) {
    app::startGame(services);
  }
  Main* main() const {
    plat::SceneObject start = plat::SceneObject::find("Main");
    return start ? start.getComponent<Main>() : nullptr;
  }
  RompGame& game() const { return *main()->game(); }
  // Frames until `done` holds (true) or `maxFrames` ran (false).
  bool stepUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      if (!driver.step()) return false;
    }
    return done();
  }
  // Runs the whole start-up: true once the battle scene is the current scene.
  bool reachBattle() {
    return stepUntil([this] {
      const Main* m = main();
      return m && m->game() && m->game()->progress().sceneLoaded >= 0;
    });
  }

  StaticsGuard guard;  // before the driver: the statics are reset again after the engine has gone
  plat::HeadlessDriver driver;
};

}  // namespace road
