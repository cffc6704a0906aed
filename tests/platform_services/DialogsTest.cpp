/*
 * Checks that Dialogs hands an answer to its callback from poll, not from show. A test queues
 * answers in the scripted backend, shows a dialog, polls and looks at what the callback stored.
 * The fixture shares one backend, one Dialogs and one log among the steps of a test, so queued
 * answers are used up in the order they were given.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "platform/services/Dialogs.h"
#include "tests/platform_services/ServicesTestSupport.h"

namespace {

using plat::DialogEvent;
using plat::DialogOutcome;
using plat::DialogRequest;
using testsupport::LogCapture;

// Yes is button 0 and No is button 1; kNotice has only button 0, so index 1 is out of its range.
const DialogRequest kQuit{"Quit", "Leave the opera?", "Yes", "No"};
const DialogRequest kNotice{"Reminder", "Bring a friend!", "OK", ""};

class ServicesDialogs : public ::testing::Test {
 protected:
  // The callback writes to a local of this function, so a caller must not poll for the answer
  // afterwards.
  std::optional<DialogEvent> ask(const DialogRequest& request) {
    std::optional<DialogEvent> answer;
    dialogs.show(request, [&answer](const DialogEvent& e) { answer = e; });
    return answer;  // what arrived during show itself: must be nothing
  }
  LogCapture log;
  plat::ScriptedDialogBackend script;
  plat::Dialogs dialogs{script};
};

TEST_F(ServicesDialogs, TheAnswerArrivesInALaterFrame) {
  script.clickButton("No");
  std::optional<DialogEvent> answer;
  plat::DialogId id = dialogs.show(kQuit, [&](const DialogEvent& e) { answer = e; });
  EXPECT_FALSE(answer);  // show returned at once, unanswered
  EXPECT_EQ(dialogs.openCount(), 1);
  dialogs.poll();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->id, id);
  EXPECT_EQ(answer->outcome, DialogOutcome::Clicked);
  EXPECT_EQ(answer->button, "No");
  EXPECT_EQ(dialogs.openCount(), 0);
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].message, "Leave the opera?");
}

TEST_F(ServicesDialogs, ScriptedAnswers) {
  struct Case {
    void (*script)(plat::ScriptedDialogBackend&);
    const DialogRequest* request;
    DialogOutcome outcome;
    const char* button;
    int warnings;
  };
  const Case cases[] = {
      {[](auto& s) { s.clickButton("Yes"); }, &kQuit, DialogOutcome::Clicked, "Yes", 0},
      {[](auto& s) { s.clickIndex(1); }, &kQuit, DialogOutcome::Clicked, "No", 0},
      {[](auto& s) { s.clickButton("OK"); }, &kNotice, DialogOutcome::Clicked, "OK", 0},
      {[](auto& s) { s.dismiss(); }, &kQuit, DialogOutcome::Dismissed, "", 0},
      {[](auto&) {}, &kQuit, DialogOutcome::Dismissed, "", 0},  // no script left
      {[](auto& s) { s.clickButton("Maybe"); }, &kQuit, DialogOutcome::Dismissed, "", 1},
      {[](auto& s) { s.clickIndex(1); }, &kNotice, DialogOutcome::Dismissed, "", 1},  // it has one button
  };
  for (const Case& c : cases) {
    log.clear();
    // Each case uses up its own step before the next begins; a step left over would answer the
    // following case.
    c.script(script);
    std::optional<DialogEvent> answer;
    dialogs.show(*c.request, [&](const DialogEvent& e) { answer = e; });
    dialogs.poll();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->outcome, c.outcome) << c.request->title << " " << c.button;
    EXPECT_EQ(answer->button, c.button);
    EXPECT_EQ(log.warnings(), c.warnings);
  }
}

TEST_F(ServicesDialogs, AnAnswerFromAnotherThreadWaitsForThePoll) {
  script.leaveOpen();
  std::optional<DialogEvent> answer;
  dialogs.show(kQuit, [&](const DialogEvent& e) { answer = e; });
  for (int frame = 0; frame < 3; ++frame) dialogs.poll();
  EXPECT_FALSE(answer);
  ASSERT_EQ(script.openDialogs.size(), 1u);
  // join makes the order certain: both replies are in before the check below, which shows that the
  // callback did not run on the replying thread.
  std::thread([reply = script.openDialogs[0]] {
    reply.clicked(0);
    reply.clicked(1);  // a second answer to the same dialog is ignored
  }).join();
  EXPECT_FALSE(answer);
  dialogs.poll();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->button, "Yes");
  dialogs.poll();
  EXPECT_EQ(answer->button, "Yes");
}

TEST_F(ServicesDialogs, ADialogAskedFromAnAnswerIsAnsweredAFrameLater) {
  script.clickButton("Yes");
  script.clickButton("OK");
  std::optional<DialogEvent> second;
  dialogs.show(kQuit, [&](const DialogEvent&) {
    dialogs.show(kNotice, [&](const DialogEvent& e) { second = e; });
  });
  // The second dialog is shown while this poll runs, and its scripted answer is already queued; it
  // must still be held for the next poll.
  dialogs.poll();
  EXPECT_FALSE(second);
  dialogs.poll();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->button, "OK");
}

TEST_F(ServicesDialogs, ADialogWithoutButtonsIsDismissedNotShown) {
  // ask shows that nothing is delivered during show, and the empty shown list that the backend was
  // never given the request.
  EXPECT_FALSE(ask(DialogRequest{"Empty", "nothing to press", "", ""}));
  EXPECT_EQ(log.warnings(), 1);
  EXPECT_TRUE(script.shown.empty());
}

}  // namespace
