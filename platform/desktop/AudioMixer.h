#pragma once
// Mixes the engine's audio sources into interleaved stereo float samples. The main thread hands over
// the voices of each frame (setVoices); the device thread mixes (mix). Each source keeps a cursor of
// its own here, so playback runs on the device's clock between frames; a voice whose cue changed (a
// play, a seek, a new clip) jumps to the position the source holds. Per voice: the clip, its volume,
// its pitch (by resampling with linear interpolation, also from the clip's rate to the device's), loop
// or stop at the end, pause. Fixed tables: nothing allocates after construction.
#include <cstdint>
#include <memory>

#include "platform/core/Audio.h"

namespace plat {

class AudioMixer {
 public:
  static constexpr int kMaxVoices = 128;

  explicit AudioMixer(int outputRate = 48000);

  int outputRate() const { return rate_; }
  void setOutputRate(int rate) { rate_ = rate > 0 ? rate : 48000; }

  // The voices of this frame (Audio::voices). A source missing from the list is dropped. Callers on
  // another thread than mix() hold the device lock.
  void setVoices(const AudioVoice* voices, int count);

  // Writes `frames` stereo frames (2 x frames floats) into `out`, replacing what was there.
  void mix(float* out, int frames);

  // The mixer's play position of a source, seconds into its clip; negative when it has no voice.
  double position(uint64_t sourceId) const;
  // Whether the mixer is sounding the source (playing, not paused, not past its end).
  bool sounding(uint64_t sourceId) const;
  int voiceCount() const;

 private:
  struct Voice {
    bool used = false;
    bool seen = false;
    bool ended = false;  // ran off the end of a clip that does not loop
    uint64_t sourceId = 0;
    uint32_t cue = 0;
    std::shared_ptr<AudioClip> clip;
    double cursor = 0;  // in clip frames
    float volume = 1, pitch = 1;
    bool loop = false, playing = false;
  };
  int indexOf(uint64_t sourceId) const;  // -1 when the source has no voice

  Voice voices_[kMaxVoices];
  int rate_;
  bool warnedFull_ = false;
};

}  // namespace plat
