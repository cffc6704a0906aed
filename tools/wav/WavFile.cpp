/*
 * Converts between RIFF/WAVE bytes and interleaved float samples. On reading, parse walks the
 * chunks for a format and a data block, checks the format, then turns each stored value into a
 * float through sampleAt; readFile only loads the bytes and puts the path before an error. On
 * writing, encodePcm16 builds the whole file in memory and writePcm16 stores it. Multi-byte values
 * are assembled and split byte by byte, lowest byte first, so the host's byte order doesn't
 * matter.
 */
#include "tools/wav/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace wav {
namespace {

uint16_t u16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t u32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
void put16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(uint8_t(x & 0xff));
  v.push_back(uint8_t(x >> 8));
}
void put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(uint8_t((x >> (8 * i)) & 0xff));
}
void putTag(std::vector<uint8_t>& v, const char* tag) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(tag[i]));
}

ReadResult fail(std::string why) {
  ReadResult r;
  r.error = std::move(why);
  return r;
}

// Relies on parse having admitted only 8, 16, 24 or 32 bits, so the default case means 32.
float sampleAt(const uint8_t* p, const Format& f) {
  switch (f.bitsPerSample) {
    // 8-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives about 0.992.
    case 8: return (float(p[0]) - 128.0f) / 128.0f;
    case 16: return float(int16_t(u16(p))) / 32768.0f;
    case 24: {
      // The three bytes go into the top of the word so that the shift back down copies the sign:
      // FF FF FF becomes FFFFFF00, then -1.
      int32_t v = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8;
      return float(v) / 8388608.0f;
    }
    default: {
      uint32_t bits = u32(p);
      if (f.encoding == kFormatFloat) {
        float x;
        std::memcpy(&x, &bits, sizeof x);
        return std::isfinite(x) ? std::clamp(x, -1.0f, 1.0f) : 0.0f;
      }
      // Dividing as double keeps all 32 bits until the single rounding to float.
      return float(double(int32_t(bits)) / 2147483648.0);
    }
  }
}

}  // namespace

ReadResult parse(std::span<const uint8_t> bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return fail("not a RIFF/WAVE file");
  }
  bool haveFormat = false;
  Format format;
  const uint8_t* data = nullptr;
  size_t dataBytes = 0;
  size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + pos;
    size_t size = u32(chunk + 4);
    size_t body = pos + 8;
    // The loop condition guarantees body <= bytes.size(), so this cannot wrap.
    size_t available = bytes.size() - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || size > available) return fail("short fmt chunk");
      const uint8_t* f = bytes.data() + body;
      format.encoding = u16(f);
      format.channels = u16(f + 2);
      format.sampleRate = u32(f + 4);
      format.bitsPerSample = u16(f + 14);
      if (format.encoding == 0xfffe) {  // extensible: the sub-format's first two bytes name the encoding
        // Together with the check against available, this keeps the read at f + 24 inside the
        // buffer.
        if (size < 40) return fail("short extensible fmt chunk");
        format.encoding = u16(f + 24);
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = bytes.data() + body;
      dataBytes = std::min(size, available);
      // The walk ends at the first data chunk, so a fmt chunk placed after it is not seen and the
      // result is "no fmt chunk".
      break;
    }
    if (size > available) break;
    // Chunk bodies are padded to an even length that the size field leaves out: size 5 moves on by
    // 8 + 5 + 1 = 14 bytes.
    pos = body + size + (size & 1);
  }
  if (!haveFormat) return fail("no fmt chunk");
  if (!data) return fail("no data chunk");
  const Format& f = format;
  bool pcm = f.encoding == kFormatPcm &&
             (f.bitsPerSample == 8 || f.bitsPerSample == 16 || f.bitsPerSample == 24 || f.bitsPerSample == 32);
  bool flt = f.encoding == kFormatFloat && f.bitsPerSample == 32;
  if (!pcm && !flt) {
    return fail("unsupported encoding " + std::to_string(f.encoding) + " with " +
                std::to_string(f.bitsPerSample) + " bits");
  }
  if (f.channels == 0) return fail("no channels");
  if (f.sampleRate == 0) return fail("sample rate 0");
  size_t frameBytes = size_t(f.channels) * (f.bitsPerSample / 8);
  // The zero-channel check above keeps the divisor nonzero. A trailing partial frame is dropped:
  // 10 bytes of 16-bit stereo give 2 frames, 4 samples.
  size_t frames = dataBytes / frameBytes;
  ReadResult r;
  r.ok = true;
  r.audio.format = f;
  r.audio.samples.resize(frames * f.channels);
  size_t step = f.bitsPerSample / 8;
  for (size_t i = 0; i < r.audio.samples.size(); ++i) r.audio.samples[i] = sampleAt(data + i * step, f);
  return r;
}

ReadResult readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot open " + path);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ReadResult r = parse(bytes);
  if (!r.ok) r.error = path + ": " + r.error;
  return r;
}

std::vector<uint8_t> encodePcm16(std::span<const float> samples, uint16_t channels, uint32_t sampleRate) {
  uint32_t dataBytes = uint32_t(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // The RIFF size leaves out its own 8-byte header, hence 44 - 8 = 36 plus the data.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, kFormatPcm);
  put16(out, channels);
  put32(out, sampleRate);
  put32(out, sampleRate * channels * 2);
  put16(out, uint16_t(channels * 2));
  put16(out, 16);
  putTag(out, "data");
  put32(out, dataBytes);
  for (float s : samples) {
    float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    // Full scale is lopsided: -1.0 maps to -32768 exactly, but 1.0 gives 32768 and is held to
    // 32767.
    long v = std::clamp(std::lround(double(c) * 32768.0), -32768L, 32767L);  // the reader's scale
    put16(out, uint16_t(int16_t(v)));
  }
  return out;
}

bool writePcm16(const std::string& path, std::span<const float> samples, uint16_t channels,
                uint32_t sampleRate, std::string* error) {
  std::vector<uint8_t> bytes = encodePcm16(samples, channels, sampleRate);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) {
    // A null error pointer is allowed; the caller then has only the return value.
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace wav
