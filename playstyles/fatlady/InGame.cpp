#include "playstyles/fatlady/InGame.h"

#include "actors/GlassCrackEffect.h"
#include "actors/Shockwave.h"
#include "battle/BattleScene.h"

namespace GameMode::FatLady {

InGame::InGame() : Shared::InGame(StyleRows::FatLady) {
  buildStates<Play, Pause, RoundEnd, Countdown, GameEnd>();
  lady = std::make_unique<FatLadyLogic>(BattleScene::Instance, BattleScene::m_gameEE);
  ladyFall = std::make_unique<LadyFallLogic>(BattleScene::Instance, BattleScene::m_gameEE, lady.get());
  ladySpawnTimer = std::make_unique<LadyTimer>(BattleScene::Instance, BattleScene::m_gameEE);
  // Her model and the cracks' copies are made now, so her appearances allocate nothing.
  lady->prepareModel();
  GlassCrackEffect::preparePool();
}

InGame::~InGame() {
  // The entrance goes before the lady it would spawn.
  ladySpawnTimer.reset();
  ladyFall.reset();
  lady.reset();
}

void InGame::afterPause() { lady->pauseAnimation(); }

void InGame::afterResume(bool intoPlay) {
  if (intoPlay) lady->resumeAnimation();
}

void InGame::removeFatLady() {
  GlassCrackEffect::destroyAllInstances();
  ladyFall->cancelSpawning();
  lady->unspawn();
  enableLadySpawning();
}

void InGame::enableLadySpawning() {
  ladySpawnTimer->resetTimer();
  ladyIsInPlay = false;
}

void Countdown::onEnteredBeforeSignal() { static_cast<InGame&>(m_root).removeFatLady(); }

Play::Play(Shared::InGame& root) : Shared::Play(root), parentState(static_cast<InGame&>(root)) {}

void Play::onEntered() {
  // A return from the pause screen lets the running timer go on.
  if (!BattleScene::wasLastStatePause()) parentState.enableLadySpawning();
}

void Play::onLevelEvent(const CEvent& e) {
  if (e.m_message != "LadySpawnTimer") return;
  if (BattleScene::m_roundLength - BattleScene::m_currentRoundTime > minimumRoundTimeToSpawnLady)
    parentState.ladyFall->startLadyEntrance();
}

void Pause::onQuit() {
  static_cast<InGame&>(m_root).removeFatLady();
  // The light's phantom modes stay as they are on this quit, and with them the game speed: a landing's
  // slow motion must not last into the lobby.
  Shockwave::resetShockwave();
}

void RoundEnd::clearStageExtras() { static_cast<InGame&>(m_root).removeFatLady(); }

void GameEnd::afterLightHidden() { static_cast<InGame&>(m_root).removeFatLady(); }

}  // namespace GameMode::FatLady
