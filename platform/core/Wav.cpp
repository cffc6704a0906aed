/*
 * Turns RIFF/WAVE bytes into audio clips and clips back into 16-bit PCM. Both ways in share
 * readLayout, which fetches bytes through a callable, so one chunk walk and one set of checks
 * serve memory and files alike. The Layout it fills steers convert and may be used only after
 * readLayout has returned true, because its size arithmetic relies on the checked values.
 * decodeWav converts at once; openWav hands the clip a loader holding the layout, and that loader
 * opens the file again through readSamples.
 */
#include "platform/core/Wav.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/Log.h"

namespace plat {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t u32(const uint8_t* p) {
  // Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more shifted by
  // 24 would not fit.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// Returns false so that a caller can set the reason and leave in one statement; a null `error`
// drops the reason.
bool fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

// Where the samples are and how they are stored.
struct Layout {
  // blockAlign is only compared with the sample size times the channels; reading steps by the
  // computed size.
  uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
  uint32_t rate = 0;
  size_t pcmOffset = 0, pcmSize = 0;
  std::string disagreements;  // what the headers say that the file is not, "; " between
  size_t bytes() const { return bits / 8u; }
  // Whole frames only, the division drops a partial one at the end: 10 bytes of 16-bit stereo give
  // 10 / (2 * 2) = 2 frames. Needs nonzero channels and at least 8 bits, which readLayout has
  // checked.
  size_t frames() const { return pcmSize / (bytes() * channels); }
};

// Walks the chunks of a file of `size` bytes; `read(offset, n, out)` copies n bytes at offset (the caller
// keeps it within the size).
template <class Read>
bool readLayout(size_t size, Read read, Layout& l, std::string* error) {
  uint8_t head[12];
  if (size < 12 || !read(0, 12, head) || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
    return fail(error, "not a RIFF/WAVE file");
  bool haveFmt = false, haveData = false;
  auto disagree = [&l](const std::string& what) {
    if (!l.disagreements.empty()) l.disagreements += "; ";
    l.disagreements += what;
  };
  // The size field leaves out the tag and itself, hence 8 less than the file. The check for 12
  // bytes above keeps the subtraction from wrapping.
  if (const uint32_t riff = u32(head + 4); riff != size - 8)
    disagree("its RIFF size " + std::to_string(riff) + " is not the file's " + std::to_string(size - 8));
  size_t pos = 12;
  // The condition leaves room for a whole chunk header, so `avail` below cannot wrap; up to 7
  // stray bytes at the end are ignored. The walk goes on after fmt and data are found, so they may
  // come in either order, and of duplicates the last one counts.
  while (pos + 8 <= size) {
    uint8_t chunk[8];
    if (!read(pos, 8, chunk)) return fail(error, "not a RIFF/WAVE file");
    const uint32_t len = u32(chunk + 4);
    const size_t body = pos + 8;
    const size_t avail = size - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (len < 16 || avail < 16) return fail(error, "short fmt chunk");
      uint8_t f[40];
      // Both the claimed length and the bytes present must cover the 40-byte form, otherwise only
      // the first 16 bytes of `f` are filled.
      const bool extensible = len >= 40 && avail >= 40;
      if (!read(body, extensible ? 40 : 16, f)) return fail(error, "short fmt chunk");
      l.format = u16(f);
      l.channels = u16(f + 2);
      l.rate = u32(f + 4);
      l.blockAlign = u16(f + 12);
      l.bits = u16(f + 14);
      // The real format replaces the extensible marker here, so the checks below and sampleAt only
      // meet PCM or float.
      if (l.format == kFormatExtensible) {
        if (!extensible) return fail(error, "short extensible fmt chunk");
        l.format = u16(f + 24);  // first two bytes of the sub-format GUID
      }
      haveFmt = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      l.pcmOffset = body;
      l.pcmSize = len <= avail ? len : avail;  // a truncated file keeps what it has
      if (len > avail)
        disagree("its data chunk claims " + std::to_string(len) + " bytes where the file holds " +
                 std::to_string(avail));
      haveData = true;
    }
    // A chunk running past the end is the last one; this also keeps the step below within reach of
    // the file's size.
    if (len > avail) break;
    // Chunks start at even offsets: a chunk of 5 bytes is followed by one pad byte that its length
    // does not count.
    pos = body + len + (len & 1u);
  }
  if (!haveFmt) return fail(error, "no fmt chunk");
  if (!haveData) return fail(error, "no data chunk");
  const bool intOk = l.format == kFormatPcm && (l.bits == 8 || l.bits == 16 || l.bits == 24 || l.bits == 32);
  const bool floatOk = l.format == kFormatFloat && (l.bits == 32 || l.bits == 64);
  if (!intOk && !floatOk) return fail(error, "unsupported sample format");
  if (l.channels == 0 || l.channels > 16 || l.rate == 0 || l.rate > 384000)
    return fail(error, "bad channel count or sample rate");
  if (l.blockAlign != l.bytes() * l.channels)
    disagree("its block align " + std::to_string(l.blockAlign) + " is not " + std::to_string(l.bytes() * l.channels) +
             " (" + std::to_string(l.channels) + " channels of " + std::to_string(l.bits) + " bits), which is read");
  return true;
}

// Integers are scaled by their negative full scale, so the lowest value gives exactly -1 and the
// highest stays just under 1. Floats pass through unclamped.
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
    // 8-bit samples are unsigned with silence at 128: 0 gives -1, 255 gives 127 / 128.
    case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16: return static_cast<int16_t>(u16(p)) / 32768.0f;
    case 24: {
      // The three bytes go into the top of the word so that their sign bit becomes the word's; the
      // shift back by 8 then extends it. Bytes 00 00 80 become 0x80000000, then -8388608, then -1.
      int32_t v = static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 8) | (static_cast<uint32_t>(p[1]) << 16) |
                                       (static_cast<uint32_t>(p[2]) << 24));
      return static_cast<float>(v >> 8) / 8388608.0f;
    }
    // The division runs in double and is rounded to float once, at the end.
    default: return static_cast<float>(static_cast<int32_t>(u32(p)) / 2147483648.0);
  }
}

// What the headers got wrong, to `warning` or else to the log.
void report(const std::string& name, const Layout& l, std::string* warning) {
  // `warning` is left untouched when nothing disagreed.
  if (l.disagreements.empty()) return;
  if (warning) *warning = l.disagreements;
  else Log::warningF("Audio clip \"{0}\": {1}; it plays what the file holds", {name, l.disagreements});
}

// `count` samples from `pcm` into `out`: a plain loop for the 16-bit files the game ships, the general
// reader for the rest.
void convert(const uint8_t* pcm, size_t count, const Layout& l, float* out) {
  if (l.format == kFormatPcm && l.bits == 16) {
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<int16_t>(u16(pcm + 2 * i)) / 32768.0f;
    return;
  }
  const size_t bytes = l.bytes();
  for (size_t i = 0; i < count; ++i) out[i] = sampleAt(pcm + i * bytes, l.format, l.bits);
}

// The samples of a WAVE file, read in slices; false when the file no longer holds them.
bool readSamples(const std::string& file, const Layout& l, std::vector<float>& out) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return false;
  const size_t total = l.frames() * l.channels;
  const size_t bytes = l.bytes();
  std::vector<float> samples(total);
  std::vector<uint8_t> buffer;
  // Rounded down to whole samples, so none straddles two reads: 3-byte samples give 21845 per
  // slice, 65535 bytes. A slice may split a frame, which does no harm as samples are converted one
  // by one.
  const size_t slice = (size_t{1} << 16) / bytes;  // samples per read
  buffer.resize(slice * bytes);
  bool ok = std::fseek(f, static_cast<long>(l.pcmOffset), SEEK_SET) == 0;
  for (size_t done = 0; ok && done < total;) {
    const size_t n = total - done < slice ? total - done : slice;
    ok = std::fread(buffer.data(), bytes, n, f) == n;
    if (ok) convert(buffer.data(), n, l, samples.data() + done);
    done += n;
  }
  std::fclose(f);
  // `out` is replaced only after every slice was read, so a failure leaves it as it was.
  if (ok) out = std::move(samples);
  return ok;
}

}  // namespace

std::shared_ptr<AudioClip> decodeWav(std::string name, const uint8_t* data, size_t size, std::string* error,
                                     std::string* warning) {
  Layout l;
  // A null pointer counts as an empty file, which readLayout rejects before any byte is read.
  if (!data) size = 0;
  auto read = [data](size_t at, size_t n, uint8_t* out) {
    std::memcpy(out, data + at, n);
    return true;
  };
  if (!readLayout(size, read, l, error)) return nullptr;
  report(name, l, warning);
  std::vector<float> samples(l.frames() * l.channels);
  convert(data + l.pcmOffset, samples.size(), l, samples.data());
  return std::make_shared<AudioClip>(std::move(name), static_cast<int>(l.rate), l.channels, std::move(samples));
}

std::shared_ptr<AudioClip> openWav(std::string name, const std::string& file, std::string* error,
                                   std::string* warning) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) {
    fail(error, "cannot open the file");
    return nullptr;
  }
  size_t size = 0;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    const long end = std::ftell(f);
    size = end > 0 ? static_cast<size_t>(end) : 0;
  }
  // The chunk headers are near the start: one read covers them, further ones only for long chunks.
  uint8_t first[4096];
  const size_t firstSize = size < sizeof first ? size : sizeof first;
  const bool haveFirst = std::fseek(f, 0, SEEK_SET) == 0 && std::fread(first, 1, firstSize, f) == firstSize;
  auto read = [&](size_t at, size_t n, uint8_t* out) {
    // A range must lie wholly inside the first block to be copied from it: a chunk header at 4092
    // ends at 4100 and is read from the file instead.
    if (at + n <= firstSize) {
      std::memcpy(out, first + at, n);
      return haveFirst;
    }
    return std::fseek(f, static_cast<long>(at), SEEK_SET) == 0 && std::fread(out, 1, n, f) == n;
  };
  Layout l;
  const bool ok = readLayout(size, read, l, error);
  std::fclose(f);
  if (!ok) return nullptr;
  report(name, l, warning);
  const auto frames = static_cast<int64_t>(l.frames());
  // The loader captures name, path and layout by value because it can run after this function has
  // returned and `f` is closed.
  return std::make_shared<AudioClip>(
      name, static_cast<int>(l.rate), l.channels, frames, [name, file, l](std::vector<float>& out) {
        if (readSamples(file, l, out)) return true;
        Log::errorF("Audio clip \"{0}\": its samples could not be read from {1}; it plays silent", {name, file});
        return false;
      });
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
  // The 44 header bytes less the 8 that the size does not count.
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
    // The cast truncates towards zero, so adding half with the sample's sign rounds to nearest:
    // 0.5 gives 16383.5 + 0.5 = 16384. Clamping first keeps the result within -32767 to 32767.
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
  // The close comes first in the expression so that it happens after a short write too; its result
  // counts because buffered bytes may only reach the file then.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) return fail(error, "write failed");
  return true;
}

}  // namespace plat
