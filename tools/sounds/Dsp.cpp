/*
 * Synthesises sound from oscillators, noise, filters, envelopes and plucked strings, and finishes
 * whole tracks with reverb and level. The oscillators and the pink noise carry state from one call
 * to the next, so a voice needs its own object and its samples must be asked for in order; the
 * envelopes depend on nothing but their arguments. pluck() adds to a track, reverb() works on what
 * is already there, and finish() sets the final level, so it belongs last. For circular tracks
 * those last two run over the data twice, so that the end of the loop carries over into its start.
 */
#include "tools/sounds/Dsp.h"

#include <algorithm>

namespace snd {

// A 64-bit FNV-1a hash of the name becomes the seed, so a sound gets the same random numbers on
// each run, and another salt gives the same name a different series. The cast to uint8_t keeps
// characters above 127 from being sign-extended.
Rng Rng::fromName(std::string_view name, uint64_t salt) {
  uint64_t h = 1469598103934665603ull ^ salt;
  for (char c : name) {
    h ^= uint8_t(c);
    h *= 1099511628211ull;
  }
  return Rng(h);
}

// Dividing by a0 makes the leading feedback coefficient 1, so it need not be stored. a0 must not
// be 0; the setters below pass a positive one as long as q is positive.
void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

namespace {
// Keeps the angle w between 0 and 0.9 pi, where the sine is positive and the filters stay stable,
// even if a sweep runs past either end.
double clampHz(double hz) { return std::clamp(hz, 10.0, kRate * 0.45); }
}  // namespace

void Biquad::setLowpass(double hz, double q) {
  // At 0 Hz both coefficient sums are 2 - 2c, so low frequencies pass at gain 1.
  double w = kTwoPi * clampHz(hz) / kRate, c = std::cos(w), al = std::sin(w) / (2 * q);
  set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + al, -2 * c, 1 - al);
}

void Biquad::setHighpass(double hz, double q) {
  // The numerator adds up to 0 at 0 Hz, so a constant offset is removed.
  double w = kTwoPi * clampHz(hz) / kRate, c = std::cos(w), al = std::sin(w) / (2 * q);
  set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + al, -2 * c, 1 - al);
}

void Biquad::setBandpass(double hz, double q) {
  // The gain at the centre frequency is 1 whatever q is; a larger q just narrows the band.
  double w = kTwoPi * clampHz(hz) / kRate, c = std::cos(w), al = std::sin(w) / (2 * q);
  set(al, 0, -al, 1 + al, -2 * c, 1 - al);
}

void Biquad::setPeak(double hz, double q, double db) {
  // Divided by 40 and not 20 because A acts twice, in the numerator and in the denominator. +6 dB
  // gives A = 1.41 and a centre gain of about 2; 0 dB gives A = 1 and leaves the signal unchanged.
  double A = std::pow(10.0, db / 40), w = kTwoPi * clampHz(hz) / kRate, c = std::cos(w),
         al = std::sin(w) / (2 * q);
  set(1 + al * A, -2 * c, 1 - al * A, 1 + al / A, -2 * c, 1 - al / A);
}

namespace {
// Rounds off a jump of height 2 to reduce aliasing. t is the phase since the jump and dt the phase
// per sample; the result is nonzero only within one sample on either side. At t = 0 it is -1, so a
// saw there gives -1 + 1 = 0, the middle of its jump.
double blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
}  // namespace

// Moves the phase on and wraps it into 0 to 1. The limit of 0.49 keeps a tone below half the
// sample rate, and a negative frequency stands still.
double Osc::advance(double hz) {
  double dt = std::clamp(hz / kRate, 0.0, 0.49);
  ph_ += dt;
  if (ph_ >= 1.0) ph_ -= std::floor(ph_);
  return dt;
}

double Osc::saw(double hz) {
  double dt = std::clamp(hz / kRate, 1e-9, 0.49);
  double v = 2.0 * ph_ - 1.0 - blep(ph_, dt);
  advance(hz);
  return v;
}

// The wave rises at phase 0 and falls at width, so the second correction is measured from the
// falling edge: with width 0.5 and phase 0.2, t2 is -0.3 + 1 = 0.7.
double Osc::square(double hz, double width) {
  double dt = std::clamp(hz / kRate, 1e-9, 0.49);
  double v = ph_ < width ? 1.0 : -1.0;
  v += blep(ph_, dt);
  double t2 = ph_ - width;
  if (t2 < 0) t2 += 1.0;
  v -= blep(t2, dt);
  advance(hz);
  return v;
}

double Osc::sine(double hz) {
  double v = std::sin(kTwoPi * ph_);
  advance(hz);
  return v;
}

double Osc::triangle(double hz) {
  double dt = std::clamp(hz / kRate, 1e-9, 0.49);
  // square() has already advanced the phase, so advancing here again would double the pitch.
  double sq = square(hz);
  // Half a period lasts 0.5 / dt samples, and at 4 * dt each that climbs by 2, from -1 to 1. The
  // factor just below 1 lets a starting offset die away.
  tri_ = tri_ * 0.9995 + 4.0 * dt * sq;  // leaky integration of a band-limited square
  return tri_;
}

// Three smoothers of different speed plus some plain white noise add up to a spectrum that falls
// by about 3 dB per octave.
double Noise::pink() {
  double w = white();
  b0_ = 0.99765 * b0_ + w * 0.0990460;
  b1_ = 0.96300 * b1_ + w * 0.2965164;
  b2_ = 0.57000 * b2_ + w * 1.0526913;
  return (b0_ + b1_ + b2_ + w * 0.1848) * 0.25;
}

// Linear rise, hold, then exponential decay. With attack 0.01, hold 0.02 and decay 0.1, the level
// at 0.13 s is exp(-1), about 0.37. The last 4 ms run down to zero, so a decay cut short by length
// does not click.
double envAD(double t, double attack, double hold, double decay, double length) {
  if (t < 0 || t >= length) return 0.0;
  double a = attack > 0 && t < attack ? t / attack : 1.0;
  double d = t > attack + hold ? std::exp(-(t - attack - hold) / std::max(decay, 1e-4)) : 1.0;
  double r = std::min(1.0, (length - t) / 0.004);
  return a * d * r;
}

double envASR(double t, double attack, double release, double length) {
  if (t < 0 || t >= length) return 0.0;
  double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  double r = release > 0 ? std::min(1.0, (length - t) / release) : 1.0;
  return std::max(0.0, std::min(a, r));
}

// Rises along half a cosine, then falls to exp(-3), about 5 percent, with the last 10 ms brought
// to zero. A peak of 0 skips the rise and its division.
double envSwell(double t, double peak, double length) {
  if (t < 0 || t >= length) return 0.0;
  if (t < peak) return 0.5 - 0.5 * std::cos(kPi * t / peak);
  double rest = std::max(length - peak, 1e-3);
  double x = (t - peak) / rest;
  return std::exp(-3.0 * x) * std::min(1.0, (length - t) / 0.01);
}

void pluck(Track& tr, double start, double hz, double dur, double gain, double brightness, Rng& rng) {
  // A Karplus-Strong string: a loop of noise one period long is played round and round. The length
  // is a whole number of samples, so high notes are tuned more coarsely.
  int period = std::max(2, int(std::lround(kRate / hz)));
  std::vector<double> line(static_cast<size_t>(period));
  for (double& v : line) v = rng.bipolar();
  int64_t s0 = frameAt(start), n = frameAt(dur);
  size_t idx = 0;
  double prev = 0;
  for (int64_t i = 0; i < n; ++i) {
    double x = line[idx];
    double next = line[(idx + 1) % line.size()];
    // With brightness 1 just the 0.996 loss remains; lower values average neighbouring samples, so
    // the high partials fade first.
    double y = (brightness * x + (1 - brightness) * 0.5 * (x + next)) * 0.996;
    line[idx] = y;
    idx = (idx + 1) % line.size();
    double rel = std::min(1.0, double(n - i) / (0.01 * kRate));
    // Softens the output but is not fed back into the loop, so it does not shorten the ring.
    prev = 0.7 * x + 0.3 * prev;
    tr.add(s0 + i, gain * prev * rel);
  }
}

// Four damped comb filters in parallel feed two allpass filters in series. The uneven length
// ratios keep the echoes from falling together.
void reverb(Track& tr, double roomSeconds, double damping, double mix) {
  static const double combScale[4] = {1.0, 1.117, 1.233, 1.377};
  static const int allpassLen[2] = {556, 441};
  struct Comb {
    std::vector<float> buf;
    size_t i = 0;
    double filt = 0;
  };
  Comb combs[4];
  int base = std::max(200, int(kRate * 0.03));
  // A room of 1 s gives 0.78; from 2.875 s on the feedback stays at 0.93, below 1 so that the
  // echoes die out.
  double fb = std::clamp(0.7 + roomSeconds * 0.08, 0.7, 0.93);
  for (int c = 0; c < 4; ++c) combs[c].buf.assign(size_t(base * combScale[c]), 0.0f);
  std::vector<float> ap[2];
  size_t api[2] = {0, 0};
  for (int a = 0; a < 2; ++a) ap[a].assign(size_t(allpassLen[a]), 0.0f);
  std::vector<float>& s = tr.data();
  // The wet signal is kept apart so that the second pass of a circular track reads the dry input
  // again, with the filters still ringing from the end.
  std::vector<float> wet(s.size(), 0.0f);
  int passes = tr.circular() ? 2 : 1;
  for (int p = 0; p < passes; ++p) {
    for (size_t n = 0; n < s.size(); ++n) {
      double in = s[n] * 0.25;
      double out = 0;
      for (Comb& c : combs) {
        double y = c.buf[c.i];
        // A lowpass inside the feedback: more damping makes the highs die sooner.
        c.filt = y * (1 - damping) + c.filt * damping;
        c.buf[c.i] = float(in + c.filt * fb);
        c.i = (c.i + 1) % c.buf.size();
        out += y;
      }
      for (int a = 0; a < 2; ++a) {
        double b = ap[a][api[a]];
        double y = -out + b;
        ap[a][api[a]] = float(out + b * 0.5);
        api[a] = (api[a] + 1) % ap[a].size();
        out = y;
      }
      wet[n] = float(out * (1 - fb) * 1.5);  // about the dry level
    }
  }
  // A mix of 0.4 keeps 0.8 of the dry sound and adds 0.4 of the wet.
  for (size_t n = 0; n < s.size(); ++n) s[n] = float(s[n] * (1 - mix * 0.5) + wet[n] * mix);
}

void finish(Track& tr, double peak) {
  std::vector<float>& s = tr.data();
  if (s.empty()) return;
  // DC blocker (circular tracks: run twice so the start sees the settled state).
  double x1 = 0, y1 = 0;
  const double r = 0.9985;
  int passes = tr.circular() ? 2 : 1;
  std::vector<float> out(s.size());
  for (int p = 0; p < passes; ++p) {
    for (size_t i = 0; i < s.size(); ++i) {
      double y = s[i] - x1 + r * y1;
      x1 = s[i];
      y1 = y;
      out[i] = float(y);
    }
  }
  s.swap(out);
  double mx = 0;
  for (float v : s) mx = std::max(mx, double(std::fabs(v)));
  // Silence is left as it is, since scaling it would divide by nearly zero.
  if (mx < 1e-9) return;
  // Soft knee above 0.8 of the peak, then scale so the loudest sample sits at `peak`.
  double g = 1.0 / mx;
  for (float& v : s) {
    double x = v * g;
    double a = std::fabs(x);
    // The curve joins the straight part without a corner, and a full peak of 1 becomes 0.8 + 0.2 *
    // tanh(1) = 0.952. That is why the maximum is measured again below.
    if (a > 0.8) x = (x > 0 ? 1 : -1) * (0.8 + 0.2 * std::tanh((a - 0.8) / 0.2));
    v = float(x);
  }
  mx = 0;
  for (float v : s) mx = std::max(mx, double(std::fabs(v)));
  for (float& v : s) v = float(v / mx * peak);
  // Short fades, 5 ms at the end and 1 ms at the start, prevent clicks. A circular track goes
  // without, as they would leave a dip at the seam.
  if (!tr.circular()) {
    size_t fade = std::min(s.size(), size_t(kRate * 0.005));
    for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= float(double(i) / fade);
    size_t in = std::min(s.size(), size_t(kRate * 0.001));
    for (size_t i = 0; i < in; ++i) s[i] *= float(double(i) / in);
  }
}

std::vector<float> resample(std::span<const float> in, int fromRate, int toRate) {
  if (fromRate == toRate || in.empty()) return std::vector<float>(in.begin(), in.end());
  double ratio = double(toRate) / fromRate;
  size_t outLen = size_t(std::llround(double(in.size()) * ratio));
  std::vector<float> out(outLen);
  double cutoff = std::min(1.0, ratio) * 0.95;  // of the lower Nyquist
  const int half = 16;
  double scale = std::min(1.0, ratio);
  // The window reaches 16 samples of the lower rate to each side, so halving the rate reads 32
  // input samples each way.
  double width = half / scale;
  for (size_t n = 0; n < outLen; ++n) {
    double centre = double(n) / ratio;
    int64_t lo = int64_t(std::floor(centre - width)), hi = int64_t(std::ceil(centre + width));
    double acc = 0, wsum = 0;
    for (int64_t k = lo; k <= hi; ++k) {
      if (k < 0 || k >= int64_t(in.size())) continue;
      double x = (double(k) - centre) * scale;
      if (std::fabs(x) > half) continue;
      double sinc = std::fabs(x) < 1e-9 ? 1.0 : std::sin(kPi * x * cutoff) / (kPi * x * cutoff);
      double win = 0.42 + 0.5 * std::cos(kPi * x / half) + 0.08 * std::cos(2 * kPi * x / half);  // Blackman
      double w = sinc * win;
      acc += in[size_t(k)] * w;
      wsum += w;
    }
    // Dividing by the sum of weights keeps the level steady, also at the ends, where neighbours
    // outside the input are skipped.
    out[n] = float(wsum != 0 ? acc / wsum : 0.0);
  }
  return out;
}

}  // namespace snd
