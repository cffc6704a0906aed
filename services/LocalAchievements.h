#pragma once
// The achievement sign-in hook, called when the menu is entered. There is no achievement service to
// sign in to, so it does nothing.
class LocalAchievements {
 public:
  LocalAchievements() = delete;
  static void authenticate() {}
};
