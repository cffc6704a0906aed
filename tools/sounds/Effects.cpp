/*
 * Builds each effect by adding layers of filtered noise, decaying sines, bells and voices to the
 * caller's Track. Most loops turn a frame index into seconds, shape a source with an envelope and
 * mix it in through Track::add. Where an effect uses reverb it comes last, because it works on
 * everything already in the track. The Rng passed in is shared and often seeds a local Noise, so
 * adding or moving a draw changes the random values that follow. Small effects such as thump and
 * sleighBells also serve as layers of bigger ones.
 */
#include "tools/sounds/Effects.h"

#include <algorithm>
#include <array>
#include <vector>

#include "tools/sounds/Music.h"
#include "tools/sounds/Voice.h"

namespace snd {
namespace {

// A noise band swelling over the track, with a syllable flutter: the bed of every crowd sound.
void crowdBed(Track& tr, double start, double dur, double peak, double lo, double hi, double gain,
              double flutterHz, Rng& rng) {
  Noise nz(rng.next());
  Biquad hp, lp, formant;
  hp.setHighpass(lo, 0.7);
  lp.setLowpass(hi, 0.7);
  formant.setPeak(700, 1.0, 6);
  int64_t s0 = frameAt(start), n = frameAt(dur);
  double flutterPhase = rng.uniform();
  for (int64_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    // A peak above zero gives a swell that tops out that many seconds in; zero, as murmur passes,
    // gives a level bed with 0.3 s ramps at both ends.
    double e = peak > 0 ? envSwell(t, peak, dur) : envASR(t, 0.3, 0.3, dur);
    double fl = 0.8 + 0.2 * std::sin(kTwoPi * (flutterHz * t + flutterPhase));
    tr.add(s0 + i, formant.run(lp.run(hp.run(nz.pink()))) * e * fl * gain);
  }
}

// Many voices together on one vowel gesture.
void crowdVoices(Track& tr, double start, double dur, int count, char v0, char v1, double pitchFrom,
                 double pitchTo, double gain, Rng& rng) {
  for (int k = 0; k < count; ++k) {
    bool female = rng.uniform() < 0.45;
    Singer s;
    s.reg = female ? Register::Soprano : Register::Tenor;
    s.breath = 0.25;
    s.vibratoDepth = 0.1;
    s.jitter = 0.3;
    s.attack = 0.12;
    s.release = 0.2;
    s.gain = gain * rng.range(0.6, 1.0);
    double base = (female ? 12 : 0) + rng.range(-4, 4);
    double on = start + rng.range(0, 0.15), len = dur * rng.range(0.7, 1.0);
    // The two notes split the glide, each with half of the interval in its last field. From 60 to
    // 67 the first starts at 60 with 3.5 and the second at 63.5 with 3.5, so they join and end on
    // 67, all moved by base.
    std::vector<SungNote> n = {{0, len * 0.5, pitchFrom + base, v0, 1.0, (pitchTo - pitchFrom) * 0.5},
                               {len * 0.5, len * 0.5, (pitchFrom + pitchTo) * 0.5 + base, v1, 0.8,
                                (pitchTo - pitchFrom) * 0.5}};
    sing(tr, on, n, s, rng);
  }
}

void claps(Track& tr, double start, double dur, double rate, double gain, Rng& rng) {
  Noise nz(rng.next());
  // The count goes negative with dur, so the loop is skipped when pushedOffReaction passes len -
  // 0.9 for a track shorter than that.
  int count = int(dur * rate);
  for (int k = 0; k < count; ++k) {
    double t = start + rng.range(0, dur);
    // Claps fall evenly over dur, so the rise and fall of the applause comes from loudness: each
    // clap takes its level from the swell at its own moment, with the top a quarter of the way in.
    double level = gain * envSwell(t - start, dur * 0.25, dur) * rng.range(0.4, 1.0);
    Biquad bp;
    bp.setBandpass(rng.range(1200, 2600), 1.2);
    int64_t s0 = frameAt(t), n = frameAt(0.03);
    for (int64_t i = 0; i < n; ++i) {
      double x = bp.run(nz.white()) * std::exp(-double(i) / (0.006 * kRate));
      tr.add(s0 + i, x * level);
    }
  }
}

}  // namespace

void murmur(Track& tr, Rng& rng) {
  double len = tr.seconds();
  crowdBed(tr, 0, len, 0, 180, 2200, 0.35, 3.7, rng);
  // Scattered talkers: short breathy vowel mumbles, low in the mix.
  for (int k = 0; k < 40; ++k) {
    Singer s;
    s.reg = rng.uniform() < 0.4 ? Register::Soprano : Register::Tenor;
    s.breath = 0.3;
    s.vibratoDepth = 0;
    s.jitter = 0.6;
    s.gain = 0.12;
    double base = (s.reg == Register::Soprano ? 62 : 50) + rng.range(-3, 3);
    std::vector<SungNote> words;
    // Word times count from the talker's own start, which is drawn in the sing call below. Four
    // words with their gaps take at most 4 * (0.2 + 0.08) = 1.12 s.
    double t = 0;
    const char vowels[5] = {'a', 'e', 'o', 'u', 'i'};
    for (int w = 0; w < 4; ++w) {
      double d = rng.range(0.08, 0.2);
      words.push_back({t, d, base + rng.range(-2, 2), vowels[rng.below(5)], rng.range(0.5, 1.0), rng.range(-2, 1)});
      t += d + rng.range(0.0, 0.08);
    }
    sing(tr, rng.range(0, len), words, s, rng);
  }
  reverb(tr, 2.5, 0.5, 0.4);
}

// Excitement drives both the pitch and the claps: at 0 the voices stay around 60 and nobody claps,
// at 1 they rise seven semitones with 40 claps a second.
void cheer(Track& tr, double excitement, Rng& rng) {
  double len = tr.seconds();
  crowdBed(tr, 0, len, 0.25, 300, 5000, 0.6, 5.0, rng);
  crowdVoices(tr, 0.02, len * 0.8, 10, 'e', 'a', 60, 60 + 7 * excitement, 0.25, rng);
  claps(tr, 0.05, len * 0.95, 40 * excitement, 0.5, rng);
  reverb(tr, 2.0, 0.4, 0.3);
}

void aww(Track& tr, Rng& rng) {
  double len = tr.seconds();
  crowdBed(tr, 0, len, 0.2, 200, 2500, 0.35, 2.0, rng);
  crowdVoices(tr, 0.0, len * 0.9, 10, 'a', 'o', 58, 51, 0.3, rng);
  reverb(tr, 2.0, 0.4, 0.3);
}

void pushedOffReaction(Track& tr, int variant, Rng& rng) {
  double len = tr.seconds();
  // Variant moves both ends of the glide by two semitones a step, so the "ooh" rises by five
  // semitones in each variant.
  crowdVoices(tr, 0.0, 0.9, 12, 'o', 'o', 57 + variant * 2, 62 + variant * 2, 0.3, rng);
  crowdBed(tr, 0, len, 0.3, 250, 4000, 0.5, 4.0, rng);
  // Laughter breaking out after the "ooh".
  for (int k = 0; k < 6; ++k) {
    Singer s;
    s.reg = rng.uniform() < 0.5 ? Register::Soprano : Register::Tenor;
    s.breath = 0.35;
    s.gain = 0.2;
    s.vibratoDepth = 0;
    double base = (s.reg == Register::Soprano ? 67 : 55) + rng.range(-3, 3);
    std::vector<SungNote> ha;
    // Syllables start 0.16 s apart and last 0.09 s, which leaves the gaps that make it a laugh.
    // Each is 0.7 semitones lower than the one before, 2.8 in all by the fifth.
    for (int h = 0; h < 5; ++h) ha.push_back({h * 0.16, 0.09, base - h * 0.7, 'a', 1.0, -0.5});
    sing(tr, 0.8 + rng.range(0, 0.4), ha, s, rng);
  }
  claps(tr, 0.9, len - 0.9, 25, 0.4, rng);
  reverb(tr, 2.0, 0.4, 0.3);
}

void fallOffReaction(Track& tr, int variant, Rng& rng) {
  double len = tr.seconds();
  crowdVoices(tr, 0.0, len * 0.9, 14, 'a', 'o', 64 + variant, 52 + variant, 0.3, rng);
  crowdBed(tr, 0, len, 0.15, 250, 3500, 0.45, 3.0, rng);
  reverb(tr, 2.0, 0.4, 0.3);
}

void clash(Track& tr, int category, int variant, Costume costume, Rng& rng) {
  double len = tr.seconds();
  double strength = 0.35 + 0.16 * category;
  // The mask keeps the table index within 0 to 3. Harder clashes sound lower: variant 0 is about
  // 120 Hz at category 1 and 93.5 Hz at category 5.
  double base = std::array<double, 4>{110, 125, 98, 140}[size_t(variant & 3)] * (1.15 - 0.06 * category);
  Noise nz(rng.next());
  Biquad bp, lp;
  bp.setBandpass(1200 + 300 * variant, 1.0);
  lp.setLowpass(costume == Costume::Santa ? 1500 : 5000, 0.7);
  int64_t n = frameAt(len);
  bool soft = costume == Costume::Santa;  // padded suits
  for (int64_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    double drop = 1.0 + 0.6 * std::exp(-t / 0.03);
    double body = std::sin(kTwoPi * base * drop * t) * std::exp(-t / (0.04 + 0.03 * category));
    // Padding cuts the contact noise to a 6 ms decay; otherwise the decay grows from 16 ms at
    // category 1 to 32 ms at category 5.
    double hit = bp.run(nz.white()) * std::exp(-t / (soft ? 0.006 : 0.012 + 0.004 * category));
    tr.add(i, lp.run(body * 0.9 + hit * 0.8) * strength);
  }
  if (category >= 3 && costume == Costume::None) {
    // Metal in the harder clashes: an inharmonic clang.
    double f = 420 + 70 * variant;
    static const double ratios[4] = {1.0, 2.76, 5.40, 8.93};
    for (int64_t i = 0; i < n; ++i) {
      double t = double(i) / kRate;
      double x = 0;
      // Higher partials are weaker and die faster: the fourth has a quarter of the first one's
      // level and decays 2.5 times as fast.
      for (int k = 0; k < 4; ++k) x += std::sin(kTwoPi * f * ratios[k] * t) / (k + 1) * std::exp(-t / (0.08 + 0.04 * (category - 3)) * (1 + k * 0.5));
      tr.add(i, x * 0.25 * (category - 2) * 0.5);
    }
  }
  if (category == 5 && costume == Costume::None) cymbal(tr, 0.0, 0.5, 0.25, rng);
  switch (costume) {
    case Costume::None: break;
    case Costume::Santa:
      sleighBells(tr, 0.0, len, 0.35 + 0.1 * category, rng);
      break;
    case Costume::Penguin: {
      // An icy slide: a squawk and the clink of ice.
      Singer s;
      s.reg = Register::Soprano;
      s.formantScale = 1.4;
      s.breath = 0.3;
      s.vibratoDepth = 0;
      s.gain = 0.5;
      std::vector<SungNote> squawk = {{0, 0.12, 78.0 + variant, 'a', 1.0, 3}, {0.12, 0.1, 80.0 + variant, 'e', 0.7, -5}};
      sing(tr, 0.02, squawk, s, rng);
      for (int k = 0; k < 3; ++k) bell(tr, rng.range(0.0, 0.2), rng.range(2500, 5200), 0.4, 0.25);
      break;
    }
    case Costume::Sumo: {
      // Bare skin and a grunt.
      Biquad hp;
      hp.setHighpass(1500, 0.7);
      int64_t m = frameAt(0.05);
      // The slap goes on drawing from the noise used for the hit, so it needs no further draw from
      // rng.
      for (int64_t i = 0; i < m; ++i) tr.add(i, hp.run(nz.white()) * std::exp(-double(i) / (0.008 * kRate)) * 1.2);
      thump(tr, 55 + 5 * variant, 0.15 + 0.04 * category, rng);
      Singer s;
      s.reg = Register::Bass;
      s.breath = 0.2;
      s.gain = 0.6;
      s.vibratoDepth = 0;
      std::vector<SungNote> oof = {{0, std::min(0.25, len * 0.5), 45.0 + variant, 'u', 1.0, -3}};
      sing(tr, 0.03, oof, s, rng);
      break;
    }
  }
}

void click(Track& tr, int which) {
  double f = which == 1 ? 1500 : which == 2 ? 1100 : 3200;
  int64_t n = int64_t(tr.frames());
  // The seed depends on which alone, so a given click gets the same noise on each run.
  Noise nz(uint64_t(which) * 77);
  Biquad bp;
  bp.setBandpass(f * 1.7, 2.0);
  for (int64_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    double x = std::sin(kTwoPi * f * t) * std::exp(-t / (which == 3 ? 0.008 : 0.02)) +
               bp.run(nz.white()) * std::exp(-t / 0.003);
    // The second button adds a tone at 1650 Hz from 35 ms on, so one press sounds like two taps.
    if (which == 2 && t > 0.035) x += 0.7 * std::sin(kTwoPi * f * 1.5 * t) * std::exp(-(t - 0.035) / 0.015);
    tr.add(i, x);
  }
}

void timerCount(Track& tr) {
  int64_t n = int64_t(tr.frames());
  for (int64_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    double x = std::sin(kTwoPi * 900 * t) * std::exp(-t / 0.03) + 0.5 * std::sin(kTwoPi * 2300 * t) * std::exp(-t / 0.012);
    tr.add(i, x);
  }
}

void timerAlarm(Track& tr, int beeps, double hz) {
  double len = tr.seconds(), slot = len / beeps;
  Osc o;
  Biquad lp;
  lp.setLowpass(hz * 3, 0.7);
  for (int b = 0; b < beeps; ++b) {
    // Each beep fills 70 percent of its slot: three beeps in 3 s start at 0, 1 and 2 s and sound
    // for 0.7 s. The envelope gets the same length, so its release ends with the beep.
    int64_t s0 = frameAt(b * slot), n = frameAt(slot * 0.7);
    for (int64_t i = 0; i < n; ++i) {
      double t = double(i) / kRate;
      tr.add(s0 + i, lp.run(o.square(hz)) * envASR(t, 0.005, 0.02, slot * 0.7) * 0.6);
    }
  }
}

void whistle(Track& tr, Rng& rng) {
  // The referee's whistle: a trilling pea, two blasts, the second long.
  Noise nz(rng.next());
  Biquad air;
  air.setBandpass(2900, 4);
  Osc o, trill;
  double len = tr.seconds();
  int64_t n = int64_t(tr.frames());
  for (int64_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    // Two envelopes share one tone. The first blast ends at 0.18 s and the second runs from 0.25 s
    // to the end, so the track must be longer than 0.25 s.
    double e = envASR(t, 0.01, 0.04, 0.18) + envASR(t - 0.25, 0.02, 0.15, len - 0.25);
    double f = 2900 * (1 + 0.03 * trill.sine(28));
    tr.add(i, (o.sine(f) + air.run(nz.white()) * 0.6) * e);
  }
}

void sleighBells(Track& tr, double start, double dur, double vel, Rng& rng) {
  // Fourteen shakes a second, so 0.5 s gives 7. A dur too short for one shake gives 0, and then
  // the loop that divides by shakes does not run.
  int shakes = int(dur * 14);
  for (int k = 0; k < shakes; ++k) {
    // The jitter can put a bell slightly before start. With start at 0, Track::add drops those
    // early frames on a plain track and wraps them to the end on a circular one.
    double t = start + k * (dur / shakes) + rng.range(-0.01, 0.01);
    double fade = std::exp(-double(k) / (shakes * 0.5));
    for (int b = 0; b < 4; ++b) bell(tr, t + rng.range(0, 0.02), rng.range(2800, 6000), 0.25, vel * fade * rng.range(0.4, 1.0));
  }
}

void gong(Track& tr, Rng& rng) {
  static const double ratios[6] = {1.0, 1.52, 2.03, 2.74, 3.4, 4.17};
  double f = 98, len = tr.seconds();
  int64_t n = int64_t(tr.frames());
  for (int64_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    double x = 0;
    for (int k = 0; k < 6; ++k) {
      // Higher partials bloom later, from 0.05 s for the first to 0.55 s for the sixth, so the
      // gong opens up after the stroke.
      double bloom = std::min(1.0, t / (0.05 + 0.1 * k));
      // The decay time falls from half the track to a quarter of it. The term 0.5 - 0.05 * k
      // reaches zero at k = 10, which limits how far the table of ratios can grow.
      x += std::sin(kTwoPi * f * ratios[k] * t * (1 + 0.002 * std::sin(kTwoPi * 0.7 * t))) * bloom *
           std::exp(-t / (len * (0.5 - 0.05 * k))) / (1 + 0.4 * k);
    }
    tr.add(i, x);
  }
  thump(tr, 60, 0.1, rng);
}

void beep(Track& tr, double hz) {
  int64_t n = int64_t(tr.frames());
  double len = tr.seconds();
  for (int64_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    tr.add(i, std::sin(kTwoPi * hz * t) * envASR(t, 0.003, 0.01, len));
  }
}

void puff(Track& tr, Rng& rng) {
  Noise nz(rng.next());
  Biquad lp;
  double len = tr.seconds();
  int64_t n = int64_t(tr.frames());
  for (int64_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    // Retuning once in 16 frames, about every 0.7 ms, saves working out the coefficients for each
    // sample. Frame 0 is one of them, so the filter is set before it first runs.
    if ((i & 15) == 0) lp.setLowpass(300 + 3700 * std::exp(-t / 0.08), 0.9);
    tr.add(i, lp.run(nz.white()) * envAD(t, 0.01, 0.0, len * 0.3, len));
  }
  thump(tr, 80, 0.06, rng);
}

void vanish(Track& tr, bool up, Rng& rng) {
  Noise nz(rng.next());
  Biquad bp;
  Osc o;
  double len = tr.seconds();
  int64_t n = int64_t(tr.frames());
  for (int64_t i = 0; i < n; ++i) {
    double t = double(i) / kRate, x = t / len;
    // Either way the pitch covers a factor of 8, three octaves, at an even musical pace: going up
    // it starts at 400 Hz, passes about 1131 Hz halfway and nears 3200 Hz.
    double f = up ? 400 * std::pow(8.0, x) : 3200 * std::pow(1.0 / 8, x);
    if ((i & 15) == 0) bp.setBandpass(f, 2.0);
    double e = envSwell(t, len * 0.3, len);
    tr.add(i, (bp.run(nz.white()) * 0.8 + 0.3 * o.sine(f * 0.5)) * e);
  }
}

void spotlightOn(Track& tr, Rng& rng) {
  thump(tr, 70, 0.08, rng);
  Noise nz(rng.next());
  Biquad hp;
  hp.setHighpass(3000, 0.7);
  double len = tr.seconds();
  int64_t n = int64_t(tr.frames());
  for (int64_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    double clack = hp.run(nz.white()) * std::exp(-t / 0.004);
    double hum = (std::sin(kTwoPi * 100 * t) + 0.5 * std::sin(kTwoPi * 200 * t) + 0.25 * std::sin(kTwoPi * 300 * t)) *
                 envSwell(t, 0.15, len) * 0.3;
    tr.add(i, clack + hum);
  }
}

void spotlightFlicker(Track& tr, Rng& rng) {
  Noise nz(rng.next());
  double len = tr.seconds();
  int64_t n = int64_t(tr.frames());
  double gate = 1;
  int hold = 0;
  for (int64_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    if (--hold <= 0) {
      // A new state is drawn every 15 to 70 ms and may equal the old one, so a lit or dark stretch
      // can outlast a single hold. Starting hold at 0 makes the first frame draw at once.
      gate = rng.uniform() < 0.55 ? 1.0 : 0.0;
      hold = int(rng.range(0.015, 0.07) * kRate);
      if (gate > 0) tr.add(i, nz.white() * 1.5);  // the arc's crackle
    }
    double hum = std::sin(kTwoPi * 100 * t) + 0.6 * std::sin(kTwoPi * 300 * t) + 0.3 * nz.white();
    tr.add(i, hum * gate * 0.4 * envASR(t, 0.005, 0.05, len));
  }
}

void sweep(Track& tr, bool up, Rng& rng) {
  Osc o, wob;
  double len = tr.seconds();
  int64_t n = int64_t(tr.frames());
  for (int64_t i = 0; i < n; ++i) {
    double t = double(i) / kRate, x = t / len;
    // The 24 semitones are two octaves: up goes from 196 to 784 Hz, and down takes the same path
    // backwards.
    double m = up ? 55 + 24 * x : 79 - 24 * x;
    double f = midiHz(m + 0.5 * wob.sine(14));
    tr.add(i, (o.square(f, 0.3) * 0.5 + 0.5 * std::sin(kTwoPi * f * 2 * t)) * envASR(t, 0.01, 0.12, len) * 0.6);
  }
  vanish(tr, up, rng);
}

void explosion(Track& tr, Rng& rng) {
  Noise nz(rng.next());
  Biquad lp;
  double len = tr.seconds();
  int64_t n = int64_t(tr.frames());
  for (int64_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    if ((i & 15) == 0) lp.setLowpass(200 + 5000 * std::exp(-t / 0.12), 0.7);
    // A chance of 0.002 a frame is about 44 sparks a second at the start, thinning out with a 0.4
    // s time constant. Each spark costs a second draw, so what thump later gets from rng depends
    // on how many fell.
    double crackle = rng.uniform() < 0.002 * std::exp(-t / 0.4) ? rng.bipolar() * 2 : 0.0;
    tr.add(i, (lp.run(nz.white()) + crackle) * envAD(t, 0.003, 0.05, len * 0.3, len));
  }
  thump(tr, 40, 0.35, rng);
}

void glassCrack(Track& tr, Rng& rng) {
  Noise nz(rng.next());
  Biquad hp;
  hp.setHighpass(2500, 0.7);
  for (int k = 0; k < 5; ++k) {
    double t0 = k == 0 ? 0.0 : rng.range(0.0, 0.08);
    int64_t s0 = frameAt(t0), m = frameAt(0.01);
    for (int64_t i = 0; i < m; ++i) tr.add(s0 + i, hp.run(nz.white()) * std::exp(-double(i) / (0.0015 * kRate)) * (k ? 0.6 : 1.2));
  }
  // Glass is pitched so high that bell leaves partials out: at 7500 Hz just the fundamental and
  // the one at half its frequency stay below its limit.
  for (int k = 0; k < 6; ++k) bell(tr, rng.range(0.0, 0.15), rng.range(2500, 7500), tr.seconds() * 0.8, 0.3);
}

void thump(Track& tr, double hz, double decay, Rng& rng) {
  Noise nz(rng.next());
  Biquad lp;
  lp.setLowpass(250, 0.7);
  // Six time constants bring the tone down to about 0.25 percent, and a ramp over the last 200
  // frames takes it to zero so the cut makes no click. The length follows decay and not the track:
  // 0.35 gives 2.1 s.
  int64_t n = frameAt(decay * 6);
  for (int64_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    double drop = 1.0 + 1.0 * std::exp(-t / 0.025);
    double x = std::sin(kTwoPi * hz * drop * t) * std::exp(-t / decay) + lp.run(nz.white()) * std::exp(-t / 0.015);
    tr.add(i, x * std::min(1.0, double(n - i) / 200.0));
  }
}

void resultClash(Track& tr, int count, Rng& rng) {
  Key key{60, false};
  static const int chords[3] = {3, 4, 0};
  // A count outside 1 to 3 uses the nearest entry. Degrees 3 and 4 leave the harmony open, and the
  // third clash comes home to the tonic with its brass an octave higher.
  int c = chords[std::clamp(count, 1, 3) - 1];
  cymbal(tr, 0, 0.9, 0.4 + 0.1 * count, rng);
  brassChord(tr, 0, 0.35, key.triad(c, count == 3 ? 1 : 0), 0.8, false, rng);
  for (int m : key.triad(c)) strings(tr, 0, 0.3, m, 0.5, rng);
  timpani(tr, 0, key.note(c) - 24, 1.0, rng);
  reverb(tr, 2.0, 0.4, 0.3);
}

void scream(Track& tr, bool female, double fromMidi, double toMidi, Rng& rng) {
  double len = tr.seconds();
  Singer s;
  s.reg = female ? Register::Soprano : Register::Tenor;
  s.breath = 0.25;
  s.brightness = 8;
  s.jitter = 0.5;
  s.vibratoDepth = 0.5;
  s.vibratoHz = 7;
  s.attack = 0.03;
  s.release = 0.15;
  double up = len * 0.25;
  // A falling scream first climbs 5 semitones: from 80 to 60 the notes are 80 with 5, then 85 with
  // -25, which lands on 60. A rising one holds its first note and puts the whole interval in the
  // second. The 0.2 s kept free at the end leaves room for the release.
  std::vector<SungNote> n = {{0, up, fromMidi, 'a', 1.0, (toMidi > fromMidi ? 0.0 : 5.0)},
                             {up, len - up - 0.2, fromMidi + (toMidi > fromMidi ? 0.0 : 5.0), 'a', 1.0,
                              toMidi - fromMidi - (toMidi > fromMidi ? 0.0 : 5.0)}};
  sing(tr, 0, n, s, rng);
  reverb(tr, 1.5, 0.4, 0.25);
}

void ladyOh(Track& tr, Rng& rng) {
  Singer s;
  s.reg = Register::Soprano;
  s.breath = 0.15;
  s.brightness = 4;
  s.vibratoDepth = 0.2;
  double len = tr.seconds();
  std::vector<SungNote> n = {{0, len - 0.15, 79, 'o', 1.0, -6}};
  sing(tr, 0, n, s, rng);
}

void ladyFallingCry(Track& tr, Rng& rng) {
  // A long cry falling from high, with a wind growing under it.
  Singer s;
  s.reg = Register::Soprano;
  s.vibratoDepth = 0.7;
  s.vibratoHz = 6.0;
  s.brightness = 3;
  double len = tr.seconds();
  std::vector<SungNote> n = {{0, len * 0.35, 86, 'a', 1.0, 1}, {len * 0.35, len * 0.6, 87, 'a', 1.0, -14}};
  sing(tr, 0, n, s, rng);
  Noise nz(rng.next());
  Biquad bp;
  int64_t m = int64_t(tr.frames());
  for (int64_t i = 0; i < m; ++i) {
    double t = double(i) / kRate;
    if ((i & 15) == 0) bp.setBandpass(600 + 1200 * t / len, 1.5);
    tr.add(i, bp.run(nz.white()) * 0.15 * (t / len));
  }
}

void laugh(Track& tr, int syllables, double rate, Rng& rng) {
  // The phantom: a deep "ha-ha" in a hall, each syllable a breath and a falling vowel.
  double len = tr.seconds();
  // Here rate is the time in seconds from one syllable to the next, so a smaller value laughs
  // faster. It shrinks when the track is short: 8 syllables in 3 s get at most 2.5 / 8 = 0.3125 s
  // each, which keeps the last 0.5 s for the tail.
  double step = std::min(rate, (len - 0.5) / syllables);
  Singer s;
  s.reg = Register::Bass;
  s.breath = 0.2;
  s.vibratoDepth = 0.15;
  s.attack = 0.015;
  s.release = 0.03;
  std::vector<SungNote> ha;
  double base = 50 + rng.range(-2, 3);
  for (int k = 0; k < syllables; ++k) {
    // Longer laughs arch up by as much as 4 semitones in the middle. The test also keeps the
    // divisor syllables - 1 away from zero.
    double rise = syllables > 4 ? 4.0 * std::sin(kPi * k / (syllables - 1)) : 0.0;
    ha.push_back({k * step + 0.05, step * 0.45, base + rise - 0.3 * k, 'a', 1.0 - 0.03 * k, -1.5});
    whisper(tr, k * step, 0.06, 'a', 'a', Register::Bass, 0.8, 0.005, 0.03, rng);
  }
  sing(tr, 0, ha, s, rng);
  reverb(tr, 1.2, 0.3, 0.3);
}

void ahem(Track& tr, int variant, Rng& rng) {
  double len = tr.seconds();
  whisper(tr, 0.0, 0.05, 'a', 'a', Register::Tenor, 1.0, 0.002, 0.02, rng);
  Singer s;
  s.reg = Register::Tenor;
  s.breath = 0.2;
  s.vibratoDepth = 0;
  s.attack = 0.01;
  // The two vowels start 0.04 and 0.06 s after their whispers. The hum lasts until 0.12 s before
  // the end, so the track must be longer than 0.5 s.
  std::vector<SungNote> n = {{0.04, 0.12, 50.0 + variant, 'a', 0.9, -1},
                             {0.26, 0.12, 53.0 + variant, 'e', 1.0, -1},
                             {0.38, len - 0.5, 52.0 + variant, 'm', 0.8, -2}};
  whisper(tr, 0.2, 0.06, 'e', 'e', Register::Tenor, 0.9, 0.005, 0.02, rng);
  sing(tr, 0, n, s, rng);
}

}  // namespace snd
