#pragma once
// The analytics hooks. There is no analytics service, so the hooks the play styles call do nothing.
class AnalyticsManager {
 public:
  AnalyticsManager() = delete;
  // An act's play begins (every style's play state, with the act number).
  static void roundStart(int roundNumber) { (void)roundNumber; }
};
