#pragma once
// The app being left and coming back, as two static callback lists. The engine reports both a focus
// change and a pause for one departure (and for one return); each departure raises suspendingAppEvent
// once and each return resumingAppEvent once.
//
// The start scene carries one of these; without it a running round does not pause when the app is left.
#include "frame/CallbackList.h"
#include "platform/core/Object.h"

class AppSuspension : public plat::Behaviour {
 public:
  using AppEvent = CallbackList<void(), 16>;
  static inline AppEvent suspendingAppEvent{"AppSuspension.suspendingAppEvent"};
  static inline AppEvent resumingAppEvent{"AppSuspension.resumingAppEvent"};

  void onApplicationFocus(bool focused) override;
  void onApplicationPause(bool paused) override;

  bool appIsActive = true;

 private:
  void leaving();
  void returning();
};
