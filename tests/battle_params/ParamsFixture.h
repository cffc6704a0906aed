#pragma once
// Every case starts from the process's class-start state: the battle's tuning table, the battle
// scene's statics, the costume and the fat lady's factor, the tenors' bull flag.
#include <gtest/gtest.h>

#include "actors/CharacterLogic.h"
#include "battle/CameraLogic.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "playstyles/fatlady/Params.h"
#include "playstyles/mutators/MutatorManager.h"
#include "tests/support/LogCapture.h"

namespace battle_params {

inline void restoreClassStart() {
  BattleParams::restoreStartValues();
  BattleScene::resetStatics();
  // The objects the cases lend the scene, and the flow state they set.
  BattleScene::m_cameraLogic = nullptr;
  BattleScene::m_rays = nullptr;
  BattleScene::m_mainSpotlight = nullptr;
  BattleScene::m_currentMode = Modes::EMPTY;
  BattleScene::m_activePlayers.clear();
  BattleScene::m_auditorium_full = BattleScene::m_auditorium_empty = nullptr;
  BattleScene::m_auditorium_full_phantom = BattleScene::m_auditorium_empty_phantom = nullptr;
  MutatorManager::switchMutator(GameModeMutator::None);
  GameMode::FatLady::Params::LADY_FRICTION_MODIFIER = 2.7f;
  CharacterLogic::useBullTenor = true;
}

// Fills the seats 0 to n - 1 into the game.
inline void seatPlayers(int n) {
  BattleScene::m_activePlayers.clear();
  BattleScene::m_auditorium_full = BattleScene::m_auditorium_empty = nullptr;
  BattleScene::m_auditorium_full_phantom = BattleScene::m_auditorium_empty_phantom = nullptr;
  for (int seat = 0; seat < n; ++seat) BattleScene::m_activePlayers.add(seat);
}

class ParamsTest : public ::testing::Test {
 protected:
  ParamsTest() { restoreClassStart(); }
  ~ParamsTest() override { restoreClassStart(); }

  // The costume switch logs its message; keep it off the test output.
  testsupport::LogCapture log{plat::LogLevel::Info};
};

// A case that lends the scene a camera: the camera lives as long as the case, and the fixture takes the
// scene's pointer back before it goes.
class ParamsTestWithCamera : public ParamsTest {
 protected:
  ParamsTestWithCamera() { BattleScene::m_cameraLogic = &camera; }
  CameraLogic camera;
};

}  // namespace battle_params
