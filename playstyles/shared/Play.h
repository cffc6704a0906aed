#pragma once
// An act being played. Once a rendered frame the act clock counts whole seconds of game time (at most one
// a step; a longer lag is dropped), sounds its warnings at 30, 20 and 10 s left and at each of the last
// five, and at time-up ends the act (State "round ends") or, from act 3 on, the game ("game ends"). The
// holder of the light earns 1000 points for each full second he holds it; in the phantom style a catch
// of the catchable light earns 1000 at once and bounces light and tenor apart.
//
// A tap on either clock, the back key or the app being left pauses: the clocks shrink away, the battle
// is paused at once and State "pause game" follows 0.25 s later. While that request is pending the clock
// does not count, so an act never runs out under a pause on its way; should time-up come first all the
// same, it cancels the pause with the queued request.
//
// The clock's stamp is never reset on entry: the first step of each act counts a second at once and
// moves the stamp to the game time, so a 90-second act shows 89 at once and ends 89 s later.
#include <memory>
#include <optional>

#include "controls/ClockButton.h"
#include "controls/MiddleScreenPauseSensor.h"
#include "frame/MkEventManager.h"
#include "frame/StateMachine.h"
#include "platform/core/Math.h"

namespace plat {
class AudioClip;
}

namespace GameMode::Shared {

class InGame;

class Play : public IState, public IListenerDispatcher {
 public:
  static constexpr double kPauseDelay = 0.25;
  static constexpr float kShowItemChance = 0.8f;  // a draw above this sends "show item"
  static constexpr int kPointsPerSecond = 1000;

  explicit Play(InGame& root);
  ~Play() override;
  Play(const Play&) = delete;
  Play& operator=(const Play&) = delete;

  void enter(IStatedObject* owner) override;
  void execute() override;
  void exit() override;
  void handleEvent(int slot) override;

  // The act starts with the light at `spotlightLocation` (after "start game" entered this state).
  void start(plat::Vector3 spotlightLocation);
  // The game goes on after the pause screen (after "resume game" entered this state again).
  void resume();
  void scoringUpdate();
  // The back key and the app being left: taps the first clock, once per entry.
  void onBackButtonPress();

  // --- hooks ---
  // Last thing on entry (the fat lady's spawning comes back here).
  virtual void onEntered() {}
  // A Level message the shared play does not know (the lady's timer).
  virtual void onLevelEvent(const CEvent& e) { (void)e; }

  std::optional<ClockButton> m_pause1, m_pause2;
  std::optional<MiddleScreenPauseSensor> m_pauseSensor;
  float m_intervalStamp = 0;
  bool m_exiting = false;
  // The number the clocks show since the last count (-1 before the first).
  int m_shownSeconds = -1;

 protected:
  InGame& m_root;

 private:
  void countSecond();
  void warn(const std::shared_ptr<plat::AudioClip>& clip);
  void handlePause();
  void handleMiddleAreaHit();
  void subscribeBackKey();
  void unsubscribeBackKey();
  void removeWidgets();
  bool m_listening = false;
  bool m_backKeySubscribed = false;
  int m_sensorGeneration = 0;
};

}  // namespace GameMode::Shared
