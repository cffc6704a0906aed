#pragma once
// The achievement sign-in hook, called when the menu is entered. There is no achievement service to
// sign in to, so it does nothing.
#include <span>

class LocalAchievements {
 public:
  LocalAchievements() = delete;
  static void authenticate() {}
  // The play styles' tracker hooks: an act's play begins; a game ended with these seats, best first.
  // There are no trackers, so they do nothing.
  static void updateAchievementTrackersAtGamePlayRoundStart() {}
  static void updateAchievementTrackersAtGameEnd(std::span<const int> orderedResults) { (void)orderedResults; }
};
