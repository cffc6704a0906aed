#pragma once
// Audio clips and sources. A source keeps its own state (clip, loop, volume, pitch, play position,
// paused) and advances its play position with the engine's unscaled clock every rendered frame, so the
// game's seeks, loops and clip ends behave the same headless as with sound; a backend with a device mixes
// the same sources from voice snapshots.
//
// Play position rules:
//   play()       starts at the current position; a source that is already playing starts again from 0,
//                and a new clip (setClip with another clip) always starts from 0
//   pause()      holds the position (isPlaying false); play() or unPause() goes on from there
//   stop()       stops, rewinds and clears the clip
//   setTime(s)   seeks, clamped to [0, length]
//   end of clip  a looped source wraps; any other stops and rewinds to 0
// A play or seek made during a frame takes effect from the next frame: the position it sets is the one
// the device starts from, and the frame it happened in does not advance it.
//
// The global pause (Audio::setPaused) freezes every source where it stands, but those marked
// ignoreGlobalPause; isPlaying stays true for the sources that were playing, and resuming goes on from
// the same positions.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace plat {

namespace media {
template <class T>
class Registry;
class AudioRunner;
}  // namespace media

// Decoded PCM: interleaved float samples in [-1, 1].
class AudioClip {
 public:
  AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);
  // A clip whose samples are made when first asked for: `source` fills them (frames x channels of them)
  // or returns false, and the clip stays empty. The play position needs only the length, so a clip that
  // nothing plays aloud is never decoded.
  using Source = std::function<bool(std::vector<float>& samples)>;
  AudioClip(std::string name, int frequency, int channels, int64_t frames, Source source);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  // A silent clip of the given length, for tests and placeholders.
  static std::shared_ptr<AudioClip> silence(std::string name, double seconds, int frequency = 22050, int channels = 1);

  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }  // frames per second
  int channels() const { return channels_; }
  int64_t frames() const { return frames_; }     // samples per channel
  double length() const { return frequency_ > 0 ? static_cast<double>(frames_) / frequency_ : 0; }
  // Safe from any thread; the first call on a clip made from a source decodes it.
  const std::vector<float>& samples() const {
    if (lazy_) std::call_once(made_, [this] { make(); });
    return samples_;
  }

 private:
  void make() const;
  std::string name_;
  int frequency_;
  int channels_;
  int64_t frames_;
  const bool lazy_ = false;
  mutable std::once_flag made_;
  mutable Source source_;
  mutable std::vector<float> samples_;
};

// What a mixer needs of one source, copied on the main thread after a frame.
struct AudioVoice {
  std::shared_ptr<AudioClip> clip;
  uint64_t sourceId = 0;  // stable per source for its lifetime
  uint32_t cue = 0;       // grows at every play, seek and clip change: jump to `time`
  double time = 0;        // play position in seconds
  float volume = 1;       // after clamping, times the master volume
  float pitch = 1;
  bool loop = false;
  bool playing = false;   // playing and not paused
  bool paused = false;    // the source's own pause
  bool mute = false;
  Vector3 position;       // world position of the source's object
};

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;
  std::unique_ptr<Component> clone() const override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void setClip(std::shared_ptr<AudioClip> clip);

  bool loop = false;
  bool mute = false;
  // Starts at the first frame after the source is made when it has a clip by then.
  bool playOnAwake = true;
  // Plays on through the game's global pause (Audio::setPaused), as the sound of a video shown while
  // the game's own audio is paused for it. The application's pause still stops it.
  bool ignoreGlobalPause = false;

  float volume() const { return volume_; }
  // Clamped to [0, 1]; a value above 1 is logged once per run.
  void setVolume(float v);
  float pitch() const { return pitch_; }
  // Clamped to [0, 3]; the play position advances pitch x the clock.
  void setPitch(float p);

  void play();
  void stop();
  void pause();
  void unPause();
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return playing_ && paused_; }

  double time() const { return time_; }
  void setTime(double seconds);
  int64_t timeSamples() const;

  AudioVoice voice() const;
  uint64_t id() const { return id_; }

  // Advances the play position by `seconds` of clock (the audio system does this every frame).
  void advance(double seconds);

 private:
  friend class media::Registry<AudioSource>;
  friend class media::AudioRunner;
  void stamp();
  // Marks the source in the list the audio system walks when it has a step to take: its first frame's
  // check, or playing and not paused.
  void markStep();

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  double time_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  bool awakeChecked_ = false;
  uint32_t cue_ = 0;
  int64_t stampFrame_ = -1;  // frame of the last play or seek
  uint64_t id_ = 0;
  uint32_t registrySlot_ = 0;
};

class Audio {
 public:
  // The global pause of all audio (an advert, the application in the background).
  static void setPaused(bool paused);
  static bool paused();
  static void setMasterVolume(float v);  // clamped to [0, 1]
  static float masterVolume();

  // Live sources in creation order; returns how many were written (at most `capacity`).
  static int sources(AudioSource** out, int capacity);
  static int sourceCount();
  // Voices of every live source on an active object, for a mixer; returns how many were written.
  static int voices(AudioVoice* out, int capacity);

  // Registers the ".wav" loader for AudioClip (installMediaSystems does it).
  static void registerWavLoader();
};

}  // namespace plat
