/*
 * Renders voices and brass into a Track, one sample at a time. sing shapes a saw wave with added
 * breath noise, whisper shapes plain noise, and both send it through Resonances, five band-pass
 * filters set from the vowel tables of formantsOf. playBrass uses no vowels: it mixes a saw and a
 * square and filters them itself. Random phases, noise seeds and drift are drawn from the caller's
 * Rng, so the order of the draws and of the calls affects the result.
 */
#include "tools/sounds/Voice.h"

#include <algorithm>
#include <array>

namespace snd {
namespace {

struct Formants {
  std::array<double, 5> hz, bw, db;
};

// Rows follow the switch below: a, e, i, o, u, then the hum, which also serves any character
// without a case. hz and bw are in hertz, db is relative to the first formant at 0.
Formants formantsOf(char v, Register r) {
  // Centre frequencies, bandwidths and levels of five formants of sung vowels.
  static const Formants tenor[6] = {
      {{650, 1080, 2650, 2900, 3250}, {80, 90, 120, 130, 140}, {0, -6, -7, -8, -22}},
      {{400, 1700, 2600, 3200, 3580}, {70, 80, 100, 120, 120}, {0, -14, -12, -14, -20}},
      {{290, 1870, 2800, 3250, 3540}, {40, 90, 100, 120, 120}, {0, -15, -18, -20, -30}},
      {{400, 800, 2600, 2800, 3000}, {40, 80, 100, 120, 120}, {0, -10, -12, -12, -26}},
      {{350, 600, 2700, 2900, 3300}, {40, 60, 100, 120, 120}, {0, -20, -17, -14, -26}},
      {{260, 1150, 2500, 3000, 3400}, {60, 120, 150, 150, 150}, {0, -26, -30, -34, -40}},
  };
  static const Formants soprano[6] = {
      {{800, 1150, 2900, 3900, 4950}, {80, 90, 120, 130, 140}, {0, -6, -32, -20, -50}},
      {{350, 2000, 2800, 3600, 4950}, {60, 100, 120, 150, 200}, {0, -20, -15, -40, -56}},
      {{270, 2140, 2950, 3900, 4950}, {60, 90, 100, 120, 120}, {0, -12, -26, -26, -44}},
      {{450, 800, 2830, 3800, 4950}, {70, 80, 100, 130, 135}, {0, -11, -22, -22, -50}},
      {{325, 700, 2700, 3800, 4950}, {50, 60, 170, 180, 200}, {0, -16, -35, -40, -60}},
      {{300, 1300, 2800, 3800, 4950}, {60, 120, 170, 180, 200}, {0, -26, -34, -40, -50}},
  };
  static const Formants bass[6] = {
      {{600, 1040, 2250, 2450, 2750}, {60, 70, 110, 120, 130}, {0, -7, -9, -9, -20}},
      {{400, 1620, 2400, 2800, 3100}, {40, 80, 100, 120, 120}, {0, -12, -9, -12, -18}},
      {{250, 1750, 2600, 3050, 3340}, {60, 90, 100, 120, 120}, {0, -30, -16, -22, -28}},
      {{400, 750, 2400, 2600, 2900}, {40, 80, 100, 120, 120}, {0, -11, -21, -20, -40}},
      {{350, 600, 2400, 2675, 2950}, {40, 80, 100, 120, 120}, {0, -20, -32, -28, -36}},
      {{240, 1050, 2300, 2700, 3000}, {60, 120, 150, 150, 150}, {0, -26, -30, -34, -40}},
  };
  int i = 0;
  switch (v) {
    case 'a': i = 0; break;
    case 'e': i = 1; break;
    case 'i': i = 2; break;
    case 'o': i = 3; break;
    case 'u': i = 4; break;
    default: i = 5; break;
  }
  return r == Register::Soprano ? soprano[i] : r == Register::Bass ? bass[i] : tenor[i];
}

// Centre and bandwidth grow together, so hz / bw, the sharpness of each filter, stays the same at
// any scale.
Formants scaled(Formants f, double k) {
  for (double& hz : f.hz) hz *= k;
  for (double& bw : f.bw) bw *= k;
  return f;
}

// Levels are blended in decibels, not as gains: halfway between 0 and -20 dB gives -10 dB.
Formants mix(const Formants& a, const Formants& b, double t) {
  Formants f;
  for (int k = 0; k < 5; ++k) {
    f.hz[size_t(k)] = a.hz[size_t(k)] + (b.hz[size_t(k)] - a.hz[size_t(k)]) * t;
    f.bw[size_t(k)] = a.bw[size_t(k)] + (b.bw[size_t(k)] - a.bw[size_t(k)]) * t;
    f.db[size_t(k)] = a.db[size_t(k)] + (b.db[size_t(k)] - a.db[size_t(k)]) * t;
  }
  return f;
}

struct Resonances {
  Biquad bp[5];
  double gain[5] = {};
  // The tenor 'a' has 650 Hz over 80 Hz for its first band, a Q of 8.125. brightDb lifts just the
  // upper three bands and leaves alone the two lowest, which mostly carry the vowel.
  void set(const Formants& f, double brightDb) {
    for (int k = 0; k < 5; ++k) {
      double hz = f.hz[size_t(k)];
      bp[k].setBandpass(hz, hz / f.bw[size_t(k)]);
      gain[k] = dbGain(f.db[size_t(k)] + (k >= 2 ? brightDb : 0.0));
    }
  }
  double run(double x) {
    double y = 0;
    for (int k = 0; k < 5; ++k) y += bp[k].run(x) * gain[k];
    return y;
  }
};

// A smoothed random walk for pitch drift.
class Drift {
 public:
  explicit Drift(Rng& rng) : rng_(rng) {}
  double next() {
    // count_ starts at 0, so the first call picks a target; after that one follows every kRate / 6
    // samples, and value_ creeps towards it without jumps.
    if (--count_ <= 0) {
      target_ = rng_.bipolar();
      count_ = kRate / 6;
    }
    value_ += (target_ - value_) * 0.0004;
    return value_;
  }

 private:
  Rng& rng_;
  double target_ = 0, value_ = 0;
  int count_ = 0;
};

}  // namespace

void sing(Track& tr, double offset, std::span<const SungNote> notes, const Singer& who, Rng& rng) {
  if (notes.empty()) return;
  double first = notes.front().start;
  double last = 0;
  for (const SungNote& n : notes) last = std::max(last, n.start + n.dur);
  double span = last - first + who.release + 0.05;
  int64_t n0 = frameAt(offset + first), count = frameAt(span);
  Osc osc(rng.uniform());
  Osc vib(rng.uniform());
  OnePole tilt;
  tilt.setLowpass(who.reg == Register::Soprano ? 5500 : 4200);
  Noise noise(rng.next());
  Drift drift(rng);
  Resonances res;
  Formants cur = scaled(formantsOf(notes.front().vowel, who.reg), who.formantScale);
  res.set(cur, who.brightness);
  double pitch = notes.front().midi;
  double amp = 0;
  size_t idx = 0;
  const double glideCoef = 1.0 - std::exp(-1.0 / (who.glide * kRate));
  const double formCoef = 1.0 - std::exp(-1.0 / (0.05 * kRate));
  Formants target = cur;
  for (int64_t i = 0; i < count; ++i) {
    // Notes must be sorted by start, because idx moves forward only; a note keeps idx through a
    // gap until the next one begins.
    double t = first + double(i) / kRate;
    while (idx + 1 < notes.size() && t >= notes[idx + 1].start) ++idx;
    const SungNote& n = notes[idx];
    double inNote = t - n.start;
    bool sounding = inNote >= 0 && inNote < n.dur;
    double goal = 0;
    if (sounding) {
      goal = n.vel;
      // A short dip at an onset that follows another note: the articulation of a new syllable.
      if (idx > 0 && inNote < 0.05 && notes[idx - 1].start + notes[idx - 1].dur >= n.start - 0.01) {
        // At a vel of 1 the goal starts at 0.55 and is back at 1 after 50 ms. With the default
        // release, an amp of 1 meets it on the way at about 0.75, so the dip is softer than the
        // goal.
        goal *= 0.55 + 0.45 * (inNote / 0.05);
      }
    }
    // attack and release are the seconds for a full step of 1, so with the default attack a vel of
    // 0.5 is reached in 0.02 s.
    double rate = goal > amp ? 1.0 / (who.attack * kRate) : 1.0 / (who.release * kRate);
    amp += std::clamp(goal - amp, -rate, rate);
    double tgtPitch = n.midi + (sounding ? n.bend * std::clamp(inNote / n.dur, 0.0, 1.0) : n.bend);
    pitch += (tgtPitch - pitch) * glideCoef;
    // Vibrato is absent for 0.12 s, then grows to full depth at 0.37 s into the note.
    double vibDepth = who.vibratoDepth * std::clamp((inNote - 0.12) / 0.25, 0.0, 1.0);
    double f0 = midiHz(pitch + vibDepth * vib.sine(who.vibratoHz) + who.jitter * drift.next());
    if ((i & 15) == 0) {
      target = scaled(formantsOf(n.vowel, who.reg), who.formantScale);
      // The filters are set once per 16 samples, which is cheaper than every sample; the step is
      // made 16 times larger to keep the 50 ms time constant, and min stops it from overshooting.
      cur = mix(cur, target, std::min(1.0, formCoef * 16));
      res.set(cur, who.brightness);
    }
    double src = tilt.run(osc.saw(f0));
    double ph = osc.phase();
    src += who.breath * noise.white() * (ph < 0.4 ? 1.0 : 0.3) * 2.0;
    double y = res.run(src) * amp * who.gain;
    tr.add(n0 + i, y);
  }
}

void whisper(Track& tr, double start, double dur, char vowelFrom, char vowelTo, Register reg,
             double gain, double attack, double release, Rng& rng) {
  Noise noise(rng.next());
  Resonances res;
  Formants a = formantsOf(vowelFrom, reg), b = formantsOf(vowelTo, reg);
  int64_t s0 = frameAt(start), n = frameAt(dur);
  for (int64_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    if ((i & 31) == 0) res.set(mix(a, b, t / dur), 0);
    double e = envASR(t, attack, release, dur);
    tr.add(s0 + i, res.run(noise.white()) * e * gain);
  }
}

void playBrass(Track& tr, double offset, std::span<const SungNote> notes, const Brass& how, Rng& rng) {
  for (const SungNote& n : notes) {
    Osc a(rng.uniform()), b(rng.uniform()), ring(0.0), wob(rng.uniform());
    Biquad lp, honk;
    honk.setPeak(how.robot ? 1400 : 1100, 1.2, how.robot ? 9 : 5);
    double rel = 0.06;
    int64_t s0 = frameAt(offset + n.start), count = frameAt(n.dur + rel);
    for (int64_t i = 0; i < count; ++i) {
      double t = double(i) / kRate;
      double m = n.midi + n.bend * std::clamp(t / n.dur, 0.0, 1.0);
      if (!how.robot) m += 0.12 * std::clamp((t - 0.2) / 0.3, 0.0, 1.0) * wob.sine(5.2);
      double f0 = midiHz(m);
      double env = envASR(t, 0.025, rel + 0.03, n.dur + rel);
      double blat = std::exp(-t / 0.08);
      // At brightness 1 the cutoff starts near 7.5 times f0 while blat is 1, then settles at 4.75
      // times f0 once env holds 1 and blat has faded.
      if ((i & 15) == 0) lp.setLowpass(f0 * (2.5 + 5.0 * how.brightness * (0.45 * env + blat)), 0.9);
      double x = a.saw(f0) * 0.7 + b.square(f0 * 1.002, 0.35) * 0.3;
      double y = honk.run(lp.run(x));
      if (how.robot) {
        y = std::tanh(y * 2.2) * 0.6;
        y *= 0.75 + 0.25 * ring.sine(f0 * 2.0);
        // An input of 0.1 rounds to 2/24, or 0.083, and blends to about 0.088.
        y = std::round(y * 24.0) / 24.0 * 0.7 + y * 0.3;  // a coarse, tinny step
      }
      tr.add(s0 + i, y * env * n.vel * how.gain);
    }
  }
}

}  // namespace snd
