/*
 * Plays the finale as a timetable measured from m_stateEntered: execute compares the game time
 * with the next clash and the next bow, and one counter for each says which beat is due. enter
 * ranks the seats once and picks the counters' starting values from the number of active seats.
 * Bows send the losers off, and the last one leads to winnersMoment. After that Level messages
 * take over: one brings the buttons, and the player's answer queues the State message with which
 * the root leaves.
 */
#include "playstyles/shared/GameEnd.h"

#include "actors/LevelEntityLogic.h"
#include "battle/BattleParams.h"
#include "engine2d/FSpriteEngine.h"
#include "playstyles/shared/InGame.h"
#include "playstyles/shared/StyleSupport.h"
#include "services/LocalAchievements.h"

namespace GameMode::Shared {

using plat::Vector3;
namespace sup = support;

namespace {

// The cluster's background in the winner's seat colour.
constexpr plat::Color kSeatTints[BattleScene::kSeats] = {
    {0.5f, 0, 0, 1}, {0, 0.4f, 1, 1}, {1, 0.35f, 0, 1}, {0.25f, 0.4f, 0.1f, 1}};

}  // namespace

GameEnd::GameEnd(InGame& root) : m_root(root) {}

GameEnd::~GameEnd() {
  if (m_listening) MkEventManager::removeEventListeners(this);
}

void GameEnd::enter(IStatedObject* owner) {
  (void)owner;
  m_stateEntered = BattleScene::m_gameTime;
  openEndScreen(this);
  m_listening = true;

  m_results = BattleScene::calculateResults();
  if (LocalAchievements* a = m_root.traits().achievementHooks ? LocalAchievements::Instance() : nullptr)
    a->updateAchievementTrackersAtGameEnd(std::span<const int>(m_results.begin(), m_results.end()));
  m_buttons.makeCluster(PlayButtonClusterType::BattleModeGameEnd, BattleScene::m_roundNumber);
  sup::setCamera(CameraState::GameEnd);

  // m_clashCount runs up to 3 and m_bowCount down to 0, so a later start skips early beats. Four
  // seats start at clash 0 and bow 3 and get all six beats. Three seats start at clash 1 and bow
  // 2, which leaves clashes at 7.674 and 9.325 s and bows at 8.313 and 9.641 s.
  const int seats = BattleScene::m_activePlayers.count();
  if (seats <= 1) {
    m_bowCount = 1;
    m_clashCount = 1;
  } else if (seats == 2) {
    m_bowCount = 2;
    m_clashCount = 1;
  } else {
    m_bowCount = seats - 1;
    m_clashCount = 4 - seats;
  }

  standDownForEndScreen();
  afterLightHidden();
  sup::clearItems();

  BattleScene::playSound(false, true);
  m_exiting = false;
  startOutro(BattleParams::OUTRO_LONG_WITHOUT_AUDIENCE_TIME);
}

float GameEnd::getNextClashTime() const {
  switch (m_clashCount) {
    case 0:
      return m_stateEntered + FIRST_CLASH;
    case 1:
      return m_stateEntered + SECOND_CLASH;
    case 2:
      return m_stateEntered + THIRD_CLASH;
    default:
      return 0;
  }
}

float GameEnd::getNextBowTime() const {
  switch (m_bowCount) {
    case 1:
      return m_stateEntered + THIRD_BOW;
    case 2:
      return m_stateEntered + SECOND_BOW;
    case 3:
      return m_stateEntered + FIRST_BOW;
    default:
      return 0;
  }
}

void GameEnd::execute() {
  // The limit of 2 matters: past the last clash getNextClashTime returns 0, which would count as
  // long overdue in every frame.
  if (m_clashCount <= 2 && BattleScene::m_gameTime > getNextClashTime()) {
    sup::effect(m_clashCount == 0   ? BattleScene::m_sound_outroCount1
                : m_clashCount == 1 ? BattleScene::m_sound_outroCount2
                                    : BattleScene::m_sound_outroCount3);
    m_clashCount += 1;
  }
  if (m_bowCount >= 1 && BattleScene::m_gameTime > getNextBowTime()) bow();
  // m_bowCount is read again after bow, so from the frame of the last bow on, the camera position
  // is no longer recalculated here and winnersMoment can set the target.
  if (m_bowCount >= 1 && BattleScene::m_cameraLogic) BattleScene::m_cameraLogic->calculateCameraPosition();
}

void GameEnd::bow() {
  const int seats = BattleScene::m_activePlayers.count();
  // With three or more seats the counter is also the rank: four seats lose m_results[3], then [2],
  // then [1], and [0] stays as the winner. With two seats only the first bow has a loser,
  // m_results[1]; the second keeps -1 and just leads on to the winner.
  int loser = -1;
  if (seats == 2)
    loser = m_bowCount == 2 ? m_results[1] : -1;
  else if (seats >= 3)
    loser = m_results[m_bowCount];
  if (ICharacter* t = sup::tenor(loser)) {
    sup::puffAbove(*t);
    t->setHelmet(false);
    t->hide();
  }
  m_bowCount -= 1;
  if (!BattleParams::LOW_END && BattleScene::m_rays) BattleScene::m_rays->pulse(1, 0.5f);
  if (m_bowCount == 0) winnersMoment();
}

void GameEnd::winnersMoment() {
  const int winner = m_results[0];
  if (ICharacter* t = sup::tenor(winner)) {
    const Vector3 at = t->getPosition();
    BattleScene::spawnSpotlight(at, winner);
    t->perform(AnimationType::ARIA);
    if (CameraLogic* camera = BattleScene::m_cameraLogic) {
      camera->isSettingCameraTargetExternally = true;
      camera->m_cameraTargetPosition = at + Vector3{0, kWinnerCameraHeight, 0};
    }
    sup::effect(t->getEndingSignature());
  }
  // Queued outside the tenor check, so the buttons come even when the winner's seat has no tenor.
  MkEventManager::dispatchDelayedEvent(MkEventType::Level, "create buttons", -1, 0.5f, Vector3{}, kButtonsDelay);
}

void GameEnd::handleEvent(int slot) {
  const CEvent& e = MkEventManager::getEvent(slot);
  const auto& msg = e.m_message;
  // Answered before the m_exiting test, so the outro is still cut while the screen is on its way
  // out.
  if (msg == "stop outro music") {
    AudioManager::stop("music1");
    return;
  }
  if (m_exiting) return;
  if (msg == "create buttons")
    createButtons();
  else if (msg == "play")
    leave(false);
  else if (msg == "end")
    leave(true);
}

void GameEnd::createButtons() {
  onCreateButtons();
  if (m_root.traits().endSideButtons) {
    const float x = BattleParams::SECONDARY_BUTTON_POSITION;
    m_buttons.makeSideButtons("end", Vector3{-x, 0, 0}, Vector3{0, 0, -90}, Vector3{x, 0, 0}, Vector3{0, 0, 90});
  }
  m_buttons.showCluster();
  const int winner = m_results[0];
  if (m_buttons.m_playButtonCluster && winner >= 0 && winner < BattleScene::kSeats && BattleScene::p_splashSE &&
      m_buttons.m_playButtonCluster->background >= 0)
    BattleScene::p_splashSE->setSpriteColor(m_buttons.m_playButtonCluster->background,
                                            kSeatTints[static_cast<size_t>(winner)], true, false);
  if (CameraLogic* camera = BattleScene::m_cameraLogic) {
    camera->isSettingCameraTargetExternally = false;
    camera->m_cameraState = CameraState::ZoomedIntoWinner;
  }
  m_buttons.bindBackKey();
}

// m_exiting goes up first, so a second tap during the 0.5 s before the State message cannot queue
// another exit.
void GameEnd::leave(bool toMenu) {
  m_exiting = true;
  m_buttons.unbindBackKey();
  for (auto* b : {&m_buttons.m_quit1, &m_buttons.m_quit2})
    if (*b) BasicButton::tweenOutButton(&**b);
  BattleScene::lightsOff();
  m_buttons.hideCluster();
  MkEventManager::dispatchDelayedEvent(MkEventType::State, toMenu ? "exit game to menu" : "exit game", kLeaveDelay);
  if (toMenu) BattleScene::hideControllers();
}

void GameEnd::exit() {
  MkEventManager::removeEventListeners(this);
  m_listening = false;
  m_buttons.clear();
  AudioManager::stop("music1");
  BattleScene::hidePlayerHats();
}

}  // namespace GameMode::Shared
