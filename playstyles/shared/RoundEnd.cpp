/*
 * Runs the break between acts as a timed sequence driven by game time and queued messages. Entry
 * advances the act number, takes the results and sets when the first bow is due. A step then lets
 * at most one bow through, and the last bow queues "create buttons", on which the handler shows
 * the buttons. A tap queues the State message that leaves the screen, and m_exiting makes later
 * taps count for nothing.
 */
#include "playstyles/shared/RoundEnd.h"

#include <cmath>

#include "actors/LevelEntityLogic.h"
#include "battle/BattleParams.h"
#include "frame/RvDeviceInfo.h"
#include "playstyles/shared/InGame.h"
#include "playstyles/shared/StyleSupport.h"
#include "services/ExtraStatistics.h"

namespace GameMode::Shared {

using plat::Vector3;
namespace sup = support;

RoundEnd::RoundEnd(InGame& root) : m_root(root) {}

RoundEnd::~RoundEnd() {
  // exit clears the flag, so this matters when the state is destroyed while still entered.
  if (m_listening) MkEventManager::removeEventListeners(this);
}

void RoundEnd::enter(IStatedObject* owner) {
  (void)owner;
  m_stateEntered = BattleScene::m_gameTime;
  openEndScreen(this);
  m_listening = true;

  // Must come before the cluster is made, which picks its type by the coming act: after act 1 the
  // number is 2.
  BattleScene::m_roundNumber += 1;
  m_results = BattleScene::calculateResults();
  m_buttons.makeCluster(BattleScene::m_roundNumber == 2 ? PlayButtonClusterType::BattleModeRound2
                                                        : PlayButtonClusterType::BattleModeRound3,
                        BattleScene::m_roundNumber);
  sup::setCamera(CameraState::RoundEnd);

  const int seats = BattleScene::m_activePlayers.count();
  m_bowCount = seats - 1;
  // With four seats the bows fall due 3, 3.5, 4 and 4.5 s after entry, with two at 4 and 4.5 s.
  m_nextBow = m_stateEntered + kFirstBowBase - kBowInterval * static_cast<float>(seats - 1);

  standDownForEndScreen();
  clearStageExtras();

  BattleScene::playSound();
  m_exiting = false;
  startOutro(BattleParams::OUTRO_SHORT_WITHOUT_AUDIENCE_TIME);
}

void RoundEnd::clearStageExtras() { sup::clearItems(); }

void RoundEnd::execute() {
  // After the last bow m_bowCount is -1, which ends the bows and keeps the index into m_results
  // from going negative.
  if (m_nextBow < BattleScene::m_gameTime && m_bowCount >= 0) bow();
}

void RoundEnd::bow() {
  // A seat without a tenor gets no puff, yet count, sound and timing still advance.
  if (ICharacter* t = sup::tenor(m_results[m_bowCount])) {
    sup::puffAbove(*t);
    t->hide();
    t->setCrown(false, false);
  }
  m_bowCount -= 1;
  if (!BattleParams::LOW_END && BattleScene::m_rays) BattleScene::m_rays->pulse(1, 0.5f);
  if (m_disappearLoop == 1) {
    sup::effect(BattleScene::m_sound_tenor_disappear2);
    m_disappearLoop = 0;
  } else {
    sup::effect(BattleScene::m_sound_tenor_disappear1);
    m_disappearLoop = 1;
  }
  // Added to the due time, not to the current time, so a late step does not push back the later
  // bows.
  m_nextBow += kBowInterval;
  if (m_bowCount < 0) MkEventManager::dispatchEvent(MkEventType::Level, "create buttons", -1, 0.5f);
}

void RoundEnd::handleEvent(int slot) {
  const CEvent& e = MkEventManager::getEvent(slot);
  const auto& msg = e.m_message;
  // Handled ahead of the m_exiting check, so the outro can still be cut after a tap.
  if (msg == "stop outro music") {
    AudioManager::stop("music1");
    return;
  }
  if (m_exiting) return;
  if (msg == "create buttons") {
    createButtons();
  } else if (msg == "play") {
    m_exiting = true;
    m_buttons.unbindBackKey();
    sup::effect(BattleScene::m_sound_gui1);
    m_buttons.shrinkSideButtons(0);
    MkEventManager::dispatchDelayedEvent(MkEventType::State, "continue game", kLeaveDelay);
  } else if (msg == "quit") {
    m_exiting = true;
    m_buttons.unbindBackKey();
    m_buttons.shrinkSideButtons(0.3f);
    BattleScene::lightsOff();
    m_buttons.hideCluster();
    MkEventManager::dispatchDelayedEvent(MkEventType::State, "exit game to menu", kLeaveDelay);
    BattleScene::hideControllers();
  }
}

void RoundEnd::createButtons() {
  ExtraStatistics::signalCommonRoundEnd();
  onCreateButtons();
  m_buttons.showCluster();
  if (!m_root.traits().endSideButtons) return;
  // At the top and the bottom edge, each facing its side of the table. The side buttons' distance from
  // the centre (half the screen's width less 60) would put them beyond a landscape screen's height, so
  // these keep the same margin from the top and bottom edges instead.
  const float y = std::fmin(BattleParams::SECONDARY_BUTTON_POSITION,
                            RvDeviceInfo::screenHeightUIScaled * 0.5f - kEdgeMargin * BattleParams::SCREENSIZE_MULTIPLIER);
  m_buttons.makeSideButtons("quit", Vector3{0, -y, 0}, Vector3{0, 0, 0}, Vector3{0, y, 0}, Vector3{0, 0, 180});
  m_buttons.bindBackKey();
}

void RoundEnd::exit() {
  MkEventManager::removeEventListeners(this);
  m_listening = false;
  m_buttons.clear();
}

}  // namespace GameMode::Shared
