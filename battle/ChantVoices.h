#pragma once
// The three chant sources of a seat (normal, high, low) and which of them carries the seat's voice:
// a grown tenor sings on the low source, a shrunk one on the high source, any other on the normal one.
// The highlight, the crown's pause in the singing and the chant restarts all pick the voice this way.
#include "actors/CharacterStates.h"

namespace plat {
class AudioSource;
}

class ChantVoices {
 public:
  // The tenor's power-up size; Neutral for an empty seat, a seat outside 0-3 or a tenor that has none.
  static PowerItemState sizeOf(int seat);
  // The source that carries the seat's voice at its size; null for a seat outside 0-3.
  static plat::AudioSource* voiceOf(int seat);
  // The source of a seat's size: Positive the low source, Negative the high one, otherwise the normal.
  static plat::AudioSource* sourceFor(int seat, PowerItemState size);
  // Volume 0 on the seat's three sources (nothing for a seat outside 0-3).
  static void mute(int seat);
  // The seat's three sources silent, then its voice at volume 1.
  static void openVoice(int seat);
};
