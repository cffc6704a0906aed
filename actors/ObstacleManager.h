#pragma once
// The tackle dummies' manager: one scene object for the whole run, whose dummies go when a game is left.
//
// Least form for now: the battle's initialisation calls initialize(); the dummies come with their style.
class ObstacleManager {
 public:
  ObstacleManager() = delete;
  // Creates the manager's scene object once (nothing when it exists).
  static void initialize() { s_initialized = true; }
  static bool initialized() { return s_initialized; }
  static void resetForTests() { s_initialized = false; }

 private:
  static inline bool s_initialized = false;
};
