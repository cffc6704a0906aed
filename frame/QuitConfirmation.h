#pragma once
// While the main menu's card screen enables it, the back key opens the platform's dialog "Quit the game"
// / "Are you sure?" with "Quit" and "Cancel". "Quit" ends the app through the platform's quit path (so
// every quit callback runs); any other answer, or dismissing the dialog, arms the back key again, unless
// quitting was disabled in the meantime.
#include <string_view>

#include "frame/CallbackList.h"
#include "platform/services/Dialogs.h"

class QuitConfirmation {
 public:
  QuitConfirmation() = delete;

  static void enableQuittingWithBackButton();
  static void disableQuittingWithBackButton();

  // The back key while quitting is enabled: opens the dialog (the back key is not armed while it is up).
  static void onBackButtonPress();
  // The dialog's button, by its text.
  static void quitDialogHandling(std::string_view button);
  // The dialog was dismissed without a button.
  static void quitDialogCancelHandling();

  static bool isQuittingEnabled() { return s_isQuittingEnabled; }
  static bool isDialogOpen() { return s_dialogHandlersSubscribed; }

  // Subscribes onBackButtonPress to the back key; empty while quitting is disabled.
  static inline Callback<void()> resetButtonListenerAction{};

 private:
  static void subscribeToBackButton();
  static void onDialogAnswer(const plat::DialogEvent& event);

  static inline bool s_isQuittingEnabled = false;
  // The dialog's answer is heard only while this is set.
  static inline bool s_dialogHandlersSubscribed = false;
  static inline plat::DialogId s_dialog{};
};
