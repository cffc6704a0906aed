#pragma once
// A countdown behaviour that calls its callbacks when its time runs out, optionally re-arming itself.
// Each timer lives on a scene object of its own named "Timer" and counts down in the engine's scaled frame
// time, every rendered frame. All timers follow one global pause and resume broadcast, however many
// there are: a broadcast is a count the timers read (each one catches up with the broadcasts it missed
// before it does anything), not a list of them, so it reaches every timer and costs nothing to send.
#include <cstdint>

#include "frame/CallbackList.h"
#include "platform/core/Object.h"

class Timer : public plat::Behaviour {
 public:
  using Callback = ::Callback<void()>;
  using ReachedZeroList = CallbackList<void(), 8>;
  using Broadcast = CallbackList<void(), 256>;

  // Further listeners of the global broadcasts, invoked by globalPause (respectively globalResume) after
  // the timers have taken it. The timers themselves are not in these lists.
  static Broadcast globalPauseEvent;
  static Broadcast globalResumeEvent;

  Timer();
  ~Timer() override;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // A new scene object named "Timer" carrying a fresh timer.
  static Timer* create();
  // A timer that calls `callback` once after `duration` seconds and then destroys itself. Nothing (and
  // nullptr) when the duration is 0 or less or the callback is empty.
  static Timer* doThisAndSelfDestruct(float duration, Callback callback);

  // Arms the timer: the callback list becomes this one callback; `paused` is left as it is.
  void setTimer(float wait, Callback callback, bool autoLoop);
  // Drops the callbacks and clears looping, paused and running; the broadcast subscriptions stay.
  void resetClear();
  void pause();
  void resume();
  // Written false, the timer ignores both broadcasts until its next direct pause or resume.
  void setGloballyPauseable(bool value);
  bool globallyPauseable() const { return m_globallyPauseable; }

  // Pauses every timer that follows the pause broadcast (they then follow the resume broadcast), and the
  // reverse; a timer that follows neither (globallyPauseable written false) is left alone.
  static void globalPause();
  static void globalResume();
  // Which broadcast the timer follows now (neither once globallyPauseable was written false).
  bool followsGlobalPause() const;
  bool followsGlobalResume() const;

  // Removes both subscriptions, stops, drops the callbacks and destroys the timer's object (at the end of
  // the frame). Safe inside the timer's own callback.
  void destroy();

  // One countdown step; the per-frame update runs it with the engine's scaled frame time and frame number.
  void step(double deltaSeconds, int64_t frame);

  // The timers alive now, and how many of them are paused (soaks compare these between games).
  static int liveCount() { return s_live; }
  static int pausedCount();

  bool paused() const {
    catchUp();
    return m_paused;
  }
  bool isLooping() const { return m_isLooping; }
  float lastTimerWait() const { return m_lastTimerWait; }
  int64_t timerSetOnFrame() const { return m_timerSetOnFrame; }

  // Read and write.
  float timeLeft = 0;
  bool running = false;
  // The callbacks invoked when the time runs out; subscribe and unsubscribe directly as well.
  ReachedZeroList timerReachedZero{"Timer.timerReachedZero"};

  void update() override;
  void onDestroy() override;

 private:
  // Marks a stretch of code that calls out; the destructor clears `alive` of every open scope, so the code
  // can tell that the timer is gone without touching it.
  struct AliveScope {
// The scope unlinks itself in its destructor; GCC's optimiser cannot see that and warns.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
    explicit AliveScope(Timer* t) : owner(t), outer(t->m_aliveScopes) { t->m_aliveScopes = this; }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    ~AliveScope() {
      if (alive) owner->m_aliveScopes = outer;
    }
    AliveScope(const AliveScope&) = delete;
    AliveScope& operator=(const AliveScope&) = delete;
    bool alive = true;
    Timer* owner;
    AliveScope* outer;
  };

  enum class Follows : uint8_t { Neither, PauseBroadcast, ResumeBroadcast };
  // Takes the broadcasts sent since the timer last looked: the first one it follows acts, and from then
  // on its state is that of the latest broadcast.
  void catchUp() const;
  void follow(Follows f) const;
  void runAndSelfDestruct();

  static inline uint64_t s_pauses = 0;   // global pauses sent so far
  static inline uint64_t s_resumes = 0;  // global resumes sent so far
  static inline bool s_lastWasPause = false;
  // Every live timer, linked through the timers themselves (no allocation).
  static inline Timer* s_first = nullptr;
  static inline int s_live = 0;
  Timer* m_prevLive = nullptr;
  Timer* m_nextLive = nullptr;

  mutable Follows m_follows = Follows::PauseBroadcast;
  mutable uint64_t m_seenPauses = 0, m_seenResumes = 0;
  mutable bool m_paused = false;
  bool m_isLooping = false;
  bool m_globallyPauseable = false;
  bool m_destroyed = false;
  float m_lastTimerWait = 0;
  int64_t m_timerSetOnFrame = -1;
  uint64_t m_armings = 0;  // counts setTimer calls, so a step can tell a re-arming by its own callback
  Callback m_selfDestructCallback;
  AliveScope* m_aliveScopes = nullptr;
};
