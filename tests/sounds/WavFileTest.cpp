// The WAV reader and writer, against files written out by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/wav/WavFile.h"

namespace {

// Low byte first, the order RIFF files use: 22050 is 0x5622 and goes in as 22 56, the casts
// keeping only the lowest eight bits of each shift.
void put16(std::vector<uint8_t>& v, uint16_t x) { v.insert(v.end(), {uint8_t(x), uint8_t(x >> 8)}); }
void put32(std::vector<uint8_t>& v, uint32_t x) {
  v.insert(v.end(), {uint8_t(x), uint8_t(x >> 8), uint8_t(x >> 16), uint8_t(x >> 24)});
}
void tag(std::vector<uint8_t>& v, const char* t) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(t[i]));
}

// A file with the given fmt chunk body, optional extra chunks before the data, and data bytes.
std::vector<uint8_t> file(const std::vector<uint8_t>& fmt, const std::vector<uint8_t>& data,
                          const std::vector<uint8_t>& before = {}, uint32_t dataSize = 0xffffffffu) {
  std::vector<uint8_t> v;
  tag(v, "RIFF");
  // The RIFF size stays 0. The parsing tests expect success with it, and the test that compares
  // whole files patches it afterwards.
  put32(v, 0);
  tag(v, "WAVE");
  if (!fmt.empty()) {
    tag(v, "fmt ");
    put32(v, uint32_t(fmt.size()));
    v.insert(v.end(), fmt.begin(), fmt.end());
  }
  v.insert(v.end(), before.begin(), before.end());
  tag(v, "data");
  // The default 0xffffffff stands for the true size; any other value is written as given, even
  // when it disagrees with the bytes that follow.
  put32(v, dataSize == 0xffffffffu ? uint32_t(data.size()) : dataSize);
  v.insert(v.end(), data.begin(), data.end());
  return v;
}

std::vector<uint8_t> fmtChunk(uint16_t enc, uint16_t ch, uint32_t rate, uint16_t bits) {
  std::vector<uint8_t> f;
  put16(f, enc);
  put16(f, ch);
  put32(f, rate);
  // Bytes per second, then bytes per frame: 22050 Hz in stereo at 16 bits gives 88200 and 4.
  put32(f, rate * ch * bits / 8);
  put16(f, uint16_t(ch * bits / 8));
  put16(f, bits);
  return f;
}

TEST(SoundsWav, ReadsAPlainPcmFile) {
  std::vector<uint8_t> data;
  // The cast to unsigned keeps the two's complement bits, so -32768 is stored as 00 80.
  for (int16_t s : {int16_t(0), int16_t(16384), int16_t(-32768), int16_t(32767)}) put16(data, uint16_t(s));
  wav::ReadResult r = wav::parse(file(fmtChunk(1, 2, 22050, 16), data));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.audio.format.encoding, wav::kFormatPcm);
  EXPECT_EQ(r.audio.format.channels, 2);
  EXPECT_EQ(r.audio.format.sampleRate, 22050u);
  EXPECT_EQ(r.audio.frames(), 2u);
  // Exact comparison holds because dividing a 16-bit value by 32768, a power of two, loses nothing
  // in a float.
  EXPECT_EQ(r.audio.samples, (std::vector<float>{0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f}));
}

TEST(SoundsWav, WritesTheStandardHeader) {
  const float samples[] = {0.0f, 1.0f, -1.0f, 2.0f};
  std::vector<uint8_t> out = wav::encodePcm16(samples, 1, 22050);
  // Full scale is lopsided: 1.0 becomes 32767 but -1.0 becomes -32768. The 2.0 has to be clamped
  // to 32767, not wrapped.
  std::vector<uint8_t> want = file(fmtChunk(1, 1, 22050, 16), {0x00, 0x00, 0xff, 0x7f, 0x00, 0x80, 0xff, 0x7f});
  // 44 header bytes and 8 of data make 52, so 44 goes in; one byte is enough while the size stays
  // below 256.
  want[4] = uint8_t(want.size() - 8);  // RIFF size
  EXPECT_EQ(out, want);
}

TEST(SoundsWav, ReadsBackWhatItWrites) {
  std::vector<float> in;
  for (int i = 0; i < 1000; ++i) in.push_back(float(i % 200 - 100) / 101.0f);
  wav::ReadResult r = wav::parse(wav::encodePcm16(in, 1, 44100));
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.audio.samples.size(), in.size());
  // Rounding to the nearest 16-bit step may move a sample by half a step; the 1e-9 leaves room for
  // floating-point error.
  for (size_t i = 0; i < in.size(); ++i) EXPECT_NEAR(r.audio.samples[i], in[i], 0.5 / 32768 + 1e-9) << i;
}

TEST(SoundsWav, SkipsOtherChunksAndReadsWiderFormats) {
  std::vector<uint8_t> list;
  tag(list, "LIST");
  put32(list, 3);  // odd size: one pad byte follows
  list.insert(list.end(), {'a', 'b', 'c', 0});
  // 24-bit in the extensible wrapper, one frame of +0.5 and -0.5.
  std::vector<uint8_t> ext = fmtChunk(0xfffe, 2, 48000, 24);
  // Length of the extension: 2 bytes of valid bits, 4 of channel mask and 16 of sub-format.
  put16(ext, 22);
  put16(ext, 24);
  put32(ext, 3);
  put16(ext, 1);  // sub-format: PCM
  ext.insert(ext.end(), 14, 0);
  // Little-endian 00 00 40 is 0x400000, and 4194304 / 8388608 = 0.5; 00 00 c0 has to be
  // sign-extended to give -0.5.
  wav::ReadResult r = wav::parse(file(ext, {0x00, 0x00, 0x40, 0x00, 0x00, 0xc0}, list));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.audio.format.encoding, wav::kFormatPcm);
  EXPECT_EQ(r.audio.format.bitsPerSample, 24);
  EXPECT_EQ(r.audio.samples, (std::vector<float>{0.5f, -0.5f}));
  // 32-bit float.
  std::vector<uint8_t> f32;
  put32(f32, 0x3f000000u);  // 0.5
  r = wav::parse(file(fmtChunk(3, 1, 8000, 32), f32));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.audio.samples, std::vector<float>{0.5f});
}

TEST(SoundsWav, CutsADataChunkThatClaimsMoreThanTheFileHolds) {
  // As a writer streaming to a pipe leaves it: the size field is the largest value.
  wav::ReadResult r = wav::parse(file(fmtChunk(1, 1, 22050, 16), {0x00, 0x40, 0x00, 0xc0, 0x12}, {}, 0x7fffffffu));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.audio.samples, (std::vector<float>{0.5f, -0.5f}));  // the odd last byte is no frame
}

TEST(SoundsWav, RejectsWhatItCannotRead) {
  // With no data the file ends in the bare 8-byte data header, so cutting 8 bytes leaves the fmt
  // chunk last.
  std::vector<uint8_t> noData = file(fmtChunk(1, 1, 22050, 16), {});
  noData.resize(noData.size() - 8);  // drop the data chunk's header
  struct Case {
    std::vector<uint8_t> bytes;
    const char* says;
  };
  const Case cases[] = {
      {{}, "not a RIFF/WAVE"},
      {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF/WAVE"},
      {file({}, {0, 0}), "no fmt chunk"},
      {noData, "no data chunk"},
      {file({1, 0, 1, 0}, {0, 0}), "short fmt chunk"},
      {file(fmtChunk(2, 1, 22050, 4), {0, 0}), "unsupported encoding 2"},
      {file(fmtChunk(1, 1, 22050, 12), {0, 0}), "unsupported encoding 1 with 12 bits"},
      {file(fmtChunk(1, 0, 22050, 16), {0, 0}), "no channels"},
      {file(fmtChunk(1, 1, 0, 16), {0, 0}), "sample rate 0"},
  };
  for (const Case& c : cases) {
    wav::ReadResult r = wav::parse(c.bytes);
    EXPECT_FALSE(r.ok) << c.says;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
  }
  // A file that cannot be opened comes back as a failed result naming the path, not as an
  // exception.
  wav::ReadResult missing = wav::readFile("/nonexistent/x.wav");
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("/nonexistent/x.wav"), std::string::npos);
}

}  // namespace
