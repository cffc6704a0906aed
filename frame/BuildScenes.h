#pragma once
// The build's list of scenes, in build order, with the index of the active one. Loading a scene by
// index makes it active and runs its set-up function, which clears what the old scene left and builds
// the new one; the app fills the list at start-up.
#include <array>
#include <string_view>

class BuildScenes {
 public:
  using SceneSetup = void (*)();
  static constexpr int kCapacity = 8;

  BuildScenes() = delete;

  // Appends a scene (the name must outlive the list: a literal); false (logged) when the list is full
  // or the set-up is empty.
  static bool add(std::string_view name, SceneSetup setup);
  static void clear();
  static int count() { return s_count; }
  static int activeIndex() { return s_active; }
  static std::string_view nameAt(int index);
  // Marks the scene already running at start-up.
  static void setActiveIndex(int index);

  // False (logged) for an index with no scene.
  static bool loadScene(int index);
  // The scene after the active one.
  static bool loadNextScene() { return loadScene(s_active + 1); }

 private:
  struct Entry {
    std::string_view name;
    SceneSetup setup = nullptr;
  };
  static std::array<Entry, kCapacity>& scenes();
  static inline int s_count = 0;
  static inline int s_active = 0;
};
