#pragma once
// Message dialogs with one or two buttons, asynchronous: `show` returns at once and the game loop goes
// on; the answer ("clicked" with the button's text, or "dismissed") comes back as an event from
// `poll`, in a later frame than the one that asked. The desktop backend shows a real message box
// without stalling the loop; headless, a scripted backend answers.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

struct DialogRequest {
  std::string title;
  std::string message;
  std::string firstButton;   // must not be empty
  std::string secondButton;  // empty: a one-button dialog
  int buttonCount() const { return secondButton.empty() ? 1 : 2; }
};

struct DialogId {
  uint32_t value = 0;
  bool valid() const { return value != 0; }
  bool operator==(const DialogId&) const = default;
};

enum class DialogOutcome : uint8_t { Clicked, Dismissed };

struct DialogEvent {
  DialogId id;
  DialogOutcome outcome = DialogOutcome::Dismissed;
  std::string button;  // the clicked button's text; empty when dismissed
};

using DialogCallback = std::function<void(const DialogEvent& event)>;

// How a backend gives the user's answer: once, from any thread, at any later time.
class DialogReply {
 public:
  DialogReply() = default;
  void clicked(int buttonIndex) const;  // 0: the first button, 1: the second
  void dismissed() const;
  DialogId id() const { return DialogId{id_}; }

 private:
  friend class Dialogs;
  struct Shared;
  DialogReply(std::shared_ptr<Shared> shared, uint32_t id) : shared_(std::move(shared)), id_(id) {}
  void post(int buttonIndex) const;
  std::shared_ptr<Shared> shared_;
  uint32_t id_ = 0;
};

class IDialogBackend {
 public:
  virtual ~IDialogBackend() = default;
  // Puts the dialog up and returns at once; the answer goes to `reply` later.
  virtual void show(const DialogRequest& request, DialogReply reply) = 0;
};

// Headless answers: every dialog shown takes the next scripted answer, and is dismissed when the script
// has run out. `leaveOpen` keeps a dialog waiting; tests answer it through `openDialogs`.
class ScriptedDialogBackend final : public IDialogBackend {
 public:
  void clickButton(std::string text) { script_.push_back({Kind::Click, std::move(text)}); }
  void clickIndex(int index) { script_.push_back({Kind::ClickIndex, {}, index}); }
  void dismiss() { script_.push_back({Kind::Dismiss, {}}); }
  void leaveOpen() { script_.push_back({Kind::LeaveOpen, {}}); }

  void show(const DialogRequest& request, DialogReply reply) override;

  std::vector<DialogRequest> shown;     // every dialog put up, in order
  std::vector<DialogReply> openDialogs; // those left open

 private:
  enum class Kind { Click, ClickIndex, Dismiss, LeaveOpen };
  struct Answer {
    Kind kind;
    std::string button;
    int index = 0;
  };
  std::deque<Answer> script_;
};

class Dialogs {
 public:
  explicit Dialogs(IDialogBackend& backend);
  ~Dialogs();
  Dialogs(const Dialogs&) = delete;
  Dialogs& operator=(const Dialogs&) = delete;

  // Returns at once. `onAnswer` is called from a later poll with the answer.
  DialogId show(const DialogRequest& request, DialogCallback onAnswer = {});
  // Once a frame, with input: delivers the answers that came in before this poll.
  void poll();
  int openCount() const { return static_cast<int>(open_.size()); }

 private:
  struct Open {
    uint32_t id;
    std::string buttons[2];
    DialogCallback onAnswer;
  };
  IDialogBackend* backend_;
  std::shared_ptr<DialogReply::Shared> shared_;
  std::vector<Open> open_;
  std::vector<std::pair<uint32_t, int>> answers_;  // taken from the shared queue at each poll
  uint32_t nextId_ = 1;
};

}  // namespace plat
