/*
 * Counts frame time in a component and prints it as text. The static operations all forward to one
 * shared instance, which ensureInstance creates when there is none. Two flags hold the count:
 * `paused` is tested in update, while stopping and clearing disable the component.
 */
#include "frame/StopWatch.h"

#include <cmath>
#include <cstdint>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
struct Span {
  int64_t minutes, seconds, hundredths;
};
// Rounded to whole milliseconds, half away from zero; the parts keep the time's sign.
Span spanOf(double seconds) {
  // Rounding before the split lets carries work: 59.9996 s is 60000 ms, so 1 minute and 0 seconds.
  // Hundredths are then cut, not rounded: 83.456 s gives 1, 23 and 45.
  const int64_t ms = std::llround(seconds * 1000.0);
  return Span{(ms / 60000) % 60, (ms / 1000) % 60, (ms % 1000) / 10};
}
}  // namespace

void StopWatch::update() {
  if (!paused) elapsed += static_cast<float>(plat::Time::deltaTime());
}

void StopWatch::startTimer(float from) {
  elapsed = from;
  paused = false;
  // Needed after stopTimer or clearTimer, which leave the component disabled.
  setEnabled(true);
}

void StopWatch::pauseTimer() {
  if (!enabled()) plat::Log::error("Timer not enabled use starttimer instead");
  paused = true;
}

void StopWatch::clearTimer() {
  paused = false;
  elapsed = 0;
  recordedTime = 0;
  setEnabled(false);
}

void StopWatch::onDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

StopWatch& StopWatch::ensureInstance() {
  if (!s_instance) s_instance = plat::SceneObject::create("StopWatch").addComponent<StopWatch>();
  return *s_instance;
}

float StopWatch::getRecordedTime() { return ensureInstance().recordedTime; }
float StopWatch::getTimeFloat() { return ensureInstance().elapsed; }
std::string StopWatch::getTimeString() { return longForm(ensureInstance().elapsed); }
std::string StopWatch::getTimeStringShort() { return shortForm(ensureInstance().elapsed); }
void StopWatch::start(float from) { ensureInstance().startTimer(from); }
void StopWatch::stop() { ensureInstance().setEnabled(false); }
void StopWatch::pause() { ensureInstance().pauseTimer(); }
void StopWatch::resume() { ensureInstance().paused = false; }
void StopWatch::clear() { ensureInstance().clearTimer(); }
void StopWatch::recordCurrentTime() { ensureInstance().recordTime(); }

// Only an exact 0 counts as no time; 0.001 gives "00:00:00".
std::string StopWatch::getTimeString(float time) { return time == 0 ? "--:--:--" : longForm(time); }

void StopWatch::destroyInstance() {
  if (!s_instance) return;
  plat::SceneObject obj = s_instance->object();
  // Forgotten before the object is destroyed, so a static call made in between creates a fresh
  // stopwatch. The old one's onDestroy then leaves the new pointer alone, since it no longer
  // matches.
  s_instance = nullptr;
  plat::SceneObject::destroy(obj);
}

std::string StopWatch::longForm(double seconds) {
  const Span s = spanOf(seconds);
  return plat::format("{0:D2}:{1:D2}:{2:D2}", {s.minutes, s.seconds, s.hundredths});
}

std::string StopWatch::shortForm(double seconds) {
  const Span s = spanOf(seconds);
  if (s.minutes != 0) return longForm(seconds);
  return plat::format("{0:D2}:{1:D2}", {s.seconds, s.hundredths});
}
