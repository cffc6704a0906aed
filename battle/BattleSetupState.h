#pragma once
// The lobby: the battle state between the menu and a game. Players join and leave by tapping their
// corner controllers, the twist panel toggles computer players, speed and bull tenors, the back button
// returns to the menu, the info button shows the play style's info card, and the central button cluster
// starts the game (Scene "to game"), filling the free seats with computer players when that twist is on.
//
// The battle scene makes one lobby for the whole run and enters it on Scene "to setup". Between enter
// and exit the lobby holds two bus registrations (State and Level), the back button and its back-key
// subscription, the info button, the cluster, the info card and the twist panel, and at most one of its
// own delayed events ("show UI" or "info"); exit ends all of them, so every visit starts fresh.
//
// Seat state lives in the corner controllers (phase IDLE a free seat, JOINED a human, AI a computer
// player, NONE hidden) and in BattleScene::m_activePlayers (the seats in the game in joining order) and
// m_aiPlayers (the computer seats).
//
// Timeline of a visit: the controllers appear 3.7 s after entering (4.7 s in the fat-lady style); on the
// very first visit the info card opens at 3.7 s instead and the controllers appear once it is tapped.
// While nobody has joined, the free corners blink for 1 s every 8 s, the first time 9 s after entering.
// "play" is accepted with two seats, or one seat and the computer-player twist on; "to game" follows
// 1.3 s later with computer players (the fill), else 0.3 s. "back" sends "to menu" 0.6 s later. After an
// accepted play or back, further taps, plays and backs are ignored.
#include <array>
#include <memory>
#include <string_view>

#include "controls/BasicButton.h"
#include "controls/InfoCard.h"
#include "controls/PlayButtonCluster.h"
#include "controls/TwistControlContainer.h"
#include "frame/InPlace.h"
#include "frame/MkEventManager.h"
#include "frame/StateMachine.h"

class BattleScene;
class TouchControllerLogic;
class ICharacter;

class BattleSetupState : public IState, public IListenerDispatcher {
 public:
  static constexpr const char* IS_INFO_SHOWN_BEFORE = "InfoShownBefore";
  static constexpr const char* kGameStartTotalKey = "GameStartTotal";
  static constexpr float blinkingPeriodDuration = 1.0f;
  static constexpr float nonBlinkingPeriodDuration = 7.0f;
  static constexpr float firstFloatTimeStartDelay = 9.0f;
  static constexpr float showUIAfterEnteringDelay = 3.7f;
  static constexpr float showUIAfterEnteringDelayFatLady = 4.7f;
  static constexpr float infoEventDefaultDelay = 3.7f;
  static constexpr float toGameDelayWithComputerPlayers = 1.3f;
  static constexpr float toGameDelay = 0.3f;
  static constexpr float toMenuDelay = 0.6f;
  static constexpr float kPuffHeight = 1.25f;
  static constexpr float kPuffSeconds = 0.9f;

  BattleSetupState();
  ~BattleSetupState() override;
  BattleSetupState(const BattleSetupState&) = delete;
  BattleSetupState& operator=(const BattleSetupState&) = delete;

  // --- state steps ---
  void enter(IStatedObject* owner) override;
  // Every rendered frame: the blink schedule, the seats still waiting for the fill, the stage rebuild.
  void execute() override;
  void exit() override;
  // State and Level events from enter to exit.
  void handleEvent(int slot) override;

  // --- handlers (public so a test can drive one step without the bus) ---
  void handleTogglePlayerEvent(int seat);
  void handleFillWithRobotsEvent();
  void handlePlayEvent();
  void handleBackEvent();
  void handleInfoEvent();
  void handleBackFromInfoEvent();
  void showAndEnableUIControls();
  void handleTwistMessage(std::string_view message);
  void setDifficulty(int difficulty);

  // --- seat operations ---
  void toggleController(int id, bool playAudio);
  void joinHuman(int id, bool playAudio);
  void leave(int id, bool playAudio);
  void emptyAllRobots();
  // Whether any seat's controller is in a phase other than IDLE (a hidden one counts as selected).
  bool isAnyCharacterSelected() const;
  // Shows the start cluster with two seats, or one and computer players on; hides it otherwise.
  void checkIfSinglePlayer();

  // --- seat tools no flow of the game calls ---
  // A free seat joins as a human without a sound or a puff; a human seat becomes a computer player.
  // Outside a debug build the cluster then hides when no human is left.
  void initSetupController(int id);
  // A human or computer seat is put back on its corner with a puff and back into the active seats
  // (a computer also into the computer seats). Other phases: nothing.
  void toggleStartController(int id);
  // The seat becomes a computer player (once its controller has settled); it is added to the computer
  // seats only, not to the active ones. Outside a debug build the cluster hides when every active seat
  // is a computer.
  void joinAI(int id, bool playAudio);
  // With computer players on: when no computer player or no human is shown, flips the robots toggle
  // as a tap would (off); with no human shown the computer seats are emptied as well.
  void forceToggleAIsIfNeeded();

  // --- blinking ---
  void initializeFirstTimeBlinking();
  void startBlinkingStuff();
  void stopBlinkingStuff();
  void resetBlinkingWhenPlayerJoins();
  void resetBlinkingTimerWhenPlayersHaveLeft();

  // --- buttons ---
  void createBackButton();
  void createInfoButton();
  void destroyButtons();
  // The back button's tap on the device back key (once; nothing without a back button).
  void subscribeBackButton();
  void unsubscribeBackButton();
  void tweenInBackButton(float delay);
  void tweenOutBackButton(float delay);
  void tweenInInfoButton(float delay);
  void tweenOutInfoButton(float delay);
  // Destroys the twist panel and clears the field; a second call does nothing.
  void destroyTwistControls();
  void activateInfoButton();
  void deactivateInfoButton();
  // State "info" (int 1) after `delay` seconds; 3.7 s without one.
  void sendInfoEvent();
  void sendInfoEvent(float delay);
  // The stage rebuilt for the twists: every twist's setupStage, then the stage's scale tween.
  void resetStage();

  // The seat's corner controller, null for a seat that has none.
  static TouchControllerLogic* getController(int id);
  // The four seats' corner controllers (null where a seat has none).
  static std::array<TouchControllerLogic*, 4> getAllControllers();
  // Whether the lobby is the battle's current state.
  bool isCurrent() const;

  // --- state ---
  BattleScene* p_parent = nullptr;
  // Built in place at every visit (the lobby is entered again and again; the heap is not touched).
  InPlace<BasicButton> m_backButton;  // none in the tutorial
  InPlace<BasicButton> m_infoButton;
  InPlace<PlayButtonCluster> m_playButtonCluster;
  InPlace<InfoCard> m_infoCard;
  InPlace<TwistControlContainer> twistControlContainer;
  bool m_playButtonVisible = false;  // not used
  bool m_exiting = false;            // play or back accepted
  bool m_leavingForMenu = false;     // back accepted: a later "play" fills no seats either
  bool m_resetStage = false;
  bool isBlinkingButtons = false;
  float nextBlinkingStateChange = 0;
  // Free seats the fill found with their controller still sliding: they turn into computer players as
  // soon as it settles (before "to game").
  std::array<bool, 4> m_waitingForFill{};
  bool m_backKeySubscribed = false;

  // Visits so far (tests and the start-up summary).
  int m_enterCount = 0;
  int m_exitCount = 0;

 private:
  // The seat becomes a computer player; false while its controller still slides.
  bool fillSeat(int id);
  // A seat whose controller has just become a computer's: among the computer seats, reset and standing
  // with a puff, in the computer players' look and without its chant.
  void seatComputer(int id, ICharacter* tenor);
  void puffAt(ICharacter* tenor);
  void cancelOwnTimers();
  void shrinkSideButtons();

  bool m_listening = false;
};
