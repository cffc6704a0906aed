// Audio sources against the headless clock: eight frames a second, so positions are exact.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/core/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/core/Wav.h"
#include "tests/platform_media/MediaFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace plat;

// Drives audio sources by running whole frames of one eighth of a second and comparing positions,
// volumes and voices with exact expected values, then checks the WAV reader on byte arrays built
// in place. The fixture supplies one source on one object; tests that need a second source add it
// themselves. The WAV tests build a small file with wavBytes, spoil it where needed, and give the
// same bytes to decodeWav and, through a temporary WavFile, to openWav. The last tests join both
// halves, deleting files at chosen moments to show when a clip's samples are really read.
class MediaAudio : public mediatest::MediaTest {
 protected:
  double frameRate() override { return 8; }
  void SetUp() override {
    MediaTest::SetUp();
    speaker = SceneObject::create("Speaker");
    source = speaker.addComponent<AudioSource>();
    // The flag is on by default, as the Hum template below shows, so without this line a test that
    // sets a clip before its first frame could find the source already started.
    source->playOnAwake = false;
  }
  SceneObject speaker;
  AudioSource* source = nullptr;
};

enum class Op { Play, Pause, UnPause, Seek, Stop, NewClip, Loop };
// One scripted step of a playback case. Steps with the same `after` run in list order, and `arg`
// is read by Seek alone, as seconds.
struct Act {
  int after;  // frames run before the act
  Op op;
  double arg = 0;
};

// Each case replays its acts between frames, and the state is read once at the end. Positions are
// multiples of 1/8 s, which a double holds exactly, so they are compared without a tolerance. For
// example, the looping case runs 20 frames, 2.5 s of a 2 s clip, and ends at 0.5.
TEST_F(MediaAudio, PlayPauseSeekLoopAndEndOfClip) {
  auto clip = AudioClip::silence("two seconds", 2.0, 8000);
  auto other = AudioClip::silence("another", 2.0, 8000);
  struct Case {
    const char* name;
    std::vector<Act> acts;
    int frames;
    double time;
    bool playing, paused, hasClip;
  };
  // Rows that differ by one frame pin down when the end of a clip is noticed. A seek to 5.0 clamps
  // to 2.0 and the source still counts as playing; the next frame stops it and rewinds to 0.
  // Likewise 15 frames give 1.875 and still playing, while the 16th reaches 2.0 and ends.
  const Case cases[] = {
      {"play runs with the clock", {{0, Op::Play}}, 4, 0.5, true, false, true},
      {"play while playing starts again", {{0, Op::Play}, {4, Op::Play}}, 6, 0.25, true, false, true},
      {"pause holds the position", {{0, Op::Play}, {4, Op::Pause}}, 8, 0.5, false, true, true},
      {"play after pause goes on", {{0, Op::Play}, {4, Op::Pause}, {6, Op::Play}}, 8, 0.75, true, false, true},
      {"unPause goes on", {{0, Op::Play}, {4, Op::Pause}, {6, Op::UnPause}}, 8, 0.75, true, false, true},
      {"seek while playing", {{0, Op::Play}, {2, Op::Seek, 1.5}}, 4, 1.75, true, false, true},
      {"seek, then play from there", {{0, Op::Seek, 1.0}, {0, Op::Play}}, 2, 1.25, true, false, true},
      {"seek past the end clamps", {{0, Op::Play}, {1, Op::Seek, 5.0}}, 1, 2.0, true, false, true},
      {"...and the clip ends at the next frame", {{0, Op::Play}, {1, Op::Seek, 5.0}}, 2, 0.0, false, false, true},
      {"negative seek is the start", {{0, Op::Play}, {2, Op::Seek, -3.0}}, 3, 0.125, true, false, true},
      {"one frame before the end", {{0, Op::Play}}, 15, 1.875, true, false, true},
      {"end of clip stops and rewinds", {{0, Op::Play}}, 16, 0.0, false, false, true},
      {"a clip that ended plays again", {{0, Op::Play}, {17, Op::Play}}, 19, 0.25, true, false, true},
      {"a loop wraps", {{0, Op::Loop}, {0, Op::Play}}, 20, 0.5, true, false, true},
      {"stop rewinds and clears the clip", {{0, Op::Play}, {4, Op::Stop}}, 6, 0.0, false, false, false},
      {"a new clip starts from 0", {{0, Op::Seek, 1.5}, {0, Op::NewClip}, {0, Op::Play}}, 2, 0.25, true, false, true},
      {"a clip changed while playing stops it", {{0, Op::Play}, {2, Op::NewClip}}, 4, 0.0, false, false, true},
      {"play without a clip does nothing", {{0, Op::Stop}, {0, Op::Play}}, 2, 0.0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One source serves all the cases, so each starts from a reset. The order matters: stop() also
    // clears the clip, so setClip has to come after it.
    source->stop();
    source->loop = false;
    source->setClip(clip);
    // The bound is inclusive so that acts due after the last frame still run, with no frame
    // following them. That is how the clamped seek is seen at 2.0 before the clip ends. An act
    // whose `after` is larger than `frames` would be skipped silently.
    for (int f = 0; f <= c.frames; ++f) {
      for (const Act& a : c.acts) {
        if (a.after != f) continue;
        switch (a.op) {
          case Op::Play: source->play(); break;
          case Op::Pause: source->pause(); break;
          case Op::UnPause: source->unPause(); break;
          case Op::Seek: source->setTime(a.arg); break;
          case Op::Stop: source->stop(); break;
          // Picks whichever of the two clips the source does not hold, so the act is a real change
          // of clip.
          case Op::NewClip: source->setClip(source->clip() == clip ? other : clip); break;
          case Op::Loop: source->loop = true; break;
        }
      }
      if (f < c.frames) frames(1);
    }
    EXPECT_DOUBLE_EQ(source->time(), c.time);
    EXPECT_EQ(source->isPlaying(), c.playing);
    EXPECT_EQ(source->isPaused(), c.paused);
    EXPECT_EQ(source->clip() != nullptr, c.hasClip);
  }
}

TEST_F(MediaAudio, PlayInsideAFrameStartsAdvancingAtTheNextFrame) {
  // A behaviour starting a sound in its update: the mixer starts it from 0 after that frame.
  struct Starter : Behaviour {
    // Has to be set before the first frame, because update() dereferences it without a check.
    AudioSource* s = nullptr;
    void update() override {
      // The check keeps the sound from restarting: play() on a playing source goes back to 0, so
      // calling it in each update would hold the position at the start.
      if (!s->isPlaying()) s->play();
    }
  };
  source->setClip(AudioClip::silence("c", 2.0));
  speaker.addComponent<Starter>()->s = source;
  frames(1);
  EXPECT_TRUE(source->isPlaying());
  // Had the starting frame counted, this would read 0.125 and the later check 0.375 instead of
  // 0.25.
  EXPECT_DOUBLE_EQ(source->time(), 0.0);
  frames(2);
  EXPECT_DOUBLE_EQ(source->time(), 0.25);
}

TEST_F(MediaAudio, GlobalPauseFreezesEveryPositionAndResumeGoesOn) {
  AudioSource* music = SceneObject::create("Music").addComponent<AudioSource>();
  music->setClip(AudioClip::silence("music", 1.0));
  music->loop = true;
  source->setClip(AudioClip::silence("effect", 4.0));
  music->play();
  source->play();
  frames(6);
  ASSERT_DOUBLE_EQ(music->time(), 0.75);
  ASSERT_DOUBLE_EQ(source->time(), 0.75);

  Audio::setPaused(true);
  frames(8);
  EXPECT_DOUBLE_EQ(music->time(), 0.75);
  EXPECT_DOUBLE_EQ(source->time(), 0.75);
  EXPECT_TRUE(music->isPlaying());  // paused globally, not by the source
  AudioVoice voices[4];
  // Frozen sources are still handed out as voices, marked as not playing. Both entries are
  // checked, so the test does not depend on their order.
  ASSERT_EQ(Audio::voices(voices, 4), 2);
  EXPECT_FALSE(voices[0].playing);
  EXPECT_FALSE(voices[1].playing);

  Audio::setPaused(false);
  frames(4);
  EXPECT_DOUBLE_EQ(music->time(), 0.25);  // wrapped
  EXPECT_DOUBLE_EQ(source->time(), 1.25);

  // The platform pausing the application freezes audio the same way.
  Engine::notifyPause(true);
  frames(4);
  EXPECT_DOUBLE_EQ(source->time(), 1.25);
  Engine::notifyPause(false);
  frames(2);
  EXPECT_DOUBLE_EQ(source->time(), 1.5);
}

// Eight frames are one second, so the position afterwards equals the pitch. The clip's 4 s leave
// room for the fastest case, which reaches 2.0, and pitch 0 stays at the start while playing.
TEST_F(MediaAudio, PitchScalesHowFastThePositionAdvances) {
  source->setClip(AudioClip::silence("long", 4.0));
  for (float pitch : {0.5f, 1.0f, 1.5f, 2.0f, 0.0f}) {
    SCOPED_TRACE(pitch);
    source->setPitch(pitch);
    // The previous round ended with pause(), and play() after a pause goes on from the held
    // position, so the rewind is needed for each round to measure from 0.
    source->setTime(0);
    source->play();
    frames(8);
    EXPECT_DOUBLE_EQ(source->time(), 1.0 * pitch);
    source->pause();
  }
  // Checked before the out-of-range values, so it shows that the five pitches above pass without a
  // warning.
  EXPECT_EQ(log.count(LogLevel::Warning), 0);
  source->setPitch(5);
  source->setPitch(-1);
  EXPECT_FLOAT_EQ(source->pitch(), 0.0f);
  // Two out-of-range calls leave a single line: the message is not repeated for each call.
  EXPECT_EQ(log.countContaining("pitch"), 1);
}

TEST_F(MediaAudio, VolumeAboveOneIsClampedAndLoggedOnce) {
  struct Case {
    float set, expected;
  };
  // Values outside 0 to 1 are pulled to the nearer end. The closing 1.0 shows that the upper limit
  // itself is accepted unchanged.
  const Case cases[] = {{0.5f, 0.5f}, {1.5f, 1.0f}, {2.0f, 1.0f}, {-0.5f, 0.0f}, {1.0f, 1.0f}};
  for (const Case& c : cases) {
    source->setVolume(c.set);
    EXPECT_FLOAT_EQ(source->volume(), c.expected) << c.set;
  }
  AudioSource* second = SceneObject::create("Second").addComponent<AudioSource>();
  second->setVolume(1.5f);
  EXPECT_FLOAT_EQ(second->volume(), 1.0f);
  // Three calls went above 1, two on the first source and one on the second, so a count of 1 means
  // the message is given once across sources and not once for each.
  EXPECT_EQ(log.countContaining("above 1 clamped to 1"), 1);

  Audio::setMasterVolume(0.5f);
  source->setVolume(0.8f);
  // The master volume enters in the voice, as a product: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(source->voice().volume, 0.4f);
}

TEST_F(MediaAudio, PlayOnStartFollowsTheFlag) {
  auto clip = AudioClip::silence("hum", 2.0);
  // The builder leaves playOnAwake alone, so both instances begin with its default, and the two
  // differ only by the line that switches it off.
  Resources::registerTemplate("Objects/Hum", [clip](SceneObject root) {
    auto* s = root.addComponent<AudioSource>();
    s->setClip(clip);
    s->loop = true;
  });
  SceneObject on = SceneObject::instantiate(Resources::load<Template>("Objects/Hum"));
  SceneObject off = SceneObject::instantiate(Resources::load<Template>("Objects/Hum"));
  // Works because the flag is looked at when the first frame runs, not when the component is
  // added.
  off.getComponent<AudioSource>()->playOnAwake = false;  // set in the frame the source was made
  frames(1);
  EXPECT_TRUE(on.getComponent<AudioSource>()->isPlaying());
  EXPECT_TRUE(on.getComponent<AudioSource>()->loop);
  EXPECT_FALSE(off.getComponent<AudioSource>()->isPlaying());
  frames(2);
  // Three frames have run, but the first one started the source at 0, so two eighths have passed.
  EXPECT_DOUBLE_EQ(on.getComponent<AudioSource>()->time(), 0.25);
  SceneObject::destroy(on);
  frames(1);
  // The count takes in sources that are silent: the speaker has no clip and `off` never started.
  EXPECT_EQ(Audio::sourceCount(), 2);  // the speaker and `off`
}

// --- WAV files ---

std::vector<uint8_t> cut(std::vector<uint8_t> bytes, size_t drop) {
  bytes.resize(bytes.size() - drop);
  return bytes;
}

// Builds a WAV image in memory: RIFF header, fmt chunk, a LIST filler chunk, then data. The header
// fields are computed from the arguments without checking them, so callers can ask for formats the
// reader must refuse. No pad byte is written, so `listBytes` should be even to keep the data chunk
// on the even offset RIFF expects.
std::vector<uint8_t> wavBytes(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                              const std::vector<uint8_t>& pcm, bool extensible = false, uint32_t listBytes = 6) {
  std::vector<uint8_t> b;
  // WAV fields are little-endian: the low byte goes first, and p32 is two p16 calls with the low
  // half first.
  auto p16 = [&](uint32_t v) { b.push_back(v & 0xff); b.push_back((v >> 8) & 0xff); };
  auto p32 = [&](uint32_t v) { p16(v & 0xffff); p16(v >> 16); };
  auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i])); };
  const uint32_t fmtLen = extensible ? 40 : 16;
  tag("RIFF");
  // The RIFF size counts what follows its own field: "WAVE", then three chunks with 8 header bytes
  // each. With a 16-byte fmt, 6 filler bytes and 4 bytes of samples this is 4 + 24 + 14 + 12 = 54,
  // in a file of 62 bytes.
  p32(4 + 8 + fmtLen + 8 + listBytes + 8 + static_cast<uint32_t>(pcm.size()));
  tag("WAVE");
  tag("fmt ");
  p32(fmtLen);
  p16(extensible ? 0xFFFE : format);
  p16(channels);
  p32(rate);
  p32(rate * channels * bits / 8);
  p16(channels * bits / 8);
  p16(bits);
  if (extensible) {
    // The extension is 22 bytes long: 2 for the valid bits, 4 for the channel mask and 16 for the
    // sub-format, whose first two bytes carry the real format. With the 2-byte length field it
    // brings the fmt chunk from 16 to 40.
    p16(22);
    p16(bits);
    p32(0);
    p16(format);
    for (int i = 0; i < 14; ++i) b.push_back(0);
  }
  tag("LIST");  // a chunk the reader skips
  p32(listBytes);
  for (uint32_t i = 0; i < listBytes; ++i) b.push_back('x');
  tag("data");
  p32(static_cast<uint32_t>(pcm.size()));
  b.insert(b.end(), pcm.begin(), pcm.end());
  return b;
}

// Copies the floats in the host's byte order, which matches WAV's on a little-endian machine.
std::vector<uint8_t> floatBytes(std::initializer_list<float> fs) {
  std::vector<uint8_t> out;
  for (float f : fs) {
    uint8_t raw[4];
    std::memcpy(raw, &f, 4);
    out.insert(out.end(), raw, raw + 4);
  }
  return out;
}

// The bytes as a file of their own, gone with the test.
struct WavFile {
  // The process id keeps parallel test runs apart, and `name` keeps files apart within one run:
  // two objects alive with the same name would share a path, and the first to go would delete it
  // for both. The stream is a temporary, so it is flushed and closed by the end of its statement,
  // before a test opens the path.
  explicit WavFile(const std::vector<uint8_t>& bytes, const std::string& name = "clip") {
    path = (std::filesystem::temp_directory_path() /
            ("media_wav_" + std::to_string(::getpid()) + "_" + name + ".wav")).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
  }
  ~WavFile() { std::filesystem::remove(path); }
  std::string path;
};

// Every case is read from memory and from a file (whose samples are read when first asked for).
TEST(MediaWav, ReadsTheSampleFormats) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int channels;
    std::vector<float> samples;
    bool headersDisagree = false;
  };
  // Expected samples are the stored integers scaled to -1..1. Eight-bit data is unsigned around
  // 128, so 255 gives 127/128 and 0 gives -1. Wider formats are signed and low byte first: 00 40
  // is 0x4000, or 16384 / 32768 = 0.5. In the cut case 3 of 6 data bytes remain, which make one
  // whole sample, and the header's claim now earns a warning; a partial frame that the header
  // counts correctly does not.
  const Case cases[] = {
      {"8-bit", wavBytes(1, 1, 8000, 8, {128, 255, 0}), 1, {0.0f, 127 / 128.0f, -1.0f}},
      {"16-bit stereo", wavBytes(1, 2, 8000, 16, {0x00, 0x40, 0x00, 0xC0}), 2, {0.5f, -0.5f}},
      {"24-bit", wavBytes(1, 1, 8000, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0x80}), 1, {0.5f, -1.0f}},
      {"32-bit", wavBytes(1, 1, 8000, 32, {0, 0, 0, 0x40}), 1, {0.5f}},
      {"float", wavBytes(3, 1, 8000, 32, floatBytes({0.25f, -0.75f})), 1, {0.25f, -0.75f}},
      {"extensible float", wavBytes(3, 1, 8000, 32, floatBytes({0.125f}), true), 1, {0.125f}},
      {"a partial last frame is dropped", wavBytes(1, 2, 8000, 16, {0, 0x40, 0, 0x40, 0, 0x40}), 2, {0.5f, 0.5f}},
      {"after a long chunk", wavBytes(1, 1, 8000, 16, {0x00, 0x40, 0x00, 0xC0}, false, 9000), 1, {0.5f, -0.5f}},
      {"a cut data chunk keeps what it has", cut(wavBytes(1, 1, 8000, 16, {0x00, 0x40, 0x00, 0xC0, 0, 0}), 3), 1,
       {0.5f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why, memoryWarning, fileWarning;
    // Has to outlive the comparisons below, since the clip opened from the file reads its samples
    // there at the first samples() call.
    WavFile file(c.bytes);
    auto fromMemory = decodeWav("x", c.bytes.data(), c.bytes.size(), &why, &memoryWarning);
    ASSERT_NE(fromMemory, nullptr) << why;
    auto fromFile = openWav("x", file.path, &why, &fileWarning);
    ASSERT_NE(fromFile, nullptr) << why;
    EXPECT_EQ(memoryWarning.empty(), !c.headersDisagree) << memoryWarning;
    // The file's warning is already complete here, before any samples are asked for: openWav
    // compares the headers with the file when it opens it.
    EXPECT_EQ(fileWarning, memoryWarning);
    for (const auto& clip : {fromMemory, fromFile}) {
      EXPECT_EQ(clip->channels(), c.channels);
      EXPECT_EQ(clip->frequency(), 8000);
      EXPECT_EQ(clip->frames() * c.channels, static_cast<int64_t>(c.samples.size()));
      // An assertion that ends the test, because the loop below indexes the clip by the expected
      // count.
      ASSERT_EQ(clip->samples().size(), c.samples.size());
      for (size_t i = 0; i < c.samples.size(); ++i) EXPECT_FLOAT_EQ(clip->samples()[i], c.samples[i]);
    }
  }
}

// Headers that disagree with their file: the clip holds what the file holds, and one warning says what
// disagreed. (The 16-bit mono file of wavBytes: RIFF size at byte 4, block align at 32, data size at 54.)
TEST(MediaWav, ReadsFilesWhoseHeadersDisagreeAndSaysWhat) {
  // Overwrites `bytes` bytes at offset `at` with the low bytes of `value`, lowest first, and
  // leaves the rest of the well-formed file as it was.
  auto patched = [](size_t at, uint32_t value, int bytes) {
    std::vector<uint8_t> b = wavBytes(1, 1, 8000, 16, {0x00, 0x40, 0x00, 0xC0});
    for (int i = 0; i < bytes; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
    return b;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* says;
  };
  // The true values in the messages come from the 62-byte file: the block align is 1 channel * 16
  // bits / 8 = 2, and the RIFF size is 62 - 8 = 54, which only happens to equal the offset of the
  // data size.
  const Case cases[] = {
      {"block align 0", patched(32, 0, 2), "block align 0 is not 2"},
      {"RIFF size 0", patched(4, 0, 4), "RIFF size 0 is not the file's 54"},
      {"data size 0xFFFFFFFF", patched(54, 0xFFFFFFFFu, 4), "data chunk claims 4294967295 bytes where the file holds 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why, warning;
    auto clip = decodeWav("x", c.bytes.data(), c.bytes.size(), &why, &warning);
    ASSERT_NE(clip, nullptr) << why;
    EXPECT_NE(warning.find(c.says), std::string::npos) << warning;
    EXPECT_EQ(clip->channels(), 1);
    ASSERT_EQ(clip->samples().size(), 2u);
    EXPECT_FLOAT_EQ(clip->samples()[1], -0.5f);
    // Without a place for the warning it goes to the log, once.
    testsupport::LogCapture log(LogLevel::Warning);
    WavFile file(c.bytes);
    // No warning string is passed this time, which is what sends the message to the log. The
    // capture has to exist by now to receive it.
    ASSERT_NE(openWav("x", file.path, &why), nullptr) << why;
    EXPECT_EQ(log.size(), 1u) << log.all();
    EXPECT_EQ(log.countContaining(c.says), 1) << log.all();
  }
}

TEST(MediaWav, RejectsWhatItCannotRead) {
  std::vector<uint8_t> good = wavBytes(1, 1, 8000, 16, {0, 0});
  // The first 36 bytes are the 12-byte RIFF header and the 24-byte fmt chunk. The RIFF size is set
  // to 36 - 8 = 28 to match, so the absent data chunk is what remains to complain about.
  std::vector<uint8_t> noData(good.begin(), good.begin() + 36);
  noData[4] = 28;
  std::vector<uint8_t> badTag = good;
  badTag[8] = 'X';
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* why;
  };
  const Case cases[] = {
      {"empty", {}, "not a RIFF/WAVE file"},
      {"not WAVE", badTag, "not a RIFF/WAVE file"},
      {"no data chunk", noData, "no data chunk"},
      {"compressed", wavBytes(2, 1, 8000, 4, {0, 0}), "unsupported sample format"},
      {"12-bit", wavBytes(1, 1, 8000, 12, {0, 0}), "unsupported sample format"},
      {"no channels", wavBytes(1, 0, 8000, 16, {0, 0}), "bad channel count or sample rate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_EQ(decodeWav("x", c.bytes.data(), c.bytes.size(), &why), nullptr);
    EXPECT_EQ(why, c.why);
    WavFile file(c.bytes);
    // Without this, the reason left by decodeWav would satisfy the check even if openWav set none.
    why.clear();
    EXPECT_EQ(openWav("x", file.path, &why), nullptr);
    EXPECT_EQ(why, c.why);
  }
}

TEST_F(MediaAudio, ClipsLoadFromWavFilesByPath) {
  namespace fs = std::filesystem;
  // The resource root is shared by the whole process, so the old one is kept here and put back at
  // the end for later tests.
  const std::string oldRoot = Resources::root();
  fs::path root = fs::temp_directory_path() / ("media_audio_" + std::to_string(::getpid()));
  fs::create_directories(root / "Sounds");
  std::vector<float> tone(4000 * 2);
  // Two interleaved channels: even indices are the left one at 0.25, odd ones the right at -0.25,
  // so samples()[1] below is the right channel of the first frame. The 8000 values are 4000
  // frames, half a second at 8000 Hz.
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = (i % 2 ? -0.25f : 0.25f);
  AudioClip beep("beep", 8000, 2, tone);
  ASSERT_TRUE(writeWav((root / "Sounds/beep.wav").string(), beep, nullptr));
  std::ofstream((root / "Sounds/broken.wav").string(), std::ios::binary) << "RIFF nonsense";
  Resources::setRoot(root.string());

  auto loaded = Resources::load<AudioClip>("Sounds/beep");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->name(), "beep");
  EXPECT_DOUBLE_EQ(loaded->length(), 0.5);
  EXPECT_EQ(loaded->channels(), 2);
  EXPECT_NEAR(loaded->samples()[1], -0.25f, 1e-4f);

  EXPECT_EQ(Resources::load<AudioClip>("Sounds/broken"), nullptr);
  EXPECT_EQ(log.countContaining("Sounds/broken"), 1);
  // A clip whose header disagrees with it loads, with one warning naming it.
  std::vector<uint8_t> odd = wavBytes(1, 1, 8000, 16, {0x00, 0x40});
  // Clearing the low byte is enough: the field held 2, so its high byte is already 0.
  odd[32] = 0;  // block align 0
  std::ofstream((root / "Sounds/odd.wav").string(), std::ios::binary)
      .write(reinterpret_cast<const char*>(odd.data()), static_cast<std::streamsize>(odd.size()));
  log.clear();
  EXPECT_NE(Resources::load<AudioClip>("Sounds/odd"), nullptr);
  EXPECT_EQ(log.countContaining("Sounds/odd"), 1) << log.all();
  EXPECT_EQ(log.countContaining("block align 0"), 1) << log.all();
  auto all = Resources::loadAll<AudioClip>("Sounds");
  // Three files lie in the folder. The broken one is left out of the list, while the one with the
  // odd header counts as loaded.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->name(), "beep");

  Resources::setRoot(oldRoot);
  fs::remove_all(root);
}

// Loaded clips wait to be read until a backend takes voices; then those loaded before are read at once, and
// each one loaded after is read as it loads, so no later frame reads a file.
TEST_F(MediaAudio, LoadedClipsAreReadOnceABackendTakesVoices) {
  namespace fs = std::filesystem;
  const std::string oldRoot = Resources::root();
  const fs::path root = fs::temp_directory_path() / ("media_heard_" + std::to_string(::getpid()));
  fs::create_directories(root / "Sounds");
  const AudioClip tone("tone", 8000, 1, std::vector<float>(400, 0.25f));
  for (const char* name : {"early", "late", "never"})
    ASSERT_TRUE(writeWav((root / "Sounds" / (std::string(name) + ".wav")).string(), tone, nullptr));
  Resources::setRoot(root.string());

  auto never = Resources::load<AudioClip>("Sounds/never");
  auto early = Resources::load<AudioClip>("Sounds/early");
  ASSERT_NE(never, nullptr);
  ASSERT_NE(early, nullptr);
  // The file goes before the first voices call, so if samples turn up for this clip they must have
  // been read during load.
  fs::remove(root / "Sounds/never.wav");
  EXPECT_TRUE(never->samples().empty()) << "read at load although no backend takes voices";
  AudioVoice voices[4];
  // The call itself is what marks a backend as present; its result is not used. From here on load
  // reads samples at once, so the check on `never` has to come before it.
  Audio::voices(voices, 4);  // no source plays `early`: it is read all the same
  auto late = Resources::load<AudioClip>("Sounds/late");
  ASSERT_NE(late, nullptr);
  fs::remove(root / "Sounds/early.wav");
  fs::remove(root / "Sounds/late.wav");
  // Both files are gone by now, so the 400 samples must already be in memory: those of `early`
  // since the voices call, those of `late` since its load.
  EXPECT_EQ(early->samples().size(), 400u);
  EXPECT_EQ(late->samples().size(), 400u);

  Resources::setRoot(oldRoot);
  fs::remove_all(root);
}

// A clip from a file is read from it when first asked for: the voices a backend mixes are read before
// they are handed over; one whose file went away in the meantime plays silent, with one error line, and
// keeps its length for the play position.
TEST_F(MediaAudio, ClipSamplesAreReadWhenFirstWanted) {
  std::vector<float> tone(800);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = (i % 2 ? -0.5f : 0.5f);
  const AudioClip made("tone", 8000, 1, tone);
  std::string why;
  // Held by pointer so that each file can be deleted in the middle of the test, and given separate
  // names because both exist at once.
  auto heard = std::make_unique<WavFile>(encodeWav(made), "heard");
  auto unheard = std::make_unique<WavFile>(encodeWav(made), "unheard");
  auto heardClip = openWav("heard", heard->path, &why);
  // Opened directly and not through Resources, and set on no source, so the voices call below
  // leaves it unread, unlike `early` in the previous test.
  auto unheardClip = openWav("unheard", unheard->path, &why);
  ASSERT_NE(heardClip, nullptr);
  ASSERT_NE(unheardClip, nullptr);
  source->setClip(heardClip);
  source->play();
  AudioVoice voices[4];
  ASSERT_EQ(Audio::voices(voices, 4), 1);
  heard.reset();
  unheard.reset();
  ASSERT_EQ(voices[0].clip->samples().size(), tone.size()) << "the voice was handed over before its clip was read";
  EXPECT_NEAR(heardClip->samples()[1], -0.5f, 1e-4f);
  // This is the first request for these samples. The file is already gone, so the read fails, the
  // clip is left with none and the error line is logged.
  EXPECT_TRUE(unheardClip->samples().empty());
  EXPECT_EQ(log.countContaining("unheard"), 1);
  // 800 frames at 8000 Hz. The length comes from what was learned at opening, so the failed read
  // does not change it.
  EXPECT_DOUBLE_EQ(unheardClip->length(), 0.1);
  // Asking again must not log again: the count stays at 1, so a backend that mixes this clip
  // repeatedly does not fill the log.
  unheardClip->samples();
  EXPECT_EQ(log.countContaining("unheard"), 1);
}

}  // namespace
