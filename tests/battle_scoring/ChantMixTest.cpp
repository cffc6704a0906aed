// The singing holder is what the desktop's mixer sounds: with every chant looping silently the chants'
// mix is quiet, the highlight makes the holder's chant heard, and stopping the chants quiets it again. The
// game's own synthesised chant clips are used, and the voices reach the mixer the way the SDL device's
// sync hands them over (here through SDL's dummy audio driver).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Resources.h"
#include "platform/desktop/AudioMixer.h"
#include "platform/desktop/DesktopAudio.h"
#include "tests/battle_scoring/ScoringSupport.h"

namespace {

using namespace scoring;

bool isChantSource(uint64_t id) {
  for (auto* set : {&AudioManager::chantChannels, &AudioManager::chantChannelsHigh, &AudioManager::chantChannelsLow})
    for (const plat::AudioSource* s : *set)
      if (s && s->id() == id) return true;
  const plat::AudioSource* lady = AudioManager::channel("effect5");
  return lady && lady->id() == id;
}

// The loudness of a quarter second of the chants in this frame's voices. The rest of the game's sound
// (the orchestra tuning in the lobby, the menu's music) is left out of the measure.
float chantRms(plat::AudioMixer& mixer) {
  static plat::AudioVoice voices[plat::AudioMixer::kMaxVoices];
  const int n = plat::Audio::voices(voices, plat::AudioMixer::kMaxVoices);
  int kept = 0;
  for (int i = 0; i < n; ++i)
    if (isChantSource(voices[i].sourceId)) voices[kept++] = voices[i];
  mixer.setVoices(voices, kept);
  std::vector<float> out(static_cast<size_t>(mixer.outputRate() / 4) * 2);
  mixer.mix(out.data(), mixer.outputRate() / 4);
  double sum = 0;
  for (float s : out) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(out.size())));
}

class ChantMix : public ScoringTest {};

TEST_F(ChantMix, TheSingingHolderIsAudible) {
  for (int s = 0; s < 4; ++s) {
    tenor(s).m_sound_chant = plat::Resources::load<plat::AudioClip>("Sounds/music1_chant" + std::to_string(s + 1));
    ASSERT_NE(tenor(s).m_sound_chant, nullptr) << "the synthesised chant of seat " << s;
  }
  BS::m_currentMode = Modes::Original;
  plat::DesktopAudio device;
  ASSERT_TRUE(device.open("dummy"));

  BS::playMutedChants();
  run.frames(2);
  plat::AudioMixer silent(device.outputRate()), singing(device.outputRate()), stopped(device.outputRate());
  EXPECT_LT(chantRms(silent), 1e-6f) << "every chant loops at volume 0";

  BS::highLightPlayer(2);
  run.frames(2);
  device.sync();
  EXPECT_TRUE(device.mixer().sounding(AudioManager::chantChannels[2]->id()));
  EXPECT_GT(chantRms(singing), 0.01f) << "the holder sings";

  BS::stopChants();
  run.frames(2);
  EXPECT_LT(chantRms(stopped), 1e-6f);
  device.close();
}

}  // namespace
