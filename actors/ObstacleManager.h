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
  // The costume that brings the dummies switches them on and off; until the dummies exist this is only
  // the flag (the costume plays without them).
  static void enableObstacles() { s_obstaclesEnabled = true; }
  static void disableObstacles() { s_obstaclesEnabled = false; }
  static bool obstaclesEnabled() { return s_obstaclesEnabled; }
  static void resetForTests() {
    s_initialized = false;
    s_obstaclesEnabled = false;
  }

 private:
  static inline bool s_initialized = false;
  static inline bool s_obstaclesEnabled = false;
};
