#pragma once
// The announcer's numbered voice lines. SoundBites is a behaviour on its own "SoundBites" object in the
// battle; on the first line asked for it loads every clip of the resource folder "English", groups them
// by the line number in their names ("ebr_id_<number>_<anything>": a line may have several recorded
// variants) and from then on plays a line by its number on its own audio source, one line at a time: a
// new line cuts off the one still playing. SoundBite holds the variants of one line, on a child object
// named by the line number.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Audio.h"
#include "platform/core/Object.h"

enum class SpeechID : int {
  Welcome = 1,
  Controls = 2,
  StealSpotlight = 3,
  PlayWithFriends = 4,
  PleaseRate = 6,
  PickTenorColor = 7,
  ReadyForActTwo = 8,
  Congratulations = 9,
  ReadyForActThreeBull = 10,
};

// One line: its recorded variants.
class SoundBite : public plat::Behaviour {
 public:
  // Appends a variant.
  void addVariant(std::shared_ptr<plat::AudioClip> clip);
  // One variant drawn at random (each equally likely) plays once on `source`, stopping what it played.
  // Returns the clip played (none without variants or source).
  std::shared_ptr<plat::AudioClip> play(plat::AudioSource* source);

  std::vector<std::shared_ptr<plat::AudioClip>> clips;
};

class SoundBites : public plat::Behaviour {
 public:
  using SpeechID = ::SpeechID;
  static constexpr std::string_view FILENAME_PREFIX = "ebr_id_";
  static constexpr std::string_view kFolder = "English";
  static constexpr std::string_view kObjectName = "SoundBites";

  // Plays one variant of the line on the announcer's source, cutting off the line that plays.
  static void playAudio(SpeechID id);
  static void playAudio(int id);
  // The announcer, loading the lines on the first call: the SoundBites behaviour of the battle's
  // "SoundBites" object (made when there is none).
  static SoundBites* Instance();
  // Loads (again) the lines of "English" into the announcer. Nothing calls it but Instance.
  static void init();
  static void testInit() { init(); }

  // Plays line `id` on audioSource; a line number out of the table or without a clip plays nothing.
  void play(int id);

  // The source: the one on this object, or a new one that does not play on awake.
  void awake() override;
  // The announcer going away (its object destroyed, the engine shut down) is forgotten.
  void onDestroy() override;

  plat::ComponentHandle<plat::AudioSource> audioSource;
  // Slot id - 1 holds line id; sized by the largest line number found.
  std::vector<plat::ComponentHandle<SoundBite>> soundbites;

  // The last line asked for and how many were asked for since the start (read by tests).
  static SpeechID lastRequested() { return s_last; }
  static int requestCount() { return s_count; }
  static void resetRequests() {
    s_last = SpeechID{};
    s_count = 0;
  }

  // The line number in a clip name, -1 when the name does not have the form "ebr_id_<number>_...".
  static int lineNumberOf(std::string_view clipName);

 private:
  // The announcer behaviour once made (a handle: it reads empty once its object is gone).
  static plat::ComponentHandle<SoundBites>& m_Instance();
  static inline SpeechID s_last{};
  static inline int s_count = 0;
};
