#pragma once
// The carried bomb's pulse and beeps, on the bomb's model: every rendered frame the model's scale is its
// initial scale times `localScale`, which the model's "ItemPulse" clip drives. It beeps at once and then
// every 0.6 s; after 2 s the pulse runs at 1.5 and the beeps come every 0.4 s, after 4 s at 2.5 and every
// 0.21 s, until the bomb goes off. The two steps are counted on a timer (stopped by the timers' global
// pause); the beeps are a routine on engine time and go on during a pause.
//
// The timer and the routine are made once with the pulse and live as long as it does: a bomb parked in
// its pool parks its pulse (silent, its scale as made) and restarts it when it is handed out again, and a
// step change moves the routine's next beep instead of starting a new routine, so nothing is made in
// play. A pulse made on a parked bomb waits for its restart.
#include <cstdint>
#include <memory>

#include "platform/core/Animation.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include "frame/Timer.h"

namespace plat {
class AudioClip;
}

class AnimateableScale final : public plat::Behaviour, public plat::AnimatedFields {
 public:
  static constexpr const char* kPulseClip = "ItemPulse";
  static constexpr float kStepSeconds = 2;
  struct Step {
    float pulseSpeed;
    double beepWait;
  };
  // At creation, after 2 s, after 4 s.
  static constexpr Step kSteps[] = {{1, 0.6}, {1.5f, 0.4}, {2.5f, 0.21}};

  // "Sounds/__beep", loaded once.
  static inline std::shared_ptr<plat::AudioClip> sound;

  AnimateableScale() { exposeField("localScale", &localScale); }

  void awake() override;
  void update() override;
  void onDestroy() override;

  // The model's local scale as it is now becomes the one `localScale` multiplies.
  void takeInitialScale();
  // A beep now and the first step, the timer as new.
  void restart();
  // Silent and still, the model at the scale it was made with.
  void park();

  float localScale = 1;
  plat::Vector3 initialScale{1, 1, 1};
  int step() const { return m_step; }

 private:
  void nextStep();
  void enterStep(int i);
  // Beeps whenever the pulse's next beep is due, for as long as the pulse lives.
  static plat::Routine beeps(plat::ComponentHandle<AnimateableScale> self);

  plat::ComponentHandle<Timer> myTimer;
  plat::RoutineId m_beeps = 0;
  int m_step = 0;
  bool m_beeping = false;
  double m_nextBeep = 0;        // engine time of the next beep
  int64_t m_waitingSince = -1;  // the frame the wait for it began in (never over in that frame)
  plat::Vector3 m_madeScale{1, 1, 1};
};
