#pragma once
// A play style's root state: the battle enters it when the lobby starts a game. It owns the five inner
// states (countdown, play, pause, act end, game end) and its own state machine, and turns the State
// messages of a game into changes of that machine:
//
//   "start game"   round on, play, then the act starts with the light at the event's spot
//   "round ends"   round off, act end          "game ends"     round off, game end
//   "continue game" countdown                  "pause game"    pause (remembering the state it left)
//   "resume game"  back to the remembered state (play then resumes)
//   "exit game"    round off, no inner state, Scene "to setup" (the lobby)
//   "exit game to menu"  the same, Scene "to menu"
//
// A message takes effect in whatever inner state is current. Every style runs through these classes:
// the style's row of traits (StyleTraits.h) says what differs, and the hooks below are where a style's
// subclass adds its own steps.
#include <memory>

#include "frame/MkEventManager.h"
#include "frame/StateMachine.h"
#include "playstyles/RootState.h"
#include "playstyles/shared/StyleTraits.h"

namespace GameMode::Shared {

class Countdown;
class Play;
class Pause;
class RoundEnd;
class GameEnd;

class InGame : public RootState, public IListenerDispatcher {
 public:
  explicit InGame(const StyleTraits& traits);
  ~InGame() override;
  InGame(const InGame&) = delete;
  InGame& operator=(const InGame&) = delete;

  // Registers for State events, then the countdown.
  void enter(IStatedObject* owner) override;
  // Unregisters, leaves the inner state (if one is still current), hides the tenors and switches every
  // seat's controller to none.
  void exit() override;
  void handleEvent(int slot) override;

  // Hides each seat's tenor.
  static void hidePlayers();

  const StyleTraits& traits() const { return m_traits; }
  bool roundOn() const { return m_traits.roundOn && *m_traits.roundOn; }
  void setRoundOn(bool on) {
    if (m_traits.roundOn) *m_traits.roundOn = on;
  }

  Play* playState() const { return m_playState.get(); }
  Pause* pauseState() const { return m_pauseState.get(); }
  RoundEnd* roundEndState() const { return m_roundEndState.get(); }
  Countdown* countdownState() const { return m_countdownState.get(); }
  GameEnd* gameEndState() const { return m_gameEndState.get(); }
  IState* pausedState() const { return m_pausedState; }

  // --- hooks (each does nothing here) ---
  // After the State registration, before the countdown is entered.
  virtual void onEntered() {}
  // After play has been entered and started.
  virtual void onGameStarted() {}
  // First thing on "round ends", "game ends", "exit game" and "exit game to menu".
  virtual void beforeActLeft() {}
  // First thing on "pause game"; after the pause state was entered.
  virtual void beforePause() {}
  virtual void afterPause() {}
  // Last thing on "resume game"; `intoPlay` when play was resumed (else the countdown starts over).
  virtual void afterResume(bool intoPlay) { (void)intoPlay; }

 protected:
  // The style's subclass makes its five states, in this order.
  template <class PlayT, class PauseT, class RoundEndT, class CountdownT, class GameEndT>
  void buildStates() {
    m_playState = std::make_unique<PlayT>(*this);
    m_pauseState = std::make_unique<PauseT>(*this);
    m_roundEndState = std::make_unique<RoundEndT>(*this);
    m_countdownState = std::make_unique<CountdownT>(*this);
    m_gameEndState = std::make_unique<GameEndT>(*this);
  }

  const StyleTraits& m_traits;
  std::unique_ptr<Play> m_playState;
  std::unique_ptr<Pause> m_pauseState;
  std::unique_ptr<RoundEnd> m_roundEndState;
  std::unique_ptr<Countdown> m_countdownState;
  std::unique_ptr<GameEnd> m_gameEndState;
  // The inner state that was current when the game was paused (one of the five above).
  IState* m_pausedState = nullptr;

 private:
  // The inner machine to `s` (nothing but a log line when the style built no such state).
  void changeTo(IState* s, const char* what);
};

}  // namespace GameMode::Shared
