/*
 * Puts up the pause buttons on entry, waits for one answer and turns it into a delayed State
 * message. Nothing happens per frame: a tap arrives as a Level message in handleEvent, and
 * m_exiting lets only the first answer through. The screen stays the current state until the
 * delayed message makes the root leave it, and exit then takes the buttons away.
 */
#include "playstyles/shared/Pause.h"

#include "actors/SpotlightLogic.h"
#include "battle/BattleParams.h"
#include "playstyles/shared/InGame.h"
#include "playstyles/shared/StyleSupport.h"

namespace GameMode::Shared {

using plat::Vector3;

Pause::Pause(InGame& root) : m_root(root) {}

Pause::~Pause() {
  if (m_listening) MkEventManager::removeEventListeners(this);
}

void Pause::enter(IStatedObject* owner) {
  (void)owner;
  const float x = BattleParams::SECONDARY_BUTTON_POSITION;
  m_buttons.makeSideButtons("quit", Vector3{-x, 0, 0}, Vector3{0, 0, -90}, Vector3{x, 0, 0}, Vector3{0, 0, 90});
  m_buttons.makeCluster(PlayButtonClusterType::BattleModePause, BattleScene::m_roundNumber);
  m_buttons.showCluster();
  MkEventManager::addEventListener(this, MkEventType::Level);
  m_listening = true;
  for (ICharacter* t : BattleScene::m_players)
    if (t) t->stopAnimation();
  support::setCamera(CameraState::Pause);
  // The object is reused for later pauses, so the flag left up by the last visit is lowered here.
  m_exiting = false;
  m_buttons.bindBackKey();
}

void Pause::handleEvent(int slot) {
  const CEvent& e = MkEventManager::getEvent(slot);
  const bool quit = e.m_message == "quit";
  // Only the screen's own two answers close it: a stray Level message must not leave the game paused
  // with nothing on screen that still listens.
  if (m_exiting || (!quit && e.m_message != "play")) return;
  m_buttons.unbindBackKey();
  m_exiting = true;
  // This only shrinks the buttons; exit destroys them, 0.5 s after "quit" or 1.5 s after "play",
  // which leaves room for the 0.3 s wait and the short tween.
  m_buttons.shrinkSideButtons(0.3f);
  if (quit)
    handleQuitEvent();
  else
    handlePlayEvent();
}

void Pause::handleQuitEvent() {
  support::clearItems();
  MkEventManager::dispatchEvent(MkEventType::Spotlight, "enlighten room");
  onQuit();
  BattleScene::lightsOff();
  m_buttons.hideCluster();
  MkEventManager::dispatchDelayedEvent(MkEventType::State, "exit game to menu", kLeaveDelay);
  BattleScene::hideControllers();
  if (m_root.traits().quitDisablesPhantomModes && BattleScene::m_mainSpotlight)
    BattleScene::m_mainSpotlight->disablePhantomModes();
}

void Pause::handlePlayEvent() {
  support::effect(BattleScene::m_sound_gui1);
  MkEventManager::dispatchDelayedEvent(MkEventType::State, "resume game", kResumeDelay);
}

void Pause::exit() {
  MkEventManager::removeEventListeners(this);
  m_listening = false;
  m_buttons.clear();
}

}  // namespace GameMode::Shared
