#include "menu/MenuScene.h"

#include "battle/BattleScene.h"
#include "frame/AudioManager.h"
#include "menu/MenuUIFrames.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"

MenuScene::MenuScene(BattleScene* battleScene, plat::Camera* uiCamera)
    : p_battleScene(battleScene), p_uiCamera(uiCamera) {
  loadFrames();
}

MenuScene::~MenuScene() { tearDown(); }

void MenuScene::loadFrames() { MenuUIFrames::loadMenuFrames(); }

void MenuScene::load() {
  if (m_loaded) tearDown();
  m_loaded = true;
  m_firstScreenShown = false;
  ++m_loadCount;
  MkEventManager::addEventListener(this, MkEventType::Scene);
  plat::SceneObject plane = plat::SceneObject::find("LoadingPlane");
  if (plane) plat::SceneObject::destroy(plane);
}

void MenuScene::updateLogic() {
  if (!m_loaded) return;
  ++m_logicSteps;
}

void MenuScene::updateVisuals() {
  if (!m_loaded) return;
  ++m_visualSteps;
}

bool MenuScene::isPlayable(Modes mode) {
  switch (mode) {
    case Modes::Original:
    case Modes::Phantom:
    case Modes::FatLady:
    case Modes::RoyalRumble:
    case Modes::LastManStanding:
    case Modes::Powerups:
    case Modes::Tutorial:
    case Modes::Rapido:
      return true;
    case Modes::EMPTY:
      break;
  }
  return false;
}

void MenuScene::levelSelected(Modes mode) {
  if (!isPlayable(mode)) {
    plat::Log::warningF("MenuScene: mode {0} cannot be played", {static_cast<int>(mode)});
    return;
  }
  if (mode != Modes::Phantom && mode != Modes::FatLady) {
    const auto& sigs = BattleScene::m_sound_spot_signature;
    AudioManager::playEffect(sigs[static_cast<size_t>(plat::Random::range(0, static_cast<int>(sigs.size())))], 1);
  }
  BattleScene::m_currentMode = mode;
  BattleScene::m_menuMode = false;
  MkEventManager::dispatchDelayedEvent(MkEventType::Scene, "to setup", kSetupDelay);
  tearDown();
}

void MenuScene::tearDown() {
  MkEventManager::removeEventListeners(this);
  m_loaded = false;
  m_firstScreenShown = false;
}

void MenuScene::handleEvent(int slot) {
  const CEvent& e = MkEventManager::getEvent(slot);
  if (e.m_message == "to menu") m_firstScreenShown = true;
}
