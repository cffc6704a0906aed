/*
 * Keeps a fixed table of scene names and set-up functions, of which the first s_count slots are
 * filled, and runs one on request. An index is a scene's place in the order of the add calls, so
 * scenes must be added before one is marked active or loaded.
 */
#include "frame/BuildScenes.h"

#include "platform/core/Log.h"

std::array<BuildScenes::Entry, BuildScenes::kCapacity>& BuildScenes::scenes() {
  static std::array<Entry, kCapacity> list{};
  return list;
}

bool BuildScenes::add(std::string_view name, SceneSetup setup) {
  if (!setup) {
    plat::Log::errorF("BuildScenes: scene \"{0}\" has no set-up; not added", {name});
    return false;
  }
  if (s_count >= kCapacity) {
    plat::Log::errorF("BuildScenes: the list is full ({0}); \"{1}\" is not added", {kCapacity, name});
    return false;
  }
  scenes()[static_cast<size_t>(s_count++)] = Entry{name, setup};
  return true;
}

void BuildScenes::clear() {
  scenes() = {};
  s_count = 0;
  s_active = 0;
}

std::string_view BuildScenes::nameAt(int index) {
  return index >= 0 && index < s_count ? scenes()[static_cast<size_t>(index)].name : std::string_view{};
}

void BuildScenes::setActiveIndex(int index) {
  if (index >= 0 && index < s_count) s_active = index;
}

bool BuildScenes::loadScene(int index) {
  if (index < 0 || index >= s_count) {
    plat::Log::errorF("BuildScenes: no scene at index {0} ({1} in the build); nothing loaded", {index, s_count});
    return false;
  }
  // Stored before the set-up runs, so code called from the set-up already reads the new index. A
  // refused load returns earlier and leaves the old one.
  s_active = index;
  scenes()[static_cast<size_t>(index)].setup();
  return true;
}
