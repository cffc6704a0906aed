#pragma once
// A one-button native dialog, shown once: either answer (the button, or the dialog dismissed) closes it,
// which clears its button label and runs dialogClosingEvent. Shown through the platform's dialogs.
#include <memory>
#include <string>
#include <string_view>

#include "frame/CallbackList.h"

class ModalDialog {
 public:
  static constexpr std::string_view BUTTON_DEFAULT = "OK";

  explicit ModalDialog(std::string_view positiveButton = BUTTON_DEFAULT);
  ~ModalDialog();
  ModalDialog(const ModalDialog&) = delete;
  ModalDialog& operator=(const ModalDialog&) = delete;

  // Puts the dialog up; an answer to an earlier showing no longer counts. False (logged) when there are
  // no dialogs to show it with, or it was closed before (its label is gone).
  bool show(std::string_view title, std::string_view message);
  // Ends the dialog's answers, clears the label and runs dialogClosingEvent.
  void close();

  const std::string& positiveButton() const { return m_positiveButton; }
  bool isOpen() const { return m_token != nullptr; }

  CallbackList<void(), 8> dialogClosingEvent{"ModalDialog.dialogClosingEvent"};

 private:
  // The answer's handler reaches the dialog through this; it is cut when the dialog closes or goes.
  struct Token {
    ModalDialog* dialog;
  };
  std::string m_positiveButton;
  std::shared_ptr<Token> m_token;
  // Open while dialogClosingEvent runs (innermost first): a subscriber may delete the dialog.
  struct ClosingScope {
    bool alive = true;
    ClosingScope* outer = nullptr;
  };
  ClosingScope* m_closing = nullptr;
};
