#include "platform/core/Wav.h"

#include <cstdio>
#include <cstring>

namespace plat {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

bool fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

float sampleAt(const uint8_t* p, uint16_t format, int bits) {
  if (format == kFormatFloat) {
    if (bits == 32) {
      float f;
      uint32_t u = u32(p);
      std::memcpy(&f, &u, 4);
      return f;
    }
    uint64_t u = static_cast<uint64_t>(u32(p)) | (static_cast<uint64_t>(u32(p + 4)) << 32);
    double d;
    std::memcpy(&d, &u, 8);
    return static_cast<float>(d);
  }
  switch (bits) {
    case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16: return static_cast<int16_t>(u16(p)) / 32768.0f;
    case 24: {
      int32_t v = static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 8) | (static_cast<uint32_t>(p[1]) << 16) |
                                       (static_cast<uint32_t>(p[2]) << 24));
      return static_cast<float>(v >> 8) / 8388608.0f;
    }
    default: return static_cast<float>(static_cast<int32_t>(u32(p)) / 2147483648.0);
  }
}

}  // namespace

std::shared_ptr<AudioClip> decodeWav(std::string name, const uint8_t* data, size_t size, std::string* error) {
  if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    fail(error, "not a RIFF/WAVE file");
    return nullptr;
  }
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  bool haveFmt = false;
  const uint8_t* pcm = nullptr;
  size_t pcmSize = 0;
  size_t pos = 12;
  while (pos + 8 <= size) {
    const uint8_t* chunk = data + pos;
    uint32_t len = u32(chunk + 4);
    size_t body = pos + 8;
    size_t avail = size - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (len < 16 || avail < 16) {
        fail(error, "short fmt chunk");
        return nullptr;
      }
      format = u16(data + body);
      channels = u16(data + body + 2);
      rate = u32(data + body + 4);
      bits = u16(data + body + 14);
      if (format == kFormatExtensible) {
        if (len < 40 || avail < 40) {
          fail(error, "short extensible fmt chunk");
          return nullptr;
        }
        format = u16(data + body + 24);  // first two bytes of the sub-format GUID
      }
      haveFmt = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      pcm = data + body;
      pcmSize = len <= avail ? len : avail;  // a truncated file keeps what it has
    }
    if (len > avail) break;
    pos = body + len + (len & 1u);
  }
  if (!haveFmt) {
    fail(error, "no fmt chunk");
    return nullptr;
  }
  if (!pcm) {
    fail(error, "no data chunk");
    return nullptr;
  }
  bool intOk = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  bool floatOk = format == kFormatFloat && (bits == 32 || bits == 64);
  if (!intOk && !floatOk) {
    fail(error, "unsupported sample format");
    return nullptr;
  }
  if (channels == 0 || channels > 16 || rate == 0 || rate > 384000) {
    fail(error, "bad channel count or sample rate");
    return nullptr;
  }
  const size_t bytes = bits / 8;
  const size_t frameBytes = bytes * channels;
  const size_t frames = pcmSize / frameBytes;
  std::vector<float> samples(frames * channels);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = sampleAt(pcm + i * bytes, format, bits);
  return std::make_shared<AudioClip>(std::move(name), static_cast<int>(rate), channels, std::move(samples));
}

std::vector<uint8_t> encodeWav(const AudioClip& clip) {
  const auto& s = clip.samples();
  const uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  auto put16 = [&](uint32_t v) { out.push_back(v & 0xff); out.push_back((v >> 8) & 0xff); };
  auto put32 = [&](uint32_t v) { put16(v & 0xffff); put16(v >> 16); };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
  };
  const uint32_t ch = static_cast<uint32_t>(clip.channels());
  const uint32_t rate = static_cast<uint32_t>(clip.frequency());
  tag("RIFF");
  put32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(kFormatPcm);
  put16(ch);
  put32(rate);
  put32(rate * ch * 2);
  put16(ch * 2);
  put16(16);
  tag("data");
  put32(dataBytes);
  for (float f : s) {
    float c = f < -1 ? -1 : (f > 1 ? 1 : f);
    int v = static_cast<int>(c * 32767.0f + (c >= 0 ? 0.5f : -0.5f));
    put16(static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  return out;
}

bool writeWav(const std::string& file, const AudioClip& clip, std::string* error) {
  std::vector<uint8_t> bytes = encodeWav(clip);
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) return fail(error, "cannot open for writing");
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) return fail(error, "write failed");
  return true;
}

}  // namespace plat
