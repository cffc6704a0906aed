#pragma once
// Orchestra instruments, a little composer, and the game's music, chants and signatures.
#include <vector>

#include "tools/sounds/Dsp.h"
#include "tools/sounds/Voice.h"

namespace snd {

// Instruments: each adds one note to the track at `start` seconds.
void strings(Track& tr, double start, double dur, double midi, double vel, Rng& rng);
void flute(Track& tr, double start, double dur, double midi, double vel, Rng& rng);
void organ(Track& tr, double start, double dur, double midi, double vel);
void pizz(Track& tr, double start, double midi, double vel, Rng& rng);
void bassNote(Track& tr, double start, double dur, double midi, double vel, Rng& rng);
void timpani(Track& tr, double start, double midi, double vel, Rng& rng);
void timpaniRoll(Track& tr, double start, double dur, double midi, double velFrom, double velTo, Rng& rng);
void cymbal(Track& tr, double start, double vel, double decay, Rng& rng);
void snare(Track& tr, double start, double vel, Rng& rng);
void bell(Track& tr, double start, double hz, double dur, double vel);
void brassChord(Track& tr, double start, double dur, const std::vector<int>& midi, double vel, bool robot, Rng& rng);

// A major or (harmonic) minor key.
struct Key {
  int tonic = 60;
  bool minor = false;
  int note(int degree) const;                 // scale degree 0 = tonic, any integer
  std::vector<int> triad(int degree, int octave = 0) const;
};

// Music tracks. Each fills the whole track; a circular track loops seamlessly.
void titleMusic(Track& tr, Rng& rng);
void styleMusic1(Track& tr, Rng& rng);
void fatLadyMusic(Track& tr, Rng& rng);
void phantomMusic(Track& tr, Rng& rng);
void gallopMusic(Track& tr, Rng& rng);
void patterMusic(Track& tr, Rng& rng);
void outroShort(Track& tr, Rng& rng);
void outroLong(Track& tr, Rng& rng);

enum class Pitch { Normal, High, Low };

// A seat's chant (seat 0 to 3) over the style music; `fatLady` for the fat-lady style's own.
void chant(Track& tr, int seat, bool fatLady, bool robot, Pitch pitch, Rng& rng);
// Short sung (or brass) phrases by seat: catching the light, the crown, the winner's ending.
enum class Signature { Spotlight, Crown, Ending };
void signature(Track& tr, int seat, Signature which, bool robot, Rng& rng);
// The seat's sung vowel and its tonal centre.
char seatVowel(int seat);
double pitchShift(Pitch p);  // semitones

// The fat lady's sung phrase (looped under her performance).
void ladyPhrase(Track& tr, Rng& rng);
// Orchestra tuning before an act, looped.
void orchestraTuning(Track& tr, Rng& rng);
// Act banners: fanfares, grander with the act.
void actFanfare(Track& tr, int act, Rng& rng);

}  // namespace snd
