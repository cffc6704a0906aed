/*
 * Shared plumbing for the screens with buttons: two side buttons and a play cluster held in
 * optionals, plus free functions that quiet the stage when an act or game is over. The back key is
 * subscribed to the first side button itself, so it must be released before that button is
 * replaced or destroyed; makeSideButtons and clear both do so. The free functions change
 * BattleScene's shared state and cope with a scene that has no main spotlight.
 */
#include "playstyles/shared/EndScreens.h"

#include "actors/SpotlightLogic.h"
#include "battle/BattleScene.h"
#include "engine2d/FEntityEngine.h"
#include "frame/AndroidBackButton.h"
#include "frame/Frames.h"
#include "playstyles/shared/StyleSupport.h"
#include "playstyles/twists/TwistType.h"

namespace GameMode::Shared {

namespace {

void endButton(std::optional<BasicButton>& b) {
  if (!b) return;
  BasicButton::destroyButton(&*b);
  b.reset();
}

}  // namespace

void ScreenButtons::makeSideButtons(std::string_view eventName, plat::Vector3 pos1, plat::Vector3 rot1,
                                    plat::Vector3 pos2, plat::Vector3 rot2) {
  FEntityEngine* ee = BattleScene::m_uiEE;
  if (!ee) return;
  // The subscription holds the address of the old m_quit1, so it goes before the button does; the
  // caller binds the key again afterwards.
  unbindBackKey();
  endButton(m_quit1);
  endButton(m_quit2);
  const FFrame home = Frames::getFrame(Frames::UIHomeButton);
  m_quit1.emplace(BattleScene::Instance, ee, BattleScene::p_uiSE, home, eventName);
  m_quit2.emplace(BattleScene::Instance, ee, BattleScene::p_uiSE, home, eventName);
  support::place(*m_quit1, pos1, rot1);
  support::place(*m_quit2, pos2, rot2);
  for (BasicButton* b : {&*m_quit1, &*m_quit2}) {
    if (b->hasEntity()) ee->setEntityVisualScale(b->m_entityId, 0.0f);
    // The tween speed is borrowed for the pop-in and then put back, so a later tween such as the
    // one in shrinkSideButtons runs at the button's own speed.
    const float speed = b->hideShowTweenSpeed;
    b->hideShowTweenSpeed = kPopTime;
    b->tweenIn(0);
    b->hideShowTweenSpeed = speed;
  }
}

void ScreenButtons::makeCluster(PlayButtonClusterType type, int round) {
  // An old cluster is dropped even when there is no UI engine; no new one is made then, and
  // showCluster and hideCluster do nothing.
  if (m_playButtonCluster && m_playButtonCluster->hasEntity() && BattleScene::m_uiEE)
    BattleScene::m_uiEE->removeEntity(m_playButtonCluster->m_entityId, m_playButtonCluster->m_entityGeneration);
  m_playButtonCluster.reset();
  if (!BattleScene::m_uiEE) return;
  m_playButtonCluster.emplace(BattleScene::Instance, BattleScene::m_uiEE, BattleScene::p_splashSE, type, round);
}

void ScreenButtons::showCluster() {
  if (m_playButtonCluster) m_playButtonCluster->show();
}

void ScreenButtons::hideCluster() {
  if (m_playButtonCluster && m_playButtonCluster->m_isVisible) m_playButtonCluster->hide();
}

void ScreenButtons::bindBackKey() {
  // A call while already bound is ignored, so one key press cannot tap the button twice.
  if (m_backKeyBound || !m_quit1) return;
  m_backKeyBound = AndroidBackButton::pressedEvent.subscribe(&*m_quit1, &BasicButton::tapped);
}

void ScreenButtons::unbindBackKey() {
  if (!m_backKeyBound) return;
  if (m_quit1) AndroidBackButton::pressedEvent.unsubscribe(&*m_quit1, &BasicButton::tapped);
  m_backKeyBound = false;
}

void ScreenButtons::shrinkSideButtons(float delay) {
  for (auto* b : {&m_quit1, &m_quit2}) {
    if (!*b || !(*b)->hasEntity()) continue;
    // Running tweens go first, so that a pop-in still under way does not fight the shrink.
    if (BattleScene::m_uiEE) BattleScene::m_uiEE->removeEntityTweens((*b)->m_entityId);
    (*b)->tweenOut(delay);
  }
}

void ScreenButtons::clear() {
  unbindBackKey();
  endButton(m_quit1);
  endButton(m_quit2);
  // Goes through the engine the cluster itself holds, so the destructor does not depend on
  // BattleScene::m_uiEE still being set.
  if (m_playButtonCluster && m_playButtonCluster->hasEntity() && m_playButtonCluster->p_entityEngine)
    m_playButtonCluster->p_entityEngine->removeEntity(m_playButtonCluster->m_entityId,
                                                      m_playButtonCluster->m_entityGeneration);
  m_playButtonCluster.reset();
}

void openEndScreen(IListenerDispatcher* screen) {
  if (BattleScene::m_mainSpotlight) BattleScene::m_mainSpotlight->m_active = false;
  MkEventManager::dispatchEvent(MkEventType::Spotlight, "enlighten room");
  MkEventManager::addEventListener(screen, MkEventType::Level);
}

void standDownForEndScreen() {
  BattleScene::disableControllers();
  for (ICharacter* t : BattleScene::m_players)
    if (t && t->isShown()) t->perform(AnimationType::STANDING);
  if (BattleScene::m_mainSpotlight) BattleScene::m_mainSpotlight->hide();
}

void startOutro(float cutAfter) {
  AudioManager::play("music2", BattleScene::m_sound_audienceMurmur, true, 1);
  // The cut is queued only while the FAST twist is off. It is a Level message, so it takes effect
  // through the screen that openEndScreen registered.
  if (!BattleScene::m_activeTwists[static_cast<size_t>(twistSlot(TwistType::FAST))])
    MkEventManager::dispatchDelayedEvent(MkEventType::Level, "stop outro music", 0, 0.0f, plat::Vector3{}, cutAfter);
  BattleScene::stopChants();
  if (BattleScene::m_mainSpotlight) BattleScene::m_mainSpotlight->disablePhantomModes();
}

}  // namespace GameMode::Shared
