/*
 * Plays timed input scripts into a headless engine to test the back key, the leave and return
 * events and the quit dialog. A press raises a static event; the quit confirmation listens to it,
 * opens a dialog and, from the answer, either ends the app or listens again. Answers arrive only
 * when the services are polled, so the fixture steps and polls together. The clock keeps running
 * from case to case, and script times are therefore offset by the current time.
 */
#include <string>
#include <vector>

#include "RoadSupport.h"
#include "platform/core/Device.h"
#include "platform/services/Services.h"

namespace {

// The static events call plain functions here, so the counts are globals and SetUp has to zero
// them.
int g_presses = 0;
void countPress() { ++g_presses; }
int g_suspended = 0, g_resumed = 0;
void countSuspend() { ++g_suspended; }
void countResume() { ++g_resumed; }

// Its count shows that quitting reached the components through the engine, and only once.
class QuitWatcher : public plat::Behaviour {
 public:
  void onApplicationQuit() override { ++quits; }
  int quits = 0;
};

// The three components sit on one object owned by the engine, so the pointers are valid only while
// the driver lives. The tiny margin in runTo() keeps rounding in the clock from costing an extra
// frame, and the loop also ends when the driver has finished.
class FrameRoadBackKey : public ::testing::Test {
 protected:
  void SetUp() override {
    g_presses = g_suspended = g_resumed = 0;
    plat::SceneObject start = plat::SceneObject::create("start");
    back = start.addComponent<AndroidBackButton>();
    suspension = start.addComponent<AppSuspension>();
    watcher = start.addComponent<QuitWatcher>();
  }
  // Frames until the clock reaches `t`, polling the services after each frame as the executable does.
  void runTo(double t) {
    while (driver.clock() + 1e-9 < t && driver.step()) services.poll();
  }

  // Declared first, so that its second reset of the statics comes after the services and the
  // engine are gone.
  road::StaticsGuard guard;
  plat::HeadlessDriver driver;
  plat::Services services;
  AndroidBackButton* back = nullptr;
  AppSuspension* suspension = nullptr;
  QuitWatcher* watcher = nullptr;
};

TEST_F(FrameRoadBackKey, PressesWithinTheCooldownAreHandledOnce) {
  struct Case {
    const char* name;
    std::vector<double> presses;
    double subscribeAt;  // seconds; 0: before the first frame; below 0: never
    int handled;
  };
  // In the third row the press at 0.9 is ignored and does not prolong the cooldown: 1.2 is 0.7 s
  // after the handled press but only 0.3 s after the ignored one. In the fourth row the press at
  // 0.5 reaches nobody, so the one at 0.6 is handled although it follows closely.
  const Case cases[] = {
      {"two presses 0.3 s apart", {0.5, 0.8}, 0, 1},
      {"two presses 0.6 s apart", {0.5, 1.1}, 0, 2},
      {"three presses, the middle one in the cooldown", {0.5, 0.9, 1.2}, 0, 2},
      {"a press with no subscriber starts no cooldown", {0.5, 0.6}, 0.55, 1},
      {"nobody subscribed", {0.5}, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_presses = 0;
    // The event is static and still holds the previous case's subscriber, which would count each
    // press twice.
    AndroidBackButton::pressedEvent.clear();
    const double t0 = driver.clock();
    plat::InputScript script;
    for (double p : c.presses) script.backKey(t0 + p);
    driver.setScript(script);
    if (c.subscribeAt == 0) AndroidBackButton::pressedEvent.subscribe(&countPress);
    if (c.subscribeAt > 0) {
      runTo(t0 + c.subscribeAt);
      AndroidBackButton::pressedEvent.subscribe(&countPress);
    }
    runTo(t0 + c.presses.back() + 0.7);  // past any cooldown
    EXPECT_EQ(g_presses, c.handled);
    // The cooldown must be over here, or it would swallow the first press of the next case.
    EXPECT_TRUE(back->enabled());
  }
}

TEST_F(FrameRoadBackKey, EveryDepartureAndReturnRaisesItsEventOnce) {
  AppSuspension::suspendingAppEvent.subscribe(&countSuspend);
  AppSuspension::resumingAppEvent.subscribe(&countResume);
  struct Case {
    const char* name;
    plat::InputScript script;
    int suspended, resumed;
  };
  const double t = 0.1;
  // One departure can send both a focus loss and a pause, in either order. The first to arrive
  // raises the event, and the second finds the app already inactive. The same holds for coming
  // back.
  const Case cases[] = {
      {"focus lost, then paused; resumed, then focus back",
       plat::InputScript().focus(t, false).pause(t + 0.1, true).pause(t + 0.3, false).focus(t + 0.4, true), 1, 1},
      {"paused first, focus lost after", plat::InputScript().pause(t, true).focus(t + 0.1, false).focus(t + 0.3, true),
       1, 1},
      {"focus only", plat::InputScript().focus(t, false).focus(t + 0.2, true), 1, 1},
      {"a focus gain while active raises nothing", plat::InputScript().focus(t, true).pause(t + 0.1, false), 0, 0},
      {"left and not back yet", plat::InputScript().focus(t, false), 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_suspended = g_resumed = 0;
    // Each case starts from an active app, whatever the one before left behind.
    suspension->appIsActive = true;
    testsupport::LogCapture log;
    const double t0 = driver.clock();
    plat::InputScript shifted;
    // The scripts are written as if the clock stood at zero; each event is copied and moved to the
    // present.
    for (plat::ScriptEvent e : c.script.events()) {
      e.time += t0;
      shifted.add(e);
    }
    driver.setScript(shifted);
    runTo(t0 + 0.6);
    EXPECT_EQ(g_suspended, c.suspended);
    EXPECT_EQ(g_resumed, c.resumed);
    EXPECT_EQ(log.countContaining("\n>>>>>\nLeaving\n>>>>>\n"), c.suspended);
    EXPECT_EQ(log.countContaining("\n<<<<<\nReturning\n<<<<<\n"), c.resumed);
    // Brings the app back to the front for the next case. This may raise another return event, but
    // the counts have been checked by now and are zeroed at the top of the loop.
    driver.setScript(plat::InputScript().pause(driver.clock(), false).focus(driver.clock(), true));
    runTo(driver.clock() + 0.1);
  }
}

class FrameRoadQuit : public FrameRoadBackKey {
 protected:
  void SetUp() override {
    FrameRoadBackKey::SetUp();
    // Without this the quit confirmation finds no dialog service; the base SetUp has to run first
    // because it creates the back button.
    FrameServices::attach(services);
    dialogs = services.scriptedDialogs();
    ASSERT_NE(dialogs, nullptr);
  }
  void pressBack() {
    // The press comes 0.05 s from now, leaving 0.65 s for the dialog and the cooldown, so two
    // calls in a row are two separate presses.
    driver.setScript(plat::InputScript().backKey(driver.clock() + 0.05));
    runTo(driver.clock() + 0.7);  // the press, the dialog's answer and the cooldown
  }
  plat::ScriptedDialogBackend* dialogs = nullptr;
};

TEST_F(FrameRoadQuit, TheDialogAsksWithItsTextsAndQuitEndsTheAppThroughTheQuitPath) {
  QuitConfirmation::enableQuittingWithBackButton();
  QuitConfirmation::enableQuittingWithBackButton();  // a repeat is ignored
  // Were the repeat not ignored, one press would run the handler twice.
  EXPECT_EQ(AndroidBackButton::pressedEvent.size(), 1);

  // The dialog stays unanswered, so the test can look at it and press back again while it is up.
  dialogs->leaveOpen();
  testsupport::LogCapture log;
  pressBack();
  ASSERT_EQ(dialogs->shown.size(), 1u);
  const plat::DialogRequest& r = dialogs->shown[0];
  EXPECT_EQ(r.title, "Quit the game");
  EXPECT_EQ(r.message, "Are you sure?");
  EXPECT_EQ(r.firstButton, "Quit");
  EXPECT_EQ(r.secondButton, "Cancel");
  EXPECT_EQ(log.countContaining("\nQQQQQ\nQuit confirmation\nQQQQQ\n"), 1);
  EXPECT_TRUE(QuitConfirmation::isDialogOpen());

  // While it is up the back key is not armed: no second dialog.
  pressBack();
  EXPECT_EQ(dialogs->shown.size(), 1u);

  ASSERT_EQ(dialogs->openDialogs.size(), 1u);
  // The click is only acted on by a later poll, hence the short run before checking.
  dialogs->openDialogs[0].clicked(0);  // "Quit"
  runTo(driver.clock() + 0.1);
  EXPECT_TRUE(plat::Application::quitRequested());
  EXPECT_TRUE(driver.finished());
  EXPECT_EQ(watcher->quits, 1);
}

TEST_F(FrameRoadQuit, AnyOtherAnswerArmsTheBackKeyAgainUnlessQuittingWasDisabled) {
  struct Case {
    const char* name;
    bool dismiss;         // else "Cancel" is clicked
    bool disableWhileOpen;
    int armedAfter;       // subscriptions of the quit handler afterwards
  };
  // Quitting disabled while the dialog is open wins over the answer: the handler must not come
  // back, and the count stays 0.
  const Case cases[] = {
      {"Cancel", false, false, 1},
      {"dismissed", true, false, 1},
      {"Cancel after quitting was disabled", false, true, 0},
      {"dismissed after quitting was disabled", true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Disabling first and enabling afterwards gives every case exactly one subscription to start
    // from.
    QuitConfirmation::disableQuittingWithBackButton();
    QuitConfirmation::enableQuittingWithBackButton();
    dialogs->leaveOpen();
    // Entries of earlier dialogs would stay in the list, and index 0 would then answer the wrong
    // one.
    dialogs->openDialogs.clear();
    const size_t shownBefore = dialogs->shown.size();
    pressBack();
    ASSERT_EQ(dialogs->shown.size(), shownBefore + 1);
    // Opening the dialog removes the handler, which is what keeps a second press from opening
    // another.
    EXPECT_EQ(AndroidBackButton::pressedEvent.size(), 0);
    if (c.disableWhileOpen) QuitConfirmation::disableQuittingWithBackButton();
    testsupport::LogCapture log;
    ASSERT_EQ(dialogs->openDialogs.size(), 1u);
    if (c.dismiss) dialogs->openDialogs[0].dismissed();
    else dialogs->openDialogs[0].clicked(1);
    runTo(driver.clock() + 0.1);
    EXPECT_FALSE(QuitConfirmation::isDialogOpen());
    EXPECT_FALSE(plat::Application::quitRequested());
    // Only a dismissal is logged as cancelled; clicking "Cancel" is an ordinary answer.
    EXPECT_EQ(log.countContaining("\n!!!!!\nAlert cancelled\n!!!!!\n"), c.dismiss ? 1 : 0);
    EXPECT_EQ(AndroidBackButton::pressedEvent.size(), c.armedAfter);
    if (c.armedAfter) {
      // Armed again: the next press opens the dialog again.
      dialogs->dismiss();
      pressBack();
      EXPECT_EQ(dialogs->shown.size(), shownBefore + 2);
    }
  }
}

TEST_F(FrameRoadQuit, WithoutADialogServiceThePressIsTakenAsDismissed) {
  // The services object still exists, but FrameServices no longer leads to it. The failed attempt
  // has to subscribe the handler again, or the back key would be dead from then on.
  FrameServices::detach();
  QuitConfirmation::enableQuittingWithBackButton();
  testsupport::LogCapture log(plat::LogLevel::Warning);
  pressBack();
  EXPECT_EQ(log.countContaining("no dialog service"), 1);
  EXPECT_FALSE(plat::Application::quitRequested());
  EXPECT_EQ(AndroidBackButton::pressedEvent.size(), 1);
}

}  // namespace
