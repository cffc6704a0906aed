/*
 * Plays keyframed clips on a tree of nodes: each step moves the times and weights of the playing
 * states, samples their clips and mixes the samples by weight into node poses and exposed float
 * fields. Poses are written late: a mix is recorded as an owed pass and the nodes it drives are
 * marked, and the sampling happens when a marked node is settled, when the record fills up or when
 * the clips change. Passes that drive a field are written at once. Animator turns named triggers
 * into cross fades, and the runner at the end applies those triggers before it steps the
 * animations of the same frame.
 */
#include "platform/core/Animation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MediaSystems.h"
#include "platform/core/Time.h"
#include "platform/core/internal/Core.h"

namespace plat {
namespace {

media::Registry<Animation>& animations() {
  static auto* r = new media::Registry<Animation>();  // outlives every component, also at exit
  return *r;
}
media::Registry<Animator>& animators() {
  static auto* r = new media::Registry<Animator>();
  return *r;
}

// Bit for bit: a mix's inputs compared with the last one's.
bool same(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool same(const Quaternion& a, const Quaternion& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

float dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
Quaternion scaled(Quaternion q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }
Quaternion added(Quaternion a, Quaternion b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
Quaternion negated(Quaternion q) { return {-q.x, -q.y, -q.z, -q.w}; }

template <class V>
bool sortKeys(std::vector<Keyframe<V>>& keys, std::string_view clip, std::string_view path) {
  bool sorted = std::is_sorted(keys.begin(), keys.end(),
                               [](const Keyframe<V>& a, const Keyframe<V>& b) { return a.time < b.time; });
  if (!sorted) {
    Log::warningF("Animation clip \"{0}\": keys of \"{1}\" out of order; sorted", {clip, path});
    // Stable, so two keys that share a time keep their given order and a sudden jump made of such
    // a pair keeps its direction.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe<V>& a, const Keyframe<V>& b) { return a.time < b.time; });
  }
  return sorted;
}

// Index of the last key at or before `time` (0 when before the first). `hint`, when given, holds the
// index this track's last sample found; a clip plays forward, so the answer is mostly that key or the next
// one, and the search runs only when it is neither. Sorted keys have one answer either way.
template <class V>
size_t keyBefore(const std::vector<Keyframe<V>>& keys, float time, uint32_t* hint = nullptr) {
  if (hint) {
    // The hint can be out of date, for example after a loop or when two states play the same clip,
    // so it is checked against the keys before use. With keys at 0, 1, 2 and 3, hint 0 and time
    // 1.5, the first test fails and the second returns 1.
    const size_t h = *hint;
    const size_t n = keys.size();
    if (h + 1 < n && keys[h].time <= time) {
      if (time < keys[h + 1].time) return h;
      if (h + 2 < n && time < keys[h + 2].time) {
        *hint = static_cast<uint32_t>(h + 1);
        return h + 1;
      }
    }
    const size_t found = keyBefore(keys, time);
    *hint = static_cast<uint32_t>(found);
    return found;
  }
  // Binary search: the key at lo is at or before the time (or lo is 0), and the key at hi is after
  // it (or hi is the size). With times 0, 1, 2, 3 and time 2.5, lo goes to 2, hi to 3, and 2 is
  // returned.
  size_t lo = 0, hi = keys.size();
  while (hi - lo > 1) {
    size_t mid = (lo + hi) / 2;
    if (keys[mid].time <= time) lo = mid; else hi = mid;
  }
  return lo;
}

template <class V, class Lerp>
V sampleKeys(const std::vector<Keyframe<V>>& keys, float time, V fallback, Lerp lerp, uint32_t* hint = nullptr) {
  if (keys.empty()) return fallback;
  // Outside the keys the end values hold. These early returns leave a time strictly between the
  // first and the last key, so the index found below has a key after it.
  if (keys.size() == 1 || time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  size_t i = keyBefore(keys, time, hint);
  const auto& a = keys[i];
  const auto& b = keys[i + 1];
  float span = b.time - a.time;
  float t = span > 0 ? (time - a.time) / span : 1.0f;
  return lerp(a.value, b.value, t);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Exposed fields

float* AnimatedFields::animatedField(std::string_view name) const {
  for (const auto& e : fields_)
    if (e.name == name) return e.field;
  return nullptr;
}

void AnimatedFields::exposeField(std::string_view name, float* field) {
  // A name appears once: exposing it again points it at the new float. The pointer itself is kept,
  // so the float has to live as long as it can be animated.
  for (auto& e : fields_)
    if (e.name == name) {
      e.field = field;
      return;
    }
  fields_.push_back({std::string(name), field});
}

// ---------------------------------------------------------------------------------------------------------
// Clips

float AnimationTrack::endTime() const {
  // Reads just the last key of each list, so the keys must be sorted already. A track without keys
  // ends at 0.
  float t = 0;
  if (!vectorKeys.empty()) t = std::max(t, vectorKeys.back().time);
  if (!rotationKeys.empty()) t = std::max(t, rotationKeys.back().time);
  if (!floatKeys.empty()) t = std::max(t, floatKeys.back().time);
  return t;
}

// The reference points into tracks_, so the callers fill the track before they add another.
AnimationTrack& AnimationClip::addTrack(std::string_view path, AnimatedProperty p, std::string_view field) {
  AnimationTrack t;
  t.path = std::string(path);
  t.property = p;
  t.field = std::string(field);
  tracks_.push_back(std::move(t));
  return tracks_.back();
}

// Works out once what sampling would otherwise repeat: whether the values move at all, and per
// pair of rotation keys the angle and the kind of blend. It has to run after the keys are stored,
// sorted and, for rotations, normalized.
void AnimationTrack::prepare() {
  // a + (a - a) u is a for finite a without a negative zero (that one would come back as +0).
  auto plain = [](float f) { return std::isfinite(f) && !(f == 0 && std::signbit(f)); };
  vectorsStill = !vectorKeys.empty();
  for (const auto& k : vectorKeys)
    vectorsStill = vectorsStill && same(k.value, vectorKeys.front().value) && plain(k.value.x) && plain(k.value.y) &&
                   plain(k.value.z);
  rotationsStill = rotationKeys.size() >= 2;
  for (const auto& k : rotationKeys) rotationsStill = rotationsStill && same(k.value, rotationKeys.front().value);
  rotationSpans.clear();
  // Without a pair of keys there is no span, and sampleRotation takes the general path instead.
  if (rotationKeys.size() < 2) return;
  rotationSpans.resize(rotationKeys.size() - 1);
  for (size_t i = 0; i + 1 < rotationKeys.size(); ++i) {
    // Quaternion::slerp's steps that depend on the keys alone.
    const Quaternion a = rotationKeys[i].value;
    Quaternion b = rotationKeys[i + 1].value;
    RotationSpan& sp = rotationSpans[i];
    double d = static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z +
               static_cast<double>(a.w) * b.w;
    // q and -q are the same rotation, so the end key is flipped when the dot product is negative
    // and the blend takes the shorter way round. A product of -0.5 becomes 0.5 with b negated.
    if (d < 0) {
      b = {-b.x, -b.y, -b.z, -b.w};
      d = -d;
    }
    sp.to = b;
    // Nearly equal keys have a sine close to 0, which the slerp weights would divide by, so they
    // are blended linearly. It also keeps a product rounded above 1 away from acos.
    if (d > 0.9995) {
      // Keys equal bit for bit: (1 - t) a + t a rounds back to a for every t (the weights miss 1 by less than half a
      // float step), so the sample is a normalized.
      sp.kind = same(a, b) ? RotationSpan::Kind::Still : RotationSpan::Kind::Lerp;
      sp.still = a.normalized();
    } else {
      sp.kind = RotationSpan::Kind::Slerp;
      sp.theta = std::acos(d);
      sp.sinTheta = std::sin(sp.theta);
    }
  }
}

// The length only grows: tracks ending at 1.5 and then at 1.0 leave it at 1.5.
void AnimationClip::noteEnd(const AnimationTrack& t) { keysLength_ = std::max(keysLength_, t.endTime()); }

void AnimationClip::addPositionKeys(std::string_view path, std::vector<Keyframe<Vector3>> keys) {
  sortKeys(keys, name_, path);
  auto& t = addTrack(path, AnimatedProperty::Position, {});
  t.vectorKeys = std::move(keys);
  t.prepare();
  noteEnd(t);
}

void AnimationClip::addScaleKeys(std::string_view path, std::vector<Keyframe<Vector3>> keys) {
  sortKeys(keys, name_, path);
  auto& t = addTrack(path, AnimatedProperty::Scale, {});
  t.vectorKeys = std::move(keys);
  t.prepare();
  noteEnd(t);
}

void AnimationClip::addRotationKeys(std::string_view path, std::vector<Keyframe<Quaternion>> keys) {
  sortKeys(keys, name_, path);
  // Normalized before prepare, whose acos of the dot product gives the angle for unit quaternions
  // only.
  for (auto& k : keys) k.value = k.value.normalized();
  auto& t = addTrack(path, AnimatedProperty::Rotation, {});
  t.rotationKeys = std::move(keys);
  t.prepare();
  noteEnd(t);
}

// Each key is converted by itself, so the blend between two keys takes the shorter arc. Keys of 0
// and 270 degrees about one axis turn 90 degrees backwards; a longer turn needs keys in between.
void AnimationClip::addEulerKeys(std::string_view path, std::vector<Keyframe<Vector3>> degrees) {
  std::vector<Keyframe<Quaternion>> keys;
  keys.reserve(degrees.size());
  for (const auto& k : degrees) keys.push_back({k.time, Quaternion::euler(k.value)});
  addRotationKeys(path, std::move(keys));
}

void AnimationClip::addFieldKeys(std::string_view path, std::string_view field, std::vector<Keyframe<float>> keys) {
  sortKeys(keys, name_, path);
  auto& t = addTrack(path, AnimatedProperty::Field, field);
  t.floatKeys = std::move(keys);
  // prepare is not called here, since it works out nothing for float keys.
  noteEnd(t);
}

Vector3 AnimationClip::sampleVector(const AnimationTrack& t, float time, uint32_t* hint) {
  if (t.vectorsStill) return t.vectorKeys.front().value;
  return sampleKeys(
      t.vectorKeys, time, Vector3{}, [](Vector3 a, Vector3 b, float u) { return Vector3::lerp(a, b, u); }, hint);
}

Quaternion AnimationClip::sampleRotation(const AnimationTrack& t, float time, uint32_t* hint) {
  const auto& keys = t.rotationKeys;
  // Covers empty and single-key tracks, and tracks whose spans do not match their keys because
  // prepare has not run since the keys changed.
  if (keys.size() < 2 || t.rotationSpans.size() + 1 != keys.size())
    return sampleKeys(keys, time, Quaternion::identity(),
                      [](Quaternion a, Quaternion b, float u) { return Quaternion::slerp(a, b, u); });
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Tested after the two ends, which return the stored key itself rather than its renormalized
  // copy.
  if (t.rotationsStill) return t.rotationSpans.front().still;
  const size_t i = keyBefore(keys, time, hint);
  const RotationSpan& sp = t.rotationSpans[i];
  if (sp.kind == RotationSpan::Kind::Still) return sp.still;
  // Quaternion::slerp with the keys' part worked out: the same sums in the same order.
  const Keyframe<Quaternion>& ka = keys[i];
  const float span = keys[i + 1].time - ka.time;
  const float u = mathf::clamp01(span > 0 ? (time - ka.time) / span : 1.0f);
  double wa, wb;
  if (sp.kind == RotationSpan::Kind::Lerp) {
    wa = 1 - u;
    wb = u;
  } else {
    // The slerp weights. For theta of 60 degrees and u of 0.5 both are sin 30 / sin 60, about
    // 0.577, and they sum to more than 1 because the blend follows the arc and not the chord.
    wa = std::sin((1 - u) * sp.theta) / sp.sinTheta;
    wb = std::sin(u * sp.theta) / sp.sinTheta;
  }
  const Quaternion a = ka.value, b = sp.to;
  const Quaternion q(static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
                     static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w));
  return q.normalized();
}

float AnimationClip::sampleFloat(const AnimationTrack& t, float time, uint32_t* hint) {
  return sampleKeys(
      t.floatKeys, time, 0.0f, [](float a, float b, float u) { return a + (b - a) * u; }, hint);
}

// ---------------------------------------------------------------------------------------------------------
// States

const std::string& AnimationState::name() const {
  // Static because the method returns a reference; a state without an owner or a valid clip index
  // gets this empty name.
  static const std::string none;
  if (!owner_ || clipIndex_ < 0 || clipIndex_ >= owner_->clipCount()) return none;
  return owner_->clips_[clipIndex_].name;
}

// A looping state's time is not folded back, so this can pass 1: 3 seconds into a 2 second clip
// gives 1.5. A clip of length 0 gives 0.
float AnimationState::normalizedTime() const {
  float len = length();
  return len > 0 ? time / len : 0;
}

void AnimationState::setNormalizedTime(float t) { time = t * length(); }

WrapMode AnimationState::effectiveWrapMode() const {
  // The first setting that is not Default wins: the state's own, then the component's, then the
  // clip's. With none set the clip plays once.
  if (wrapMode != WrapMode::Default) return wrapMode;
  if (owner_ && owner_->wrapMode() != WrapMode::Default) return owner_->wrapMode();
  if (clip_ && clip_->wrapMode != WrapMode::Default) return clip_->wrapMode;
  return WrapMode::Once;
}

void AnimationState::fadeTo(float target, float seconds) {
  fadeTarget_ = target;
  stopWhenFaded_ = target <= 0;
  float gap = std::fabs(target - weight);
  // Nothing is left to fade, so advance will not stop this state even at weight 0; the callers
  // check the weight and stop it themselves.
  if (seconds <= 0 || gap <= 0) {
    weight = target;
    fading_ = false;
    return;
  }
  fadeRate_ = gap / seconds;
  fading_ = true;
}

void AnimationState::stopNow() {
  enabled = false;
  weight = 0;
  time = 0;
  fading_ = false;
  stopWhenFaded_ = false;
  finished_ = false;
  // A queued copy goes back to the pool here, so an index to it kept anywhere else may from now on
  // name another clip's playback.
  if (copyOf_ >= 0) inUse_ = false;
}

// ---------------------------------------------------------------------------------------------------------
// Animation

Animation::Animation() {
  // The copies for queued playback are made up front, so queueing a clip during play creates no
  // state.
  states_.reserve(8 + kQueuedCopies);
  for (int i = 0; i < kQueuedCopies; ++i) {
    auto s = std::make_unique<AnimationState>();
    s->owner_ = this;
    // Any value of 0 or more marks a copy; takeCopy puts in the index of the state it really
    // copies.
    s->copyOf_ = 0;
    s->inUse_ = false;
    states_.push_back(std::move(s));
  }
  animations().add(this);
}

Animation::~Animation() { animations().remove(this); }

std::unique_ptr<Component> Animation::clone() const {
  auto a = std::make_unique<Animation>();
  for (const auto& c : clips_) a->addClip(c.clip, c.name);
  // Clips were added in the same order under the same unique names, so index i names the same
  // clip's own state on both sides. Times, weights and the queue are not copied: the clone starts
  // with nothing playing.
  for (int i = 0; i < clipCount(); ++i) {
    const AnimationState& from = *states_[i];
    AnimationState& to = *a->states_[i];
    to.speed = from.speed;
    to.wrapMode = from.wrapMode;
    to.blendMode = from.blendMode;
  }
  a->defaultClip_ = defaultClip_;
  a->playAutomatically = playAutomatically;
  a->animatePhysics = animatePhysics;
  a->enabled = enabled;
  a->wrapMode_ = wrapMode_;
  return a;
}

int Animation::findClip(std::string_view name) const {
  for (int i = 0; i < clipCount(); ++i)
    if (clips_[i].name == name) return i;
  return -1;
}

// Warns once per name and component, so a call repeated every frame does not flood the log.
void Animation::warnMissing(std::string_view name) const {
  for (const auto& w : warned_)
    if (w == name) return;
  warned_.emplace_back(name);
  Log::warningF("Animation on \"{0}\": no clip named \"{1}\"", {object().name(), name});
}

// Adds a clip under a name, the clip's own when none is given, or replaces the clip that has that
// name. The states keep a fixed layout: first one per clip, in clip order, then the copies. Code
// elsewhere relies on it, using a clip's index as its state's index.
void Animation::addClip(std::shared_ptr<AnimationClip> clip, std::string_view name) {
  if (!clip) {
    Log::warningF("Animation on \"{0}\": empty clip \"{1}\" not added", {object().name(), name});
    return;
  }
  settle();  // what the clips so far mixed, before they change
  std::string n = name.empty() ? clip->name() : std::string(name);
  int existing = findClip(n);
  if (existing >= 0) {
    // Replacing a clip: stop what plays it, keep the state's settings.
    for (auto& s : states_)
      if (s->clipIndex_ == existing && s->inUse_) s->stopNow();
    clips_[existing].clip = std::move(clip);
    // Both lists are indexed by the old clip's tracks; bind fills them again for the new ones.
    clips_[existing].trackTarget.clear();
    clips_[existing].keyHint.clear();
    for (auto& s : states_)
      if (s->clipIndex_ == existing) s->clip_ = clips_[existing].clip;
    bound_ = false;
    bind();  // now, at set-up, rather than at the first frame the model plays (maybe mid-game)
    return;
  }
  ClipEntry e;
  e.name = std::move(n);
  e.clip = clip;
  clips_.push_back(std::move(e));
  auto s = std::make_unique<AnimationState>();
  s->owner_ = this;
  s->clip_ = std::move(clip);
  s->clipIndex_ = clipCount() - 1;
  // A clip's own state goes before the copies.
  states_.insert(states_.begin() + (clipCount() - 1), std::move(s));
  // Queued entries point at copies, which moved up by one.
  for (int q = 0; q < queueCount_; ++q) ++queue_[q].state;
  bound_ = false;
  bind();  // now, at set-up, rather than at the first frame the model plays (maybe mid-game)
}

AnimationClip* Animation::clip(std::string_view name) const {
  int i = findClip(name);
  return i >= 0 ? clips_[i].clip.get() : nullptr;
}

float Animation::clipLength(std::string_view name) const {
  int i = findClip(name);
  if (i < 0) {
    warnMissing(name);
    return 0;
  }
  return clips_[i].clip->length();
}

AnimationState* Animation::ownState(std::string_view name, bool warn) {
  int i = findClip(name);
  if (i < 0) {
    if (warn) warnMissing(name);
    return nullptr;
  }
  return states_[i].get();
}

AnimationState* Animation::state(std::string_view name) { return ownState(name, true); }

// Waiting copies were taken from the pool when they were queued, so they must be given back, or
// later queueing would run out of copies.
void Animation::clearQueue() {
  for (int q = 0; q < queueCount_; ++q) {
    AnimationState& s = *states_[queue_[q].state];
    if (!s.enabled) s.stopNow();  // frees the waiting copy
  }
  queueCount_ = 0;
}

// Plays the clip alone at full weight, dropping the queue and stopping the rest without a fade. A
// clip already playing keeps its time: calling this every frame does not restart it.
bool Animation::play(std::string_view name) {
  int idx = findClip(name);
  if (idx < 0) {
    warnMissing(name);
    return false;
  }
  clearQueue();
  for (int i = 0; i < stateCount(); ++i)
    if (i != idx && states_[i]->enabled) states_[i]->stopNow();
  AnimationState& s = *states_[idx];
  if (!s.enabled) {
    // A clip with negative speed runs backwards and so begins at its end.
    s.time = s.speed < 0 ? s.length() : 0;
    s.enabled = true;
  }
  s.weight = 1;
  s.fading_ = false;
  s.finished_ = false;
  return true;
}

bool Animation::play() {
  if (defaultClip_.empty()) {
    warnMissing("(default clip)");
    return false;
  }
  return play(defaultClip_);
}

// Fades one state in and the other running ones out over the same time. The index may be a clip's
// own state or a copy. A state already playing goes on from its present time and weight; a stopped
// one begins at weight 0.
void Animation::startCrossFade(int idx, float fadeLength) {
  AnimationState& s = *states_[idx];
  if (!s.enabled) {
    s.time = s.speed < 0 ? s.length() : 0;
    s.weight = 0;
    s.enabled = true;
  }
  s.finished_ = false;
  s.fadeTo(1, fadeLength);
  s.stopWhenFaded_ = false;
  for (int i = 0; i < stateCount(); ++i) {
    if (i == idx) continue;
    AnimationState& o = *states_[i];
    if (!o.enabled || o.finished_) continue;  // an ended clip stops at the end of this step anyway
    o.fadeTo(0, fadeLength);
    // With a fade length of 0 the weight is 0 at once and no fade remains that could stop the
    // state later.
    if (o.weight <= 0) o.stopNow();
  }
}

void Animation::crossFade(std::string_view name, float fadeLength) {
  int idx = findClip(name);
  if (idx < 0) {
    warnMissing(name);
    return;
  }
  clearQueue();
  startCrossFade(idx, fadeLength);
}

int Animation::takeCopy(int ofState) {
  // The copies lie behind the clips' own states. Speed and modes are taken over now, so changing
  // the original afterwards does not alter a copy already queued. Returns -1 when none is free.
  for (int i = clipCount(); i < stateCount(); ++i) {
    AnimationState& c = *states_[i];
    if (c.inUse_) continue;
    const AnimationState& o = *states_[ofState];
    c.inUse_ = true;
    c.copyOf_ = ofState;
    c.clip_ = o.clip_;
    c.clipIndex_ = o.clipIndex_;
    c.speed = o.speed;
    c.wrapMode = o.wrapMode;
    c.blendMode = o.blendMode;
    c.enabled = false;
    c.weight = 0;
    c.time = 0;
    c.fading_ = false;
    c.finished_ = false;
    return i;
  }
  return -1;
}

// Plays on a copy, so that a clip can wait in the queue, or fade in again, while its own state is
// still running with another time and weight. Returns null when the clip is unknown, the queue is
// full or no copy is free.
AnimationState* Animation::crossFadeQueued(std::string_view name, float fadeLength, QueueMode mode) {
  int idx = findClip(name);
  if (idx < 0) {
    warnMissing(name);
    return nullptr;
  }
  if (mode == QueueMode::CompleteOthers && queueCount_ >= kMaxQueued) {
    Log::warningF("Animation on \"{0}\": queue full, \"{1}\" dropped", {object().name(), name});
    return nullptr;
  }
  int c = takeCopy(idx);
  if (c < 0) {
    Log::warningF("Animation on \"{0}\": no free queued copy, \"{1}\" dropped", {object().name(), name});
    return nullptr;
  }
  // With nothing playing and nothing waiting there is no end to wait for, so the clip starts now.
  // PlayNow starts in any case and leaves the waiting entries in place.
  if (mode == QueueMode::PlayNow || (queueCount_ == 0 && !isPlaying())) {
    startCrossFade(c, fadeLength);
  } else {
    queue_[queueCount_++] = {c, fadeLength};
  }
  return states_[c].get();
}

// Changes the weight of one clip and leaves the others alone, so the weights may add up to more
// than 1; writeTarget divides by the sum then.
void Animation::blend(std::string_view name, float targetWeight, float fadeLength) {
  AnimationState* s = ownState(name, true);
  if (!s) return;
  if (!s->enabled) {
    if (targetWeight <= 0) return;
    s->time = s->speed < 0 ? s->length() : 0;
    s->weight = 0;
    s->enabled = true;
  }
  s->fadeTo(targetWeight, fadeLength);
  if (s->weight <= 0 && targetWeight <= 0) s->stopNow();
}

void Animation::stop() {
  clearQueue();
  for (auto& s : states_)
    if (s->enabled) s->stopNow();
}

void Animation::stop(std::string_view name) {
  int idx = findClip(name);
  if (idx < 0) {
    warnMissing(name);
    return;
  }
  int w = 0;
  // Closes the gaps in place and keeps the order: stopping A in a queue of A, B, A leaves B. It
  // comes before the states are stopped, since stopping frees the copies that the removed entries
  // point at.
  for (int q = 0; q < queueCount_; ++q)
    if (states_[queue_[q].state]->clipIndex_ != idx) queue_[w++] = queue_[q];
  queueCount_ = w;
  for (auto& s : states_)
    if (s->clipIndex_ == idx && s->inUse_) s->stopNow();
}

void Animation::rewind(std::string_view name) {
  int idx = findClip(name);
  if (idx < 0) {
    warnMissing(name);
    return;
  }
  // Reaches the queued copies of the clip that are playing as well; stopped states are left alone,
  // as they get their start time when they begin.
  for (auto& s : states_)
    if (s->clipIndex_ == idx && s->enabled) s->time = s->speed < 0 ? s->length() : 0;
}

bool Animation::isPlaying() const {
  for (const auto& s : states_)
    if (s->enabled) return true;
  return false;
}

bool Animation::isPlaying(std::string_view name) const {
  int idx = findClip(name);
  if (idx < 0) return false;
  for (const auto& s : states_)
    if (s->enabled && s->clipIndex_ == idx) return true;
  return false;
}

// --- binding ---

namespace {
constexpr size_t kOwedPasses = 128;   // steps' mixes kept at most before they are written
constexpr size_t kOwedSamples = 256;  // their samples (more when the clips are many)
}  // namespace

void Animation::bind() {
  if (bound_) return;
  // mix settles once the room left is below one sample per state, so recording a pass does not
  // have to grow the array during play.
  owed_.reserve(std::max(kOwedSamples, states_.size() * 4));
  pendingPassEnd_.reserve(kOwedPasses);
  // A new count makes every clip's markedAt out of date, so the next mix finds and marks the nodes
  // again.
  ++marks_;
  for (auto& c : clips_) {
    const auto& tracks = c.clip->tracks();
    c.trackTarget.assign(tracks.size(), -1);
    c.keyHint.assign(tracks.size(), 0);
    c.targets.clear();
    c.drivesField = false;
    c.markedAt = 0;
    for (size_t i = 0; i < tracks.size(); ++i) {
      const AnimationTrack& tr = tracks[i];
      int found = -1;
      // A target is one property of one node, shared by the clips. If a walk and a run clip both
      // turn the same node, both tracks get the same index and their samples end up in one sum.
      // Targets already known are kept, so their indices stay valid.
      for (size_t t = 0; t < targets_.size(); ++t) {
        const Target& tg = targets_[t];
        if (tg.property == tr.property && tg.path == tr.path && tg.field == tr.field) {
          found = static_cast<int>(t);
          break;
        }
      }
      if (found < 0) {
        Target tg;
        tg.path = tr.path;
        tg.property = tr.property;
        tg.field = tr.field;
        targets_.push_back(std::move(tg));
        found = static_cast<int>(targets_.size()) - 1;
      }
      c.trackTarget[i] = found;
      if (std::find(c.targets.begin(), c.targets.end(), found) == c.targets.end()) c.targets.push_back(found);
      c.drivesField = c.drivesField || tr.property == AnimatedProperty::Field;
    }
  }
  // Per clip and target its tracks, in order.
  for (auto& c : clips_) {
    c.firstTrack.assign(targets_.size(), -1);
    c.nextTrack.assign(c.trackTarget.size(), -1);
    // Walks backwards because each track is put at the head of its chain. With tracks 0 and 2 on
    // one target, 2 goes in first and 0 before it, which gives 0, 2: the clip's own order.
    for (size_t i = c.trackTarget.size(); i-- > 0;) {
      const int ti = c.trackTarget[i];
      if (ti < 0) continue;
      c.nextTrack[i] = c.firstTrack[static_cast<size_t>(ti)];
      c.firstTrack[static_cast<size_t>(ti)] = static_cast<int>(i);
    }
  }
  // The targets on one node (its position, rotation and scale) in a chain from the first.
  for (size_t t = 0; t < targets_.size(); ++t) {
    Target& tg = targets_[t];
    // A node's slot has room for one target index, so the targets of a node are linked. Position,
    // rotation and scale with indices 0, 1 and 2 form the chain 0, 1, 2, and all three have 0 as
    // their first.
    tg.firstOnNode = static_cast<int>(t);
    tg.nextOnNode = -1;
    if (tg.property == AnimatedProperty::Field) continue;
    for (size_t u = 0; u < t; ++u) {
      Target& other = targets_[u];
      if (other.property == AnimatedProperty::Field || other.path != tg.path) continue;
      tg.firstOnNode = other.firstOnNode;
      int last = static_cast<int>(u);
      while (targets_[static_cast<size_t>(last)].nextOnNode >= 0) last = targets_[static_cast<size_t>(last)].nextOnNode;
      targets_[static_cast<size_t>(last)].nextOnNode = static_cast<int>(t);
      break;
    }
  }
  bound_ = true;
}

// Makes the target's node, and for a field its float, usable again. A node that died is looked up
// anew by path, where an empty path means the component's own node. False means there is nothing
// to write to; that is logged once per target.
bool Animation::resolve(Target& t) {
  if (!t.node.alive()) {
    t.host = nullptr;
    t.value = nullptr;
    Transform n = t.path.empty() ? transform() : transform().find(t.path);
    if (!n.alive()) {
      if (!t.missingLogged) {
        t.missingLogged = true;
        Log::warningF("Animation on \"{0}\": no node \"{1}\"", {object().name(), t.path});
      }
      return false;
    }
    t.node = n.object();
  }
  if (t.property != AnimatedProperty::Field) return true;
  // The float belongs to its host component, so the pointer is used again only if that component
  // still sits at the same index of the node.
  if (t.host && t.hostIndex < t.node.componentCount() && t.node.componentAt(t.hostIndex) == t.host) return true;
  t.host = nullptr;
  t.value = nullptr;
  // The first component that exposes the name wins.
  for (int i = 0, n = t.node.componentCount(); i < n; ++i) {
    auto* fields = dynamic_cast<AnimatedFields*>(t.node.componentAt(i));
    if (!fields) continue;
    if (float* v = fields->animatedField(t.field)) {
      t.host = t.node.componentAt(i);
      t.hostIndex = i;
      t.value = v;
      return true;
    }
  }
  if (!t.missingLogged) {
    t.missingLogged = true;
    Log::warningF("Animation on \"{0}\": no field \"{1}\" on node \"{2}\"", {object().name(), t.field, t.path});
  }
  return false;
}

// --- stepping ---

void Animation::advance(float dt) {
  for (auto& sp : states_) {
    AnimationState& s = *sp;
    if (!s.enabled) continue;
    s.finished_ = false;
    s.time += dt * s.speed;
    float len = s.length();
    // Only Once ends a state. In the other modes time runs on without a limit and mix folds it
    // into the clip.
    if (s.effectiveWrapMode() == WrapMode::Once) {
      if (s.speed >= 0 && s.time >= len) {
        s.time = len;
        s.finished_ = true;
      } else if (s.speed < 0 && s.time <= 0) {
        s.time = 0;
        s.finished_ = true;
      }
    }
    if (s.fading_) {
      float gap = s.fadeTarget_ - s.weight;
      float stepW = s.fadeRate_ * dt;
      // The small margin lets a fade arrive in the step where rounding leaves it a hair short.
      // From 0.25 to 1 at 2.5 per second, steps of 0.1 seconds add 0.25 each and arrive at the
      // third.
      if (stepW >= std::fabs(gap) - 1e-6f) {
        s.weight = s.fadeTarget_;
        s.fading_ = false;
      } else {
        s.weight += gap > 0 ? stepW : -stepW;
      }
      if (!s.fading_ && s.stopWhenFaded_ && s.weight <= 0) s.stopNow();
    }
  }
}

// Starts the next waiting clip once all enabled states have finished. The started clip is itself
// enabled and unfinished, so the next turn of the loop returns and a call starts one clip at most.
void Animation::runQueue() {
  while (queueCount_ > 0) {
    for (const auto& s : states_)
      if (s->enabled && !s->finished_) return;  // something still plays
    Queued head = queue_[0];
    for (int q = 1; q < queueCount_; ++q) queue_[q - 1] = queue_[q];
    --queueCount_;
    startCrossFade(head.state, head.fadeLength);
  }
}

// Records one sample per contributing state, then either leaves the pass owed or writes it at
// once. It keeps clip index, time and weight, so later changes to the states do not alter what was
// recorded.
void Animation::mix(MixPass pass) {
  if (!bound_) bind();
  if (pendingPassEnd_.size() >= kOwedPasses || owed_.capacity() - owed_.size() < states_.size()) settle();
  const size_t from = owed_.size();
  for (const auto& sp : states_) {
    const AnimationState& s = *sp;
    if (!s.enabled || s.weight <= 0 || !s.clip_) continue;
    if ((pass == MixPass::Finished && !s.finished_) || (pass == MixPass::Running && s.finished_)) continue;
    float len = s.length();
    float t;
    switch (s.effectiveWrapMode()) {
      // For a clip of 2 seconds at time 2.5, Loop samples at 0.5, PingPong at 1.5 on the way back,
      // and the rest hold the end at 2.
      case WrapMode::Loop: t = mathf::repeat(s.time, len); break;
      case WrapMode::PingPong: t = mathf::pingPong(s.time, len); break;
      default: t = mathf::clamp(s.time, 0, len); break;
    }
    owed_.push_back({s.clipIndex_, t, s.weight});
  }
  if (owed_.size() == from) return;  // nothing plays: the nodes are left alone
  // A pass is stored as the end of its samples: passes of 2 and 3 samples give 2 and 5, and each
  // begins where the one before ended.
  pendingPassEnd_.push_back(static_cast<uint32_t>(owed_.size()));
  if (!mayOwe(from)) settle();
}

// Whether the pass whose samples start at `from` may wait: every node it drives is found and is a node
// (fields are read by their behaviours, which nothing here can see). Marks the nodes, so that what reads
// or writes one of them writes its pose first. A sample's weight is above 0, so the pass drives exactly
// its clips' targets; a clip whose targets were found and marked since marks were last lost is not looked
// at again.
bool Animation::mayOwe(size_t from) {
  // Without a valid id this component cannot be entered in a slot as the owner of its pose, so the
  // pass cannot wait.
  if (id().generation == 0) return false;
  bool marked = true;
  for (size_t k = from; k < owed_.size(); ++k) {
    const ClipEntry& ce = clips_[owed_[k].clip];
    if (ce.drivesField) return false;
    marked = marked && ce.markedAt == marks_;
  }
  if (marked) return true;
  // As the mix finds them: in target order (a missing node warns once, in that order).
  for (auto& t : targets_) t.weight = 0;
  // The weight serves as a plain flag here for the targets this pass drives; settleTarget sets it
  // back to 0 before it sums.
  for (size_t k = from; k < owed_.size(); ++k)
    for (const int ti : clips_[owed_[k].clip].targets) targets_[ti].weight = 1;
  auto& core = detail::core();
  // All nodes are checked before the first one is marked, so the marking loop below can rely on
  // each slot being there.
  for (auto& tg : targets_)
    if (tg.weight > 0 && !core.slot(tg.node.id()) && !resolve(tg)) return false;
  const ComponentId self = id();
  for (size_t ti = 0; ti < targets_.size(); ++ti) {
    if (targets_[ti].weight <= 0) continue;
    detail::ObjectSlot* slot = core.slot(targets_[ti].node.id());
    if (slot->poseOwner == self) continue;
    if (slot->poseOwner.generation != 0) {
      // Another Animation drives the node too: its older mix goes first, and it marks the node again.
      detail::settle(*slot);
      if (Component* c = detail::liveComponent(slot->poseOwner)) ++static_cast<Animation*>(c)->marks_;
    }
    slot->poseOwner = self;
    // The first target of the node's chain is stored, whichever of its properties this pass
    // drives, so that all of them can be reached from the mark.
    slot->poseTarget = static_cast<uint32_t>(targets_[ti].firstOnNode);
  }
  for (size_t k = from; k < owed_.size(); ++k) clips_[owed_[k].clip].markedAt = marks_;
  return true;
}

void Animation::settle() {
  // Writing a pose can lead back here through another owner's settling; the flag stops a second
  // run over the same record.
  if (pendingPassEnd_.empty() || settling_) return;
  settling_ = true;
  for (uint32_t ti = 0; ti < targets_.size(); ++ti) settleTarget(ti);
  owed_.clear();
  pendingPassEnd_.clear();
  // settledTo counts passes of the record just cleared, so it has to start again at 0 with it.
  for (auto& tg : targets_) tg.settledTo = 0;
  settling_ = false;
}

// The owed passes one node has not had yet, written to it. Nodes mix apart (each from its own sums and
// its own present value), so one may catch up alone: each pass's samples in the order the mix takes them,
// states first, then tracks.
void Animation::settleTarget(uint32_t ti) {
  Target& tg = targets_[ti];
  const uint32_t passes = static_cast<uint32_t>(pendingPassEnd_.size());
  if (tg.settledTo >= passes) return;
  // Samples of pass p run from the end of pass p - 1 up to its own end.
  auto passBegin = [&](uint32_t p) { return p == 0 ? 0u : pendingPassEnd_[p - 1]; };
  // The total weight a pass puts on this target. A clip with two tracks on the target counts
  // twice, just as in the sum below.
  auto weightIn = [&](uint32_t p) {
    float w = 0;
    for (uint32_t k = passBegin(p); k < pendingPassEnd_[p]; ++k) {
      const ClipEntry& ce = clips_[static_cast<size_t>(owed_[k].clip)];
      for (int tr = ce.firstTrack[ti]; tr >= 0; tr = ce.nextTrack[static_cast<size_t>(tr)]) w += owed_[k].weight;
    }
    return w;
  };
  // The last pass that sets the node whole (weight 1 or more): what the passes before wrote, it overwrites.
  uint32_t from = tg.settledTo;
  // Searches from the newest pass back. With weights 0.4, 1 and 0.3 it stops at the second: the
  // first is skipped and the third is blended over the result. If no pass reaches 1, all those
  // still owed are written in turn, as each builds on the one before.
  for (uint32_t p = passes; p-- > tg.settledTo;)
    if (weightIn(p) >= 1) {
      from = p;
      break;
    }
  tg.settledTo = passes;  // before the writes, which pass the node's mark
  for (uint32_t p = from; p < passes; ++p) {
    tg.sumV = Vector3{};
    // All zeros and not the identity, since weighted quaternions are added to it.
    tg.sumQ = Quaternion{0, 0, 0, 0};
    tg.sumF = 0;
    tg.weight = 0;
    for (uint32_t k = passBegin(p); k < pendingPassEnd_[p]; ++k) {
      const OwedSample& o = owed_[k];
      ClipEntry& ce = clips_[o.clip];
      const auto& tracks = ce.clip->tracks();
      const float t = o.time;
      const float w = o.weight;
      for (int track = ce.firstTrack[ti]; track >= 0; track = ce.nextTrack[static_cast<size_t>(track)]) {
        const AnimationTrack& tr = tracks[static_cast<size_t>(track)];
        uint32_t* hint = &ce.keyHint[static_cast<size_t>(track)];
        switch (tr.property) {
          case AnimatedProperty::Position:
          case AnimatedProperty::Scale: tg.sumV += AnimationClip::sampleVector(tr, t, hint) * w; break;
          case AnimatedProperty::Rotation: {
            Quaternion q = AnimationClip::sampleRotation(tr, t, hint);
            // Turned to the same side as the sum so far: q and -q are one rotation, but added with
            // opposite signs they would cancel out.
            if (tg.weight > 0 && dot(tg.sumQ, q) < 0) q = negated(q);
            tg.sumQ = added(tg.sumQ, scaled(q, w));
            break;
          }
          case AnimatedProperty::Field: tg.sumF += AnimationClip::sampleFloat(tr, t, hint) * w; break;
        }
        tg.weight += w;
      }
    }
    // A pass that does not drive this target leaves it as it is.
    if (tg.weight > 0) writeTarget(tg);
  }
}

// One node's mix (the sums in tg) written to it.
void Animation::writeTarget(Target& tg) {
  auto& core = detail::core();
  // A node's pose read straight from its slot, looked up once (resolve finds the node again when it died).
  detail::ObjectSlot* slot = tg.property == AnimatedProperty::Field ? nullptr : core.slot(tg.node.id());
  // The slot lookup comes first because it is the short way; resolve searches by path only when
  // the node is gone or was never found. Fields have no slot and go through resolve each time,
  // which checks their host.
  if (!slot) {
    if (!resolve(tg)) return;
    if (tg.property != AnimatedProperty::Field) slot = core.slot(tg.node.id());
  }
  // Another Animation's older mix of the node goes first.
  if (slot && slot->poseOwner.generation != 0 && !(slot->poseOwner == id())) detail::settle(*slot);
  const float W = tg.weight;
  switch (tg.property) {
    case AnimatedProperty::Position:
    case AnimatedProperty::Scale: {
      const bool position = tg.property == AnimatedProperty::Position;
      const Vector3 cur = position ? slot->localPosition : slot->localScale;
      // The write is skipped when the node still holds what was written last and the inputs are
      // the same bits. Below weight 1 the result also depends on the value before the write, so
      // that has to match too; otherwise a partial weight would stop moving the node after one
      // step.
      if (tg.written && same(tg.heldV, cur) && same(tg.lastSumV, tg.sumV) && tg.lastWeight == W &&
          (W >= 1 || same(tg.lastCurV, cur)))
        break;  // it would write what the node holds
      // From weight 1 up the sum is averaged: 0.75 and 0.75 are divided by 1.5. Below 1 the node's
      // present value fills the rest: a sample of 4 at weight 0.25 over a present 8 gives 1 + 6 =
      // 7.
      Vector3 v = W >= 1 ? tg.sumV / W : tg.sumV + cur * (1 - W);
      // As Transform's setters write it (they would first write what this node is owed: nothing now).
      (position ? slot->localPosition : slot->localScale) = v;
      slot->poseChanged();
      tg.written = true;
      tg.lastWeight = W;
      tg.lastSumV = tg.sumV;
      tg.lastCurV = cur;
      tg.heldV = position ? slot->localPosition : slot->localScale;
      break;
    }
    case AnimatedProperty::Rotation: {
      const Quaternion cur = slot->localRotation;
      if (tg.written && same(tg.heldQ, cur) && same(tg.lastSumQ, tg.sumQ) && tg.lastWeight == W &&
          (W >= 1 || same(tg.lastCurQ, cur)))
        break;  // it would write what the node holds
      Quaternion q;
      if (W >= 1) {
        q = tg.sumQ.normalized();
      } else {
        // The present rotation is brought to the same side as the sum, so the blend takes the
        // shorter way.
        Quaternion c = dot(tg.sumQ, cur) < 0 ? negated(cur) : cur;
        q = added(tg.sumQ, scaled(c, 1 - W)).normalized();
      }
      slot->localRotation = q.normalized();
      slot->poseChanged();
      tg.written = true;
      tg.lastWeight = W;
      tg.lastSumQ = tg.sumQ;
      tg.lastCurQ = cur;
      tg.heldQ = slot->localRotation;
      break;
    }
    case AnimatedProperty::Field: {
      float cur = *tg.value;
      *tg.value = W >= 1 ? tg.sumF / W : tg.sumF + cur * (1 - W);
      break;
    }
  }
}

// One step: advance the states, record the finished ones, start what is queued, record the running
// ones, and stop the finished ones last, because both runQueue and the first mix still need their
// finished flag.
void Animation::step(float dt) {
  if (!autoPlayed_) {
    // Set on the first step whatever happens, so the default clip starts by itself once at most,
    // and not over something already playing or queued.
    autoPlayed_ = true;
    if (playAutomatically && !defaultClip_.empty() && !isPlaying() && queueCount_ == 0) play(defaultClip_);
  }
  advance(dt);
  // Clips that ended write their last pose first, so the nodes keep it wherever nothing else drives them,
  // also when a queued clip takes over in this same step.
  bool finished = false;
  for (const auto& s : states_) finished = finished || (s->enabled && s->finished_);
  if (finished) mix(MixPass::Finished);
  runQueue();
  mix(MixPass::Running);
  for (auto& s : states_)
    if (s->enabled && s->finished_) s->stopNow();
}

// Mixes the states as they stand, without moving time, so a time or weight set by hand can be
// brought to the nodes.
void Animation::sample() { mix(MixPass::All); }

namespace detail {

void settlePose(ObjectSlot& s) {
  // Only an Animation marks a slot, and a component's id is its own while it is attached.
  if (Component* c = liveComponent(s.poseOwner))
    static_cast<Animation*>(c)->settleNode(s.poseTarget);
  else
    s.poseOwner = {};  // its Animation is gone
}

// Writes what the node is owed and takes the mark off. Raising marks_ makes the Animation mark the
// node again at its next mix; without that it would take its clips as marked and owe poses that
// nothing could find from the node.
void dropPose(ObjectSlot& s) {
  if (s.poseOwner.generation == 0) return;
  if (Component* c = liveComponent(s.poseOwner)) {
    auto* a = static_cast<Animation*>(c);
    a->settleNode(s.poseTarget);
    ++a->marks_;
  }
  s.poseOwner = {};
}

// Brings all nodes up to date at once, over every registered Animation that still owes steps.
void settleAllPoses() {
  auto& reg = animations();
  for (size_t i = 0; i < reg.size(); ++i)
    if (Animation* a = reg.at(i); a && a->owedSteps() > 0) a->settle();
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------------------
// Animator

Animator::Animator() { animators().add(this); }
Animator::~Animator() { animators().remove(this); }

std::unique_ptr<Component> Animator::clone() const {
  auto a = std::make_unique<Animator>();
  a->triggers_ = triggers_;
  // The clone gets the trigger definitions but none of the pending ones.
  for (auto& t : a->triggers_) t.set = false;
  return a;
}

void Animator::addTrigger(std::string_view name, std::string_view clip, float fadeLength, std::string_view returnClip) {
  for (auto& t : triggers_)
    if (t.name == name) {
      // A name that exists gets the new clips and fade; if it is pending, it stays so and plays
      // the new clip.
      t.clip = std::string(clip);
      t.returnClip = std::string(returnClip);
      t.fadeLength = fadeLength;
      return;
    }
  triggers_.push_back({std::string(name), std::string(clip), std::string(returnClip), fadeLength, false});
}

bool Animator::hasTrigger(std::string_view name) const {
  for (const auto& t : triggers_)
    if (t.name == name) return true;
  return false;
}

bool Animator::isSet(std::string_view name) const {
  for (const auto& t : triggers_)
    if (t.name == name) return t.set;
  return false;
}

// Just notes the request; apply acts on it after the frame's update. Setting a trigger several
// times before then plays it once.
void Animator::setTrigger(std::string_view name) {
  for (auto& t : triggers_)
    if (t.name == name) {
      t.set = true;
      return;
    }
  for (const auto& w : warned_)
    if (w == name) return;
  warned_.emplace_back(name);
  Log::warningF("Animator on \"{0}\": no trigger \"{1}\"", {object().name(), name});
}

void Animator::resetTrigger(std::string_view name) {
  for (auto& t : triggers_)
    if (t.name == name) t.set = false;
}

void Animator::apply() {
  for (auto& t : triggers_) {
    if (!t.set) continue;
    // Cleared before anything can fail, so a trigger without an Animation or a clip is dropped and
    // not tried again each frame.
    t.set = false;
    Animation* anim = object().getComponent<Animation>();
    if (!anim) {
      Log::warningF("Animator on \"{0}\": trigger \"{1}\" has no animation to play", {object().name(), t.name});
      continue;
    }
    AnimationState* s = anim->state(t.clip);
    if (!s) continue;
    // A looping clip would never finish, and the return clip queued below waits for the end.
    s->wrapMode = WrapMode::Once;
    // Restart the clip when it is still playing from the last trigger.
    if (s->enabled) s->time = s->speed < 0 ? s->length() : 0;
    // crossFade empties the queue, so the return clip must be queued after it. If two triggers are
    // pending, the later one drops the return clip the earlier one queued.
    anim->crossFade(t.clip, t.fadeLength);
    if (!t.returnClip.empty()) anim->crossFadeQueued(t.returnClip, t.fadeLength, QueueMode::CompleteOthers);
  }
}

// ---------------------------------------------------------------------------------------------------------
// The system

namespace media {

class AnimationRunner final : public EngineSystem {
 public:
  // Animations with animatePhysics set are stepped here with the fixed time step, the others after
  // the update with the frame's time; run picks by that flag, so none is stepped in both.
  void afterFixedStep() override { run(true, static_cast<float>(Time::fixedDeltaTime())); }
  void afterUpdate() override {
    {
      // Triggers go before the animations, so a cross fade asked for during this update already
      // moves in this frame.
      auto& reg = animators();
      reg.compact();
      Registry<Animator>::Walk walk(reg);
      for (size_t i = 0; i < reg.size(); ++i) {
        Animator* a = reg.at(i);
        if (a && detail::liveAndActive(a->object().id())) a->apply();
      }
    }
    run(false, static_cast<float>(Time::deltaTime()));
  }

 private:
  static void run(bool physics, float dt) {
    auto& reg = animations();
    reg.compact();
    Registry<Animation>::Walk walk(reg);
    for (size_t i = 0; i < reg.size(); ++i) {
      Animation* a = reg.at(i);
      if (!a || !a->enabled || a->animatePhysics != physics) continue;
      SceneObject o = a->object();
      // Objects that are inactive or gone are not stepped: their states keep time and weight and
      // go on from there.
      if (!detail::liveAndActive(o.id())) continue;
      a->step(dt);
    }
  }
};

EngineSystem* animationSystem() {
  static auto* s = new AnimationRunner();
  return s;
}

int liveAnimations() { return animations().live(); }

}  // namespace media
}  // namespace plat
