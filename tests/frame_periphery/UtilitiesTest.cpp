/*
 * Drives small static helpers (stopwatch, value series, back stack, event manager, dialog,
 * component singleton) through a headless engine and checks what they return, log and call.
 * Handlers here are plain functions that append a word to g_calls, so comparing that vector checks
 * both which handlers ran and in what order. The engine fixtures empty it before each test. Much
 * of the tested state is static and outlives an object, so tests and fixtures take down what they
 * set up: instances, subscriptions, the time scale. Frames advance only when a test runs the
 * driver, which makes the expected times exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/BackStack.h"
#include "frame/ComponentSingleton.h"
#include "frame/EventManager.h"
#include "frame/ModalDialog.h"
#include "frame/StopWatch.h"
#include "frame/ValueSeries.h"
#include "platform/core/Time.h"
#include "platform/services/Dialogs.h"
#include "tests/frame_periphery/PeripheryTestSupport.h"

namespace periphery_test {
// The singleton test expects an object called "Counter", so the namespace must not end up in the
// name made from the type.
class Counter : public plat::Behaviour {};
}  // namespace periphery_test

namespace {

std::vector<std::string> g_calls;

// GoogleTest builds a new fixture for every test, so clearing in the constructor keeps one test's
// calls out of the next one's comparison.
class FramePeripheryUtilities : public periphery::EngineTest {
 protected:
  FramePeripheryUtilities() { g_calls.clear(); }
};

TEST(FramePeripheryStopWatchText, Forms) {
  struct Case {
    double seconds;
    const char* longForm;
    const char* shortForm;
  };
  // The last field is hundredths: 75.5 s is 1 minute, 15 seconds and 50 hundredths. The short form
  // leaves out the minutes only when they are zero, so 9.25 becomes "09:25" while 75.5 keeps all
  // three fields. Rounding has to carry: 59.9996 turns into a full minute, not "59:100", whereas
  // 59.994 stays at 99 hundredths.
  const Case cases[] = {
      {75.5, "01:15:50", "01:15:50"},
      {3725, "02:05:00", "02:05:00"},  // one hour, two minutes, five seconds: hours are dropped
      {9.25, "00:09:25", "09:25"},
      {59.9996, "01:00:00", "01:00:00"},  // rounds to a whole minute
      {59.994, "00:59:99", "59:99"},
      {0.0049, "00:00:00", "00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(StopWatch::longForm(c.seconds), c.longForm);
    EXPECT_EQ(StopWatch::shortForm(c.seconds), c.shortForm);
  }
  // Exactly zero prints dashes here, unlike longForm, which prints zeros for 0.0049.
  EXPECT_EQ(StopWatch::getTimeString(0.0f), "--:--:--");
  EXPECT_EQ(StopWatch::getTimeString(75.5f), "01:15:50");
  EXPECT_EQ(StopWatch::existingInstance(), nullptr);  // the timed form makes no stopwatch
}

TEST_F(FramePeripheryUtilities, StopWatchCountsScaledFrameTimeWhileRunning) {
  // Asking for the time creates the stopwatch, so this call has to come before existingInstance()
  // can find one. The new watch is enabled but paused, and reads zero.
  EXPECT_EQ(StopWatch::getTimeFloat(), 0.0f);
  StopWatch* sw = StopWatch::existingInstance();
  ASSERT_NE(sw, nullptr);
  EXPECT_EQ(sw->object().name(), "StopWatch");
  EXPECT_TRUE(sw->enabled());
  EXPECT_TRUE(sw->paused);

  // The argument is the starting time. Sixty frames are one second, so 10 becomes 11; at half time
  // scale the next sixty add only 0.5, giving 11.5.
  StopWatch::start(10);
  driver.runFrames(60);
  EXPECT_NEAR(StopWatch::getTimeFloat(), 11.0f, 1e-3);
  plat::Time::setTimeScale(0.5);
  driver.runFrames(60);
  EXPECT_NEAR(StopWatch::getTimeFloat(), 11.5f, 1e-3);
  plat::Time::setTimeScale(1);
  // Recording keeps a copy of 11.5 apart from the running time. The 30 frames after the pause
  // would add half a second if the watch still counted.
  StopWatch::recordCurrentTime();
  StopWatch::pause();
  driver.runFrames(30);
  EXPECT_NEAR(StopWatch::getTimeFloat(), 11.5f, 1e-3);
  EXPECT_NEAR(StopWatch::getRecordedTime(), 11.5f, 1e-3);
  EXPECT_EQ(StopWatch::getTimeString(), "00:11:50");
  EXPECT_EQ(StopWatch::getTimeStringShort(), "11:50");

  // After a stop the watch counts as not enabled, and pausing it then is reported as an error
  // instead of passing silently.
  StopWatch::stop();
  {
    testsupport::LogCapture log;
    StopWatch::pause();
    EXPECT_EQ(log.countContaining(plat::LogLevel::Error, "Timer not enabled use starttimer instead"), 1);
  }
  // Clearing zeroes the recorded time as well as the current one, but the instance stays until
  // destroyInstance() removes it.
  StopWatch::clear();
  EXPECT_EQ(StopWatch::getTimeFloat(), 0.0f);
  EXPECT_EQ(StopWatch::getRecordedTime(), 0.0f);
  EXPECT_FALSE(sw->enabled());

  StopWatch::destroyInstance();
  EXPECT_EQ(StopWatch::existingInstance(), nullptr);
}

TEST(FramePeripheryValueSeries, CyclesAndForgetsAValueItDoesNotHold) {
  ValueSeries<std::string> s({"a", "b", "c"});
  EXPECT_EQ(s.currentValue(), "a");
  std::vector<std::string> walked;
  // getNext() moves first and reads afterwards, so the starting "a" is not returned until the walk
  // wraps: positions 1, 2, 0, 1.
  for (int i = 0; i < 4; ++i) walked.push_back(s.getNext());
  EXPECT_EQ(walked, (std::vector<std::string>{"b", "c", "a", "b"}));
  s.setCurrentValue("c");
  EXPECT_EQ(s.currentIndex, 2);
  // A value that is not in the list leaves no current position: reading gives a default string,
  // and the next step lands on the first element.
  s.setCurrentValue("d");
  EXPECT_EQ(s.currentValue(), "");
  EXPECT_EQ(s.getNext(), "a");

  // Adding with a count appends that many copies and leaves the current position alone. remove()
  // takes out one copy per call, so six values become five and "x" is still found; an unknown
  // value changes nothing.
  s.Add("x", 3);
  EXPECT_EQ(s.getData(), (std::vector<std::string>{"a", "b", "c", "x", "x", "x"}));
  EXPECT_EQ(s.currentValue(), "a");
  s.remove("x");
  EXPECT_EQ(s.getData().size(), 5u);
  EXPECT_TRUE(s.Contains("x"));
  s.remove("nothing");
  EXPECT_EQ(s.getData().size(), 5u);
}

TEST(FramePeripheryValueSeries, AnEmptyOrShrunkListGivesTheDefaultWithAnError) {
  testsupport::LogCapture log;
  // The 4 puts no values in the list. Both reads therefore give int's default, and each logs its
  // own error.
  ValueSeries<int> empty(4);
  EXPECT_EQ(empty.getNext(), 0);
  EXPECT_EQ(empty.currentValue(), 0);
  EXPECT_EQ(log.count(plat::LogLevel::Error), 2);

  // A shorter list taken without resetIndex: the old last position still stands.
  ValueSeries<int> s({1, 2, 3, 4});
  s.setDataNoReset({7});
  EXPECT_EQ(s.getNext(), 7);  // position 1 is past the end: starts again instead of reading there
  EXPECT_EQ(log.count(plat::LogLevel::Error), 3);
  // Position 3 does not exist in a list of two. currentValue() reports that and returns the
  // default, where getNext() above started again from the front.
  s.setDataNoReset({8, 9});
  s.currentIndex = 3;
  EXPECT_EQ(s.currentValue(), 0);
  EXPECT_EQ(log.count(plat::LogLevel::Error), 4);
  // setData() also puts the position back to 0, which is why 5 is current and 6 comes next.
  s.setData({5, 6});
  EXPECT_EQ(s.currentValue(), 5);
  EXPECT_EQ(s.getNext(), 6);
}

void pressedFirst() { g_calls.push_back("first"); }
void pressedSecond() { g_calls.push_back("second"); }
void pressedAny() { g_calls.push_back("press"); }
void ranOut() { g_calls.push_back("out"); }
void heardBack() { g_calls.push_back("Back"); }

// The events are static and would keep these handlers for later tests, and one test stops game
// time. The destructor undoes both, even when an ASSERT has ended the test early.
class FramePeripheryBackStack : public FramePeripheryUtilities {
 protected:
  ~FramePeripheryBackStack() override {
    BackStack::onPressEvent.clear();
    BackStack::outOfCallbacksEvent.clear();
    plat::Time::setTimeScale(1);
  }
};

TEST_F(FramePeripheryBackStack, APressRunsTheTopCallbackAndTheKeyRestsForHalfASecondUnscaled) {
  BackStack::addCallback(&pressedFirst);  // before any BackStack: there is no stack yet
  BackStack* bs = plat::SceneObject::create("Back").addComponent<BackStack>();
  EXPECT_EQ(BackStack::myInstance(), bs);
  EXPECT_EQ(BackStack::callbackCount(), 0);
  BackStack::addCallback(&pressedFirst);
  // The callback added last is on top. A press runs it without taking it off, so the count stays 2
  // and the same one runs again on the next press.
  BackStack::addCallback(&pressedSecond);
  BackStack::onPressEvent.subscribe(&pressedAny);
  // Game time stands still; the cooldown counts real time all the same.
  plat::Time::setTimeScale(0);
  // With presses at 0.1, 0.4 and 0.75, the first rests the key until about 0.6. The runs below
  // stop at 0.2, 0.5, 0.7 and 0.8: one press handled, one swallowed, key back, last press handled.
  driver.setScript(plat::InputScript().backKey(0.1).backKey(0.4).backKey(0.75));
  driver.runSeconds(0.2);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"press", "second"}));
  EXPECT_EQ(BackStack::callbackCount(), 2);
  // Resting shows as the component being disabled, so enabled() tells whether the key is being
  // read.
  EXPECT_FALSE(bs->enabled());
  driver.runSeconds(0.3);  // the press at 0.4 falls inside the cooldown
  EXPECT_EQ(g_calls.size(), 2u);
  driver.runSeconds(0.2);  // past 0.6: read again
  EXPECT_TRUE(bs->enabled());
  driver.runSeconds(0.1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"press", "second", "press", "second"}));

  // Cancelling drops one callback from the stack; clearing drops whatever is left.
  BackStack::cancelCurrentCallback();
  EXPECT_EQ(BackStack::callbackCount(), 1);
  BackStack::clearAllCallbacks();
  EXPECT_EQ(BackStack::callbackCount(), 0);
}

TEST_F(FramePeripheryBackStack, WithNothingStackedAPressTriggersBackAndRunsOutOfCallbacks) {
  plat::SceneObject::create("Events").addComponent<EventManager>();
  // With an empty stack the press goes to the event manager first and to outOfCallbacksEvent after
  // it, hence "Back" before "out".
  EventManager::StartListening(QuilloEvent::Back, &heardBack);
  plat::SceneObject::create("Back").addComponent<BackStack>();
  BackStack::outOfCallbacksEvent.subscribe(&ranOut);
  driver.setScript(plat::InputScript().backKey(0.05));
  driver.runSeconds(0.1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Back", "out"}));

  // A forced cooldown rests the key without a press.
  BackStack::activateForcedCooldown();
  EXPECT_FALSE(BackStack::myInstance()->enabled());
  // 0.55 s is just past the half second counted from the forced cooldown.
  driver.runSeconds(0.55);
  EXPECT_TRUE(BackStack::myInstance()->enabled());
}

TEST_F(FramePeripheryUtilities, EventManagerNeedsOneInTheSceneAndCallsInOrder) {
  {
    testsupport::LogCapture log;
    // Three calls but two errors: one of them passes without complaint when there is no manager.
    EventManager::TriggerEvent(QuilloEvent::Play);
    EventManager::StartListening(QuilloEvent::Play, &pressedFirst);
    EventManager::StopListening(QuilloEvent::Play, &pressedFirst);
    EXPECT_EQ(log.countContaining(plat::LogLevel::Error,
                                  "There needs to be one active EventManager script on a SceneProp in your scene."),
              2);
  }
  // The inactive manager is made first, so a lookup that took the first one found, active or not,
  // would return the wrong component.
  plat::SceneObject inactive = plat::SceneObject::create("Off");
  inactive.addComponent<EventManager>();
  inactive.setActive(false);
  EventManager* live = plat::SceneObject::create("On").addComponent<EventManager>();
  EXPECT_EQ(EventManager::instance(), live);
  EXPECT_TRUE(live->initialized());

  EventManager::StartListening(QuilloEvent::Tutorial, &pressedFirst);
  // Equal enum values share one listener list, so triggering Tutorial reaches both handlers in the
  // order they were added. Removing the first leaves the second in place.
  EventManager::StartListening(QuilloEvent::Keybinding, &pressedSecond);  // the same value as Tutorial
  EventManager::TriggerEvent(QuilloEvent::Tutorial);
  EventManager::TriggerEvent(QuilloEvent::Forward);  // nobody listens
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "second"}));
  EventManager::StopListening(QuilloEvent::Tutorial, &pressedFirst);
  EventManager::TriggerEvent(QuilloEvent::Tutorial);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "second", "second"}));

  // The lookup must not hand out the destroyed manager. The capture starts after the destruction,
  // so it counts the failed lookup's error alone.
  plat::SceneObject::destroyImmediate(live->object());
  testsupport::LogCapture log;
  EXPECT_EQ(EventManager::instance(), nullptr);  // the inactive one does not count
  EXPECT_EQ(log.count(plat::LogLevel::Error), 1);
}

// FrameServices is given the address of a member, so dialogs shown by ModalDialog go to this
// fixture's backend. The backend is declared first because dialogs is built on it and has to be
// destroyed before it.
class FramePeripheryDialog : public FramePeripheryUtilities {
 protected:
  FramePeripheryDialog() : dialogs(backend) { FrameServices::setDialogs(&dialogs); }
  plat::ScriptedDialogBackend backend;
  plat::Dialogs dialogs;
};

void closed() { g_calls.push_back("closed"); }

TEST_F(FramePeripheryDialog, ADialogIsShownOnceAndEitherAnswerClosesIt) {
  struct Case {
    const char* name;
    bool click;
  };
  for (const Case c : {Case{"button", true}, Case{"dismissed", false}}) {
    SCOPED_TRACE(c.name);
    g_calls.clear();
    backend.shown.clear();
    // The answer is scripted before show(), because the backend decides what happens to a dialog
    // when it is shown. Delivery still waits for poll().
    if (c.click) backend.clickButton("OK");
    else backend.dismiss();
    ModalDialog dialog;
    dialog.dialogClosingEvent.subscribe(&closed);
    ASSERT_TRUE(dialog.show("Title", "Message"));
    ASSERT_EQ(backend.shown.size(), 1u);
    EXPECT_EQ(backend.shown[0].title, "Title");
    EXPECT_EQ(backend.shown[0].message, "Message");
    EXPECT_EQ(backend.shown[0].firstButton, "OK");
    EXPECT_EQ(backend.shown[0].buttonCount(), 1);
    EXPECT_TRUE(g_calls.empty());  // the answer comes in a later poll
    dialogs.poll();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"closed"}));
    // Closing empties the button text, and the dialog is used up: another show() returns false
    // with a warning, puts nothing on screen and raises no second closing event.
    EXPECT_EQ(dialog.positiveButton(), "");

    testsupport::LogCapture log;
    EXPECT_FALSE(dialog.show("Title", "Again"));
    dialogs.poll();
    EXPECT_EQ(backend.shown.size(), 1u);
    EXPECT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(log.count(plat::LogLevel::Warning), 1);
  }
}

TEST_F(FramePeripheryDialog, ShowingTwiceHandlesOneAnswerAndAGoneDialogIsNotReached) {
  // Both showings stay unanswered, so the test can answer them by hand through openDialogs in
  // whatever order it wants.
  backend.leaveOpen();
  backend.leaveOpen();
  auto dialog = std::make_unique<ModalDialog>("Fine");
  dialog->dialogClosingEvent.subscribe(&closed);
  ASSERT_TRUE(dialog->show("One", "first"));
  ASSERT_TRUE(dialog->show("One", "second"));
  EXPECT_EQ(backend.shown[1].firstButton, "Fine");
  backend.openDialogs[0].clicked(0);  // the earlier showing's answer no longer counts
  dialogs.poll();
  EXPECT_TRUE(g_calls.empty());
  EXPECT_TRUE(dialog->isOpen());
  // The second showing is answered after its dialog has been destroyed. The late click must
  // neither touch the freed object nor raise the closing event.
  dialog.reset();
  backend.openDialogs[1].clicked(0);
  dialogs.poll();
  EXPECT_TRUE(g_calls.empty());

  // With no dialog service set, show() fails with a warning instead of using a null pointer.
  FrameServices::setDialogs(nullptr);
  testsupport::LogCapture log;
  ModalDialog lonely;
  EXPECT_FALSE(lonely.show("None", "no dialogs"));
  EXPECT_EQ(log.count(plat::LogLevel::Warning), 1);
}

TEST_F(FramePeripheryUtilities, ComponentSingletonMakesOneKeptObjectNamedAfterItsType) {
  // Counting from a baseline shows that two Instance() calls add one object, without assuming how
  // many the engine started with.
  const int before = plat::Engine::stats().liveObjects;
  periphery_test::Counter* a = ComponentSingleton<periphery_test::Counter>::Instance();
  periphery_test::Counter* b = ComponentSingleton<periphery_test::Counter>::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(plat::Engine::stats().liveObjects, before + 1);
  EXPECT_EQ(a->object().name(), "Counter");
  EXPECT_TRUE(a->object().keptAcrossLoads());
  // Clearing the scene stands for a load: the kept object survives, so the same pointer comes
  // back.
  plat::Engine::destroySceneObjects();
  EXPECT_EQ(ComponentSingleton<periphery_test::Counter>::Instance(), a);
  plat::SceneObject::destroyImmediate(a->object());
  // After real destruction a new object is made. It is checked for being alive and not for
  // differing from a, since a new component may get the old address.
  periphery_test::Counter* c = ComponentSingleton<periphery_test::Counter>::Instance();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->object().alive());
  EXPECT_EQ(plat::Engine::stats().liveObjects, before + 1);
}

}  // namespace
