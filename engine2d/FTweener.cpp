/*
 * Keeps a fixed array of tween slots and, beside it, a packed list of the ids now running.
 * addTween marks a free slot alive and appends its id; update walks the list and has stepTween
 * write currentVal, count the time and end the tween through removeTween, which closes the gap in
 * the list. A slot's alive flag and its list entry must change together, since getFreeTweenId goes
 * by the flag and update by the list. An id is a slot number, so once a slot is taken again an old
 * id refers to the new tween.
 */
#include "engine2d/FTweener.h"

#include <cmath>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

using plat::Vector3;

namespace {

// Overshoot of the back curves and its in-out variant (s × 1.525), with their "+ 1" forms.
constexpr float kBack = 1.70158f;
// The cubic term's weight is one more than the overshoot so that the curve lands on the end:
// 2.70158 - 1.70158 = 1 at p = 1.
constexpr float kBackPlusOne = 2.70158f;
constexpr float kBackInOut = 2.5949094f;
constexpr float kBackInOutPlusOne = 3.5949094f;

// The bounce breaks at 1/2.75, 2/2.75 and 2.5/2.75 and the centres of its arcs.
float bounceOut(float p) {
  if (p < 0.36363637f) return 7.5625f * p * p;
  // Each arc is back at 1 at its edges, so the pieces join: this one has a half width of 0.1818,
  // and 7.5625 * 0.1818 * 0.1818 + 0.75 = 1, with its low point of 0.75 in the middle.
  if (p < 0.72727275f) {
    const float r = p - 0.54545456f;
    return 7.5625f * r * r + 0.75f;
  }
  if (p < 0.90909094f) {
    const float r = p - 0.8181818f;
    return 7.5625f * r * r + 0.9375f;
  }
  const float r = p - 0.95454544f;
  return 7.5625f * r * r + 0.984375f;
}

// The enum can hold an int cast to it, hence the range test. A further curve needs the upper bound
// raised here and a case in evaluate.
bool validStyle(TweenStyle s) {
  const int v = static_cast<int>(s);
  return v >= 0 && v <= 9;
}

// The progress of a run: time / duration, held to [0, 1].
float progressOf(float time, float duration) {
  // A duration of 0 would give NaN or infinity, and NaN passes both tests below unchanged;
  // stepTween calls in only with a duration above 0.
  float p = time / duration;
  if (p > 1) p = 1;
  if (p < 0) p = 0;
  return p;
}

}  // namespace

FTweener::FTweener(int maxTweens) {
  if (maxTweens < 0) {
    plat::Log::errorF("FTweener: a pool of {0} tweens makes no sense; it gets none", {maxTweens});
    // A negative count converted to size_t below would ask for a gigantic vector. With no slots,
    // addTween returns -1.
    maxTweens = 0;
  }
  m_maxTweens = maxTweens;
  m_tweens.assign(static_cast<size_t>(maxTweens), FTween{});
  m_aliveList.assign(static_cast<size_t>(maxTweens), -1);
}

bool FTweener::evaluate(TweenStyle style, Vector3 b, Vector3 end, float time, float d, Vector3& out) {
  const float p = progressOf(time, d);
  // Taken from the clamped progress, so a time past the end gives exactly d; the equality tests of
  // the elastic curve rely on that.
  const float t = p * d;
  const Vector3 c = end - b;
  // Runs from 0 to 2; the in-out curves switch formula at 1, where both halves give b + c / 2.
  const float q = t / (d / 2);
  auto each = [&](auto f) { out = Vector3{f(b.x, c.x), f(b.y, c.y), f(b.z, c.z)}; };
  switch (style) {
    case TweenStyle::linear:
      each([&](float b0, float c0) { return b0 + c0 * p; });
      return true;
    case TweenStyle::in_out_quad:
      if (q < 1) {
        each([&](float b0, float c0) { return b0 + c0 / 2 * q * q; });
      } else {
        each([&](float b0, float c0) { return b0 - c0 / 2 * ((q - 1) * (q - 3) - 1); });
      }
      return true;
    case TweenStyle::in_quad:
      each([&](float b0, float c0) { return b0 + c0 * p * p; });
      return true;
    case TweenStyle::out_quad:
      each([&](float b0, float c0) { return b0 - c0 * p * (p - 2); });
      return true;
    case TweenStyle::in_out_cubic:
      if (q < 1) {
        each([&](float b0, float c0) { return b0 + c0 / 2 * q * q * q; });
      } else {
        const float r = q - 2;
        each([&](float b0, float c0) { return b0 + c0 / 2 * (r * r * r + 2); });
      }
      return true;
    case TweenStyle::out_bounce: {
      const float k = bounceOut(p);
      each([&](float b0, float c0) { return b0 + c0 * k; });
      return true;
    }
    case TweenStyle::ease_in_back:
      // Dips behind the start first: at p = 0.5 the factor is 0.25 * (1.35079 - 1.70158), about
      // -0.088.
      each([&](float b0, float c0) { return b0 + c0 * p * p * (kBackPlusOne * p - kBack); });
      return true;
    case TweenStyle::ease_out_back: {
      const float r = p - 1;
      // The same curve turned round: at p = 0.5, r is -0.5 and the factor about 1.088, beyond the
      // end, before it settles at 1.
      each([&](float b0, float c0) { return b0 + c0 * (r * r * (kBackPlusOne * r + kBack) + 1); });
      return true;
    }
    case TweenStyle::ease_in_out_back:
      if (q < 1) {
        each([&](float b0, float c0) { return b0 + c0 / 2 * q * q * (kBackInOutPlusOne * q - kBackInOut); });
      } else {
        const float r = q - 2;
        each([&](float b0, float c0) {
          return b0 + c0 / 2 * (r * r * (kBackInOutPlusOne * r + kBackInOut) + 2);
        });
      }
      return true;
    case TweenStyle::out_elastic: {
      // Exact at both ends; in between only the x components count and all three get the result.
      if (t == 0) {
        out = b;
      } else if (t == d) {
        out = b + c;
      } else {
        const float period = 0.3f * d;
        const float shift = period / 4;
        // The sine is 0 at 7.5% of the run, where the value first meets the end; at 15% it is 1
        // and the factor is 1 + 0.354, an overshoot of about a third.
        const float v = b.x + c.x * (1 + std::pow(2.0f, -10 * p) * std::sin((t - shift) * (2 * plat::kPi) / period));
        out = Vector3{v, v, v};
      }
      return true;
    }
  }
  return false;
}

int FTweener::addTween(TweenStyle tweenStyle, Vector3 startValue, Vector3 endValue, float duration, float delay) {
  if (!validStyle(tweenStyle)) {
    // It still runs its time, but its value never moves.
    plat::Log::errorF("FTweener.addTween: unknown tween style {0}", {static_cast<int>(tweenStyle)});
  }
  const int id = getFreeTweenId();
  if (id < 0) return -1;
  FTween& tw = m_tweens[static_cast<size_t>(id)];
  // removeTween leaves the old tween's fields in the slot, so a repeat count or mirror flag not
  // reset here would carry over.
  tw.alive = true;
  tw.tweenStyle = tweenStyle;
  tw.startVal = startValue;
  tw.endVal = endValue;
  tw.duration = duration;
  tw.time = 0;
  tw.repeatTimes = 1;
  tw.delay = delay;
  tw.mirrored = false;
  // currentVal keeps what the slot last held until the first update writes it.
  m_aliveList[static_cast<size_t>(m_tweensAlive++)] = id;
  return id;
}

int FTweener::addTween(TweenStyle tweenStyle, float startValue, float endValue, float duration, float delay) {
  return addTween(tweenStyle, Vector3{startValue, 0, 0}, Vector3{endValue, 0, 0}, duration, delay);
}

void FTweener::update() {
  update(m_useFixedTimeStep ? m_timeStep : static_cast<float>(plat::Time::deltaTime()));
}

void FTweener::update(float dt) {
  // Every tween running now is served once, in list order. Only the tween being served can leave the
  // list during the pass (tweens have no callbacks), and when it does the next one moves into its place.
  const int running = m_tweensAlive;
  int i = 0;
  for (int served = 0; served < running && i < m_tweensAlive; ++served) {
    const int id = m_aliveList[static_cast<size_t>(i)];
    stepTween(id, dt);
    // With the list 4, 7, 2 and tween 7 ending at index 1, tween 2 moves to index 1; stepping on
    // would skip it for this pass.
    if (m_tweens[static_cast<size_t>(id)].alive) ++i;
  }
}

// Writes the value for the current time first and advances the time afterwards, so a run opens on
// its start value. With a duration of 0.05 and steps of 0.02 the times are 0, 0.02, 0.04 and 0.06;
// the fourth update clamps to the end value and finishes the run.
void FTweener::stepTween(int id, float dt) {
  FTween& tw = m_tweens[static_cast<size_t>(id)];
  if (tw.delay > 0) {
    // Time beyond the delay is not carried into the run: a delay of 0.01 with a step of 0.02 goes
    // to -0.01, and the next update starts at time 0.
    tw.delay -= dt;
    tw.currentVal = tw.startVal;
    return;
  }
  float p = 1;
  if (tw.duration > 0) {
    p = progressOf(tw.time, tw.duration);
    evaluate(tw.tweenStyle, tw.startVal, tw.endVal, tw.time, tw.duration, tw.currentVal);
  } else if (validStyle(tw.tweenStyle)) {
    // No length to ease over: the end value at once.
    tw.currentVal = tw.endVal;
  }
  if (p < 1) {
    tw.time += dt;
    return;
  }
  // A negative count is left alone and so never reaches the 0 that ends the tween. A count set to
  // 0 ends with the current run, just as 1 does.
  if (tw.repeatTimes > 0) --tw.repeatTimes;
  if (tw.repeatTimes == 0) {
    removeTween(id);
    return;
  }
  tw.time = 0;  // overshoot is dropped; the next run starts at its start value
  // For 0 to 10 with two runs, the second goes from 10 to 0, so the ended slot holds 0, the
  // original start.
  if (tw.mirrored) std::swap(tw.startVal, tw.endVal);
}

Vector3 FTweener::getTweenValue(int id) const {
  if (!inRange(id)) {
    plat::Log::errorF("FTweener.getTweenValue: tween id {0} is outside the pool ({1} slots)", {id, m_maxTweens});
    return Vector3{};
  }
  return m_tweens[static_cast<size_t>(id)].currentVal;
}

void FTweener::removeTween(int id) {
  if (!inRange(id)) {
    plat::Log::errorF("FTweener.removeTween: tween id {0} is outside the pool ({1} slots)", {id, m_maxTweens});
    return;
  }
  FTween& tw = m_tweens[static_cast<size_t>(id)];
  if (!tw.alive) return;  // already ended
  // Frees the slot for getFreeTweenId and tells update that the next entry has moved up.
  // currentVal stays for owners still polling it.
  tw.alive = false;
  for (int i = 0; i < m_tweensAlive; ++i) {
    if (m_aliveList[static_cast<size_t>(i)] != id) continue;
    // Shifting, rather than moving the last entry into the gap, keeps the list in order of
    // creation.
    for (int j = i + 1; j < m_tweensAlive; ++j) m_aliveList[static_cast<size_t>(j - 1)] = m_aliveList[static_cast<size_t>(j)];
    --m_tweensAlive;
    m_aliveList[static_cast<size_t>(m_tweensAlive)] = -1;
    return;
  }
}

void FTweener::removeAllTweens() {
  for (FTween& tw : m_tweens) tw = FTween{};
  for (int& e : m_aliveList) e = -1;
  m_tweensAlive = 0;
}

bool FTweener::checkRunning(int id, const char* operation) const {
  if (!inRange(id)) {
    plat::Log::errorF("FTweener.{0}: tween id {1} is outside the pool ({2} slots)", {operation, id, m_maxTweens});
    return false;
  }
  if (!m_tweens[static_cast<size_t>(id)].alive) {
    plat::Log::errorF("FTweener.{0}: tween {1} is not running", {operation, id});
    return false;
  }
  return true;
}

void FTweener::setTweenRepeatTimes(int id, int repeats) {
  if (!checkRunning(id, "setTweenRepeatTimes")) return;
  FTween& tw = m_tweens[static_cast<size_t>(id)];
  // On a mirrored tween the count means round trips: 3 gives 6 runs, the same as setting 3 first
  // and mirroring afterwards.
  tw.repeatTimes = (tw.mirrored && repeats > 0) ? repeats * 2 : repeats;
}

void FTweener::setTweenMirror(int id) {
  if (!checkRunning(id, "setTweenMirror")) return;
  FTween& tw = m_tweens[static_cast<size_t>(id)];
  // Without this a second call would double the count again.
  if (tw.mirrored) return;
  tw.repeatTimes *= 2;
  tw.mirrored = true;
}

int FTweener::getFreeTweenId() const {
  for (int i = 0; i < m_maxTweens; ++i)
    if (!m_tweens[static_cast<size_t>(i)].alive) return i;
  return -1;
}

float FTweener::limitBetween(float value, float min, float max) const {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
