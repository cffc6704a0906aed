#pragma once
// The game's fixed set of audio sources, all on the entry behaviour's scene object: eight named channels
// ("music1", "music2", "effect1" to "effect6"), three sets of four chant sources (one per seat: normal,
// high, low; the normal set is "effect1" to "effect4"), and a pool of twelve one-shot effect sources.
// Every part plays its sounds through these static operations; a channel name outside the eight selects
// no source and does nothing.
//
// The collision clips belong to the battle scene's sound tables; the audio manager reads them through
// ICollisionSoundTables, which the battle scene provides once its sounds are loaded.
#include <array>
#include <memory>
#include <span>
#include <string_view>

#include "platform/core/Audio.h"
#include "platform/core/Object.h"

// The battle's collision clips: one table per costume mutator (0 none, 1 Santa, 2 Penguin,
// 3 WrestleRush, 4 SpringPlate), each with the clip lists of the five impact categories 0 to 4.
class ICollisionSoundTables {
 public:
  virtual ~ICollisionSoundTables() = default;
  // The costume mutator now in force.
  virtual int currentMutator() const = 0;
  // The clips of one category in one mutator's table; empty when there are none.
  virtual std::span<const std::shared_ptr<plat::AudioClip>> collisionClips(int mutator, int category) const = 0;
  // The counter shared by all categories: the variant the next collision sound plays.
  virtual int& collisionSoundCounter() = 0;
};

class AudioManager {
 public:
  static constexpr int kChantSeats = 4;
  static constexpr int kEffectPoolSize = 12;
  static constexpr int kCollisionCategories = 5;
  static constexpr int kCostumeTables = 5;

  // Keeps the object that will carry the sources (the entry behaviour's).
  explicit AudioManager(plat::SceneObject parent);
  // The sources go with their object; the statics are cleared with the manager that made them.
  ~AudioManager();
  AudioManager(const AudioManager&) = delete;
  AudioManager& operator=(const AudioManager&) = delete;

  // At start: adds the 28 sources to the parent's object (music1, music2, effect1 to effect6, the four
  // high and the four low chant sources, the twelve pool sources).
  void initialize();

  // The source of a channel name; null for any other name (or before initialize).
  static plat::AudioSource* channel(std::string_view name);

  static void play(std::string_view channel, const std::shared_ptr<plat::AudioClip>& clip, bool loop, float volume);
  // Sets the loop flag, rewinds a source whose position lies past the new clip's end, sets the clip,
  // plays, then sets the volume. Nothing for a missing source.
  static void play(plat::AudioSource* source, const std::shared_ptr<plat::AudioClip>& clip, bool loop, float volume);
  // Stops the source and clears its clip.
  static void stop(std::string_view channel);
  static void stop(plat::AudioSource* source);
  static void pause(std::string_view channel);
  static void setVolume(std::string_view channel, float volume);
  static void setVolume(plat::AudioSource* source, float volume);
  static bool isPlaying(std::string_view channel);

  // A one-shot on the first idle pool source; dropped without a message when all twelve are busy.
  static void playEffect(const std::shared_ptr<plat::AudioClip>& clip, float volume);
  static void playEffectWithPitch(const std::shared_ptr<plat::AudioClip>& clip, float pitch);
  // Plays variant `m_collisionSoundCounter` of the category in the current costume's table, then moves
  // the counter on (0, 1, 2, 3, 0, ...). A category outside 0 to 4, or a list too short for the counter,
  // logs an error and does nothing. Without tables nothing plays and that is logged once, until tables
  // are set (or cleared) again: contacts happen every few steps.
  static void playCollisionSound(int category);

  // The battle scene's tables (null: none yet). Not owned.
  static void setCollisionSoundTables(ICollisionSoundTables* tables);
  static ICollisionSoundTables* collisionSoundTables() { return s_collisionTables; }

  plat::SceneObject p_parent;

  static inline plat::AudioSource* m_music_channel_1 = nullptr;
  static inline plat::AudioSource* m_music_channel_2 = nullptr;
  static inline plat::AudioSource* m_effect_channel_1 = nullptr;
  static inline plat::AudioSource* m_effect_channel_2 = nullptr;
  static inline plat::AudioSource* m_effect_channel_3 = nullptr;
  static inline plat::AudioSource* m_effect_channel_4 = nullptr;
  static inline plat::AudioSource* m_effect_channel_5 = nullptr;
  static inline plat::AudioSource* m_effect_channel_6 = nullptr;
  // Per seat; the normal ones are the sources of "effect1" to "effect4".
  static inline std::array<plat::AudioSource*, kChantSeats> chantChannels{};
  static inline std::array<plat::AudioSource*, kChantSeats> chantChannelsHigh{};
  static inline std::array<plat::AudioSource*, kChantSeats> chantChannelsLow{};
  // The one-shot pool in creation order; the first m_effectChannelCount entries are in use.
  static inline std::array<plat::AudioSource*, kEffectPoolSize> m_effectChannels{};
  static inline int m_effectChannelCount = 0;

 private:
  static void clearSources();
  static void playOneShot(const std::shared_ptr<plat::AudioClip>& clip, float volume, float pitch);

  static inline AudioManager* s_owner = nullptr;  // the manager whose object carries the sources
  static inline ICollisionSoundTables* s_collisionTables = nullptr;
  static inline bool s_missingTablesLogged = false;
};
