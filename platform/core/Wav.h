#pragma once
// RIFF/WAVE reading and writing. Reads PCM of 8, 16, 24 or 32 bits, IEEE float of 32 or 64 bits, plain or
// in the extensible format, any number of channels; unknown chunks are skipped. Writes 16-bit PCM.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Audio.h"

namespace plat {

// nullptr with the reason in `error` when the data is not a WAVE file this reader understands. A file it
// reads although its headers disagree with it (a RIFF size or a data size that is not the file's, a block
// align that is not the sample size times the channels) gives a clip of what the file holds and says
// what disagreed in `warning`, or in one log line when `warning` is null.
std::shared_ptr<AudioClip> decodeWav(std::string name, const uint8_t* data, size_t size, std::string* error,
                                     std::string* warning = nullptr);
// The same from a file, checked whole now from its chunk headers, its samples read when first asked for
// (a headless run never asks; Audio::voices asks on the main thread for a backend that plays them).
std::shared_ptr<AudioClip> openWav(std::string name, const std::string& file, std::string* error,
                                   std::string* warning = nullptr);
std::vector<uint8_t> encodeWav(const AudioClip& clip);
// Writes `file` whole; false with the reason in `error` on failure.
bool writeWav(const std::string& file, const AudioClip& clip, std::string* error);

}  // namespace plat
