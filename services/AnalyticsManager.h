#pragma once
// The analytics hooks. There is no analytics service: the hooks do nothing, apart from the two that feed
// the usage statistics (which no screen calls).
enum class OneTimeEvents : int { Briefing = 0, Menu = 1, Lobby = 2, Round_1 = 3, Round_2 = 4, Round_3 = 5, GameEnd = 6 };

enum class Modes : int;

class AnalyticsManager {
 public:
  AnalyticsManager() = delete;
  // An act's play begins (every style's play state, with the act number).
  static void roundStart(int roundNumber) { (void)roundNumber; }
  // Counts a game started and takes a new largest number of human players.
  static void playersSelected(int count);
  static void playerWins(int winnerID);
  static void oneTimeEvent(OneTimeEvents eventType) { (void)eventType; }
  static void promoPicTapped(int card) { (void)card; }
  static void facebookSelected() {}
  static void creditsSelected() {}
  static void gameCenterSelected() {}
  static void programSelected() {}
  static void speedSelected(bool isFastMode) { (void)isFastMode; }
  static void modeSelected(Modes mode) { (void)mode; }
};
