#pragma once
// Keyframe animation on a model's node tree.
//
// An AnimationClip holds tracks: each drives one property of one node, found by slash path below the
// animated object ("" is the object itself): local position, local rotation, local scale, or a float
// field that a behaviour on that node exposes by name (AnimatedFields). Keys interpolate linearly
// (rotations by spherical interpolation).
//
// The Animation component holds clips by name, one AnimationState each, and mixes the enabled states by
// weight every rendered frame (or every fixed step when animatePhysics is set). Per property, with W the
// sum of the weights of the Blend states that drive it:
//   W >= 1: the weighted mean of their values;
//   0 < W < 1: the weighted values plus (1 - W) of the property's present value, so a clip fading in
//              starts from wherever the node is;
//   W == 0: the property is left alone, so a node keeps its last pose when its clips stop.
// Blend is the only blend mode: the game sets it on its states and mixes nothing additively.
//
// Wrap modes: a state's own mode, else the component's, else the clip's, else Once. Once plays to the end,
// samples the last pose and stops (the node keeps that pose); Loop and PingPong run on; ClampForever holds
// the last pose and keeps playing. A state's time runs on past the length for looped clips, so
// normalizedTime counts the loops.
//
// Cross-fades: crossFade(name, t) fades the named state to weight 1 and every other playing state to 0
// over t seconds (linearly, both reaching their target at t); a state that reaches 0 stops. play, crossFade
// and stop drop any clips still waiting in the queue. crossFadeQueued plays a copy of the clip's state, at
// once (PlayNow) or when every other state has stopped playing (CompleteOthers), so one clip can be queued
// behind itself.
//
// Poses are written when they are read. A step works out which states mix, with what weight and sample
// time, and keeps that (room for 128 steps; when it is full, every node is written). Whatever reads or
// writes a driven node (its local pose, or the world pose of it or of anything below it) first has that
// node written; so do copying or destroying it and a component leaving its object. Nodes mix apart, so
// each catches up alone, from the last kept mix that set it whole (weight 1 or more), and then holds, bit
// for bit, what it would have held had every step written at once. Steps nobody reads cost no sampling.
// A mix that drives an exposed field is written at once: behaviours read their fields directly.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace plat {

namespace media {
template <class T>
class Registry;
class AnimationRunner;
}  // namespace media
namespace detail {
struct ObjectSlot;
void settlePose(ObjectSlot& s);
void dropPose(ObjectSlot& s);
}  // namespace detail

enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };
enum class AnimationBlendMode { Blend = 0 };
enum class QueueMode { CompleteOthers = 0, PlayNow = 2 };

enum class AnimatedProperty : uint8_t { Position, Rotation, Scale, Field };

// A behaviour that lets clips drive some of its float fields by name. Expose the fields in the
// constructor, so copies made by factory expose theirs too:
//   class Pulse : public Behaviour, public AnimatedFields {
//    public:
//     Pulse() { exposeField("localScale", &localScale); }
//     float localScale = 1;
//   };
class AnimatedFields {
 public:
  AnimatedFields() = default;
  AnimatedFields(const AnimatedFields&) = delete;
  AnimatedFields& operator=(const AnimatedFields&) = delete;
  virtual ~AnimatedFields() = default;

  // The exposed field with this name, or nullptr.
  float* animatedField(std::string_view name) const;

 protected:
  void exposeField(std::string_view name, float* field);

 private:
  struct Entry {
    std::string name;
    float* field;
  };
  std::vector<Entry> fields_;
};

template <class V>
struct Keyframe {
  float time = 0;
  V value{};
};

// What a rotation track's sampling needs of two neighbouring keys, worked out once when the keys are added
// (Quaternion::slerp's own steps, so samples come out the same).
struct RotationSpan {
  enum class Kind : uint8_t { Still, Lerp, Slerp };
  Kind kind = Kind::Lerp;
  Quaternion to;        // the later key, turned to the earlier one's side
  Quaternion still;     // Still: the (equal) keys normalized, the value everywhere between them
  double theta = 0;     // Slerp: the angle between the keys, and its sine
  double sinTheta = 1;
};

struct AnimationTrack {
  std::string path;   // node below the animated object; "" for the object itself
  AnimatedProperty property = AnimatedProperty::Position;
  std::string field;  // the exposed field's name, for Field tracks
  std::vector<Keyframe<Vector3>> vectorKeys;     // Position and Scale
  std::vector<Keyframe<Quaternion>> rotationKeys;
  std::vector<Keyframe<float>> floatKeys;        // Field
  // Worked out from the keys by prepare (the clip calls it; call it again after changing keys in place):
  std::vector<RotationSpan> rotationSpans;  // per pair of neighbouring rotation keys
  bool vectorsStill = false;                // every vector key the same value: the sample at any time
  bool rotationsStill = false;              // every rotation key the same

  float endTime() const;
  void prepare();
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  // Seconds: the explicit length when set, else the time of the last key of any track.
  float length() const { return length_ >= 0 ? length_ : keysLength_; }
  void setLength(float seconds) { length_ = seconds; }
  WrapMode wrapMode = WrapMode::Default;

  // Keys must be in ascending time; out-of-order keys are sorted, with one warning.
  void addPositionKeys(std::string_view path, std::vector<Keyframe<Vector3>> keys);
  void addScaleKeys(std::string_view path, std::vector<Keyframe<Vector3>> keys);
  void addRotationKeys(std::string_view path, std::vector<Keyframe<Quaternion>> keys);
  // Rotation keys given as Euler degrees (the engine's z, x, y order).
  void addEulerKeys(std::string_view path, std::vector<Keyframe<Vector3>> degrees);
  void addFieldKeys(std::string_view path, std::string_view field, std::vector<Keyframe<float>> keys);

  const std::vector<AnimationTrack>& tracks() const { return tracks_; }

  // A track's value at `time` (clamped to its keys). `hint` (optional) keeps the key index the last sample
  // of this track found, so samples moving on through the clip skip the search; any value gives the same
  // sample.
  static Vector3 sampleVector(const AnimationTrack& t, float time, uint32_t* hint = nullptr);
  static Quaternion sampleRotation(const AnimationTrack& t, float time, uint32_t* hint = nullptr);
  static float sampleFloat(const AnimationTrack& t, float time, uint32_t* hint = nullptr);

 private:
  AnimationTrack& addTrack(std::string_view path, AnimatedProperty p, std::string_view field);
  void noteEnd(const AnimationTrack& t);
  std::string name_;
  float length_ = -1;
  float keysLength_ = 0;
  std::vector<AnimationTrack> tracks_;
};

class Animation;

// The playback of one clip on one Animation component.
class AnimationState {
 public:
  const std::string& name() const;  // the clip's name on its Animation
  const AnimationClip* clip() const { return clip_.get(); }
  float length() const { return clip_ ? clip_->length() : 0; }

  float time = 0;       // seconds into the clip; runs on past the length for looped clips
  float speed = 1;      // playback rate; the observed length is length / speed
  float weight = 0;
  bool enabled = false; // playing; set by play, crossFade and blend, cleared when the state stops
  WrapMode wrapMode = WrapMode::Default;
  AnimationBlendMode blendMode = AnimationBlendMode::Blend;

  float normalizedTime() const;
  void setNormalizedTime(float t);
  // The weight a running fade is heading for (the weight itself when none runs).
  float targetWeight() const { return fading_ ? fadeTarget_ : weight; }
  bool fading() const { return fading_; }
  // A copy made by crossFadeQueued; it goes back to the pool when it stops.
  bool isQueuedCopy() const { return copyOf_ >= 0; }
  // The wrap mode in force (own, else the component's, else the clip's, else Once).
  WrapMode effectiveWrapMode() const;

 private:
  friend class Animation;
  void fadeTo(float target, float seconds);
  void stopNow();

  std::shared_ptr<AnimationClip> clip_;
  const Animation* owner_ = nullptr;
  int clipIndex_ = -1;
  int copyOf_ = -1;       // for queued copies: the index of the state copied; -1 for a clip's own state
  bool inUse_ = true;     // queued copies are free when false
  bool fading_ = false;
  bool stopWhenFaded_ = false;
  float fadeTarget_ = 0;
  float fadeRate_ = 0;    // weight per second
  bool finished_ = false; // a Once state that reached its end this step
};

class Animation : public Component {
 public:
  static constexpr int kQueuedCopies = 4;  // copies available to crossFadeQueued at once
  static constexpr int kMaxQueued = 8;     // queued requests waiting at once

  Animation();
  ~Animation() override;
  Animation(const Animation&) = delete;
  Animation& operator=(const Animation&) = delete;
  std::unique_ptr<Component> clone() const override;

  // Adds a clip under `name` (the clip's own name when empty). A name already present is replaced.
  void addClip(std::shared_ptr<AnimationClip> clip, std::string_view name = {});
  int clipCount() const { return static_cast<int>(clips_.size()); }
  // The clip played automatically when the component first runs.
  void setDefaultClip(std::string_view name) { defaultClip_ = std::string(name); }
  const std::string& defaultClip() const { return defaultClip_; }
  bool playAutomatically = true;
  // Runs in the fixed step instead of the rendered frame.
  bool animatePhysics = false;
  bool enabled = true;

  // The component-wide wrap mode, used by states whose own mode is Default.
  WrapMode wrapMode() const { return wrapMode_; }
  void setWrapMode(WrapMode m) { wrapMode_ = m; }

  // Plays the named clip at full weight and stops every other state. False when there is no such clip.
  bool play(std::string_view name);
  bool play();  // the default clip
  void crossFade(std::string_view name, float fadeLength = 0.3f);
  // Queues a copy of the clip's state; nullptr when the clip is missing or the pools are full.
  AnimationState* crossFadeQueued(std::string_view name, float fadeLength = 0.3f,
                                  QueueMode mode = QueueMode::CompleteOthers);
  AnimationState* playQueued(std::string_view name, QueueMode mode = QueueMode::CompleteOthers) {
    return crossFadeQueued(name, 0, mode);
  }
  // Fades one state towards `targetWeight` without touching the others.
  void blend(std::string_view name, float targetWeight = 1, float fadeLength = 0.3f);
  void stop();                       // every state, and the queue
  void stop(std::string_view name);  // the clip's state and its queued copies
  void rewind(std::string_view name);

  bool isPlaying() const;
  bool isPlaying(std::string_view name) const;  // the clip's state or one of its copies
  // The clip's state; nullptr (one warning per name) when there is no such clip.
  AnimationState* state(std::string_view name);
  float clipLength(std::string_view name) const;  // 0 when missing
  AnimationClip* clip(std::string_view name) const;

  // Every state, clips' own first, then the queued copies in use.
  int stateCount() const { return static_cast<int>(states_.size()); }
  AnimationState* stateAt(int i) const { return i >= 0 && i < stateCount() ? states_[i].get() : nullptr; }
  int queuedCount() const { return queueCount_; }

  // Advances every state by `deltaTime` and writes the mix to the nodes now. The systems call this; a
  // test or tool may too.
  void step(float deltaTime);
  // Mixes the present pose without advancing time (written when read, like a step's).
  void sample();
  // Writes the poses the steps so far have mixed and not yet written (a read of a driven node does it).
  void settle();
  // Steps whose mix is kept, not yet written.
  int owedSteps() const { return static_cast<int>(pendingPassEnd_.size()); }

 private:
  friend class media::Registry<Animation>;
  friend class media::AnimationRunner;
  friend class AnimationState;

  struct Target {
    std::string path;
    AnimatedProperty property;
    std::string field;
    SceneObject node;
    Component* host = nullptr;  // for fields: the behaviour exposing it
    int hostIndex = -1;
    float* value = nullptr;
    bool missingLogged = false;
    // Mix accumulators.
    Vector3 sumV;
    Quaternion sumQ{0, 0, 0, 0};
    float sumF = 0;
    float weight = 0;
    // The last write: its inputs and what the node then held. The same inputs onto the same node value
    // would write the same value again, so the write is left out.
    bool written = false;
    float lastWeight = 0;
    Vector3 lastSumV, lastCurV, heldV;
    Quaternion lastSumQ, lastCurQ, heldQ;
    uint32_t settledTo = 0;  // how many of the owed passes it has had
    int firstOnNode = 0, nextOnNode = -1;  // the targets with its path: the first, the next after it
  };
  struct ClipEntry {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    std::vector<int> trackTarget;  // per track: its target, -1 when unbound
    std::vector<uint32_t> keyHint;  // per track: the key its last sample fell after
    std::vector<int> targets;       // the targets its tracks drive, each once
    std::vector<int> firstTrack;    // per target: its first track here, -1 for none
    std::vector<int> nextTrack;     // per track: the next one driving the same target, -1 for none
    bool drivesField = false;
    uint32_t markedAt = 0;          // marks_ when its targets were last found and marked
  };
  struct Queued {
    int state = -1;
    float fadeLength = 0;
  };
  // One state's part in a mix not yet written.
  struct OwedSample {
    int clip = -1;
    float time = 0;  // in the clip, wrapped
    float weight = 0;
  };

  int findClip(std::string_view name) const;
  AnimationState* ownState(std::string_view name, bool warn);
  void warnMissing(std::string_view name) const;
  void bind();
  bool resolve(Target& t);
  int takeCopy(int ofState);
  void startCrossFade(int stateIndex, float fadeLength);
  void clearQueue();
  void advance(float dt);
  void runQueue();
  enum class MixPass { All, Finished, Running };
  void mix(MixPass pass);
  bool mayOwe(size_t from);
  void settleTarget(uint32_t target);
  void writeTarget(Target& tg);
  // A read of a marked node: the owed passes of its targets, from `first`, the first of them (settle writes
  // every node's).
  void settleNode(uint32_t first) {
    int t = first < targets_.size() ? static_cast<int>(first) : -1;
    for (; t >= 0; t = targets_[static_cast<size_t>(t)].nextOnNode) settleTarget(static_cast<uint32_t>(t));
  }
  friend void detail::settlePose(detail::ObjectSlot& s);
  friend void detail::dropPose(detail::ObjectSlot& s);

  std::vector<ClipEntry> clips_;
  std::vector<std::unique_ptr<AnimationState>> states_;  // per clip, then kQueuedCopies copies
  std::vector<Target> targets_;
  Queued queue_[kMaxQueued];
  int queueCount_ = 0;
  std::string defaultClip_;
  WrapMode wrapMode_ = WrapMode::Default;
  bool bound_ = false;
  bool autoPlayed_ = false;
  mutable std::vector<std::string> warned_;
  uint32_t registrySlot_ = 0;
  // The mixes owed: their samples in order, and per pass the end of its samples. Fixed room, taken when
  // the clips are bound; full, they are written.
  std::vector<OwedSample> owed_;
  std::vector<uint32_t> pendingPassEnd_;
  bool settling_ = false;
  uint32_t marks_ = 1;  // moves on when marks may have been lost (a node died, another Animation took one)
};

// Named triggers that play a clip once on the Animation of the same object, then return to an idle clip.
// A trigger set several times before the next animation step fires once.
class Animator : public Component {
 public:
  Animator();
  ~Animator() override;
  std::unique_ptr<Component> clone() const override;

  // `returnClip` ("" for none) is queued to follow the trigger's clip.
  void addTrigger(std::string_view name, std::string_view clip, float fadeLength = 0.1f,
                  std::string_view returnClip = {});
  // One warning per unknown name.
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool hasTrigger(std::string_view name) const;
  bool isSet(std::string_view name) const;
  // Fires the pending triggers now (the animation system calls it before the animations step).
  void apply();

 private:
  friend class media::Registry<Animator>;
  struct Trigger {
    std::string name, clip, returnClip;
    float fadeLength = 0.1f;
    bool set = false;
  };
  std::vector<Trigger> triggers_;
  std::vector<std::string> warned_;
  uint32_t registrySlot_ = 0;
};

}  // namespace plat
