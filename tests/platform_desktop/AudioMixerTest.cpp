// The audio mixer called directly: volumes adding up, pitch by resampling, loop and end of clip, cues
// (play and seek), pause, stereo; then the engine's sources reaching it through an SDL device.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/MediaSystems.h"
#include "platform/core/Object.h"
#include "platform/desktop/AudioMixer.h"
#include "platform/desktop/DesktopAudio.h"
#include "tests/support/CountingAllocator.h"

namespace {

using namespace plat;

// Low enough for easy sums: 80 frames are 0.01 s.
constexpr int kRate = 8000;

// Sample i of a ramp clip is i / 1000, so a sample tells where in the clip it was read.
std::shared_ptr<AudioClip> ramp(int frames, int rate = kRate) {
  std::vector<float> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = static_cast<float>(i) / 1000.0f;
  return std::make_shared<AudioClip>("ramp", rate, 1, std::move(s));
}

std::shared_ptr<AudioClip> constant(float value, int frames, int channels = 1, float right = 0) {
  std::vector<float> s(static_cast<size_t>(frames * channels));
  // Samples are interleaved by frame; with two channels the left gets value and the right gets
  // right.
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) s[static_cast<size_t>(i * channels + c)] = c == 0 ? value : right;
  return std::make_shared<AudioClip>("constant", kRate, channels, std::move(s));
}

AudioVoice voice(std::shared_ptr<AudioClip> clip, uint64_t id, float volume = 1, float pitch = 1, bool loop = false) {
  AudioVoice v;
  v.clip = std::move(clip);
  v.sourceId = id;
  // The mixer takes its position from the voice's time when the cue changes. Voices here share cue
  // 1, so passing the same voice again does not restart it.
  v.cue = 1;
  v.volume = volume;
  v.pitch = pitch;
  v.loop = loop;
  v.playing = true;
  return v;
}

std::vector<float> mix(AudioMixer& m, int frames) {
  // Output has two floats per frame even for mono clips. The fill of 99 exposes samples the mixer
  // leaves unwritten.
  std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);
  m.mix(out.data(), frames);
  return out;
}

TEST(DesktopMixer, TwoSourcesAddAtTheirVolumes) {
  AudioMixer m(kRate);
  // 0.2 * 1 + 0.4 * 0.5 = 0.4; muting the second voice leaves 0.2.
  const AudioVoice v[2] = {voice(constant(0.2f, 1000), 1, 1.0f), voice(constant(0.4f, 1000), 2, 0.5f)};
  m.setVoices(v, 2);
  const std::vector<float> out = mix(m, 64);
  for (float s : out) EXPECT_NEAR(s, 0.4f, 1e-6f);

  AudioVoice muted[2] = {v[0], v[1]};
  muted[1].mute = true;
  m.setVoices(muted, 2);
  for (float s : mix(m, 16)) EXPECT_NEAR(s, 0.2f, 1e-6f);
}

TEST(DesktopMixer, PitchAndClipRateResample) {
  struct Case {
    float pitch;
    int clipRate;
    double step;  // clip frames per output frame
  };
  // The step is pitch * clip rate / output rate, so the last row gives 1.5 * 16000 / 8000 = 3. The
  // furthest read is around frame 600 of 4000, so no clip ends here.
  const Case cases[] = {{1, kRate, 1}, {2, kRate, 2}, {0.5f, kRate, 0.5}, {1, kRate / 2, 0.5}, {1.5f, kRate * 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pitch " << c.pitch << ", clip at " << c.clipRate << " Hz");
    AudioMixer m(kRate);
    const AudioVoice v = voice(ramp(4000, c.clipRate), 1, 1, c.pitch);
    m.setVoices(&v, 1);
    const std::vector<float> out = mix(m, 200);
    for (int i = 0; i < 200; i += 7) {
      // With a step of 0.5, frame 7 reads position 3.5 and expects 0.0035, halfway between samples
      // 3 and 4, so the mixer has to interpolate.
      EXPECT_NEAR(out[static_cast<size_t>(2 * i)], i * c.step / 1000.0, 1e-5) << "frame " << i;
      EXPECT_EQ(out[static_cast<size_t>(2 * i)], out[static_cast<size_t>(2 * i + 1)]) << "mono on both sides";
    }
    // The position is in seconds of the clip, not of the output: at pitch 2, 400 clip frames at
    // 8000 Hz are 0.05 s.
    EXPECT_NEAR(m.position(1), 200 * c.step / c.clipRate, 1e-9);
  }
}

TEST(DesktopMixer, LoopWrapsAndAClipThatDoesNotLoopEnds) {
  AudioMixer looped(kRate), once(kRate);
  const AudioVoice l = voice(ramp(100), 1, 1, 1, true), o = voice(ramp(100), 1, 1, 1, false);
  looped.setVoices(&l, 1);
  once.setVoices(&o, 1);
  const std::vector<float> a = mix(looped, 250), b = mix(once, 250);
  EXPECT_NEAR(a[2 * 99], 0.099f, 1e-6f);
  EXPECT_NEAR(a[2 * 100], 0.0f, 1e-6f);  // back to the start
  EXPECT_NEAR(a[2 * 150], 0.050f, 1e-6f);
  // The third pass through the clip: 249 - 2 * 100 = 49.
  EXPECT_NEAR(a[2 * 249], 0.049f, 1e-6f);
  EXPECT_TRUE(looped.sounding(1));
  EXPECT_NEAR(b[2 * 98], 0.098f, 1e-6f);
  for (int i = 100; i < 250; ++i) EXPECT_EQ(b[static_cast<size_t>(2 * i)], 0.0f);
  EXPECT_FALSE(once.sounding(1));
}

TEST(DesktopMixer, CuesJumpPauseHoldsAndTheCursorRunsOnBetweenFrames) {
  AudioMixer m(kRate);
  AudioVoice v = voice(ramp(4000), 1);
  v.time = 0.01;  // 80 frames in
  m.setVoices(&v, 1);
  // Each block of 10 frames moves the cursor by 10, so the next one has to begin at 0.090.
  EXPECT_NEAR(mix(m, 10)[0], 0.080f, 1e-6f);

  v.time = 0.5;  // the source's own clock says otherwise, but without a new cue the mixer keeps its place
  m.setVoices(&v, 1);
  EXPECT_NEAR(mix(m, 10)[0], 0.090f, 1e-6f);

  v.playing = false;  // paused
  m.setVoices(&v, 1);
  // Silence while paused must not move the cursor, so playback resumes at 0.100.
  for (float s : mix(m, 10)) EXPECT_EQ(s, 0.0f);
  v.playing = true;
  m.setVoices(&v, 1);
  EXPECT_NEAR(mix(m, 10)[0], 0.100f, 1e-6f);

  v.cue = 2;  // a seek
  v.time = 0.125;
  m.setVoices(&v, 1);
  // 0.125 s is frame 1000, whose sample is 1.0.
  EXPECT_NEAR(mix(m, 10)[0], 1.0f, 1e-6f);

  m.setVoices(nullptr, 0);  // the source is gone
  EXPECT_EQ(m.voiceCount(), 0);
  for (float s : mix(m, 10)) EXPECT_EQ(s, 0.0f);
}

TEST(DesktopMixer, StereoClipsKeepTheirSidesAndTheSumIsClipped) {
  AudioMixer m(kRate);
  const AudioVoice v[3] = {voice(constant(0.25f, 100, 2, -0.5f), 1), voice(constant(0.9f, 100), 2),
                           voice(constant(0.9f, 100), 3)};
  m.setVoices(v, 1);
  std::vector<float> out = mix(m, 8);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_FLOAT_EQ(out[1], -0.5f);

  m.setVoices(v, 3);
  // Counting begins after setVoices and the buffer is on the stack, so the count covers the mix
  // alone, which must not allocate.
  testsupport::AllocationCounter allocations;
  float buffer[16];
  m.mix(buffer, 8);
  EXPECT_EQ(allocations.count(), 0);
  // Unclipped, the left would be 0.25 + 0.9 + 0.9 = 2.05 and the right -0.5 + 1.8 = 1.3.
  EXPECT_FLOAT_EQ(buffer[0], 1.0f);
  EXPECT_FLOAT_EQ(buffer[1], 1.0f);
}

// The engine's sources, through SDL's dummy device: what plays is what the mixer sounds.
TEST(DesktopAudio, TheEnginesSourcesReachTheMixer) {
  Engine::init(EngineConfig{});
  installMediaSystems();
  DesktopAudio audio;
  ASSERT_TRUE(audio.open("dummy"));

  SceneObject o = SceneObject::create("Speaker");
  auto* source = o.addComponent<AudioSource>();
  source->playOnAwake = false;
  // Six seconds at 8000 Hz, and looped, so the clip cannot run out during the test.
  source->setClip(ramp(48000));
  source->loop = true;
  source->setVolume(0.5f);
  source->play();
  Engine::runFrame(1.0 / 60);
  // The mixer learns of changes to the sources through sync, so the test calls it after each
  // frame, before looking at the mixer.
  audio.sync();
  EXPECT_TRUE(audio.mixer().sounding(source->id()));

  Audio::setPaused(true);
  Engine::runFrame(1.0 / 60);
  audio.sync();
  EXPECT_FALSE(audio.mixer().sounding(source->id()));
  Audio::setPaused(false);

  SceneObject::destroy(o);
  // The object goes at the end of this frame, so the sync after it finds no source left to pass
  // on.
  Engine::runFrame(1.0 / 60);
  audio.sync();
  EXPECT_EQ(audio.mixer().voiceCount(), 0);
  audio.close();
  Engine::shutdown();
}

}  // namespace
