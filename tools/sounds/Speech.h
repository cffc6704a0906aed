#pragma once
// The announcer's lines: espeak-ng speaks the words into a WAV file, which is then brought to the
// game's format (mono, kRate, trimmed and levelled).
#include <string>

#include "tools/manifest/Manifest.h"
#include "tools/sounds/Recipes.h"
#include "tools/wav/WavFile.h"

namespace snd {

// Mixes to mono, converts the rate, trims the silence around the words and levels the peak.
std::vector<float> toGameFormat(const wav::Audio& in);

// Runs `espeak` (the executable's path) for a speech entry; `workDir` holds the raw recording.
Made speak(const assets::Entry& e, const std::string& espeak, const std::string& workDir);

}  // namespace snd
