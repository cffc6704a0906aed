#pragma once
// The ad manager's abort, called when the lobby is left. No adverts are shown yet, so nothing is ever
// pending and it does nothing.
class QuilloAdManager {
 public:
  QuilloAdManager() = delete;
  static void abortIncomingAdDisplay() {}
  // Shows a ready "more apps" advert; none is ever ready yet.
  static void showMoreApps() {}
};
