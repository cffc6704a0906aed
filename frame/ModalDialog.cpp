/*
 * Each showing gets a new shared token that points back at the dialog, and the platform's answer
 * handler holds only a weak reference to it. Closing, showing again or destroying the dialog cuts
 * that token, so a late answer does nothing. The cleared button label doubles as the mark of a
 * closed dialog, which show checks first.
 */
#include "frame/ModalDialog.h"

#include "frame/FrameServices.h"
#include "platform/core/Log.h"
#include "platform/services/Dialogs.h"

ModalDialog::ModalDialog(std::string_view positiveButton) : m_positiveButton(positiveButton) {}

ModalDialog::~ModalDialog() {
  if (m_token) m_token->dialog = nullptr;
  for (ClosingScope* s = m_closing; s; s = s->outer) s->alive = false;
}

bool ModalDialog::show(std::string_view title, std::string_view message) {
  if (m_positiveButton.empty()) {
    plat::Log::warningF("ModalDialog \"{0}\": this dialog was closed before; a dialog is shown once", {title});
    return false;
  }
  plat::Dialogs* dialogs = FrameServices::dialogs();
  if (!dialogs) {
    plat::Log::warningF("ModalDialog \"{0}\": no dialogs are attached; not shown", {title});
    return false;
  }
  // Drop the handlers of an earlier showing, so an answer is handled once.
  if (m_token) m_token->dialog = nullptr;
  m_token = std::make_shared<Token>(Token{this});
  std::weak_ptr<Token> weak = m_token;
  plat::DialogRequest request{std::string(title), std::string(message), m_positiveButton, {}};
  dialogs->show(request, [weak](const plat::DialogEvent&) {
    if (auto t = weak.lock())
      if (t->dialog) t->dialog->close();
  });
  return true;
}

void ModalDialog::close() {
  if (m_token) {
    m_token->dialog = nullptr;
    m_token.reset();
  }
  m_positiveButton.clear();
  ClosingScope scope{true, m_closing};
  m_closing = &scope;
  dialogClosingEvent.invokeWhile(scope.alive);
  // If a subscriber deleted the dialog, the destructor has set alive to false in this stack-held
  // scope, and m_closing must not be touched any more.
  if (scope.alive) m_closing = scope.outer;
}
