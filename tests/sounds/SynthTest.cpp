// The sound maker's own parts: the rate converter, the speech conversion, the recipes' choice and
// the chants' pitches.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/manifest/Manifest.h"
#include "tools/sounds/Dsp.h"
#include "tools/sounds/Recipes.h"
#include "tools/sounds/Speech.h"

namespace {

// Frequency by counting rising zero crossings.
double zeroCrossingHz(const std::vector<float>& s, int rate, size_t from, size_t to) {
  int crossings = 0;
  size_t first = 0, last = 0;
  for (size_t i = from + 1; i < to; ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) {
      if (!crossings) first = i;
      last = i;
      ++crossings;
    }
  }
  return crossings > 1 ? double(crossings - 1) * rate / double(last - first) : 0.0;
}

// Fundamental by autocorrelation over a window, searching 50 to 1000 Hz.
double fundamentalHz(const std::vector<float>& s, size_t from, size_t len) {
  int best = 0;
  double bestScore = -1;
  int minLag = snd::kRate / 1000, maxLag = snd::kRate / 50;
  std::vector<double> score(size_t(maxLag + 1), 0.0);
  for (int lag = minLag; lag <= maxLag; ++lag) {
    double acc = 0, e1 = 0, e2 = 0;
    for (size_t i = from; i < from + len; ++i) {
      acc += double(s[i]) * s[i + size_t(lag)];
      e1 += double(s[i]) * s[i];
      e2 += double(s[i + size_t(lag)]) * s[i + size_t(lag)];
    }
    score[size_t(lag)] = acc / std::sqrt(e1 * e2 + 1e-12);
  }
  // The top of the first peak that comes close to the best, so that an octave below never wins.
  for (int lag = minLag; lag <= maxLag; ++lag) bestScore = std::max(bestScore, score[size_t(lag)]);
  for (int lag = minLag; lag <= maxLag; ++lag) {
    if (score[size_t(lag)] > 0.9 * bestScore) {
      best = lag;
      while (best < maxLag && score[size_t(best + 1)] > score[size_t(best)]) ++best;
      break;
    }
  }
  return best ? double(snd::kRate) / best : 0.0;
}

assets::Entry soundEntry(const std::string& path, double seconds, bool loop = false) {
  assets::Entry e;
  e.kind = assets::Kind::Sound;
  e.path = path;
  e.seconds = seconds;
  e.loop = loop;
  return e;
}

TEST(SoundsSynth, ResamplingKeepsPitchAndLength) {
  for (int from : {16000, 44100}) {
    std::vector<float> sine(static_cast<size_t>(from));
    for (size_t i = 0; i < sine.size(); ++i) sine[i] = float(0.5 * std::sin(2 * snd::kPi * 440 * double(i) / from));
    std::vector<float> out = snd::resample(sine, from, snd::kRate);
    EXPECT_EQ(out.size(), size_t(snd::kRate)) << from;
    EXPECT_NEAR(zeroCrossingHz(out, snd::kRate, 100, out.size() - 100), 440.0, 1.0) << from;
    float peak = 0;
    for (size_t i = 100; i + 100 < out.size(); ++i) peak = std::max(peak, std::fabs(out[i]));
    EXPECT_NEAR(peak, 0.5, 0.02) << from;
  }
}

TEST(SoundsSynth, SpeechComesOutMonoAtTheGameRateWithoutTheSilenceAround) {
  // Stereo at 16 kHz: 0.5 s of silence, 0.25 s of tone, 0.5 s of silence.
  wav::Audio in;
  in.format = {wav::kFormatPcm, 2, 16000, 16};
  for (int i = 0; i < 20000; ++i) {
    float v = (i >= 8000 && i < 12000) ? float(0.3 * std::sin(2 * snd::kPi * 300 * i / 16000.0)) : 0.0f;
    in.samples.push_back(v);
    in.samples.push_back(v);
  }
  std::vector<float> out = snd::toGameFormat(in);
  double seconds = double(out.size()) / snd::kRate;
  EXPECT_NEAR(seconds, 0.25 + 0.06, 0.01);  // the words and 30 ms either side
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::fabs(v));
  EXPECT_NEAR(peak, 0.89, 0.01);
}

TEST(SoundsSynth, EverySoundOfTheManifestHasARecipeAndStrangersHaveNone) {
  assets::Manifest m = assets::load(GAME_ASSET_MANIFEST);
  for (const assets::Entry& e : m.entries) {
    if (e.isAudio() && !e.speech) {
      EXPECT_TRUE(snd::hasRecipe(e.path)) << e.path;
    }
  }
  snd::Made made = snd::synthesise(soundEntry("Sounds/collision6a", 0.5));
  EXPECT_FALSE(made.ok);
  EXPECT_NE(made.error.find("Sounds/collision6a"), std::string::npos);
  EXPECT_FALSE(snd::hasRecipe("Sounds/music1_chant5"));
  EXPECT_FALSE(snd::hasRecipe("sounds/gui1"));  // case matters
}

TEST(SoundsSynth, IsTheSameEveryTime) {
  assets::Entry e = soundEntry("Sounds/collision3b_santa", 0.45);
  snd::Made a = snd::synthesise(e), b = snd::synthesise(e);
  ASSERT_TRUE(a.ok) << a.error;
  EXPECT_EQ(a.samples, b.samples);
  EXPECT_EQ(a.samples.size(), size_t(std::llround(0.45 * snd::kRate)));
}

TEST(SoundsSynth, ChantsSitAtTheirPitches) {
  // The first note of a seat's chant: high is an octave up, low an octave down; the brass robot sings
  // the same notes.
  for (int seat = 1; seat <= 4; ++seat) {
    std::string base = "Sounds/music1_chant" + std::to_string(seat);
    auto pitchOf = [&](const std::string& suffix) {
      snd::Made made = snd::synthesise(soundEntry(base + suffix, 8.0, true));
      EXPECT_TRUE(made.ok) << made.error;
      return made.ok ? fundamentalHz(made.samples, size_t(0.12 * snd::kRate), size_t(0.08 * snd::kRate)) : 0.0;
    };
    double normal = pitchOf(""), high = pitchOf("_high"), low = pitchOf("_low"), brass = pitchOf("_robot_brass");
    ASSERT_GT(normal, 150.0) << base;
    EXPECT_LT(normal, 450.0) << base;  // a tenor
    EXPECT_NEAR(high / normal, 2.0, 0.08) << base;
    EXPECT_NEAR(low / normal, 0.5, 0.03) << base;
    EXPECT_NEAR(brass / normal, 1.0, 0.04) << base;
  }
}

}  // namespace
