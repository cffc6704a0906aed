/*
 * Keeps a fixed table of voices keyed by source id and adds their resampled clips into a stereo
 * buffer. setVoices matches the incoming list to the table and leaves the cursors of continuing
 * voices alone; mix then moves those cursors on by what it rendered. position and sounding read
 * the same state back. Nothing here locks, so callers on different threads must serialise their
 * calls.
 */
#include "platform/desktop/AudioMixer.h"

#include <cmath>
#include <cstring>

#include "platform/core/Log.h"

namespace plat {

AudioMixer::AudioMixer(int outputRate) : rate_(outputRate > 0 ? outputRate : 48000) {}

int AudioMixer::indexOf(uint64_t sourceId) const {
  for (int i = 0; i < kMaxVoices; ++i)
    if (voices_[i].used && voices_[i].sourceId == sourceId) return i;
  return -1;
}

// Mark and sweep: voices named in the list are marked seen and the rest are freed at the end.
// Slots freed by this call therefore can't serve its own new sources, only those of the next call.
void AudioMixer::setVoices(const AudioVoice* in, int count) {
  for (Voice& v : voices_) v.seen = false;
  for (int i = 0; i < count; ++i) {
    const AudioVoice& a = in[i];
    const int at = indexOf(a.sourceId);
    Voice* v = at >= 0 ? &voices_[at] : nullptr;
    const bool fresh = !v;
    if (fresh) {
      for (Voice& f : voices_)
        if (!f.used) { v = &f; break; }
      if (!v) {
        if (!warnedFull_) {
          Log::warningF("Audio: more than {0} sources; the newest are not heard", {kMaxVoices});
          warnedFull_ = true;
        }
        continue;
      }
      v->used = true;
      v->sourceId = a.sourceId;
    }
    v->seen = true;
    if (fresh || a.cue != v->cue || a.clip != v->clip) {
      v->clip = a.clip;
      v->cue = a.cue;
      // Seconds become clip frames: 0.5 s into a 44100 Hz clip is frame 22050.
      v->cursor = a.clip ? a.time * a.clip->frequency() : 0;
      v->ended = false;
    }
    // A muted voice is still mixed at zero gain, so its cursor keeps advancing.
    v->volume = a.mute ? 0.0f : a.volume;
    v->pitch = a.pitch;
    v->loop = a.loop;
    v->playing = a.playing;
  }
  for (Voice& v : voices_)
    if (v.used && !v.seen) v = Voice{};
}

void AudioMixer::mix(float* out, int frames) {
  if (!out || frames <= 0) return;
  std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
  for (Voice& v : voices_) {
    if (!v.used || !v.playing || v.ended || !v.clip) continue;
    const AudioClip& clip = *v.clip;
    const int64_t length = clip.frames();
    const int channels = clip.channels();
    const std::vector<float>& s = clip.samples();
    // The reads below index samples without checks and rely on this test.
    if (length <= 0 || channels <= 0 || s.size() < static_cast<size_t>(length) * static_cast<size_t>(channels)) {
      v.ended = true;
      continue;
    }
    // Clip frames per output frame: a 24000 Hz clip at pitch 1 on a 48000 Hz device steps by 0.5.
    const double step = static_cast<double>(v.pitch) * clip.frequency() / rate_;
    if (!(step > 0)) continue;  // pitch 0 holds the voice where it is
    const float gain = v.volume;
    const size_t right = channels > 1 ? 1 : 0;
    double cursor = v.cursor;
    for (int i = 0; i < frames; ++i) {
      if (cursor >= static_cast<double>(length)) {
        if (!v.loop) {
          v.ended = true;
          break;
        }
        // The remainder keeps the fraction, so the loop has no timing jump: 100.4 in a 100-frame
        // clip becomes 0.4.
        cursor = std::fmod(cursor, static_cast<double>(length));
      }
      const int64_t i0 = static_cast<int64_t>(cursor);
      int64_t i1 = i0 + 1;
      // Past the last frame a looped clip reads its first one again; another fades to silence.
      const bool wrap = i1 >= length;
      if (wrap) i1 = v.loop ? 0 : i0;
      const float t = static_cast<float>(cursor - static_cast<double>(i0));
      const size_t a = static_cast<size_t>(i0) * static_cast<size_t>(channels);
      const size_t b = static_cast<size_t>(i1) * static_cast<size_t>(channels);
      const float endFade = wrap && !v.loop ? 0.0f : 1.0f;
      const float l = s[a] + (s[b] * endFade - s[a]) * t;
      const float r = s[a + right] + (s[b + right] * endFade - s[a + right]) * t;
      out[2 * i] += l * gain;
      out[2 * i + 1] += r * gain;
      cursor += step;
    }
    v.cursor = cursor;
  }
  // Clamped only after all voices are summed, so opposite peaks can still cancel.
  for (int i = 0; i < 2 * frames; ++i) out[i] = out[i] > 1.0f ? 1.0f : (out[i] < -1.0f ? -1.0f : out[i]);
}

double AudioMixer::position(uint64_t sourceId) const {
  const int at = indexOf(sourceId);
  const Voice* v = at >= 0 ? &voices_[at] : nullptr;
  if (!v || !v->clip || v->clip->frequency() <= 0) return -1;
  return v->cursor / v->clip->frequency();
}

bool AudioMixer::sounding(uint64_t sourceId) const {
  const int at = indexOf(sourceId);
  const Voice* v = at >= 0 ? &voices_[at] : nullptr;
  return v && v->playing && !v->ended && v->clip;
}

int AudioMixer::voiceCount() const {
  int n = 0;
  for (const Voice& v : voices_) n += v.used ? 1 : 0;
  return n;
}

}  // namespace plat
