/*
 * Counts down to a set of callbacks, once or in a loop, and obeys a global pause. A global pause
 * or resume visits no timer: it raises a counter, and each timer compares counters in catchUp when
 * it is next stepped or asked. Callbacks may re-arm, destroy or even delete the timer that calls
 * them, so step checks for each case before it touches the timer again.
 */
#include "frame/Timer.h"

#include "platform/core/Time.h"

constinit Timer::Broadcast Timer::globalPauseEvent{"Timer.globalPauseEvent"};
constinit Timer::Broadcast Timer::globalResumeEvent{"Timer.globalResumeEvent"};

Timer::Timer() {
  // Every timer follows the global pause from the start, although globallyPauseable still reads false.
  follow(Follows::PauseBroadcast);
  m_nextLive = s_first;
  if (s_first) s_first->m_prevLive = this;
  s_first = this;
  ++s_live;
}

Timer::~Timer() {
  // Tells every step or runAndSelfDestruct still on the stack that its timer is gone.
  for (AliveScope* s = m_aliveScopes; s; s = s->outer) s->alive = false;
  (m_prevLive ? m_prevLive->m_nextLive : s_first) = m_nextLive;
  if (m_nextLive) m_nextLive->m_prevLive = m_prevLive;
  --s_live;
}

int Timer::pausedCount() {
  int n = 0;
  for (const Timer* t = s_first; t; t = t->m_nextLive) n += t->paused();
  return n;
}

Timer* Timer::create() {
  plat::SceneObject obj = plat::SceneObject::create("Timer");
  return obj.addComponent<Timer>();
}

Timer* Timer::doThisAndSelfDestruct(float duration, Callback callback) {
  // Refused input returns null without ever running the callback.
  if (duration <= 0 || !callback) return nullptr;
  Timer* t = create();
  if (!t) return nullptr;
  t->m_selfDestructCallback = callback;
  t->setTimer(duration, Callback(t, &Timer::runAndSelfDestruct), false);
  return t;
}

void Timer::setTimer(float wait, Callback callback, bool autoLoop) {
  m_timerSetOnFrame = plat::Time::frameCount();
  // Lets step notice that a callback armed the timer again. The pause state is not touched, so a
  // paused timer stays paused when armed.
  ++m_armings;
  timerReachedZero.clear();
  if (callback) timerReachedZero.subscribe(callback);
  timeLeft = wait;
  m_lastTimerWait = wait;
  m_isLooping = autoLoop;
  running = true;
}

void Timer::globalPause() {
  ++s_pauses;
  s_lastWasPause = true;
  globalPauseEvent.invoke();
}

void Timer::globalResume() {
  ++s_resumes;
  s_lastWasPause = false;
  globalResumeEvent.invoke();
}

// Marks all broadcasts so far as seen, so only later ones can act on the timer.
void Timer::follow(Follows f) const {
  m_follows = f;
  m_seenPauses = s_pauses;
  m_seenResumes = s_resumes;
}

void Timer::catchUp() const {
  // Only the last broadcast decides. A running timer that missed a pause and then a resume ends up
  // running; a paused one that missed only another pause is not affected.
  const bool missed = (m_follows == Follows::PauseBroadcast && m_seenPauses != s_pauses) ||
                      (m_follows == Follows::ResumeBroadcast && m_seenResumes != s_resumes);
  if (missed) {
    m_paused = s_lastWasPause;
    m_follows = s_lastWasPause ? Follows::ResumeBroadcast : Follows::PauseBroadcast;
  }
  m_seenPauses = s_pauses;
  m_seenResumes = s_resumes;
}

bool Timer::followsGlobalPause() const {
  catchUp();
  return m_follows == Follows::PauseBroadcast;
}

bool Timer::followsGlobalResume() const {
  catchUp();
  return m_follows == Follows::ResumeBroadcast;
}

void Timer::resetClear() {
  // Comes first, or a pause not yet noticed would set m_paused again at the next catchUp.
  catchUp();
  timerReachedZero.clear();
  m_isLooping = false;
  m_paused = false;
  running = false;
}

void Timer::pause() {
  follow(Follows::ResumeBroadcast);
  m_paused = true;
}

void Timer::resume() {
  follow(Follows::PauseBroadcast);
  m_paused = false;
}

void Timer::setGloballyPauseable(bool value) {
  // Must precede follow, which would mark a missed broadcast as seen without applying it.
  catchUp();
  m_globallyPauseable = value;
  if (!value) {
    follow(Follows::Neither);
  } else {
    follow(m_paused ? Follows::ResumeBroadcast : Follows::PauseBroadcast);
  }
}

void Timer::destroy() {
  follow(Follows::Neither);
  running = false;
  timerReachedZero.clear();
  m_destroyed = true;
  plat::SceneObject::destroy(object());
}

void Timer::onDestroy() {
  follow(Follows::Neither);
  running = false;
  timerReachedZero.clear();
  m_destroyed = true;
}

void Timer::update() { step(plat::Time::deltaTime(), plat::Time::frameCount()); }

void Timer::step(double deltaSeconds, int64_t frame) {
  catchUp();
  if (m_paused || !running) return;
  timeLeft -= static_cast<float>(deltaSeconds);
  if (timeLeft > 0) return;
  // Cleared before the callbacks run, so that a setTimer inside one of them is not undone
  // afterwards.
  running = false;
  const uint64_t armingsBefore = m_armings;
  {
    AliveScope scope(this);
    timerReachedZero.invokeWhile(scope.alive);
    if (!scope.alive) return;  // a callback deleted the timer
  }
  if (m_destroyed) return;
  // Re-armed by its own callback: the new arming stands.
  if (m_armings != armingsBefore) return;
  // A looping timer loops, also when it was armed in this very frame. The overshoot below 0 is dropped.
  if (m_isLooping) {
    running = true;
    // With a wait of 1 s, a step from 0.25 s left by 0.5 s reaches -0.25, and the next round still
    // lasts the full 1 s.
    timeLeft = m_lastTimerWait;
    return;
  }
  // A one-shot timer armed in this frame keeps its callbacks; otherwise they are dropped.
  if (frame == m_timerSetOnFrame) return;
  timerReachedZero.clear();
}

void Timer::runAndSelfDestruct() {
  AliveScope scope(this);
  // Copied because the callback may delete the timer, and the member with it, while it is still
  // running.
  const Callback cb = m_selfDestructCallback;
  cb();
  if (!scope.alive) return;
  m_selfDestructCallback = nullptr;
  destroy();
}
