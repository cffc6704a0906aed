#pragma once
// The achievements' front: one behaviour on an object of its own, kept across scene loads, made by the
// first ask for it (the start scene asks at once, so no frame makes it later). A second one made anyway
// destroys its own object.
//
// The battle scene signs in through it each time the menu opens, and the spotlight, fat-lady, royal-rumble
// and last-man styles update the trackers when their play begins and when their game ends. There is no
// achievement service to sign in to and no tracker kept between games, so these only count their calls.
#include <span>

#include "platform/core/Object.h"

class LocalAchievements : public plat::Behaviour {
 public:
  // The instance; made on demand (null only when no object can be made, with no engine running).
  static LocalAchievements* Instance();
  // The instance if there is one; never makes one.
  static LocalAchievements* existing();

  void awake() override;
  void onDestroy() override;

  void authenticate() { ++authentications; }
  void updateAchievementTrackersAtGamePlayRoundStart() { ++playRoundStartUpdates; }
  // `orderedResults`: the seats, best first.
  void updateAchievementTrackersAtGameEnd(std::span<const int> orderedResults) {
    (void)orderedResults;
    ++gameEndUpdates;
  }
  bool isAuthenticated() const { return false; }
  void checkAndUpdateAchievements() {}
  void openAchievementsView() {}
  void authenticationCallback(bool success) { (void)success; }
  void reloadAchievementsAndReportAllPossible() {}
  void loadAchievements() {}
  // Destroys every child object of its own object.
  void destroyChildren();

  // How often each hook was called.
  int authentications = 0;
  int playRoundStartUpdates = 0;
  int gameEndUpdates = 0;
};
