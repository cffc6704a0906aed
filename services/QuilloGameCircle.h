#pragma once
// The hook for a platform achievement service. Nothing calls it and there is no such service here.
enum class GameCircleStatus : int { Uninitialized = 0, Initializing = 1, Unavailable = 2, Ready = 3 };

class QuilloGameCircle {
 public:
  QuilloGameCircle() = delete;
  static void initialize() {}
  static void authenticate() {}
  static inline GameCircleStatus status = GameCircleStatus::Uninitialized;
  static inline bool isAuthenticated = false;
};
