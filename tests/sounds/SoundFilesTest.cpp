// The files the sound maker wrote into the resource folder, against the manifest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "tools/manifest/Manifest.h"
#include "tools/wav/WavFile.h"

namespace {

// Used for the files and for the loaded clips alike, and to turn the manifest's seconds into
// frames.
constexpr uint32_t kRate = 22050;

const assets::Manifest& manifest() {
  static const assets::Manifest m = assets::load(GAME_ASSET_MANIFEST);
  return m;
}

std::string fileOf(const std::string& path) { return std::string(GAME_RESOURCE_DIR) + "/" + path + ".wav"; }

// Sums the squares without dividing by the length, so a longer clip scores higher at the same
// volume.
double energy(const std::vector<float>& s) {
  double acc = 0;
  for (float v : s) acc += double(v) * v;
  return acc;
}

TEST(SoundsFiles, EverySoundIsAPcmWavOfItsLength) {
  size_t checked = 0;
  for (const assets::Entry& e : manifest().entries) {
    if (!e.isAudio()) continue;
    SCOPED_TRACE(e.path);
    wav::ReadResult r = wav::readFile(fileOf(e.path));
    ASSERT_TRUE(r.ok) << r.error;
    const wav::Format& f = r.audio.format;
    EXPECT_EQ(f.encoding, wav::kFormatPcm);
    EXPECT_EQ(f.bitsPerSample, 16);
    EXPECT_EQ(f.channels, 1);
    EXPECT_EQ(f.sampleRate, kRate);
    ASSERT_GT(r.audio.frames(), 0u);
    if (e.seconds) {
      // Lengths round to the nearest frame: 0.333 s gives 7342.65 and so 7343 frames. Cutting off
      // the fraction here would miss by one.
      EXPECT_EQ(r.audio.frames(), size_t(std::llround(*e.seconds * kRate)));
    } else {
      EXPECT_GT(r.audio.seconds(), 0.3);  // a spoken line
      EXPECT_LT(r.audio.seconds(), 8.0);
    }
    float peak = 0;
    for (float v : r.audio.samples) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.3f) << "nearly silent";
    EXPECT_LT(peak, 0.9f) << "too hot";
    ++checked;
  }
  EXPECT_GT(checked, 150u);
}

TEST(SoundsFiles, AnnouncerFolderHoldsLinesOneToTenAndNothingElse) {
  std::map<int, int> variants;
  for (const auto& f : std::filesystem::directory_iterator(std::string(GAME_RESOURCE_DIR) + "/English")) {
    std::string name = f.path().filename().string();
    ASSERT_EQ(f.path().extension(), ".wav") << name;
    ASSERT_EQ(name.rfind("ebr_id_", 0), 0u) << name;
    size_t end = name.find('_', 7);
    ASSERT_NE(end, std::string::npos) << name;
    variants[std::stoi(name.substr(7, end - 7))]++;
  }
  for (int line = 1; line <= 10; ++line) EXPECT_GE(variants[line], 1) << "line " << line;
  // Reading a missing number above adds it to the map with a count of 0, so 1 to 10 are present by
  // now. A size over 10 means a file with some other number.
  EXPECT_EQ(variants.size(), 10u);
}

TEST(SoundsFiles, LoopsRunFromTheirEndIntoTheirStart) {
  // The step from the last sample to the first is no bigger than the steps inside the clip.
  for (const assets::Entry& e : manifest().entries) {
    if (!e.isAudio() || !e.loop) continue;
    wav::ReadResult r = wav::readFile(fileOf(e.path));
    ASSERT_TRUE(r.ok) << r.error;
    const std::vector<float>& s = r.audio.samples;
    std::vector<float> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    // Takes the step that about 99.9 % of the steps do not exceed, so a few sharp attacks do not
    // loosen the limit. With 22049 steps that is index 22026. The small constant below keeps a
    // very quiet clip from failing on rounding.
    std::nth_element(steps.begin(), steps.begin() + std::ptrdiff_t(steps.size() * 999 / 1000), steps.end());
    float typical = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::fabs(s.front() - s.back()), typical * 1.5f + 1e-4f) << e.path;
  }
}

TEST(SoundsFiles, HarderClashesSoundLouder) {
  for (const char* costume : {"", "_santa", "_sumo"}) {
    for (char v : std::string("abcd")) {
      double last = 0;
      for (int c : {1, 3, 5}) {
        // Category 1 has no costume clips, so the plain one starts each series. The order of the
        // categories matters, as each clip must carry more energy than the one before.
        std::string p = "Sounds/collision" + std::to_string(c) + v + (c == 1 ? "" : costume);
        wav::ReadResult r = wav::readFile(fileOf(p));
        ASSERT_TRUE(r.ok) << r.error;
        double level = energy(r.audio.samples);
        EXPECT_GT(level, last) << p;
        last = level;
      }
    }
  }
}

// The same files through the game's own loader, by the paths the game asks for.
class SoundsThroughTheGamesLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installed first, so that problems logged while the root is set and the loader registered are
    // caught too.
    plat::Log::setSink([this](plat::LogLevel l, std::string_view t) {
      if (l != plat::LogLevel::Info) problems.emplace_back(t);
    });
    plat::Log::setEchoLevel(plat::LogLevel::Error);
    plat::Resources::clearForTests();
    plat::Resources::setRoot(GAME_RESOURCE_DIR);
    plat::Audio::registerWavLoader();
  }
  void TearDown() override {
    plat::Resources::clearForTests();
    // The sink holds a pointer to this fixture and must be gone before the fixture is destroyed.
    plat::Log::setSink(nullptr);
    plat::Log::setEchoLevel(plat::LogLevel::Info);
  }
  std::vector<std::string> problems;  // warnings and errors logged
};

TEST_F(SoundsThroughTheGamesLoader, LoadsEveryClipAtItsLength) {
  size_t loaded = 0;
  for (const assets::Entry& e : manifest().entries) {
    if (!e.isAudio()) continue;
    SCOPED_TRACE(e.path);
    auto clip = plat::Resources::load<plat::AudioClip>(e.path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frequency(), int(kRate));
    EXPECT_GT(clip->length(), 0.0);
    if (e.seconds) {
      // Allows one sample of difference, as the manifest's length need not be a whole number of
      // samples.
      EXPECT_NEAR(clip->length(), *e.seconds, 1.0 / kRate);
    }
    ++loaded;
    plat::Resources::unloadUnusedAssets();  // the music tracks are large
  }
  EXPECT_GT(loaded, 150u);
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(SoundsThroughTheGamesLoader, AnnouncerFolderGivesItsTenLines) {
  std::vector<std::string> listed;
  for (const assets::Entry& e : manifest().entries)
    if (e.isAudio() && e.path.rfind("English/", 0) == 0) listed.push_back(e.path.substr(8));
  // Plain character order, which the loader's list must match without being sorted here:
  // ebr_id_10_a comes before ebr_id_1_a, because the digit 0 sorts below the underscore.
  std::sort(listed.begin(), listed.end());
  ASSERT_EQ(listed.size(), 10u);

  std::vector<std::string> names;
  for (const auto& clip : plat::Resources::loadAll<plat::AudioClip>("English")) {
    EXPECT_GT(clip->length(), 0.3) << clip->name();
    names.push_back(clip->name());
  }
  EXPECT_EQ(names, listed);
  EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
