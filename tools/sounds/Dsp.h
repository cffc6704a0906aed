#pragma once
// Building blocks of the sound maker: a mono track of a fixed length (optionally circular, so that a
// looped clip runs seamlessly from its end into its start), a seeded random source, oscillators,
// filters, envelopes, a small room reverb and the final level.
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace snd {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Frequency of a MIDI note number (69 = A4 = 440 Hz); fractional notes glide.
inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
inline double dbGain(double db) { return std::pow(10.0, db / 20.0); }

class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed ? seed : 0x9e3779b97f4a7c15ull) { next(); }
  static Rng fromName(std::string_view name, uint64_t salt = 0);
  uint64_t next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return s_;
  }
  double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  double range(double a, double b) { return a + (b - a) * uniform(); }
  int below(int n) { return n > 0 ? int(next() % uint64_t(n)) : 0; }
  double bipolar() { return uniform() * 2.0 - 1.0; }

 private:
  uint64_t s_;
};

class Track {
 public:
  Track(size_t frames, bool circular) : s_(frames, 0.0f), circular_(circular) {}
  size_t frames() const { return s_.size(); }
  double seconds() const { return double(s_.size()) / kRate; }
  bool circular() const { return circular_; }
  // Adds v at frame i; outside the track a circular track wraps, a plain one drops it.
  void add(int64_t i, double v) {
    int64_t n = int64_t(s_.size());
    if (n == 0) return;
    if (circular_) {
      i %= n;
      if (i < 0) i += n;
    } else if (i < 0 || i >= n) {
      return;
    }
    s_[size_t(i)] += float(v);
  }
  float& operator[](size_t i) { return s_[i]; }
  float operator[](size_t i) const { return s_[i]; }
  std::vector<float>& data() { return s_; }
  const std::vector<float>& data() const { return s_; }

 private:
  std::vector<float> s_;
  bool circular_;
};

inline int64_t frameAt(double seconds) { return int64_t(std::llround(seconds * kRate)); }

// RBJ biquad; set* may be called while running (coefficients change, state stays).
class Biquad {
 public:
  void setLowpass(double hz, double q);
  void setHighpass(double hz, double q);
  void setBandpass(double hz, double q);  // 0 dB peak
  void setPeak(double hz, double q, double db);
  double run(double x) {
    double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }
  void reset() { z1_ = z2_ = 0; }

 private:
  void set(double b0, double b1, double b2, double a0, double a1, double a2);
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

class OnePole {
 public:
  void setLowpass(double hz) { a_ = std::exp(-kTwoPi * hz / kRate); }
  double run(double x) { return y_ = x + a_ * (y_ - x); }

 private:
  double a_ = 0, y_ = 0;
};

// Band-limited oscillators (polyBLEP). phase in [0, 1).
class Osc {
 public:
  explicit Osc(double phase = 0) : ph_(phase) {}
  double saw(double hz);
  double square(double hz, double width = 0.5);
  double sine(double hz);
  double triangle(double hz);
  double phase() const { return ph_; }

 private:
  double advance(double hz);
  double ph_;
  double tri_ = 0;
};

// Noise: white, and pink by Paul Kellet's economy filter.
class Noise {
 public:
  explicit Noise(uint64_t seed) : rng_(seed) {}
  double white() { return rng_.bipolar(); }
  double pink();

 private:
  Rng rng_;
  double b0_ = 0, b1_ = 0, b2_ = 0;
};

// Attack, hold at 1, then an exponential decay with time constant `decay` after `hold` seconds; 0
// before 0 and after `length`, with a short release at the end so nothing clicks.
double envAD(double t, double attack, double hold, double decay, double length);
// Linear attack, sustain at 1 and linear release over the last `release` seconds of `length`.
double envASR(double t, double attack, double release, double length);
// Smooth 0..1..0 swell peaking at `peak` seconds (raised-cosine rise, exponential fall).
double envSwell(double t, double peak, double length);

// Karplus-Strong plucked string.
void pluck(Track& tr, double start, double hz, double dur, double gain, double brightness, Rng& rng);

// A small room: four combs and two allpasses; mix 0..1. A circular track is processed as a loop.
void reverb(Track& tr, double roomSeconds, double damping, double mix);

// Removes DC, fades the last few milliseconds of a plain track and scales the peak to `peak`; a soft
// limiter keeps dense mixes from clipping.
void finish(Track& tr, double peak);

// Windowed-sinc rate conversion of mono samples.
std::vector<float> resample(std::span<const float> in, int fromRate, int toRate);

}  // namespace snd
