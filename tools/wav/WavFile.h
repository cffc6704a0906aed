#pragma once
// Reading and writing RIFF/WAVE files for the asset makers and their tests.
//
// The reader walks the chunks and accepts integer PCM of 8, 16, 24 or 32 bits and 32-bit float, plain or
// in the extensible wrapper, any channel count; samples come back as floats in [-1, 1], interleaved.
// A data chunk that claims more bytes than the file holds (as streaming writers leave it) is cut to what
// is there. The writer always writes 16-bit PCM.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace wav {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;

struct Format {
  uint16_t encoding = kFormatPcm;  // kFormatPcm or kFormatFloat (the extensible wrapper resolved)
  uint16_t channels = 1;
  uint32_t sampleRate = 0;
  uint16_t bitsPerSample = 16;
};

struct Audio {
  Format format;
  std::vector<float> samples;  // interleaved, format.channels per frame
  size_t frames() const { return format.channels ? samples.size() / format.channels : 0; }
  double seconds() const { return format.sampleRate ? double(frames()) / format.sampleRate : 0.0; }
};

struct ReadResult {
  bool ok = false;
  std::string error;  // what was wrong, when !ok
  Audio audio;
};

ReadResult parse(std::span<const uint8_t> bytes);
ReadResult readFile(const std::string& path);

// 16-bit PCM: sample x becomes round(x * 32768), held to the 16-bit range, so reading gives it back
// within half a step.
std::vector<uint8_t> encodePcm16(std::span<const float> samples, uint16_t channels, uint32_t sampleRate);
// Writes encodePcm16 to `path`; false with `error` filled when the file cannot be written.
bool writePcm16(const std::string& path, std::span<const float> samples, uint16_t channels,
                uint32_t sampleRate, std::string* error);

}  // namespace wav
