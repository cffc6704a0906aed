#pragma once
// Sung and spoken-like voices by formant synthesis (a band-limited glottal source through five
// resonances per vowel), and the brass instruments the computer players sing with.
#include <span>

#include "tools/sounds/Dsp.h"

namespace snd {

enum class Register { Bass, Tenor, Soprano };

// One sung note. `bend` glides the pitch linearly by that many semitones over the note.
struct SungNote {
  double start = 0;  // seconds from the phrase's offset
  double dur = 0.5;
  double midi = 60;
  char vowel = 'a';  // a e i o u, or m (a hum)
  double vel = 1.0;
  double bend = 0;
};

struct Singer {
  Register reg = Register::Tenor;
  double vibratoHz = 5.6;
  double vibratoDepth = 0.35;  // semitones, reached 0.25 s into a note
  double breath = 0.04;        // aspiration noise
  double glide = 0.045;        // portamento time constant between notes, seconds
  double jitter = 0.08;        // slow random pitch drift, semitones
  double attack = 0.04;
  double release = 0.09;
  double gain = 1.0;
  double brightness = 0.0;     // dB added to the upper formants (a strained or shouting voice)
  double formantScale = 1.0;   // >1 a smaller throat, <1 a bigger one
};

// Sings the notes as one continuous voice (legato where notes touch).
void sing(Track& tr, double offset, std::span<const SungNote> notes, const Singer& who, Rng& rng);

// Noise through a vowel's resonances: breath, a crowd's "ooh", a hiss. `f0Scale` lifts the resonances
// (1 for the register's own).
void whisper(Track& tr, double start, double dur, char vowelFrom, char vowelTo, Register reg,
             double gain, double attack, double release, Rng& rng);

struct Brass {
  bool robot = false;   // a wind-up robot: clipped, ring-modulated, no vibrato
  double gain = 1.0;
  double brightness = 1.0;
};

// Plays each note separately with a brass attack (the filter opens, then settles).
void playBrass(Track& tr, double offset, std::span<const SungNote> notes, const Brass& how, Rng& rng);

}  // namespace snd
