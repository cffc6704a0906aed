/*
 * Turns chords and random motifs into finished music. The instrument functions each add one note,
 * stroke or chord to a Track at a time in seconds, and Key maps scale degrees to MIDI notes. The
 * melody path runs from makeMotif through addMotif and compose to a list of SungNote, which
 * playLead or a track's own loop plays. The looped pieces take their bar count from the track's
 * length and lay bass, chords and drums under the melody bar by bar. The vocal pieces hand their
 * notes to sing or playBrass. Where reverb is used it comes last, so that it covers each layer.
 */
#include "tools/sounds/Music.h"

#include <algorithm>
#include <array>

namespace snd {

// ---------------------------------------------------------------------------------------- instruments

void strings(Track& tr, double start, double dur, double midi, double vel, Rng& rng) {
  Osc o[3] = {Osc(rng.uniform()), Osc(rng.uniform()), Osc(rng.uniform())};
  Osc vib(rng.uniform());
  Biquad lp, body;
  // Brightness follows both pitch and force: A4 (440 Hz) at vel 0.5 gives 2640 + 600 = 3240 Hz.
  // The cap of 7000 Hz keeps high notes from turning harsh and the cutoff well under half the
  // sample rate.
  lp.setLowpass(std::min(7000.0, midiHz(midi) * 6 + 1200 * vel), 0.8);
  body.setPeak(2800, 1.0, 4);
  double rel = 0.18;
  int64_t s0 = frameAt(start), n = frameAt(dur + rel);
  for (int64_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    // Vibrato stays out for the first 0.15 s and reaches its full 0.1 semitone at 0.45 s, so short
    // notes sound straight. The oscillator runs from the start all the same.
    double v = 0.1 * std::clamp((t - 0.15) / 0.3, 0.0, 1.0) * vib.sine(5.3);
    double f = midiHz(midi + v);
    // The outer saws are 0.4 percent, about 7 cents, off the middle one; their slow beating makes
    // one note sound like a section.
    double x = o[0].saw(f) + o[1].saw(f * 1.004) + o[2].saw(f * 0.996);
    // The release is added after dur, so a note rings 0.18 s past its written end and overlaps the
    // next. A short note gets a shorter attack, 0.06 s for a dur of 0.2 s, so that it still
    // reaches full level.
    double e = envASR(t, std::min(0.08, dur * 0.3), rel, dur + rel);
    tr.add(s0 + i, body.run(lp.run(x)) * e * vel * 0.25);
  }
}

void flute(Track& tr, double start, double dur, double midi, double vel, Rng& rng) {
  Osc o(rng.uniform()), vib(rng.uniform());
  Noise nz(rng.next());
  Biquad breath;
  breath.setBandpass(midiHz(midi) * 2, 3);
  double rel = 0.08;
  int64_t s0 = frameAt(start), n = frameAt(dur + rel);
  for (int64_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    double f = midiHz(midi + 0.15 * std::clamp((t - 0.1) / 0.3, 0.0, 1.0) * vib.sine(5.0));
    // The phase is read before o.sine moves it on, and the value sine returns is not used. All
    // three harmonics come from this one phase, so they stay locked together under vibrato, and
    // whole multiples hide its wrap from 1 to 0.
    double ph = o.phase();
    double x = std::sin(kTwoPi * ph) + 0.25 * std::sin(2 * kTwoPi * ph) + 0.08 * std::sin(3 * kTwoPi * ph);
    o.sine(f);
    double e = envASR(t, 0.04, rel, dur + rel);
    double chiff = std::exp(-t / 0.03);
    tr.add(s0 + i, (x + breath.run(nz.white()) * (0.15 + chiff)) * e * vel * 0.35);
  }
}

void organ(Track& tr, double start, double dur, double midi, double vel) {
  static const double bars[6][2] = {{0.5, 0.5}, {1, 1}, {2, 0.6}, {3, 0.35}, {4, 0.4}, {8, 0.15}};
  double f = midiHz(midi);
  double rel = 0.25;
  int64_t s0 = frameAt(start), n = frameAt(dur + rel);
  for (int64_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    double x = 0;
    for (const auto& b : bars) {
      // Partials at or above 0.45 of the sample rate, 9922.5 Hz, are left out because they would
      // come close to the Nyquist limit or fold back as false tones. At MIDI 88, about 1319 Hz,
      // the bar at 8 times the pitch drops out.
      if (f * b[0] < kRate * 0.45) x += b[1] * std::sin(kTwoPi * f * b[0] * t);
    }
    double trem = 1.0 + 0.15 * std::sin(kTwoPi * 6.0 * t);
    tr.add(s0 + i, x * envASR(t, 0.06, rel, dur + rel) * vel * 0.18 * trem);
  }
}

void pizz(Track& tr, double start, double midi, double vel, Rng& rng) {
  pluck(tr, start, midiHz(midi), 0.6, vel * 0.5, 0.35, rng);
}

void bassNote(Track& tr, double start, double dur, double midi, double vel, Rng& rng) {
  pluck(tr, start, midiHz(midi), dur + 0.1, vel * 0.55, 0.5, rng);
  double f = midiHz(midi);
  int64_t s0 = frameAt(start), n = frameAt(dur + 0.1);
  for (int64_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    // A plain sine at the same pitch gives the plucked string a firm low end.
    tr.add(s0 + i, std::sin(kTwoPi * f * t) * envAD(t, 0.01, 0.05, dur * 0.6, dur + 0.1) * vel * 0.35);
  }
}

void timpani(Track& tr, double start, double midi, double vel, Rng& rng) {
  double f = midiHz(midi);
  Noise nz(rng.next());
  Biquad thud;
  thud.setLowpass(400, 0.7);
  int64_t s0 = frameAt(start), n = frameAt(1.6);
  for (int64_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    double drop = 1.0 + 0.03 * std::exp(-t / 0.05);
    double x = std::sin(kTwoPi * f * drop * t) * std::exp(-t / 0.55) +
               0.5 * std::sin(kTwoPi * f * 1.5 * t) * std::exp(-t / 0.3) +
               0.25 * std::sin(kTwoPi * f * 1.99 * t) * std::exp(-t / 0.2);
    x += thud.run(nz.white()) * std::exp(-t / 0.02) * 1.5;
    // After 1.6 s the main tone is still at about 5 percent, so the last 200 frames fade to zero
    // to avoid a click.
    tr.add(s0 + i, x * vel * 0.5 * std::min(1.0, double(n - i) / 200.0));
  }
}

void timpaniRoll(Track& tr, double start, double dur, double midi, double velFrom, double velTo, Rng& rng) {
  double step = 0.055;
  // A stroke every 55 ms, about 18 a second, each ringing on under the next ones. A roll of 1.5 s
  // has 28 strokes. With dur at 0 the loop does not run, so the division by dur is never reached.
  for (double t = 0; t < dur; t += step) {
    double v = velFrom + (velTo - velFrom) * (t / dur);
    timpani(tr, start + t + rng.range(-0.005, 0.005), midi, v * rng.range(0.8, 1.0), rng);
  }
}

void cymbal(Track& tr, double start, double vel, double decay, Rng& rng) {
  Noise nz(rng.next());
  Biquad hp, pk1, pk2;
  hp.setHighpass(4000, 0.7);
  pk1.setPeak(5200, 3, 6);
  pk2.setPeak(8300, 3, 5);
  int64_t s0 = frameAt(start), n = frameAt(decay * 4);
  for (int64_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    double x = pk2.run(pk1.run(hp.run(nz.white())));
    double e = (std::exp(-t / decay) * 0.8 + 0.2 * std::exp(-t / 0.03)) * std::min(1.0, t / 0.002);
    tr.add(s0 + i, x * e * vel * 0.35 * std::min(1.0, double(n - i) / 400.0));
  }
}

void snare(Track& tr, double start, double vel, Rng& rng) {
  Noise nz(rng.next());
  Biquad bp;
  bp.setBandpass(2500, 0.8);
  int64_t s0 = frameAt(start), n = frameAt(0.2);
  for (int64_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    double x = bp.run(nz.white()) * std::exp(-t / 0.05) + 0.5 * std::sin(kTwoPi * 190 * t) * std::exp(-t / 0.03);
    tr.add(s0 + i, x * vel * 0.5);
  }
}

void bell(Track& tr, double start, double hz, double dur, double vel) {
  static const double partials[5][3] = {{1, 1, 1}, {2.76, 0.5, 0.6}, {5.40, 0.3, 0.4}, {8.93, 0.15, 0.25}, {0.5, 0.3, 1.4}};
  int64_t s0 = frameAt(start), n = frameAt(dur);
  for (int64_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    double x = 0;
    for (const auto& p : partials) {
      // Each row holds a frequency ratio, a level and a decay factor. For a dur of 2 s the
      // fundamental decays with 0.7 s, the fourth partial with 0.175 s and the one an octave below
      // with 0.98 s, so the bell darkens as it rings.
      if (hz * p[0] < kRate * 0.45) x += p[1] * std::sin(kTwoPi * hz * p[0] * t) * std::exp(-t / (dur * 0.35 * p[2]));
    }
    tr.add(s0 + i, x * vel * 0.3 * std::min(1.0, t / 0.001) * std::min(1.0, double(n - i) / 300.0));
  }
}

void brassChord(Track& tr, double start, double dur, const std::vector<int>& midi, double vel, bool robot, Rng& rng) {
  std::vector<SungNote> notes;
  // Every note starts at 0, so the chord sounds as one; the vowel is the same for all of them.
  for (int m : midi) notes.push_back({0, dur, double(m), 'a', vel, 0});
  playBrass(tr, start, notes, Brass{robot, 0.5, 1.0}, rng);
}

// ---------------------------------------------------------------------------------------- composer

int Key::note(int degree) const {
  static const int major[7] = {0, 2, 4, 5, 7, 9, 11};
  // The seventh is raised to 11 semitones, so the triad on degree 4 is major in minor keys too: in
  // A minor (57) it is 64, 68, 71.
  static const int minorH[7] = {0, 2, 3, 5, 7, 8, 11};
  // Rounds down for negative degrees, where plain division would round toward zero and leave d
  // negative, outside the tables. Degree -1 gives oct -1 and d 6, one semitone under a major
  // tonic; degree -7 gives oct -1 and d 0.
  int oct = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  int d = degree - oct * 7;
  return tonic + 12 * oct + (minor ? minorH[d] : major[d]);
}

std::vector<int> Key::triad(int degree, int octave) const {
  return {note(degree) + 12 * octave, note(degree + 2) + 12 * octave, note(degree + 4) + 12 * octave};
}

namespace {

struct MotifNote {
  double beat, beats;
  int step;  // scale steps above the chord's root
};
using Motif = std::vector<MotifNote>;

Motif makeMotif(Rng& rng, int beatsPerBar, int bars, const std::vector<std::vector<double>>& rhythms) {
  Motif m;
  int step = std::array<int, 3>{0, 2, 4}[size_t(rng.below(3))];
  for (int b = 0; b < bars; ++b) {
    // Each pattern must fill exactly one bar, since the next bar starts at b * beatsPerBar
    // whatever the pattern's sum. The list must not be empty: below(0) returns 0, which would then
    // index nothing.
    const std::vector<double>& r = rhythms[size_t(rng.below(int(rhythms.size())))];
    double beat = b * beatsPerBar;
    for (size_t k = 0; k < r.size(); ++k) {
      bool strong = std::fmod(beat, 1.0) < 1e-6 && (int(beat) % beatsPerBar) % 2 == 0;
      // Sounding for 92 percent of its slot leaves a small gap before the next note.
      m.push_back({beat, r[k] * 0.92, step});
      int move = std::array<int, 6>{-2, -1, -1, 1, 1, 2}[size_t(rng.below(6))];
      step += move;
      if (strong && rng.uniform() < 0.5) step = (step / 2) * 2;  // lean to chord tones
      // The walk stays within -3 to 9 steps of the chord's root, so a run of moves in one
      // direction cannot carry the tune away.
      step = std::clamp(step, -3, 9);
      beat += r[k];
    }
  }
  // End on a chord tone with a longer note.
  if (!m.empty()) {
    MotifNote& last = m.back();
    last.step = (last.step / 2) * 2;
    last.beats = std::max(last.beats, 0.92 * (bars * beatsPerBar - last.beat));
  }
  return m;
}

void addMotif(std::vector<SungNote>& out, const Motif& m, const Key& key, int chord, double startSec,
              double spb, int lo, int hi, char vowel, double vel) {
  for (const MotifNote& n : m) {
    // Steps count from the chord's root, so one motif fits any chord. Whole octaves then bring the
    // note into range without changing its name: with 55 to 69, 76 becomes 64. The range must span
    // at least 11 semitones, or some notes have no octave inside it and end up below lo.
    int midi = key.note(chord + n.step);
    while (midi < lo) midi += 12;
    while (midi > hi) midi -= 12;
    out.push_back({startSec + n.beat * spb, n.beats * spb, double(midi), vowel, vel, 0});
  }
}

// Melody over a chord sequence, A A' B A per eight bars; motifs span two bars.
std::vector<SungNote> compose(Rng& rng, const Key& key, const std::vector<int>& chords, int bars, int bpb,
                              double spb, int lo, int hi, const std::vector<std::vector<double>>& rhythms,
                              char vowel = 'a') {
  Motif a = makeMotif(rng, bpb, 2, rhythms), b = makeMotif(rng, bpb, 2, rhythms);
  std::vector<SungNote> out;
  for (int bar = 0; bar < bars; bar += 2) {
    int unit = (bar / 2) % 4;
    const Motif& m = unit == 2 ? b : a;
    // A motif keeps the chord of its first bar for both of its bars, while the accompaniments look
    // up a chord for each bar.
    int chord = chords[size_t(bar) % chords.size()];
    double vel = 0.8 + 0.2 * ((bar / 2) % 2);
    addMotif(out, m, key, chord, bar * bpb * spb, spb, lo, hi, vowel, vel);
    // The new B must come after addMotif, because m may refer to the old one. The test is true for
    // the pair starting at bar 14, then 30, and so on, while A stays the same for the whole piece.
    if ((bar / 2) % 8 == 7) {  // a fresh B every sixteen bars
      b = makeMotif(rng, bpb, 2, rhythms);
    }
  }
  return out;
}

// Durations are in beats, and each row adds up to the beats of a bar: 4 here, 3 for kRhythm34, 2
// for kRhythm68 and kRhythmGallop. The 6/8 rows count dotted beats, so an eighth note is a third.
const std::vector<std::vector<double>> kRhythm44 = {
    {1, 1, 1, 1}, {1.5, 0.5, 1, 1}, {0.5, 0.5, 1, 2}, {2, 1, 1}, {1, 0.5, 0.5, 2}, {0.5, 0.5, 0.5, 0.5, 1, 1}};
const std::vector<std::vector<double>> kRhythm34 = {{1, 1, 1}, {2, 1}, {1.5, 0.5, 1}, {3}, {1, 0.5, 0.5, 1}};
const std::vector<std::vector<double>> kRhythm68 = {
    {1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 3}, {2.0 / 3, 1.0 / 3, 2.0 / 3, 1.0 / 3},
    {1, 1.0 / 3, 1.0 / 3, 1.0 / 3}, {2.0 / 3, 1.0 / 3, 1}};
const std::vector<std::vector<double>> kRhythmGallop = {
    {0.5, 0.25, 0.25, 0.5, 0.25, 0.25}, {0.5, 0.5, 1}, {0.5, 0.25, 0.25, 1}, {1, 0.5, 0.5}};

void playLead(Track& tr, const std::vector<SungNote>& mel, int instrument, Rng& rng) {
  for (const SungNote& n : mel) {
    switch (instrument) {
      case 0: strings(tr, n.start, n.dur, n.midi, n.vel, rng); break;
      case 1: flute(tr, n.start, n.dur, n.midi, n.vel, rng); break;
      case 2: organ(tr, n.start, n.dur, n.midi, n.vel); break;
      default: {
        SungNote one = n;
        // The start is passed to playBrass separately, so the copy's own start is cleared to keep
        // it from being counted twice.
        one.start = 0;
        playBrass(tr, n.start, std::span<const SungNote>(&one, 1), Brass{false, 0.5, 0.9}, rng);
      }
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------- tracks

void titleMusic(Track& tr, Rng& rng) {
  // A waltz in F: 135 beats a minute, 24 bars of 3/4 make the 32 s loop.
  Key key{65, false};
  double spb = 60.0 / 135;
  // Rounding absorbs the small error of the division: 32 / (3 * 0.444) must come out as 24 and not
  // be cut to 23.
  int bars = int(std::lround(tr.seconds() / (3 * spb)));
  std::vector<int> chords = {0, 0, 4, 4, 4, 4, 0, 0, 3, 3, 0, 0, 1, 4, 0, 0};
  std::vector<SungNote> mel = compose(rng, key, chords, bars, 3, spb, 72, 88, kRhythm34);
  playLead(tr, mel, 1, rng);
  for (int bar = 0; bar < bars; ++bar) {
    int c = chords[size_t(bar) % chords.size()];
    double t = bar * 3 * spb;
    bassNote(tr, t, spb, key.note(c) - 24, 0.9, rng);
    // The bass takes the first beat and short string chords the other two, which gives the waltz
    // its lilt.
    for (int beat = 1; beat < 3; ++beat) {
      for (int m : key.triad(c, -1)) strings(tr, t + beat * spb, spb * 0.45, m, 0.35, rng);
    }
    if (bar % 8 == 0) bell(tr, t, midiHz(key.note(c) + 12), 2.0, 0.5);
  }
}

void styleMusic1(Track& tr, Rng& rng) {
  // Opera-buffa bustle in G, 120 beats a minute.
  Key key{55, false};
  double spb = 0.5;
  int bars = int(std::lround(tr.seconds() / (4 * spb)));
  std::vector<int> chords = {0, 3, 4, 0, 5, 3, 4, 0, 0, 4, 5, 3, 1, 4, 0, 0};
  std::vector<SungNote> mel = compose(rng, key, chords, bars, 4, spb, 67, 84, kRhythm44);
  for (SungNote& n : mel) {
    // A section is 16 bars, 32 s: strings lead the even ones, and the flute takes the odd ones an
    // octave higher.
    int section = int(n.start / (16 * 4 * spb));
    if (section % 2 == 0) strings(tr, n.start, n.dur, n.midi, n.vel, rng);
    else flute(tr, n.start, n.dur, n.midi + 12, n.vel, rng);
  }
  for (int bar = 0; bar < bars; ++bar) {
    int c = chords[size_t(bar) % chords.size()];
    double t = bar * 4 * spb;
    for (int beat = 0; beat < 4; ++beat) {
      // Bass notes on beats 0 and 2 alternate between the root and the chord's fifth, with plucked
      // chords on the beats between.
      if (beat % 2 == 0) bassNote(tr, t + beat * spb, spb * 0.8, key.note(c + (beat == 2 ? 4 : 0)) - 12, 0.8, rng);
      else for (int m : key.triad(c)) pizz(tr, t + beat * spb, m, 0.35, rng);
    }
    if (bar % 16 == 0) {
      timpani(tr, t, key.note(0) - 12, 0.9, rng);
      cymbal(tr, t, 0.5, 0.8, rng);
    }
    if (bar % 4 == 3) timpani(tr, t + 3 * spb, key.note(4) - 24, 0.6, rng);
  }
}

void fatLadyMusic(Track& tr, Rng& rng) {
  // Drama in A minor, 100 beats a minute: brass over tremolo strings, timpani every bar.
  Key key{57, true};
  double spb = 0.6;
  int bars = int(std::lround(tr.seconds() / (4 * spb)));
  std::vector<int> chords = {0, 3, 4, 0, 5, 3, 4, 4, 0, 5, 3, 4};
  std::vector<SungNote> mel = compose(rng, key, chords, bars, 4, spb, 60, 76, kRhythm44);
  playLead(tr, mel, 3, rng);
  for (int bar = 0; bar < bars; ++bar) {
    int c = chords[size_t(bar) % chords.size()];
    double t = bar * 4 * spb;
    // Eight short strokes a bar, 0.3 s apart. The margin of 1e-6 guards against rounding in the
    // running sum: a last s just under 2.4 would add a ninth stroke on top of the next bar's
    // first.
    for (double s = 0; s < 4 * spb - 1e-6; s += spb / 2) {
      for (int m : key.triad(c)) strings(tr, t + s, spb / 2 * 0.8, m, 0.2, rng);
    }
    bassNote(tr, t, 2 * spb, key.note(c) - 24, 0.9, rng);
    bassNote(tr, t + 2 * spb, 2 * spb, key.note(c + 4) - 24, 0.7, rng);
    timpani(tr, t, key.note(c) - 24, 0.8, rng);
    if (bar % 4 == 3) timpani(tr, t + 3.5 * spb, key.note(4) - 24, 0.7, rng);
    if (bar % 8 == 0) cymbal(tr, t, 0.45, 1.0, rng);
  }
}

void phantomMusic(Track& tr, Rng& rng) {
  // An organ in D minor at 90 beats a minute; 12 bars make the 32 s loop.
  Key key{50, true};
  double spb = 60.0 / 90;
  int bars = int(std::lround(tr.seconds() / (4 * spb)));
  std::vector<int> chords = {0, 3, 0, 4, 5, 3, 4, 0, 0, 1, 4, 4};
  std::vector<SungNote> mel = compose(rng, key, chords, bars, 4, spb, 62, 79, kRhythm44);
  playLead(tr, mel, 2, rng);
  for (int bar = 0; bar < bars; ++bar) {
    int c = chords[size_t(bar) % chords.size()];
    double t = bar * 4 * spb;
    // Chords stop at 95 percent of the bar, 0.13 s early, but the organ's 0.25 s release carries
    // them over into the next one without a hole.
    for (int m : key.triad(c, -1)) organ(tr, t, 4 * spb * 0.95, m, 0.6);
    organ(tr, t, 4 * spb * 0.95, key.note(c) - 24, 0.8);
    if (bar % 4 == 0) bell(tr, t, midiHz(key.note(0) + 12), 3.0, 0.35);
  }
  reverb(tr, 2.5, 0.3, 0.35);
}

void gallopMusic(Track& tr, Rng& rng) {
  // A gallop in E, two beats a bar at 150 a minute: trumpet over galloping strings and snare.
  Key key{52, false};
  double spb = 0.4;
  int bars = int(std::lround(tr.seconds() / (2 * spb)));
  std::vector<int> chords = {0, 4, 0, 4, 0, 3, 4, 0, 3, 0, 4, 0, 5, 1, 4, 0};
  std::vector<SungNote> mel = compose(rng, key, chords, bars, 2, spb, 64, 81, kRhythmGallop);
  playLead(tr, mel, 3, rng);
  for (int bar = 0; bar < bars; ++bar) {
    int c = chords[size_t(bar) % chords.size()];
    double t = bar * 2 * spb;
    for (int beat = 0; beat < 2; ++beat) {
      double b = t + beat * spb;
      // The offsets give the gallop's long-short-short figure, 0.2, 0.1 and 0.1 s, with the snare
      // louder on the beat.
      for (double off : {0.0, 0.5, 0.75}) {
        for (int m : key.triad(c)) strings(tr, b + off * spb, spb * 0.2, m, 0.22, rng);
        snare(tr, b + off * spb, off == 0.0 ? 0.25 : 0.12, rng);
      }
      bassNote(tr, b, spb * 0.7, key.note(c + (beat ? 4 : 0)) - 12, 0.8, rng);
    }
    if (bar % 16 == 0) cymbal(tr, t, 0.5, 0.7, rng);
  }
}

void patterMusic(Track& tr, Rng& rng) {
  // A quick patter in C, 6/8 with the dotted beat at 100 a minute: strings and flute over pizzicato.
  Key key{60, false};
  double spb = 0.6;
  int bars = int(std::lround(tr.seconds() / (2 * spb)));
  std::vector<int> chords = {0, 0, 4, 4, 0, 0, 4, 0, 3, 3, 0, 0, 1, 4, 0, 0};
  std::vector<SungNote> mel = compose(rng, key, chords, bars, 2, spb, 67, 84, kRhythm68);
  for (SungNote& n : mel) {
    // The lead changes every 16 bars, 19.2 s here, from strings to a flute an octave higher and
    // back.
    if (int(n.start / (16 * 2 * spb)) % 2) flute(tr, n.start, n.dur, n.midi + 12, n.vel, rng);
    else strings(tr, n.start, n.dur, n.midi, n.vel, rng);
  }
  for (int bar = 0; bar < bars; ++bar) {
    int c = chords[size_t(bar) % chords.size()];
    double t = bar * 2 * spb;
    for (int beat = 0; beat < 2; ++beat) {
      double b = t + beat * spb;
      bassNote(tr, b, spb * 0.5, key.note(c + (beat ? 4 : 0)) - 12, 0.8, rng);
      for (int m : key.triad(c)) {
        // The bass has the first eighth of each dotted beat, and the plucked chords fill the
        // second and third, at 0.2 and 0.4 s.
        pizz(tr, b + spb / 3, m, 0.3, rng);
        pizz(tr, b + 2 * spb / 3, m, 0.25, rng);
      }
    }
    if (bar % 16 == 0) timpani(tr, t, key.note(0) - 12, 0.8, rng);
  }
}

void outroShort(Track& tr, Rng& rng) {
  // The act's curtain: a turn to the dominant, a fanfare and a held tonic chord.
  Key key{55, false};
  double spb = 0.5;
  brassChord(tr, 0.0, 0.4, key.triad(4), 0.8, false, rng);
  brassChord(tr, 0.5, 0.4, key.triad(4), 0.8, false, rng);
  // Four notes a third apart, 62, 66, 69 and 72, make the dominant seventh that pulls toward the
  // tonic at 2.5 s.
  brassChord(tr, 1.0, 1.4, {key.note(4), key.note(6), key.note(8), key.note(10)}, 0.9, false, rng);
  timpaniRoll(tr, 1.0, 1.5, key.note(4) - 24, 0.3, 0.9, rng);
  std::vector<SungNote> run;
  // Eight scale notes of 0.125 s climb an octave, from 74 to 86, in the first second of the
  // seventh chord.
  for (int k = 0; k < 8; ++k) run.push_back({1.0 + k * spb / 4, spb / 4, double(key.note(4 + k) + 12), 'a', 0.7, 0});
  playLead(tr, run, 0, rng);
  // The final chord starts at 2.5 s and stops 0.6 s before the end to leave room for releases and
  // reverb, so the track must be longer than 3.1 s.
  double hold = tr.seconds() - 2.5 - 0.6;
  brassChord(tr, 2.5, hold, key.triad(0, 1), 1.0, false, rng);
  for (int m : key.triad(0)) strings(tr, 2.5, hold, m, 0.5, rng);
  bassNote(tr, 2.5, hold, key.note(0) - 12, 1.0, rng);
  timpani(tr, 2.5, key.note(0) - 12, 1.0, rng);
  cymbal(tr, 2.5, 0.8, 1.5, rng);
  reverb(tr, 2.0, 0.4, 0.25);
}

void outroLong(Track& tr, Rng& rng) {
  // The game's end: a roll that grows under rising strings, stabs on the results' three clashes, and
  // the winner's chord from the moment his light comes on.
  Key key{55, false};
  timpaniRoll(tr, 0.2, 6.1, key.note(4) - 24, 0.15, 0.9, rng);
  for (int k = 0; k < 12; ++k) {
    double t = 0.4 + k * 0.5;
    // The notes climb the scale one degree each half second, from 55 to 74, and grow from 0.3 to
    // 0.85. The last starts at 5.9 s and leads into the first stab.
    strings(tr, t, 0.5, key.note(k), 0.3 + 0.05 * k, rng);
  }
  // These are fixed times in seconds, not beats, so they must move together with the events they
  // accompany.
  const double stabs[3] = {6.372, 7.674, 9.325};
  const int chords[3] = {3, 1, 4};
  for (int k = 0; k < 3; ++k) {
    brassChord(tr, stabs[k], 0.5, key.triad(chords[k]), 0.9, false, rng);
    for (int m : key.triad(chords[k], 1)) strings(tr, stabs[k], 0.45, m, 0.5, rng);
    timpani(tr, stabs[k], key.note(chords[k]) - 24, 1.0, rng);
    cymbal(tr, stabs[k], 0.4 + 0.15 * k, 0.5, rng);
  }
  // The hold ends 1 s before the track does, which needs a track longer than 10.641 s.
  double start = 9.641, hold = tr.seconds() - start - 1.0;
  brassChord(tr, start, hold, key.triad(0, 1), 1.0, false, rng);
  for (int m : key.triad(0)) strings(tr, start, hold, m, 0.55, rng);
  for (int m : key.triad(0, 1)) strings(tr, start, hold, m, 0.4, rng);
  bassNote(tr, start, hold, key.note(0) - 12, 1.0, rng);
  timpaniRoll(tr, start, 1.2, key.note(0) - 24, 1.0, 0.4, rng);
  cymbal(tr, start, 0.9, 2.0, rng);
  reverb(tr, 2.5, 0.4, 0.25);
}

// ---------------------------------------------------------------------------------------- voices

char seatVowel(int seat) { return "aoeu"[seat & 3]; }

double pitchShift(Pitch p) { return p == Pitch::High ? 12.0 : p == Pitch::Low ? -12.0 : 0.0; }

namespace {

Singer tenorFor(Pitch p) {
  Singer s;
  s.reg = p == Pitch::Low ? Register::Bass : Register::Tenor;
  s.formantScale = p == Pitch::High ? 1.22 : 1.0;
  s.vibratoDepth = p == Pitch::High ? 0.45 : 0.35;
  return s;
}

void perform(Track& tr, const std::vector<SungNote>& notes, bool robot, Pitch p, Rng& rng) {
  // Pitch p shapes just the sung voice. It does not move the notes, so the caller must have
  // shifted them already, as chant does.
  if (robot) {
    playBrass(tr, 0, notes, Brass{true, 1.0, 1.0}, rng);
  } else {
    sing(tr, 0, notes, tenorFor(p), rng);
  }
}

}  // namespace

void chant(Track& tr, int seat, bool fatLady, bool robot, Pitch pitch, Rng& rng) {
  // Four bars at 120 beats a minute (8 s): the seat's own tune over the style's chords. The tune is
  // fixed by seat and style, so the normal, high, low and brass clips sing the same notes.
  Key key = fatLady ? Key{57, true} : Key{55, false};
  const int chords[2] = {0, 4};  // the tonic's two bars, then the dominant's
  // The tune has its own generator, seeded from seat and style, and the caller's rng goes to the
  // performance alone. Drawing the motifs from rng would let the melody differ between clips of
  // the same seat.
  Rng tune(0x5eed0000u + uint64_t(seat) * 977 + (fatLady ? 31 : 0));
  double spb = tr.seconds() / 16.0;
  Motif a = makeMotif(tune, 4, 2, kRhythm44), b = makeMotif(tune, 4, 2, kRhythm44);
  std::vector<SungNote> notes;
  int shift = int(pitchShift(pitch));
  addMotif(notes, a, key, chords[0], 0, spb, 55, 69, seatVowel(seat), 1.0);
  addMotif(notes, b, key, chords[1], 8 * spb, spb, 55, 69, seatVowel(seat), 1.0);
  // The shift must follow addMotif: applied earlier, the folding into 55 to 69 would undo a whole
  // octave. High clips thus lie within 67 to 81 and low ones within 43 to 57.
  for (SungNote& n : notes) n.midi += shift;
  perform(tr, notes, robot, pitch, rng);
}

void signature(Track& tr, int seat, Signature which, bool robot, Rng& rng) {
  // In the seat's own key: G, A, B and C for seats 0 to 3.
  static const int tonic[4] = {55, 57, 59, 60};
  Key key{tonic[seat & 3], false};
  char v = seatVowel(seat);
  std::vector<SungNote> notes;
  double len = tr.seconds();
  switch (which) {
    case Signature::Spotlight:  // ta-da: a rising arpeggio to the octave
      // In G these are 50, 55, 59 and 62. In all three signatures the last note takes what is left
      // and ends 0.15 s before the track does, so the track must be longer than the fixed notes
      // before it, up to 1.95 s for Ending.
      notes = {{0.00, 0.14, double(key.note(-3)), v, 0.8, 0}, {0.15, 0.14, double(key.note(0)), v, 0.85, 0},
               {0.30, 0.14, double(key.note(2)), v, 0.9, 0}, {0.45, len - 0.6, double(key.note(4)), v, 1.0, 0}};
      break;
    case Signature::Crown:  // a fanfare: three quick repeats and a held high tonic
      notes = {{0.00, 0.13, double(key.note(4)), v, 0.8, 0}, {0.16, 0.13, double(key.note(4)), v, 0.85, 0},
               {0.32, 0.13, double(key.note(4)), v, 0.9, 0}, {0.48, 0.3, double(key.note(7)), v, 1.0, 0},
               {0.80, len - 0.95, double(key.note(9)), v, 1.0, 0}};
      break;
    case Signature::Ending:  // the aria's cadence with a long last note
      notes = {{0.00, 0.3, double(key.note(4)), v, 0.8, 0},  {0.32, 0.3, double(key.note(5)), v, 0.85, 0},
               {0.64, 0.3, double(key.note(6)), v, 0.9, 0},  {0.96, 0.5, double(key.note(8)), v, 0.95, 0},
               {1.48, 0.3, double(key.note(7)), v, 0.9, 0},  {1.80, len - 1.95, double(key.note(7)), v, 1.0, 0}};
      break;
  }
  // Folds notes above 69 down by octaves to keep each seat's key in a singable range: for seat 3,
  // degree 7 is 72 and becomes 60.
  for (SungNote& n : notes) {
    while (n.midi > 69) n.midi -= 12;
  }
  perform(tr, notes, robot, Pitch::Normal, rng);
  if (!robot) reverb(tr, 1.5, 0.4, 0.2);
}

void ladyPhrase(Track& tr, Rng& rng) {
  // A soprano's phrase in D minor, high and wide, looping.
  Key key{74, true};
  // The phrase is laid out in eighths of the track, so it stretches with the length. The last note
  // ends at 7.9 of them, a short breath before the loop begins again.
  double u = tr.seconds() / 8.0;
  std::vector<SungNote> notes = {
      {0.0 * u, 1.5 * u, double(key.note(4)), 'a', 1.0, 0}, {1.5 * u, 0.5 * u, double(key.note(5)), 'a', 0.9, 0},
      {2.0 * u, 0.5 * u, double(key.note(4)), 'a', 0.9, 0}, {2.5 * u, 0.5 * u, double(key.note(3)), 'o', 0.9, 0},
      {3.0 * u, 1.0 * u, double(key.note(2)), 'o', 0.95, 0}, {4.0 * u, 1.0 * u, double(key.note(1)), 'a', 0.9, 0},
      {5.0 * u, 0.5 * u, double(key.note(0)), 'a', 0.9, 0}, {5.5 * u, 0.5 * u, double(key.note(-1)), 'e', 0.85, 0},
      {6.0 * u, 1.9 * u, double(key.note(0)), 'a', 1.0, 0}};
  Singer s;
  s.reg = Register::Soprano;
  s.vibratoDepth = 0.6;
  s.vibratoHz = 5.8;
  sing(tr, 0, notes, s, rng);
  reverb(tr, 2.0, 0.35, 0.25);
}

void orchestraTuning(Track& tr, Rng& rng) {
  // The oboe's A, the strings finding it and their fifths, a few warm-up runs, all in a loop.
  double len = tr.seconds();
  flute(tr, 0.0, len * 0.45, 69, 0.7, rng);
  for (int k = 0; k < 10; ++k) {
    // Start times fall anywhere in the track, and notes that run past the end wrap to the
    // beginning when the track is circular.
    double t = rng.range(0, len);
    double base = std::array<double, 5>{57, 62, 64, 69, 45}[size_t(rng.below(5))];
    double off = rng.range(-0.4, 0.4);
    strings(tr, t, rng.range(1.0, 2.5), base + off, rng.range(0.25, 0.45), rng);
    // The second note shares the first one's detuning, so the fifth between them stays in tune
    // while both are off.
    if (rng.uniform() < 0.5) strings(tr, t, rng.range(1.0, 2.5), base + 7 + off, 0.25, rng);
  }
  for (int k = 0; k < 3; ++k) {
    double t = rng.range(0, len);
    int start = 60 + rng.below(8);
    // Subtracting 60 leaves the scale's offsets 0, 2, 4, 5, 7 and 9, so each run is the start of a
    // major scale on its random first note.
    for (int s = 0; s < 6; ++s) flute(tr, t + s * 0.11, 0.1, start + Key{60, false}.note(s) - 60, 0.5, rng);
  }
  for (int k = 0; k < 4; ++k) pizz(tr, rng.range(0, len), 45 + 7 * rng.below(3), 0.5, rng);
  reverb(tr, 2.0, 0.4, 0.3);
}

void actFanfare(Track& tr, int act, Rng& rng) {
  Key key{60, false};
  std::vector<std::vector<int>> steps = {{0, 2, 4}, {0, 2, 4, 7}, {0, 2, 4, 5, 7}};
  const std::vector<int>& line = steps[size_t(std::clamp(act, 1, 3) - 1)];
  double dt = 0.16, t = 0;
  // The last entry of the line is not played here; the held chord takes its place. Act 1 therefore
  // has two pickup notes and its chord at 0.32 s, act 2 three and 0.48 s, act 3 four and 0.64 s.
  // The final t is the chord's start, which is why it is declared outside the loop.
  for (size_t k = 0; k + 1 < line.size(); ++k, t += dt) {
    brassChord(tr, t, dt * 0.9, {key.note(line[k]), key.note(line[k]) + 12}, 0.8, false, rng);
    snare(tr, t, 0.4, rng);
  }
  double hold = tr.seconds() - t - 0.5;
  brassChord(tr, t, hold, key.triad(0, 1), 1.0, false, rng);
  for (int m : key.triad(0)) strings(tr, t, hold, m, 0.4, rng);
  timpaniRoll(tr, t, 0.4, key.note(0) - 24, 0.8, 0.4, rng);
  cymbal(tr, t, 0.6, 0.9, rng);
  reverb(tr, 1.5, 0.4, 0.2);
}

}  // namespace snd
