/*
 * Runs a cycle on the back key: a press removes the listener and opens the dialog, and an answer
 * other than "Quit" puts the listener back through resetButtonListenerAction. Disabling empties
 * that action, so a dialog still open at that moment does not re-arm the key when cancelled. The
 * stored dialog id and the flag decide which answers count.
 */
#include "frame/QuitConfirmation.h"

#include "frame/AndroidBackButton.h"
#include "frame/EasyDebug.h"
#include "frame/FrameServices.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"

void QuitConfirmation::subscribeToBackButton() { AndroidBackButton::pressedEvent.subscribe(&onBackButtonPress); }

void QuitConfirmation::enableQuittingWithBackButton() {
  // A repeated enable stops here, so the listener is not subscribed a second time.
  if (s_isQuittingEnabled) return;
  s_isQuittingEnabled = true;
  resetButtonListenerAction = &subscribeToBackButton;
  resetButtonListenerAction();
}

void QuitConfirmation::disableQuittingWithBackButton() {
  s_isQuittingEnabled = false;
  resetButtonListenerAction = nullptr;
  AndroidBackButton::pressedEvent.unsubscribeAll(&onBackButtonPress);
}

void QuitConfirmation::onBackButtonPress() {
  EasyDebug::Log("Q", "Quit confirmation");
  AndroidBackButton::pressedEvent.unsubscribeAll(&onBackButtonPress);
  plat::Dialogs* dialogs = FrameServices::dialogs();
  if (!dialogs) {
    // Taken as a dismissed dialog, so the back key stays armed.
    plat::Log::warning("QuitConfirmation: no dialog service; the quit dialog cannot open");
    quitDialogCancelHandling();
    return;
  }
  s_dialogHandlersSubscribed = true;
  s_dialog = dialogs->show(plat::DialogRequest{"Quit the game", "Are you sure?", "Quit", "Cancel"}, &onDialogAnswer);
}

void QuitConfirmation::onDialogAnswer(const plat::DialogEvent& event) {
  // An answer from another dialog, or one that comes after this dialog was settled, is dropped.
  if (!s_dialogHandlersSubscribed || !(event.id == s_dialog)) return;
  if (event.outcome == plat::DialogOutcome::Clicked) quitDialogHandling(event.button);
  else quitDialogCancelHandling();
}

void QuitConfirmation::quitDialogHandling(std::string_view button) {
  s_dialogHandlersSubscribed = false;
  s_dialog = plat::DialogId{};
  // The button is matched by its text, so this must stay equal to the label that onBackButtonPress
  // puts in the request.
  if (button == "Quit") {
    plat::Application::quit();
    return;
  }
  if (resetButtonListenerAction) resetButtonListenerAction();
}

void QuitConfirmation::quitDialogCancelHandling() {
  EasyDebug::Log("!", "Alert cancelled");
  s_dialogHandlersSubscribed = false;
  s_dialog = plat::DialogId{};
  // Any text but "Quit" takes the re-arming path.
  quitDialogHandling("Cancel");
}
