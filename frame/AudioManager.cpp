/*
 * One manager creates all sources on its parent object and publishes them through static pointers,
 * which the static play, stop and volume calls then use. Until initialize has run those pointers
 * are null and the calls quietly do nothing. Named channels are driven directly, while effects go
 * through playOneShot, which picks an idle pool source. Collision sounds first pass checks on
 * category, tables, costume and clip count, and then take the same pool path.
 */
#include "frame/AudioManager.h"

#include "platform/core/Log.h"

using plat::AudioClip;
using plat::AudioSource;

AudioManager::AudioManager(plat::SceneObject parent) : p_parent(parent) {}

AudioManager::~AudioManager() {
  // If a newer manager has already taken over, destroying the older one must leave the newer one's
  // pointers alone.
  if (s_owner == this) clearSources();
}

// Only forgets the pointers; the source components themselves are not removed here.
void AudioManager::clearSources() {
  m_music_channel_1 = m_music_channel_2 = nullptr;
  m_effect_channel_1 = m_effect_channel_2 = m_effect_channel_3 = nullptr;
  m_effect_channel_4 = m_effect_channel_5 = m_effect_channel_6 = nullptr;
  chantChannels.fill(nullptr);
  chantChannelsHigh.fill(nullptr);
  chantChannelsLow.fill(nullptr);
  m_effectChannels.fill(nullptr);
  m_effectChannelCount = 0;
  s_owner = nullptr;
}

void AudioManager::initialize() {
  if (!p_parent.alive()) {
    plat::Log::error("AudioManager: the object that should carry the audio sources is gone; no sound");
    return;
  }
  // A second manager (a new run) takes over from the first.
  clearSources();
  // Has to follow clearSources, which resets the owner to null.
  s_owner = this;
  auto add = [this](bool playOnAwake) {
    AudioSource* s = p_parent.addComponent<AudioSource>();
    // A source that could not be added is stored as null, and the play and volume calls skip it.
    if (s) s->playOnAwake = playOnAwake;
    return s;
  };
  m_music_channel_1 = add(false);
  m_music_channel_2 = add(true);
  m_effect_channel_1 = add(false);
  m_effect_channel_2 = add(false);
  m_effect_channel_3 = add(false);
  m_effect_channel_4 = add(false);
  m_effect_channel_5 = add(true);
  m_effect_channel_6 = add(true);
  for (auto& s : chantChannelsHigh) s = add(false);
  for (auto& s : chantChannelsLow) s = add(false);
  // The count restarts from 0 in clearSources, so a repeated initialize refills the pool from its
  // first slot instead of running past the array.
  for (int i = 0; i < kEffectPoolSize; ++i) m_effectChannels[static_cast<size_t>(m_effectChannelCount++)] = add(true);
  // Copies pointers, so the four effect channels must exist by now. Seat 0's normal chant and
  // "effect1" are one source: starting either replaces the other's clip.
  chantChannels = {m_effect_channel_1, m_effect_channel_2, m_effect_channel_3, m_effect_channel_4};
}

void AudioManager::setCollisionSoundTables(ICollisionSoundTables* tables) {
  s_collisionTables = tables;
  s_missingTablesLogged = false;
}

AudioSource* AudioManager::channel(std::string_view name) {
  if (name == "music1") return m_music_channel_1;
  if (name == "music2") return m_music_channel_2;
  if (name == "effect1") return m_effect_channel_1;
  if (name == "effect2") return m_effect_channel_2;
  if (name == "effect3") return m_effect_channel_3;
  if (name == "effect4") return m_effect_channel_4;
  if (name == "effect5") return m_effect_channel_5;
  if (name == "effect6") return m_effect_channel_6;
  return nullptr;
}

void AudioManager::play(std::string_view name, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
  if (AudioSource* s = channel(name)) play(s, clip, loop, volume);
}

void AudioManager::play(AudioSource* source, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
  if (!source) return;
  source->loop = loop;
  // A source that had played a longer clip must not start the new one past its end.
  if (source->time() > (clip ? clip->length() : 0.0)) source->setTime(0);
  source->setClip(clip);
  source->play();
  source->setVolume(volume);
}

void AudioManager::stop(std::string_view name) { stop(channel(name)); }

void AudioManager::stop(AudioSource* source) {
  if (source) source->stop();  // stopping also clears the clip
}

void AudioManager::pause(std::string_view name) {
  if (AudioSource* s = channel(name)) s->pause();
}

void AudioManager::setVolume(std::string_view name, float volume) { setVolume(channel(name), volume); }

void AudioManager::setVolume(AudioSource* source, float volume) {
  if (source) source->setVolume(volume);
}

// An unknown name or a missing source reads as not playing.
bool AudioManager::isPlaying(std::string_view name) {
  const AudioSource* s = channel(name);
  return s && s->isPlaying();
}

void AudioManager::playOneShot(const std::shared_ptr<AudioClip>& clip, float volume, float pitch) {
  AudioSource* taken = nullptr;
  for (int i = 0; i < m_effectChannelCount; ++i) {
    AudioSource* s = m_effectChannels[static_cast<size_t>(i)];
    if (s && !s->isPlaying()) {
      taken = s;
      break;
    }
  }
  if (!taken) return;  // all twelve busy: the sound is dropped
  taken->loop = false;
  // A pool source may still hold the position of its previous sound. A null clip counts as length
  // 0, so any later position is rewound.
  if (taken->time() > (clip ? clip->length() : 0.0)) taken->setTime(0);
  taken->setClip(clip);
  // Set on every use because sources are reused: playEffect passes 1, so a pitch from an earlier
  // playEffectWithPitch does not carry over.
  taken->setPitch(pitch);
  taken->setVolume(volume);
  taken->play();
}

void AudioManager::playEffect(const std::shared_ptr<AudioClip>& clip, float volume) { playOneShot(clip, volume, 1); }

void AudioManager::playEffectWithPitch(const std::shared_ptr<AudioClip>& clip, float pitch) {
  playOneShot(clip, 1, pitch);
}

void AudioManager::playCollisionSound(int category) {
  if (category < 0 || category >= kCollisionCategories) {
    plat::Log::errorF("AudioManager: collision category {0} is outside 0 to {1}; no sound",
                      {category, kCollisionCategories - 1});
    return;
  }
  if (!s_collisionTables) {
    if (!s_missingTablesLogged) plat::Log::error("AudioManager: no collision sound tables yet; no collision sounds");
    s_missingTablesLogged = true;
    return;
  }
  const int mutator = s_collisionTables->currentMutator();
  if (mutator < 0 || mutator >= kCostumeTables) {
    plat::Log::errorF("AudioManager: costume {0} has no collision sound table; no sound", {mutator});
    return;
  }
  const std::span<const std::shared_ptr<AudioClip>> clips = s_collisionTables->collisionClips(mutator, category);
  // Held by reference, so the step below changes the tables' own counter.
  int& counter = s_collisionTables->collisionSoundCounter();
  if (counter < 0 || static_cast<size_t>(counter) >= clips.size()) {
    plat::Log::errorF("AudioManager: collision category {0} of costume {1} has {2} clips, variant {3} asked for; "
                      "no sound",
                      {category, mutator, static_cast<int>(clips.size()), counter});
    return;
  }
  playEffect(clips[static_cast<size_t>(counter)], 1);
  // The counter moves on even if the pool was full and the sound was dropped. It is shared across
  // categories: at 2, a category 0 hit plays clip 2, a following category 4 hit plays clip 3, and
  // the 4 reached then wraps to 0.
  ++counter;
  if (counter > 3) counter = 0;
}
