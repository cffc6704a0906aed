#pragma once
// Local achievements: behaviours placed in a scene, one per achievement, each with an id set in the
// scene. Each listens to the Achievement events of the bus from its creation on and, when its condition
// is met, marks itself completed and stores that under its id. Of their events only "WilhelmScreamed"
// (a tenor's fall) is sent by the game; "GamePlayStarted", "GameEnded" (the int: the winner's seat),
// "SecondPlaceScore" (the int: the runner-up's points) and "NewGameSetup" are heard but never sent.
//
// The stored state is the int of AchievementState under the id. A stored CompletedRemoteReported (2) is
// never overwritten, and the game itself never stores it. An achievement without an id stores nothing
// (one warning).
//
// The achievements that look at the winner ignore a "GameEnded" whose seat is negative or empty.
#include <string>
#include <vector>

#include "frame/MkEventManager.h"
#include "platform/core/Object.h"

enum class Modes : int;
enum class GameModeMutator : int;

enum class AchievementState : int { Available = 0, CompletedLocal = 1, CompletedRemoteReported = 2, Locked = 3 };

class Achievement : public plat::Behaviour, public IListenerDispatcher {
 public:
  static constexpr std::string_view LOG_SYMBOL = "O";

  // 100 once completed, else 0.
  virtual float getCurrentPercentage() const;
  // The state stored under the id (Available when there is none).
  virtual void loadLocalState();

  void markAsLocalComplete();
  // Stores the state under the id, unless 2 is stored there already.
  void saveLocalState();
  // Logs the progress; 100 or more completes, anything else makes it Available again; then stores it.
  // (There is no platform achievement service to report to.)
  void reportProgress(float percentage);
  // The platform service's answer to a report.
  void reportCallBack(bool success);

  void awake() override;
  void onDestroy() override;
  void handleEvent(int slot) override;

  std::string id;
  AchievementState localState = AchievementState::Available;

 protected:
  virtual void onAchievementEvent(const CEvent& e) = 0;

  // Seats 0-3 holding a human tenor.
  static int humanTenors();
  // The seat's tenor is human; false for a negative or empty seat.
  static bool humanSeat(int seat);
  // "GameEnded" names a seat holding a tenor.
  static bool winnerKnown(int seat);
  // Exactly one human among the seats, and the winner is that human.
  static bool soloHumanWon(int winner);
};

// Hears a tenor's scream.
class HearWilhelmScream : public Achievement {
 protected:
  void onAchievementEvent(const CEvent& e) override;
};

// A game ended with this many human tenors.
class PlayMultiplayerGame : public Achievement {
 public:
  int requiredPlayers = 2;

 protected:
  void onAchievementEvent(const CEvent& e) override;
};

// A human who wore the helmet when play began wins.
class WinAsUnderdog : public Achievement {
 public:
  WinAsUnderdog() { lastRoundStartBullTenorIDs.reserve(4); }  // a seat each: play's start allocates nothing
  void reset();
  std::vector<int> lastRoundStartBullTenorIDs;  // none until play begins
  int humanWinnerID = -1;

 protected:
  void onAchievementEvent(const CEvent& e) override;
};

// A human wins by exactly 1000 points.
class WinByMinorDifference : public Achievement {
 public:
  void reset();
  static inline int firstPlaceScore = 0;
  static inline int secondPlaceScore = 0;

 protected:
  void onAchievementEvent(const CEvent& e) override;
};

// A lone human wins a game of this play style.
class WinSoloGameInMode : public Achievement {
 public:
  Modes requiredMode{};

 protected:
  void onAchievementEvent(const CEvent& e) override;
};

// A lone human wins a game in this costume.
class WinSoloGameInStyle : public Achievement {
 public:
  GameModeMutator requiredPlayStyle{};

 protected:
  void onAchievementEvent(const CEvent& e) override;
};

// A human wins with more than 99999 points.
class WinWithBigScore : public Achievement {
 public:
  static constexpr int BIG_SCORE = 99999;
  static inline int highestScoreLastMatch = 0;

 protected:
  void onAchievementEvent(const CEvent& e) override;
};
