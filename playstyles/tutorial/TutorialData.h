#pragma once
// Whether the tutorial counts as completed: the stored int "tutorial" as a bool. When the key is
// missing, a save of an older version that had launched before counts ("EverLaunchedVersion15" is 1),
// and that answer is stored under "tutorial". Read once and cached.
class TutorialData {
 public:
  TutorialData() = delete;
  static constexpr const char* kKey = "tutorial";
  static constexpr const char* kOldLaunchKey = "EverLaunchedVersion15";

  static bool isTutorialCompleted();
  // Forgets the cached answer (tests).
  static void resetForTests() { s_cached = false; }

 private:
  static inline bool s_cached = false;
  static inline bool s_completed = false;
};
