#pragma once
// The countdown before each act. On entry the light is freed, the seats' tenors stand on the stage
// aiming (a puff over each), the leader gets his crown back, the act-3 helmets are decided and the
// round-start signal is raised. Once no corner controller is moving any more the start-up cascade is
// queued (delays from that moment):
//
//   1 s  Level "highlight controllers"     2 s  Level "show score", Level "show clock" (two clocks)
//   4, 5, 6 s  Level "count" 3, 2, 1: the light flickers up at spots 1 to 3
//   7 s  State "start game" with spot 4, where the act's light comes to rest
//
// Each spot lies in [-0.7, 0.7] on x and z, at least 0.5 from the one before (the first from the
// centre). A clock tap drops every queued event: in act 1 the game is abandoned for the lobby after 1 s,
// in later acts the pause screen opens after 1 s (and "play" there starts this countdown over).
#include <optional>

#include "controls/ClockButton.h"
#include "frame/MkEventManager.h"
#include "frame/StateMachine.h"
#include "platform/core/Math.h"

namespace GameMode::Shared {

class InGame;

class Countdown : public IState, public IListenerDispatcher {
 public:
  static constexpr float kSpotHalfSize = 0.7f;
  static constexpr float kMinSpotDistanceSqr = 0.25f;
  // The clocks pop in after this, over this long.
  static constexpr float kClockDelay = 0.5f;
  static constexpr float kClockPopTime = 0.5f;
  // A clock tap leaves (act 1) or pauses (later acts) this long after the tap.
  static constexpr double kPauseDelay = 1.0;

  explicit Countdown(InGame& root);
  ~Countdown() override;
  Countdown(const Countdown&) = delete;
  Countdown& operator=(const Countdown&) = delete;

  void enter(IStatedObject* owner) override;
  void execute() override;
  void exit() override;
  void handleEvent(int slot) override;

  // A spot in the square, at least 0.5 from `previous`.
  static plat::Vector3 getSpotLocation(plat::Vector3 previous);
  // Whether a seat's corner controller still has a live tween (the cascade waits for all of them).
  static bool isControllerStillAnimating();
  // Queues the cascade, then switches the corner controllers to their game look.
  void sendStartUpEventCascade();

  // --- hooks ---
  // After the controllers were switched off, before the round-start signal (the fat lady's removal, the
  // last man's lives).
  virtual void onEnteredBeforeSignal() {}

  bool isCountdownStartedAlready = false;
  // Set while the cascade's events are queued and "start game" has not come yet (the root clears it).
  bool m_cascadeRunning = false;
  std::optional<ClockButton> m_pause1, m_pause2;

 protected:
  InGame& m_root;

 private:
  void showClocks();
  void count(int number, plat::Vector3 spot);
  void pause();
  void removeClocks();
  bool m_listening = false;
};

}  // namespace GameMode::Shared
