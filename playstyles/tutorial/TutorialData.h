#pragma once
// Whether the tutorial has been completed: the stored int "tutorial" (1 completed, 0 not; any non-zero
// counts as completed). The battle asks at start-up (the first run plays the tutorial instead of the
// menu) and in the lobby (no twist toggles during the tutorial); the carousel screen sets it.
//
// The stored key is read once per process and the answer kept. A store without the key comes from a
// first run or from an older version: an older version that had launched ("EverLaunchedVersion15" is 1)
// counts as completed, anything else does not, and that answer is stored under "tutorial" at once.
// Setting the flag to a new value stores the key and flushes the store, so a run that dies right after
// the carousel opened does not play the tutorial again; setting the value it already has writes nothing.
#include <optional>

class TutorialData {
 public:
  TutorialData() = delete;
  static constexpr const char* IS_COMPLETED_SAVE_KEY = "tutorial";
  static constexpr const char* kOldLaunchKey = "EverLaunchedVersion15";

  static bool isTutorialCompleted();
  // When the value differs from the flag: keeps it, stores "tutorial" as 1 or 0 and flushes the store.
  // The carousel screen sets true at every entry; only the first of them writes.
  static void setTutorialCompleted(bool value);
  // Forgets the kept answer, so the next read looks at the store again (tests).
  static void resetForTests() { m_isTutorialCompleted.reset(); }

 private:
  // Empty until the first read of the process.
  static inline std::optional<bool> m_isTutorialCompleted;
};
