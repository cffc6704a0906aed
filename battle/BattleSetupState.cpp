/*
 * Runs the lobby before a battle, where players take or leave seats, computer players fill free
 * ones and buttons lead on to the game, the menu or an info card. enter() builds the controls and
 * registers for events, handleEvent() turns message strings into handler calls, execute() drives
 * the blink timer, retries waiting seats and rebuilds the stage when m_resetStage is set, and
 * exit() takes the lobby down. Seats live in BattleScene's static player lists, whose counts
 * decide whether play is offered. Play and back set m_exiting and schedule a delayed Scene message
 * that asks for the change of state.
 */
#include "battle/BattleSetupState.h"

#include "actors/CharacterLogic.h"
#include "actors/ICharacter.h"
#include "actors/LevelEntityLogic.h"
#include "actors/ParticleBurst.h"
#include "actors/SpotlightLogic.h"
#include "battle/BattleMode.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "battle/CameraLogic.h"
#include "controls/BasicButton.h"
#include "controls/InfoCard.h"
#include "controls/PlayButtonCluster.h"
#include "controls/TouchControllerLogic.h"
#include "controls/TwistControlContainer.h"
#include "engine2d/FEntityEngine.h"
#include "frame/AndroidBackButton.h"
#include "frame/AudioManager.h"
#include "frame/EasyDebug.h"
#include "frame/Frames.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/services/KeyValueStore.h"
#include "playstyles/tutorial/TutorialData.h"
#include "playstyles/twists/IBattleTwist.h"
#include "playstyles/twists/TwistStates.h"
#include "services/QuilloAdManager.h"
#include "services/RvSaveInterface.h"
#include "services/SaveDataKeys.h"

namespace {

using BS = BattleScene;
using plat::Vector3;

constexpr int kSeats = BattleScene::kSeats;
// Positions in BattleScene's m_activeTwists; they have to match the order in which the scene keeps
// its twists.
constexpr int kAiTwist = 2;
constexpr int kSpeedTwist = 1;
constexpr const char* kShowUIMessage = "show UI";
constexpr const char* kInfoMessage = "info";

bool computerPlayersOn() { return BS::m_activeTwists[kAiTwist]; }
bool speedTwistOn() { return BS::m_activeTwists[kSpeedTwist]; }

// An empty clip is skipped, so a sound that was not loaded leaves silence and callers need no test
// of their own.
void playClip(const BattleScene::Clip& clip) {
  if (clip) AudioManager::playEffect(clip, 1);
}

// One of the two join chimes, drawn from the engine's random source.
void playJoinChime() { playClip(plat::Random::range(-1.0f, 1.0f) < 0 ? BS::m_sound_playerJoin1 : BS::m_sound_playerJoin2); }

void pulseRays() {
  if (!BattleParams::LOW_END && BS::m_rays) BS::m_rays->pulse(1, 0.5f);
}

}  // namespace

BattleSetupState::BattleSetupState() = default;

// The event manager was given this object and the back key event was given the button, so both
// registrations must end before the memory goes. After a normal exit() both flags are false and
// nothing is left to undo.
BattleSetupState::~BattleSetupState() {
  if (m_listening) MkEventManager::removeEventListeners(this);
  unsubscribeBackButton();
}

// ----------------------------------------------------------------------------------------------------
// state steps

void BattleSetupState::enter(IStatedObject* owner) {
  ++m_enterCount;
  BS::m_activeTwists[kAiTwist] = BS::loadSavedOrDefaultBool(SaveDataKeys::AI_ENABLED_STATE, true);
  // Until the tutorial is completed its lobby (no toggles, no way back) lets a lone player start: the
  // computer players are on for this visit, not stored.
  if (!TutorialData::isTutorialCompleted()) BS::m_activeTwists[kAiTwist] = true;
  // The cast gives null when the owner is not a BattleScene; the controls made below receive this
  // pointer as their parent.
  p_parent = dynamic_cast<BattleScene*>(owner);

  if (CameraLogic* cam = BS::m_cameraLogic) cam->m_cameraPosition = CameraLogic::setupStartPosition;
  // The orchestra tunes silently; the speed twist's stage raises the channel.
  if (!BattleParams::LOW_END_SOUND && BS::m_sound_orchestraTuning)
    AudioManager::play("music2", BS::m_sound_orchestraTuning, true, 0);

  BS::resetScene();
  // Starts at 1, so the twist at index 0 gets no setupStage call on entry; the member resetStage()
  // starts at 0 and does reach it.
  for (int i = 1; i < BS::kTwists; ++i)
    if (IBattleTwist* t = BS::m_twists[static_cast<size_t>(i)]) t->setupStage(BS::m_activeTwists[static_cast<size_t>(i)]);
  BS::resetStage();
  m_resetStage = false;

  // The tutorial lobby has no back button, which is why the code that uses m_backButton tests it
  // first.
  if (BS::m_currentMode != Modes::Tutorial) createBackButton();
  createInfoButton();
  twistControlContainer.emplace(p_parent, BS::m_uiEE, BS::p_uiSE);
  // The button exists but stays inactive until the "show UI" or "back from info" message, or the
  // last player leaving, activates it.
  if (m_infoButton) m_infoButton->activate(false);
  if (BS::m_battleMode) BS::m_battleMode->resetMode();

  m_playButtonCluster.emplace(p_parent, BS::m_uiEE, BS::p_uiSE, PlayButtonClusterType::BattleModeStart, BS::m_roundNumber);
  m_infoCard.emplace(p_parent, BS::m_uiEE, BS::p_uiSE, BS::m_currentMode);
  // Has to follow the creation of the cluster: checkIfSinglePlayer() returns at once while there
  // is none.
  checkIfSinglePlayer();

  if (CameraLogic* cam = BS::m_cameraLogic) {
    cam->m_cameraState = CameraState::Setup;
    BS::lightsOn();
    if (BS::m_currentMode == Modes::FatLady) {
      // The update runs after the state is set to Setup and before the pause, so the camera has
      // taken one step in the new state when it is held.
      cam->update();
      cam->pauseCameraState(1);
    }
  } else {
    BS::lightsOn();
  }

  MkEventManager::addEventListener(this, MkEventType::State);
  MkEventManager::addEventListener(this, MkEventType::Level);
  m_listening = true;

  // The first visit stores the flag and opens the info card, whose "back from info" message then
  // brings in the side buttons. Later visits skip the card and schedule "show UI" instead.
  if (BS::loadSavedOrDefaultBool(IS_INFO_SHOWN_BEFORE, false)) {
    const float delay = BS::m_currentMode == Modes::FatLady ? showUIAfterEnteringDelayFatLady : showUIAfterEnteringDelay;
    MkEventManager::dispatchDelayedEvent(MkEventType::State, kShowUIMessage, -1, 0.0f, Vector3{}, delay);
  } else {
    RvSaveInterface::saveValue(IS_INFO_SHOWN_BEFORE, true);
    sendInfoEvent();
  }

  m_exiting = false;
  m_leavingForMenu = false;
  m_waitingForFill.fill(false);
  initializeFirstTimeBlinking();
  // Undoes the touch lock that handleBackEvent() puts on the controllers, which are kept from one
  // visit to the next.
  BS::doForAllPlayers(&BS::enablePlayerControllerTouches);

  if (plat::KeyValueStore* store = RvSaveInterface::store()) {
    // Counts entries to this lobby, whether or not a game follows. The log shows the value before
    // the increase: a stored 7 is logged with 7 % 3 == 1, then 8 is saved.
    const int total = store->getInt(kGameStartTotalKey, 0);
    EasyDebug::Log("G", "Games started total {0} -> gamesStartedTotal % 3 == {1}", {total, total % 3});
    store->set(kGameStartTotalKey, total + 1);
  }
}

void BattleSetupState::execute() {
  // Two phases share one deadline, nextBlinkingStateChange. In the quiet phase a passed deadline
  // starts a blink if no seat is taken; in the blinking phase it ends the blink whoever is seated.
  if (!isBlinkingButtons) {
    if (!isAnyCharacterSelected() && nextBlinkingStateChange <= BS::m_gameTime) startBlinkingStuff();
  } else if (nextBlinkingStateChange <= BS::m_gameTime) {
    stopBlinkingStuff();
  }

  // Seats the fill found still sliding take their computer player once the controller has settled.
  bool filled = false;
  for (int id = 0; id < kSeats; ++id) {
    if (!m_waitingForFill[static_cast<size_t>(id)]) continue;
    TouchControllerLogic* c = getController(id);
    if (!c || c->m_activeControllerType != ControllerType::IDLE) {
      m_waitingForFill[static_cast<size_t>(id)] = false;  // someone else took the seat meanwhile
      continue;
    }
    // A refused seat keeps its flag and is tried again at the next execute().
    if (fillSeat(id)) {
      m_waitingForFill[static_cast<size_t>(id)] = false;
      filled = true;
    }
  }
  // However many seats were filled in this pass, the puff sounds once and one stage rebuild is
  // requested.
  if (filled) {
    playClip(BS::m_sound_tenor_puff);
    m_resetStage = true;
  }

  // Comes last so that seats filled just above are part of the rebuild. Handlers merely raise the
  // flag, so several messages between two calls cost one rebuild.
  if (m_resetStage) resetStage();
}

void BattleSetupState::exit() {
  ++m_exitCount;
  QuilloAdManager::abortIncomingAdDisplay();
  BS::hideStageProps();
  // Listening ends before the teardown, so an event raised by the steps below does not reach
  // handlers whose controls are half gone.
  MkEventManager::removeEventListeners(this);
  m_listening = false;
  cancelOwnTimers();
  // The controllers outlive the lobby: a blink left running would go on in the menu and the next visit.
  stopBlinkingStuff();
  destroyTwistControls();
  destroyButtons();
  if (m_playButtonCluster) {
    // The entity is removed while the cluster still exists, because its id is read from the
    // cluster.
    if (BS::m_uiEE && m_playButtonCluster->hasEntity()) BS::m_uiEE->removeEntity(m_playButtonCluster->m_entityId);
    m_playButtonCluster.reset();
  }
  if (m_infoCard) {
    m_infoCard->destroy();
    m_infoCard.reset();
  }
  // Called directly rather than through the m_resetStage flag, since this state gets no further
  // execute() to act on it. The call also clears a request still pending.
  resetStage();
  SpotlightLogic::calculateFixedPoints();
  BS::stopChants();
  BS::hideCharacters();
  m_waitingForFill.fill(false);
  m_exiting = false;
  m_leavingForMenu = false;
}

// Routes by message text, not by event type, except for "fill with robots", which must arrive as a
// State event. Text that matches nothing here goes to handleTwistMessage(), which ignores what it
// does not know. The call can nest: handlePlayEvent() dispatches a message that comes straight
// back here.
void BattleSetupState::handleEvent(int slot) {
  const CEvent& e = MkEventManager::getEvent(slot);
  const std::string_view msg = e.m_message.view();
  if (msg == "toggle player") {
    // For this message the event's integer is the seat number.
    handleTogglePlayerEvent(e.m_int);
  } else if (msg == "fill with robots") {
    if (e.m_type == MkEventType::State) handleFillWithRobotsEvent();
  } else if (msg == "play") {
    handlePlayEvent();
  } else if (msg == "back") {
    handleBackEvent();
  } else if (msg == kInfoMessage) {
    handleInfoEvent();
  } else if (msg == "back from info") {
    handleBackFromInfoEvent();
  } else if (msg == kShowUIMessage) {
    showAndEnableUIControls();
  } else if (msg == "easymodo") {
    setDifficulty(static_cast<int>(Difficulty::NORMAL));
  } else if (msg == "hardmodo") {
    setDifficulty(static_cast<int>(Difficulty::HARD));
  } else {
    handleTwistMessage(msg);
  }
}

// ----------------------------------------------------------------------------------------------------
// joining and leaving

void BattleSetupState::handleTogglePlayerEvent(int seat) {
  if (m_exiting) return;
  if (!getController(seat)) {
    plat::Log::warningF("BattleSetupState: \"toggle player\" for seat {0}, which does not exist", {seat});
    return;
  }
  toggleController(seat, true);
  // Tested after the toggle, so the controls follow the actual result: a controller may refuse the
  // switch. With every seat idle the info button returns and the twist controls go inactive; with
  // one taken it is the other way round.
  if (!isAnyCharacterSelected()) {
    resetBlinkingTimerWhenPlayersHaveLeft();
    activateInfoButton();
    if (twistControlContainer) twistControlContainer->deactivate();
  } else {
    deactivateInfoButton();
    if (TutorialData::isTutorialCompleted() && twistControlContainer) twistControlContainer->activate();
  }
}

// A seat held by a computer is emptied by a tap, not taken over: AI goes to IDLE, and a second tap
// seats the human. Controller types outside the three named cases are left as they are.
void BattleSetupState::toggleController(int id, bool playAudio) {
  TouchControllerLogic* c = getController(id);
  if (!c) return;
  switch (c->m_activeControllerType) {
    case ControllerType::IDLE:
      joinHuman(id, playAudio);
      // Runs even if joinHuman() was refused, so a tap on an idle seat ends the blinking and
      // starts a new quiet period.
      resetBlinkingWhenPlayerJoins();
      break;
    case ControllerType::JOINED:
    case ControllerType::AI:
      leave(id, playAudio);
      break;
    default:
      break;
  }
}

void BattleSetupState::joinHuman(int id, bool playAudio) {
  TouchControllerLogic* c = getController(id);
  ICharacter* tenor = BS::tenorAt(id);
  // The switch stands last in the condition, so the controller is not touched when the tenor is
  // missing, and a refusal leaves the player list as it was.
  if (!c || !tenor || !c->showController(ControllerType::JOINED)) return;
  tenor->setLastControllerType(ControllerType::JOINED);
  BS::resetPlayer(id);
  tenor->sing();
  puffAt(tenor);
  if (playAudio) playClip(tenor->getCrownSignature());
  if (speedTwistOn()) playJoinChime();
  playClip(BS::m_sound_tenor_puff);
  pulseRays();
  // Ids must stay unique, because count() decides whether a game can start: one player listed
  // twice would count as 2 and bring up the play button without computers.
  if (!BS::m_activePlayers.contains(id)) BS::m_activePlayers.add(id);
  checkIfSinglePlayer();
  tenor->perform(AnimationType::STANDING);
}

// Frees the seat for humans and computers alike. emptyAllRobots() passes false for playAudio,
// having played the sounds once for the whole group.
void BattleSetupState::leave(int id, bool playAudio) {
  TouchControllerLogic* c = getController(id);
  ICharacter* tenor = BS::tenorAt(id);
  if (!c || !tenor || !c->showController(ControllerType::IDLE)) return;
  tenor->setLastControllerType(ControllerType::IDLE);
  puffAt(tenor);
  tenor->hide();
  if (playAudio) {
    playClip(BS::m_sound_tenor_puff);
    if (speedTwistOn()) playClip(BS::m_sound_playerLeave);
  }
  BS::m_activePlayers.remove(id);
  // Must follow the removal, since it reads the new count: going from 2 players to 1 without
  // computer players hides the play button.
  checkIfSinglePlayer();
}

void BattleSetupState::handleFillWithRobotsEvent() {
  // Tests m_leavingForMenu and not m_exiting, so a lobby on its way to a game can still be filled.
  if (m_leavingForMenu) return;
  for (int id = 0; id < kSeats; ++id) {
    TouchControllerLogic* c = getController(id);
    if (!c || c->m_activeControllerType != ControllerType::IDLE) continue;
    // A controller still sliding refuses the switch: the seat waits and is filled once it settles.
    if (!fillSeat(id)) m_waitingForFill[static_cast<size_t>(id)] = true;
  }
  playClip(BS::m_sound_tenor_puff);
  m_resetStage = true;
}

// Returns true when the computer has the seat. The tenor is marked IDLE first and AI after the
// controller agrees, so a refusal leaves it IDLE and both player lists unchanged, and the caller
// can simply try again.
bool BattleSetupState::fillSeat(int id) {
  TouchControllerLogic* c = getController(id);
  ICharacter* tenor = BS::tenorAt(id);
  if (!c || !tenor) return false;
  tenor->setLastControllerType(ControllerType::IDLE);
  if (!c->showController(ControllerType::AI)) return false;
  tenor->setLastControllerType(ControllerType::AI);
  if (!BS::m_activePlayers.contains(id)) BS::m_activePlayers.add(id);
  seatComputer(id, tenor);
  return true;
}

// The part shared by fillSeat() and joinAI(). Both have switched the controller to AI before the
// call; the list of active players is not touched here and remains the caller's job.
void BattleSetupState::seatComputer(int id, ICharacter* tenor) {
  if (!BS::m_aiPlayers.contains(id)) BS::m_aiPlayers.add(id);
  BS::resetPlayer(id);
  tenor->perform(AnimationType::STANDING);
  puffAt(tenor);
  tenor->setTexture(false);
  tenor->setChant(false);
}

// Sounds come first and once, because the test needs the player count from before the seats are
// emptied and the toggles below are silent.
void BattleSetupState::emptyAllRobots() {
  if (!BS::m_activePlayers.empty()) {
    if (speedTwistOn()) playClip(BS::m_sound_playerLeave);
    playClip(BS::m_sound_tenor_puff);
  }
  // Without this, execute() would put computers into the waiting seats right after the others were
  // emptied.
  m_waitingForFill.fill(false);
  for (int id = 0; id < kSeats; ++id) {
    TouchControllerLogic* c = getController(id);
    if (c && c->m_activeControllerType == ControllerType::AI) toggleController(id, false);
  }
  // Each departure calls checkIfSinglePlayer(), which shows the play button for one remaining
  // player if the computer flag is still set. This line settles it: with 1 or 0 players left the
  // button is hidden, whatever the flag says.
  if (BS::m_activePlayers.count() <= 1 && m_playButtonCluster) m_playButtonCluster->hide();
}

// ----------------------------------------------------------------------------------------------------
// seat tools no flow of the game calls (a developer's set-ups and checks)

void BattleSetupState::initSetupController(int id) {
  // Moves a seat one step: idle to human, human to computer. A seat that already has a computer is
  // left alone.
  TouchControllerLogic* c = getController(id);
  ICharacter* tenor = BS::tenorAt(id);
  if (!c || !tenor) return;
  if (c->m_activeControllerType == ControllerType::IDLE) {
    // A human, quietly: no voice, no chime, no puff.
    if (!c->showController(ControllerType::JOINED)) return;
    tenor->setLastControllerType(ControllerType::JOINED);
    BS::resetPlayer(id);
    if (!BS::m_activePlayers.contains(id)) BS::m_activePlayers.add(id);
    checkIfSinglePlayer();
    tenor->perform(AnimationType::STANDING);
  } else if (c->m_activeControllerType == ControllerType::JOINED) {
    // Outside a debug build this hides the cluster when no human is left.
    joinAI(id, false);
  }
}

// Sets up the tenor and the lists again for a seat whose controller is already JOINED or AI. The
// controller itself is not switched, and an idle seat is ignored.
void BattleSetupState::toggleStartController(int id) {
  TouchControllerLogic* c = getController(id);
  ICharacter* tenor = BS::tenorAt(id);
  if (!c || !tenor) return;
  const ControllerType phase = c->m_activeControllerType;
  if (phase != ControllerType::JOINED && phase != ControllerType::AI) return;
  tenor->setLastControllerType(phase);
  BS::resetPlayer(id);
  tenor->perform(AnimationType::STANDING);
  puffAt(tenor);
  if (!BS::m_activePlayers.contains(id)) BS::m_activePlayers.add(id);
  if (phase == ControllerType::AI && !BS::m_aiPlayers.contains(id)) BS::m_aiPlayers.add(id);
  checkIfSinglePlayer();
}

void BattleSetupState::joinAI(int id, bool playAudio) {
  TouchControllerLogic* c = getController(id);
  ICharacter* tenor = BS::tenorAt(id);
  if (!c || !tenor || !c->showController(ControllerType::AI)) return;
  tenor->setLastControllerType(ControllerType::AI);
  // The computer seats only: the seat plays once something puts it among the active ones.
  seatComputer(id, tenor);
  if (playAudio) playClip(BS::m_sound_tenor_puff);
  // A debug build may start a game of computers only.
  if (plat::Application::isDebugBuild() || !m_playButtonCluster) return;
  // One human among the active seats is enough to leave the play button as it is.
  for (int seat : BS::m_activePlayers)
    if (ICharacter* t = BS::tenorAt(seat); t && t->isHuman()) return;
  m_playButtonCluster->hide();
}

void BattleSetupState::forceToggleAIsIfNeeded() {
  // Only ever switches the computer players off.
  if (!computerPlayersOn() || !twistControlContainer) return;
  // Counts shown tenors. One human and three computers is a valid mix and ends the method; two
  // humans and no computers leads to the toggle alone; three computers without a human leads to
  // the toggle and to emptying the seats.
  int humans = 0;
  int computers = 0;
  for (int id = 0; id < kSeats; ++id) {
    const ICharacter* tenor = BS::tenorAt(id);
    if (!tenor || !tenor->isShown()) continue;
    ++(tenor->isHuman() ? humans : computers);
  }
  if (humans > 0 && computers > 0) return;
  // As a tap would: "noaitwist" empties the computer seats and stores the flag.
  twistControlContainer->forceToggleRobots();
  // The toggle refuses a second flip within its press guard; the computers go all the same.
  if (humans == 0) emptyAllRobots();
}

// Computers count as well: a seat with any controller type other than IDLE makes this true, and a
// missing controller is passed over.
bool BattleSetupState::isAnyCharacterSelected() const {
  for (int id = 0; id < kSeats; ++id) {
    const TouchControllerLogic* c = getController(id);
    if (c && c->m_activeControllerType != ControllerType::IDLE) return true;
  }
  return false;
}

// Two players can start regardless; one can start if computers may fill up. So n = 1 shows the
// button with the computer twist on and hides it with the twist off, and n = 0 hides it in both
// cases.
void BattleSetupState::checkIfSinglePlayer() {
  if (!m_playButtonCluster) return;
  const int n = BS::m_activePlayers.count();
  if (n >= 2 || (n >= 1 && computerPlayersOn()))
    m_playButtonCluster->show();
  else
    m_playButtonCluster->hide();
}

// ----------------------------------------------------------------------------------------------------
// play, back, info

void BattleSetupState::handlePlayEvent() {
  // Immediate, so the free seats are filled before the checks below (a lobby leaving for the menu fills
  // none).
  if (computerPlayersOn()) MkEventManager::dispatchEvent(MkEventType::State, "fill with robots", -1, -1.0f);
  // A repeated play message stops here, so "to game" is scheduled once per visit.
  if (m_exiting) return;
  // Without computer players a game needs two seats.
  if (!computerPlayersOn() && BS::m_activePlayers.count() < 2) return;
  // From here on seat toggles, back and info are ignored, so the line-up is not changed by taps
  // during the delay.
  m_exiting = true;
  if (twistControlContainer) twistControlContainer->tweenOut();
  shrinkSideButtons();
  playClip(BS::m_sound_gui1);
  const float delay = computerPlayersOn() ? toGameDelayWithComputerPlayers : toGameDelay;
  // A Scene event: this state registers for State and Level, so the change is left to another
  // listener. Until it comes, execute() may keep running.
  MkEventManager::dispatchDelayedEvent(MkEventType::Scene, "to game", -1, -1.0f, Vector3{}, delay);
  for (int id = 0; id < kSeats; ++id)
    if (TouchControllerLogic* c = getController(id)) c->deactivate();
}

void BattleSetupState::handleBackEvent() {
  if (m_exiting) return;
  m_exiting = true;
  m_leavingForMenu = true;
  // The state stays current until the delayed "to menu" takes effect; a seat still waiting could
  // otherwise receive a computer in the meantime.
  m_waitingForFill.fill(false);
  // A back in the middle of a blink: the corners slide away still.
  stopBlinkingStuff();
  // The container is released already here; the same call in exit() then finds it empty and
  // returns.
  destroyTwistControls();
  tweenOutBackButton(0.3f);
  tweenOutInfoButton(0.3f);
  BS::doForAllPlayers(&BS::disablePlayerControllerTouches);
  if (m_playButtonCluster && m_playButtonCluster->m_isVisible) m_playButtonCluster->hide();
  if (m_infoCard && m_infoCard->m_isVisible) m_infoCard->hide();
  BS::lightsOff();
  BS::hideControllers();
  MkEventManager::dispatchDelayedEvent(MkEventType::Scene, "to menu", -1, -1.0f, Vector3{}, toMenuDelay);
}

void BattleSetupState::handleInfoEvent() {
  // Once the lobby is leaving the card stays shut.
  if (m_exiting) return;
  // The card is offered only while nobody can start.
  if (m_playButtonCluster && m_playButtonCluster->m_isVisible) return;
  // The controllers are hidden together with the opening of the card and come back through
  // handleBackFromInfoEvent().
  if (m_infoCard && !m_infoCard->m_isVisible) {
    m_infoCard->show();
    BS::hideControllers();
  }
  // On a first visit the card opens by itself before the side buttons have slid in. The info
  // button is not yet active then, so there is nothing to slide out.
  if (m_infoButton && m_infoButton->isActivated()) {
    tweenOutBackButton(0.2f);
    tweenOutInfoButton(0.2f);
  }
  if (m_infoButton) m_infoButton->activate(false);
}

void BattleSetupState::handleBackFromInfoEvent() {
  // A lobby on its way out brings no controllers back.
  if (m_exiting) return;
  tweenInBackButton(0.5f);
  tweenInInfoButton(0.5f);
  if (m_infoButton) m_infoButton->activate(true);
  BS::doForAllPlayers(&BS::resetControllersAndScore);
}

void BattleSetupState::showAndEnableUIControls() {
  for (int id = 0; id < BattleParams::MAX_PLAYER_COUNT && id < kSeats; ++id) {
    // A controller is activated when it accepts the switch to IDLE; one that refuses is left as it
    // is. The points are set to 0 in either case.
    if (TouchControllerLogic* c = getController(id); c && c->showController(ControllerType::IDLE)) c->activate();
    if (ICharacter* tenor = BS::tenorAt(id)) tenor->setPoints(0);
  }
  tweenInBackButton(0.5f);
  tweenInInfoButton(0.5f);
  if (m_infoButton) m_infoButton->activate(true);
}

// ----------------------------------------------------------------------------------------------------
// twists and difficulty

void BattleSetupState::handleTwistMessage(std::string_view message) {
  // Taken before the branches change any seat. One player is the sole count for which the computer
  // twist decides whether a game can start, so the play button is adjusted for that case alone.
  const bool oneSeat = BS::m_activePlayers.count() == 1;
  if (message == "aitwist") {
    if (oneSeat && m_playButtonCluster) m_playButtonCluster->show();
    m_resetStage = true;
    TwistStates::saveState(TwistType::AI, true);
  } else if (message == "noaitwist") {
    if (oneSeat && m_playButtonCluster) m_playButtonCluster->hide();
    // The computers leave before the stage is rebuilt, which waits for execute() through
    // m_resetStage.
    emptyAllRobots();
    m_resetStage = true;
    TwistStates::saveState(TwistType::AI, false);
  } else if (message == "fasttwist") {
    playJoinChime();
    pulseRays();
    TwistStates::saveState(TwistType::FAST, true);
    m_resetStage = true;
  } else if (message == "slowtwist") {
    pulseRays();
    TwistStates::saveState(TwistType::FAST, false);
    m_resetStage = true;
  } else if (message == "enableBulls") {
    CharacterLogic::enableBullTenors();
    TwistStates::saveState(TwistType::BULL_ENABLED, true);
    m_resetStage = true;
  } else if (message == "disableBulls") {
    CharacterLogic::disableBullTenors();
    TwistStates::saveState(TwistType::BULL_ENABLED, false);
    m_resetStage = true;
  }
}

void BattleSetupState::setDifficulty(int difficulty) {
  // Written before the loop, so the resets below already run under the new difficulty. Humans and
  // hidden tenors are left alone; they need no new look.
  BS::m_difficulty = static_cast<Difficulty>(difficulty);
  for (int id = 0; id < kSeats; ++id) {
    ICharacter* tenor = BS::tenorAt(id);
    if (!tenor || tenor->isHuman() || !tenor->isShown()) continue;
    BS::resetPlayer(id);
    tenor->setTexture(false);
    tenor->perform(AnimationType::STANDING);
    puffAt(tenor);
  }
}

// ----------------------------------------------------------------------------------------------------
// blinking

void BattleSetupState::initializeFirstTimeBlinking() {
  // Sets the timer without calling the controllers: exit() has already stopped their blinking, and
  // the first blink has a start delay of its own.
  isBlinkingButtons = false;
  nextBlinkingStateChange = BS::m_gameTime + firstFloatTimeStartDelay;
}

void BattleSetupState::startBlinkingStuff() {
  isBlinkingButtons = true;
  for (int id = kSeats - 1; id >= 0; --id)
    if (TouchControllerLogic* c = getController(id)) c->startBlinking();
  // With a period of 4, say, a blink begun at game time 30 runs until the first execute() at 34 or
  // later.
  nextBlinkingStateChange = BS::m_gameTime + blinkingPeriodDuration;
}

// Also useful when nothing blinks: it pushes the next blink a full quiet period into the future,
// which is what a joining player needs.
void BattleSetupState::stopBlinkingStuff() {
  isBlinkingButtons = false;
  for (int id = kSeats - 1; id >= 0; --id)
    if (TouchControllerLogic* c = getController(id)) c->stopBlinking();
  nextBlinkingStateChange = BS::m_gameTime + nonBlinkingPeriodDuration;
}

void BattleSetupState::resetBlinkingWhenPlayerJoins() { stopBlinkingStuff(); }

// Moves the deadline alone, so the blink does not start the moment the last seat is emptied.
void BattleSetupState::resetBlinkingTimerWhenPlayersHaveLeft() {
  nextBlinkingStateChange = BS::m_gameTime + nonBlinkingPeriodDuration;
}

// ----------------------------------------------------------------------------------------------------
// buttons

void BattleSetupState::createBackButton() {
  if (!BS::m_uiEE) return;
  // The last argument is the message that handleEvent() routes to handleBackEvent(). Without a UI
  // engine the button is not made at all.
  m_backButton.emplace(p_parent, BS::m_uiEE, BS::p_uiSE, Frames::getFrame(Frames::UIBackButton), "back");
  const int id = m_backButton->m_entityId;
  // A negative id means the button got no entity, so there is nothing to place.
  if (id < 0) return;
  BS::m_uiEE->setEntityRotation(id, Vector3{0, 0, -90});
  BS::m_uiEE->setEntityPosition(id, Vector3{-BattleParams::SECONDARY_BUTTON_POSITION, 0, 0});
  // Starts at scale 0 and so out of sight; tweenInBackButton() brings it in later.
  BS::m_uiEE->setEntityVisualScale(id, 0);
}

void BattleSetupState::createInfoButton() {
  if (!BS::m_uiEE) return;
  m_infoButton.emplace(p_parent, BS::m_uiEE, BS::p_uiSE, Frames::getFrame(Frames::UIInfoButton), kInfoMessage);
  const int id = m_infoButton->m_entityId;
  if (id < 0) return;
  BS::m_uiEE->setEntityRotation(id, Vector3{0, 0, 90});
  // Mirrors the back button: the opposite side of x = 0, turned 90 degrees the other way.
  BS::m_uiEE->setEntityPosition(id, Vector3{BattleParams::SECONDARY_BUTTON_POSITION, 0, 0});
  BS::m_uiEE->setEntityVisualScale(id, 0);
}

void BattleSetupState::destroyButtons() {
  // Has to come before the reset below, because the back key event would otherwise keep a pointer
  // to a destroyed button.
  unsubscribeBackButton();
  if (m_backButton) BasicButton::destroyButton(m_backButton.get());
  m_backButton.reset();
  if (m_infoButton) BasicButton::destroyButton(m_infoButton.get());
  m_infoButton.reset();
}

void BattleSetupState::unsubscribeBackButton() {
  if (m_backButton && m_backKeySubscribed) AndroidBackButton::pressedEvent.unsubscribe(m_backButton.get(), &BasicButton::tapped);
  m_backKeySubscribed = false;
}

void BattleSetupState::subscribeBackButton() {
  // Both "show UI" and "back from info" slide the button in. Without the flag a second
  // subscription could make one press of the back key count as two taps.
  if (!m_backButton || m_backKeySubscribed) return;
  AndroidBackButton::pressedEvent.subscribe(m_backButton.get(), &BasicButton::tapped);
  m_backKeySubscribed = true;
}

void BattleSetupState::tweenInBackButton(float delay) {
  if (!m_backButton) return;
  m_backButton->tweenIn(delay);
  subscribeBackButton();
}

void BattleSetupState::tweenOutBackButton(float delay) {
  if (!m_backButton) return;
  // The key stops working at once, even though the slide may begin after a delay.
  unsubscribeBackButton();
  m_backButton->tweenOut(delay);
}

void BattleSetupState::tweenInInfoButton(float delay) {
  if (m_infoButton) m_infoButton->tweenIn(delay);
}

void BattleSetupState::tweenOutInfoButton(float delay) {
  if (m_infoButton) m_infoButton->tweenOut(delay);
}

void BattleSetupState::destroyTwistControls() {
  if (!twistControlContainer) return;
  twistControlContainer->destroy();
  twistControlContainer.reset();
}

void BattleSetupState::activateInfoButton() {
  if (!m_infoButton) return;
  // Slides in just when the button was inactive, so a call on an active button does not restart
  // the movement.
  if (!m_infoButton->isActivated()) m_infoButton->tweenIn(0.6f);
  m_infoButton->activate(true);
}

void BattleSetupState::deactivateInfoButton() {
  if (!m_infoButton) return;
  // Asked before activate(false) below, which would make the answer false and skip the slide.
  if (m_infoButton->isActivated()) m_infoButton->tweenOut();
  m_infoButton->activate(false);
}

void BattleSetupState::sendInfoEvent() { sendInfoEvent(infoEventDefaultDelay); }

void BattleSetupState::sendInfoEvent(float delay) {
  // The integer 1 belongs to the event's identity: cancelOwnTimers() removes it by the same type,
  // number and message.
  MkEventManager::dispatchDelayedEvent(MkEventType::State, kInfoMessage, 1, -1.0f, Vector3{}, delay);
}

void BattleSetupState::resetStage() {
  // Cleared before the work, so a request raised while the stage is being set up survives for the
  // next execute().
  m_resetStage = false;
  for (int i = 0; i < BS::kTwists; ++i)
    if (IBattleTwist* t = BS::m_twists[static_cast<size_t>(i)]) t->setupStage(BS::m_activeTwists[static_cast<size_t>(i)]);
  BS::resetStage();
}

// ----------------------------------------------------------------------------------------------------
// helpers

TouchControllerLogic* BattleSetupState::getController(int id) {
  ICharacter* tenor = BS::tenorAt(id);
  // Null when the seat has no tenor, no controller, or a controller of another class; callers have
  // to test for it.
  return tenor ? dynamic_cast<TouchControllerLogic*>(tenor->getController()) : nullptr;
}

// Entries stay null for seats without a controller. The array has four places, so kSeats must not
// grow beyond 4 without it.
std::array<TouchControllerLogic*, 4> BattleSetupState::getAllControllers() {
  std::array<TouchControllerLogic*, 4> all{};
  for (int id = 0; id < kSeats; ++id) all[static_cast<size_t>(id)] = getController(id);
  return all;
}

bool BattleSetupState::isCurrent() const {
  return BS::m_stateMachine && BS::m_stateMachine->getCurrentState() == this;
}

void BattleSetupState::puffAt(ICharacter* tenor) {
  if (!tenor || !BS::m_gameEE || !BS::m_puffEffectTemplate) return;
  // The burst object is a temporary that ends with this statement, so the effect is launched by
  // its construction and no handle is kept here.
  ParticleBurst(BS::m_gameEE, BS::m_puffEffectTemplate, tenor->getPosition() + Vector3{0, kPuffHeight, 0}, kPuffSeconds);
}

// The numbers must match those used when dispatching: -1 for "show UI", 1 for "info". A timer left
// over could otherwise fire in a later visit and open the card there. The pending Scene messages
// are not touched.
void BattleSetupState::cancelOwnTimers() {
  MkEventManager::removeTimedEvents(MkEventType::State, -1, kShowUIMessage);
  MkEventManager::removeTimedEvents(MkEventType::State, 1, kInfoMessage);
}

void BattleSetupState::shrinkSideButtons() {
  if (!BS::m_uiEE) return;
  // Either pointer may be null, the back button for instance in the tutorial, and a button without
  // an entity has nothing to animate.
  for (BasicButton* b : {m_backButton.get(), m_infoButton.get()}) {
    if (!b || !b->hasEntity()) continue;
    BS::m_uiEE->addEntityTween(b->m_entityId, TweenProperty::scale, TweenStyle::out_quad, Vector3{1.1f, 1.1f, 1.1f},
                               Vector3{0, 0, 0}, 0.1f, 0);
  }
}
