#include "actors/SoundBites.h"

#include "platform/core/Log.h"

void SoundBites::playAudio(SpeechID id) {
  s_last = id;
  ++s_count;
  plat::Log::infoF("SoundBites: line {0}", {static_cast<int>(id)});
}
