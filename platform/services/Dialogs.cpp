/*
 * Passes dialog answers from a backend to the game loop through a locked queue. Dialogs::show
 * records the dialog and hands the backend a DialogReply; the reply only queues an id and a button
 * index, and Dialogs::poll later matches the id to the open dialog and runs its callback on the
 * polling thread. The queue is shared by pointer, so a reply that outlives the Dialogs object
 * still has somewhere to post.
 */
#include "platform/services/Dialogs.h"

#include <algorithm>
#include <mutex>

#include "platform/core/Log.h"

namespace plat {

// Answers wait here, under a lock, until the main loop's next poll takes them.
struct DialogReply::Shared {
  std::mutex mutex;
  std::vector<std::pair<uint32_t, int>> answers;  // id, button index (-1 dismissed)
};

void DialogReply::post(int buttonIndex) const {
  if (!shared_) return;
  std::lock_guard lock(shared_->mutex);
  shared_->answers.emplace_back(id_, buttonIndex);
}

// A negative index becomes the first button, because -1 in the queue means dismissed.
void DialogReply::clicked(int buttonIndex) const { post(buttonIndex < 0 ? 0 : buttonIndex); }
void DialogReply::dismissed() const { post(-1); }

void ScriptedDialogBackend::show(const DialogRequest& request, DialogReply reply) {
  shown.push_back(request);
  if (script_.empty()) {
    reply.dismissed();
    return;
  }
  Answer a = std::move(script_.front());
  script_.pop_front();
  switch (a.kind) {
    case Kind::Click:
      if (a.button == request.firstButton) {
        reply.clicked(0);
      } else if (!request.secondButton.empty() && a.button == request.secondButton) {
        reply.clicked(1);
      } else {
        Log::warningF("Dialogs: the script clicks \"{0}\", which \"{1}\" does not have; dismissed",
                      {a.button, request.title});
        reply.dismissed();
      }
      break;
    case Kind::ClickIndex: reply.clicked(a.index); break;
    case Kind::Dismiss: reply.dismissed(); break;
    case Kind::LeaveOpen: openDialogs.push_back(reply); break;
  }
}

Dialogs::Dialogs(IDialogBackend& backend) : backend_(&backend), shared_(std::make_shared<DialogReply::Shared>()) {
  open_.reserve(8);
  answers_.reserve(8);
}

Dialogs::~Dialogs() = default;

DialogId Dialogs::show(const DialogRequest& request, DialogCallback onAnswer) {
  const uint32_t id = nextId_++;
  // 0 marks an invalid id, so after 4294967295 the count goes on at 1.
  if (nextId_ == 0) nextId_ = 1;
  Open entry{id, {request.firstButton, request.secondButton}, std::move(onAnswer)};
  open_.push_back(std::move(entry));
  DialogReply reply(shared_, id);
  if (request.firstButton.empty()) {
    Log::warningF("Dialogs: \"{0}\" has no button; answered as dismissed", {request.title});
    reply.dismissed();
  } else {
    backend_->show(request, reply);
  }
  return DialogId{id};
}

void Dialogs::poll() {
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->answers.empty()) return;
    // The swap keeps the lock short and lets callbacks run without it: one that shows a dialog may
    // get its reply posted at once, and post takes the same mutex.
    answers_.swap(shared_->answers);
  }
  for (auto [id, index] : answers_) {
    auto it = std::find_if(open_.begin(), open_.end(), [id = id](const Open& o) { return o.id == id; });
    if (it == open_.end()) continue;  // answered already
    DialogEvent event;
    event.id = DialogId{id};
    // Index 1 on a one-button dialog fails the range test and leaves the event at its default,
    // dismissed.
    const int buttons = it->buttons[1].empty() ? 1 : 2;
    if (index >= 0 && index < buttons) {
      event.outcome = DialogOutcome::Clicked;
      event.button = it->buttons[index];
    } else if (index >= 0) {
      Log::warningF("Dialogs: an answer names button {0} of a dialog with {1}; taken as dismissed", {index, buttons});
    }
    // The entry is taken out before the call because the callback may add to open_ and invalidate
    // the iterator.
    DialogCallback cb = std::move(it->onAnswer);
    open_.erase(it);
    if (cb) cb(event);  // may show another dialog: its answer waits for the next poll
  }
  answers_.clear();
}

}  // namespace plat
