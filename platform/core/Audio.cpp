/*
 * Moves each source's play position along with the engine clock and hands mixers copies of the
 * result. AudioRunner::afterUpdate steps the marked sources once a frame, and Audio::voices turns
 * live sources into AudioVoice snapshots. Both work from one registry, which sources join and
 * leave in their constructor and destructor, and from one AudioGlobals. Code that changes
 * playing_, paused_ or awakeChecked_ must call markStep() afterwards, or the runner passes over a
 * source that should move. Jumps in position raise cue_, which tells a mixer to seek.
 */
#include "platform/core/Audio.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MediaSystems.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/Wav.h"
#include "platform/core/internal/Core.h"

namespace plat {
namespace {

struct AudioGlobals {
  bool paused = false;     // the game's global pause
  bool appPaused = false;  // the application is paused by the platform
  float master = 1;
  bool volumeLogged = false;
  bool pitchLogged = false;
  uint64_t nextId = 1;
  // Clips from files are read when first wanted. Once a backend takes voices (it plays them aloud), every
  // clip is read when it is loaded, as part of the loading, and those loaded before are read at once; the
  // frames after that read nothing.
  bool heard = false;
  // Weak pointers, so waiting here does not keep a clip alive that the game has dropped.
  std::vector<std::weak_ptr<AudioClip>> unread;  // loaded from files before a backend took voices
};

AudioGlobals& globals() {
  static AudioGlobals g;
  return g;
}

media::Registry<AudioSource>& sourcesList() {
  static auto* r = new media::Registry<AudioSource>(64);  // outlives every component, also at exit
  return *r;
}

// Held where it stands by the application's pause, and by the game's global pause unless it plays through it.
bool frozenSource(const AudioSource& s, const AudioGlobals& g) {
  return g.appPaused || (g.paused && !s.ignoreGlobalPause);
}
bool frozenSource(const AudioSource& s) { return frozenSource(s, globals()); }

// "sounds/ui/click.wav" gives "click.wav"; a path without a slash comes back whole.
std::string lastStep(std::string_view path) {
  size_t s = path.find_last_of('/');
  return std::string(s == std::string_view::npos ? path : path.substr(s + 1));
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Clips

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      frequency_(frequency > 0 ? frequency : 0),
      channels_(channels > 0 ? channels : 1),
      frames_(static_cast<int64_t>(samples.size()) / (channels > 0 ? channels : 1)),
      samples_(std::move(samples)) {}

// The frame count comes from the caller, so length() is right before anything is decoded.
AudioClip::AudioClip(std::string name, int frequency, int channels, int64_t frames, Source source)
    : name_(std::move(name)),
      frequency_(frequency > 0 ? frequency : 0),
      channels_(channels > 0 ? channels : 1),
      frames_(frames > 0 ? frames : 0),
      lazy_(true),
      source_(std::move(source)) {}

// Runs at most once, through the once_flag in samples(). If the source fails or fills a different
// number of floats than frames x channels, samples_ stays empty while frames_ and length() keep
// their values, so the play position still runs its full course.
void AudioClip::make() const {
  std::vector<float> made;
  const size_t want = static_cast<size_t>(frames_) * static_cast<size_t>(channels_);
  if (source_ && source_(made) && made.size() == want) samples_ = std::move(made);
  source_ = nullptr;  // what it held (a file name) is not needed again
}

std::shared_ptr<AudioClip> AudioClip::silence(std::string name, double seconds, int frequency, int channels) {
  if (seconds < 0 || !std::isfinite(seconds)) seconds = 0;
  if (channels < 1) channels = 1;
  // Half a second at 22050 Hz is 11025 frames; with two channels the vector then holds 22050
  // floats.
  auto frames = static_cast<size_t>(std::llround(seconds * frequency));
  return std::make_shared<AudioClip>(std::move(name), frequency, channels, std::vector<float>(frames * channels, 0.0f));
}

// ---------------------------------------------------------------------------------------------------------
// Sources

AudioSource::AudioSource() : id_(globals().nextId++) { sourcesList().add(this); }
AudioSource::~AudioSource() { sourcesList().remove(this); }

// Copies the settings and shares the clip, but not the play state, position or id. The copy's
// awakeChecked_ is still false, so playOnAwake is judged afresh for it.
std::unique_ptr<Component> AudioSource::clone() const {
  auto s = std::make_unique<AudioSource>();
  s->clip_ = clip_;
  s->loop = loop;
  s->mute = mute;
  s->playOnAwake = playOnAwake;
  s->ignoreGlobalPause = ignoreGlobalPause;
  s->volume_ = volume_;
  s->pitch_ = pitch_;
  return s;
}

// The cue makes a mixer jump to time_, and the frame number keeps afterUpdate from advancing the
// source in this same frame. A play() in frame 10 is first advanced in frame 11.
void AudioSource::stamp() {
  ++cue_;
  stampFrame_ = Time::frameCount();
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
  // Setting the clip already held must not interrupt it; another clip, or null, stops the source
  // until play() is called.
  if (clip.get() == clip_.get()) return;
  clip_ = std::move(clip);
  playing_ = false;
  paused_ = false;
  time_ = 0;
  ++cue_;
  markStep();
}

void AudioSource::setVolume(float v) {
  // Tested first because NaN fails both range comparisons below and would end up in volume_.
  if (!std::isfinite(v)) {
    Log::warningF("AudioSource on \"{0}\": volume is not a number; set to 0", {object().name()});
    v = 0;
  }
  if (v > 1) {
    if (!globals().volumeLogged) {
      globals().volumeLogged = true;
      Log::warningF("AudioSource on \"{0}\": volume {1} above 1 clamped to 1", {object().name(), v});
    }
    v = 1;
  }
  volume_ = v < 0 ? 0 : v;
}

void AudioSource::setPitch(float p) {
  // Below 0 gives 0, above 3 gives 3, and NaN or infinity gives 1. NaN differs from every number,
  // so the test below reports it too.
  float c = std::isfinite(p) ? (p < 0 ? 0 : (p > 3 ? 3 : p)) : 1;
  if (c != p && !globals().pitchLogged) {
    globals().pitchLogged = true;
    Log::warningF("AudioSource on \"{0}\": pitch {1} outside [0, 3] clamped to {2}", {object().name(), p, c});
  }
  pitch_ = c;
}

// A paused source is not isPlaying(), so it keeps time_ and goes on from there, as does a stopped
// one after setTime().
void AudioSource::play() {
  if (!clip_) return;
  if (isPlaying()) time_ = 0;  // a playing source starts again
  playing_ = true;
  paused_ = false;
  stamp();
  markStep();
}

void AudioSource::stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
  // With the clip gone, play() does nothing until setClip() supplies one.
  clip_.reset();
  ++cue_;
  markStep();
}

void AudioSource::pause() {
  if (playing_) paused_ = true;
  markStep();
}

// Stamping makes the mixer pick up at the held position and leaves the current frame uncounted.
void AudioSource::unPause() {
  if (playing_ && paused_) {
    paused_ = false;
    stamp();
  }
  markStep();
}

void AudioSource::markStep() { sourcesList().setMark(this, !awakeChecked_ || (playing_ && !paused_)); }

void AudioSource::setTime(double seconds) {
  double len = clip_ ? clip_->length() : 0;
  if (!std::isfinite(seconds)) seconds = 0;
  if (seconds < 0) seconds = 0;
  // Without a clip the length is 0, so each seek lands on 0. A seek to the exact end is allowed;
  // the next advance() then wraps or stops the source.
  if (seconds > len) seconds = len;
  time_ = seconds;
  stamp();
}

int64_t AudioSource::timeSamples() const {
  return clip_ ? static_cast<int64_t>(std::floor(time_ * clip_->frequency())) : 0;
}

// With a 2 s clip at 1.9 s, a step of 0.1 s at pitch 3 reaches 2.2 s: a looped source goes on from
// 0.2, any other stops at 0 but keeps its clip. Neither case raises cue_.
void AudioSource::advance(double seconds) {
  if (!playing_ || paused_) return;
  double len = clip_ ? clip_->length() : 0;
  // A missing or empty clip ends at once; this also keeps a zero length out of fmod below.
  if (len <= 0) {
    playing_ = false;
    time_ = 0;
    markStep();
    return;
  }
  time_ += seconds * pitch_;
  if (time_ < len) return;
  if (loop) {
    // The remainder also covers a step longer than the whole clip, which a single subtraction
    // would not.
    time_ = std::fmod(time_, len);
  } else {
    playing_ = false;
    time_ = 0;
    markStep();
  }
}

// Takes no account of the global pause or the application's pause; Audio::voices applies those to
// the copy.
AudioVoice AudioSource::voice() const {
  AudioVoice v;
  v.clip = clip_;
  v.sourceId = id_;
  v.cue = cue_;
  v.time = time_;
  v.volume = volume_ * globals().master;
  v.pitch = pitch_;
  v.loop = loop;
  v.playing = isPlaying();
  v.paused = paused_;
  v.mute = mute;
  SceneObject o = object();
  if (o.alive()) v.position = o.transform().position();
  return v;
}

// ---------------------------------------------------------------------------------------------------------
// Global

void Audio::setPaused(bool paused) { globals().paused = paused; }
bool Audio::paused() { return globals().paused; }

void Audio::setMasterVolume(float v) {
  globals().master = std::isfinite(v) ? (v < 0 ? 0 : (v > 1 ? 1 : v)) : 1;
}
float Audio::masterVolume() { return globals().master; }

int Audio::sources(AudioSource** out, int capacity) {
  auto& reg = sourcesList();
  int n = 0;
  for (size_t i = 0; i < reg.size() && n < capacity; ++i) {
    AudioSource* s = reg.at(i);
    if (s && s->object().alive()) out[n++] = s;
  }
  return n;
}

// Counts sources on inactive objects too, so it can exceed what voices() writes.
int Audio::sourceCount() {
  auto& reg = sourcesList();
  int n = 0;
  for (size_t i = 0; i < reg.size(); ++i) {
    AudioSource* s = reg.at(i);
    if (s && s->object().alive()) ++n;
  }
  return n;
}

// The first call in a run is what shows that a backend is listening: it decodes the waiting clips
// at once and makes the loader decode later ones immediately.
int Audio::voices(AudioVoice* out, int capacity) {
  AudioGlobals& g = globals();
  if (!g.heard) {
    g.heard = true;
    for (const auto& w : g.unread)
      if (auto clip = w.lock()) clip->samples();
    g.unread.clear();
    g.unread.shrink_to_fit();
  }
  auto& reg = sourcesList();
  int n = 0;
  for (size_t i = 0; i < reg.size() && n < capacity; ++i) {
    AudioSource* s = reg.at(i);
    if (!s || !s->object().alive() || !s->object().activeInHierarchy()) continue;
    out[n] = s->voice();
    // A backend mixes these voices on its own thread: a clip is read here, on the main thread, before it is
    // handed over (a clip made by code after the loads above).
    if (out[n].clip) out[n].clip->samples();
    // Only the copy is changed. The source stays isPlaying(), and v.paused still reports just its
    // own pause.
    if (frozenSource(*s)) out[n].playing = false;
    ++n;
  }
  return n;
}

void Audio::registerWavLoader() {
  Resources::registerLoader<AudioClip>(
      ".wav", [](const std::string& path, const std::string& file) -> std::shared_ptr<AudioClip> {
        std::string why, disagreements;
        // Failure leaves clip null with the reason in `why`; disagreements are only warned about
        // and the clip is still used.
        auto clip = openWav(lastStep(path), file, &why, &disagreements);
        if (!clip) Log::errorF("Audio clip \"{0}\": {1} ({2})", {path, why, file});
        if (!clip) return clip;
        if (!disagreements.empty())
          Log::warningF("Audio clip \"{0}\": {1} ({2}); it plays what the file holds", {path, disagreements, file});
        AudioGlobals& g = globals();
        // Before that, the clip only joins the waiting list. Expired entries are swept just when
        // the vector is full, so most loads pay nothing for it.
        if (g.heard) {
          clip->samples();
        } else {
          // Forget clips gone since, so a long headless run keeps this list short.
          if (g.unread.size() == g.unread.capacity())
            g.unread.erase(std::remove_if(g.unread.begin(), g.unread.end(), [](const auto& w) { return w.expired(); }),
                           g.unread.end());
          g.unread.push_back(clip);
        }
        return clip;
      });
}

// ---------------------------------------------------------------------------------------------------------
// The system: play positions follow the unscaled clock, once per rendered frame.

namespace media {

class AudioRunner final : public EngineSystem {
 public:
  void afterUpdate() override {
    auto& reg = sourcesList();
    reg.compact();
    Registry<AudioSource>::Walk walk(reg);
    const double dt = Time::unscaledDeltaTime();
    const int64_t frame = Time::frameCount();
    const AudioGlobals& g = globals();
    // Only the marked: a stopped or paused source has nothing to step.
    for (size_t i = reg.nextMarked(0); i < reg.size(); i = reg.nextMarked(i + 1)) {
      AudioSource* s = reg.at(i);
      if (!s) continue;
      SceneObject o = s->object();
      // A source on an inactive object holds its position, and its playOnAwake check waits until
      // the object is active.
      if (!detail::liveAndActive(o.id())) continue;
      // The flag is set before play() so that the markStep() inside sees it. play() stamps this
      // frame, so the test below skips the advance and the sound starts from its beginning. The
      // last markStep() drops the mark if nothing started.
      if (!s->awakeChecked_) {
        s->awakeChecked_ = true;
        if (s->playOnAwake && s->clip_ && !s->playing_) s->play();
        s->markStep();
      }
      if (frozenSource(*s, g) || s->stampFrame_ == frame) continue;
      s->advance(dt);
    }
  }
  void onGlobalPause(bool paused) override { globals().appPaused = paused; }
  // Returns the settings to their defaults for another run. nextId is left alone, so source ids do
  // not repeat within the process.
  void onShutdown() override {
    AudioGlobals& g = globals();
    g.paused = false;
    g.appPaused = false;
    g.master = 1;
    g.volumeLogged = false;
    g.pitchLogged = false;
    g.heard = false;
    g.unread.clear();
  }
};

EngineSystem* audioSystem() {
  static auto* s = new AudioRunner();
  return s;
}

}  // namespace media
}  // namespace plat
