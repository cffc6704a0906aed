/*
 * Builds a table of voice lines from clip names and plays from it by number. A static playAudio
 * notes the request and asks Instance for the announcer, which runs init when the handle is empty.
 * init clears old lines and fills the table in two passes, the first to find its size and the
 * second to group the variants. play then picks the slot and lets its SoundBite draw a variant.
 */
#include "actors/SoundBites.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"

void SoundBite::addVariant(std::shared_ptr<plat::AudioClip> clip) {
  if (clip) clips.push_back(std::move(clip));
}

std::shared_ptr<plat::AudioClip> SoundBite::play(plat::AudioSource* source) {
  if (!source || clips.empty()) return nullptr;
  // The upper bound is exclusive: three clips give index 0, 1 or 2. The empty list was turned away
  // above.
  const std::shared_ptr<plat::AudioClip>& clip = clips[static_cast<size_t>(plat::Random::range(0, static_cast<int>(clips.size())))];
  if (source->isPlaying()) source->stop();
  source->loop = false;
  source->setClip(clip);
  source->play();
  return clip;
}

void SoundBites::awake() {
  plat::AudioSource* source = object().getComponent<plat::AudioSource>();
  if (!source) {
    source = object().addComponent<plat::AudioSource>();
    if (source) source->playOnAwake = false;
  }
  audioSource = source;
}

plat::ComponentHandle<SoundBites>& SoundBites::m_Instance() {
  static plat::ComponentHandle<SoundBites> instance;
  return instance;
}

void SoundBites::onDestroy() {
  // Compared by id, so a second announcer that goes away does not make the current one forgotten.
  if (m_Instance().id() == id()) m_Instance().reset();
}

// "ebr_id_12_hello" leaves "12_hello" after the prefix, the underscore is at 2, and the result is
// 12. "ebr_id_0_x" and "ebr_id_1a_x" both give -1.
int SoundBites::lineNumberOf(std::string_view name) {
  if (name.substr(0, FILENAME_PREFIX.size()) != FILENAME_PREFIX) return -1;
  const std::string_view rest = name.substr(FILENAME_PREFIX.size());
  const size_t end = rest.find('_');
  // At most six digits are accepted, which keeps the number within an int.
  if (end == std::string_view::npos || end == 0 || end > 6) return -1;
  int number = 0;
  for (char c : rest.substr(0, end)) {
    if (c < '0' || c > '9') return -1;
    number = number * 10 + (c - '0');
  }
  return number > 0 ? number : -1;
}

void SoundBites::init() {
  plat::SceneObject holder = plat::SceneObject::find(kObjectName);
  SoundBites* bites = holder ? holder.getComponent<SoundBites>() : nullptr;
  if (!bites) {
    if (!holder) holder = plat::SceneObject::create(kObjectName);
    bites = holder.addComponent<SoundBites>();
  }
  if (!bites) {
    plat::Log::error("SoundBites: the announcer could not be made; no voice lines");
    return;
  }
  m_Instance() = bites;

  // A second load starts from an empty table.
  for (const plat::ComponentHandle<SoundBite>& line : bites->soundbites)
    if (line) plat::SceneObject::destroyImmediate(line.object());
  bites->soundbites.clear();

  const std::vector<std::shared_ptr<plat::AudioClip>> loaded = plat::Resources::loadAll<plat::AudioClip>(kFolder);
  std::vector<int> numbers(loaded.size(), -1);
  int largest = 0;
  for (size_t i = 0; i < loaded.size(); ++i) {
    numbers[i] = lineNumberOf(loaded[i]->name());
    if (numbers[i] < 0)
      plat::Log::warningF("SoundBites: clip \"{0}\" in \"{1}\" is not named {2}<line>_...; skipped",
                          {loaded[i]->name(), kFolder, FILENAME_PREFIX});
    else
      largest = std::max(largest, numbers[i]);
  }
  bites->soundbites.resize(static_cast<size_t>(largest));
  for (size_t i = 0; i < loaded.size(); ++i) {
    if (numbers[i] < 0) continue;
    // A reference into the table, so the new line is stored by assigning to it; the table must not
    // be resized inside this loop.
    plat::ComponentHandle<SoundBite>& slot = bites->soundbites[static_cast<size_t>(numbers[i] - 1)];
    SoundBite* line = slot.get();
    if (!line) {
      plat::SceneObject child = plat::SceneObject::create(std::to_string(numbers[i]));
      child.transform().setParent(holder.transform(), false);
      line = child.addComponent<SoundBite>();
      slot = line;
    }
    if (line) line->addVariant(loaded[i]);
  }
  plat::Log::infoF("SoundBites: {0} clips for {1} lines from \"{2}\"",
                   {static_cast<int>(loaded.size()), largest, kFolder});
}

SoundBites* SoundBites::Instance() {
  // The handle reads empty once the announcer's object is gone, so the next request loads the
  // lines again.
  if (!m_Instance()) init();
  return m_Instance().get();
}

void SoundBites::play(int id) {
  if (id < 1 || id > static_cast<int>(soundbites.size())) {
    plat::Log::warningF("SoundBites: no line {0} (lines 1 to {1})", {id, static_cast<int>(soundbites.size())});
    return;
  }
  SoundBite* line = soundbites[static_cast<size_t>(id - 1)].get();
  if (!line) {
    plat::Log::warningF("SoundBites: line {0} has no recording", {id});
    return;
  }
  line->play(audioSource.get());
}

void SoundBites::playAudio(SpeechID id) { playAudio(static_cast<int>(id)); }

void SoundBites::playAudio(int id) {
  // Noted before the lookup, so a request counts even when nothing can be played.
  s_last = static_cast<SpeechID>(id);
  ++s_count;
  if (SoundBites* bites = Instance()) bites->play(id);
}
