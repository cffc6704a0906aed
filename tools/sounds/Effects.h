#pragma once
// Sound effects: the crowd, clashes, clicks, timers, jingles and the cries of the stage.
#include "tools/sounds/Dsp.h"

namespace snd {

enum class Costume { None, Santa, Penguin, Sumo };

// Crowd reactions: filtered noise swells with a few voices in them.
void murmur(Track& tr, Rng& rng);                        // a hall waiting, looped
void cheer(Track& tr, double excitement, Rng& rng);      // a join, the audience's joy
void aww(Track& tr, Rng& rng);                           // a player leaving
void pushedOffReaction(Track& tr, int variant, Rng& rng);  // "ooh!" and laughter
void fallOffReaction(Track& tr, int variant, Rng& rng);    // a gasp falling away

// A clash of impact category 1 (soft) to 5 (hard), variant 0 to 3, in a costume.
void clash(Track& tr, int category, int variant, Costume costume, Rng& rng);

void click(Track& tr, int which);  // 1, 2: the buttons; 3: the carousel's tick
void timerCount(Track& tr);
void timerAlarm(Track& tr, int beeps, double hz);
void whistle(Track& tr, Rng& rng);
void sleighBells(Track& tr, double start, double dur, double vel, Rng& rng);
void gong(Track& tr, Rng& rng);
void beep(Track& tr, double hz);

void puff(Track& tr, Rng& rng);
void vanish(Track& tr, bool up, Rng& rng);
void spotlightOn(Track& tr, Rng& rng);
void spotlightFlicker(Track& tr, Rng& rng);
void sweep(Track& tr, bool up, Rng& rng);    // grow and shrink
void explosion(Track& tr, Rng& rng);
void glassCrack(Track& tr, Rng& rng);
void thump(Track& tr, double hz, double decay, Rng& rng);
void resultClash(Track& tr, int count, Rng& rng);

// Voices that are not singing.
void scream(Track& tr, bool female, double fromMidi, double toMidi, Rng& rng);
void ladyOh(Track& tr, Rng& rng);
void ladyFallingCry(Track& tr, Rng& rng);
void laugh(Track& tr, int syllables, double rate, Rng& rng);
void ahem(Track& tr, int variant, Rng& rng);

}  // namespace snd
