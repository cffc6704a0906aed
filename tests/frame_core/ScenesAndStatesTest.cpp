/*
 * Checks the state machine, the scene manager, the exit-game observer and the splash state, mostly
 * through the order of the calls they make. Probe objects append "name.method" to one global list,
 * and a test compares the whole list, so a missing, extra or swapped call fails alike. The list
 * outlives a test, so it is cleared before the calls that matter. The bus tests also share the
 * event manager's static state and a clock set by hand, which their fixture resets before and
 * after a test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/BattleSplashState.h"
#include "frame/CommonObserver.h"
#include "frame/MkEventManager.h"
#include "frame/SceneManager.h"
#include "frame/StateMachine.h"

namespace {

std::vector<std::string> g_calls;

struct Owner : IStatedObject {};

// Logs a call before running its hook, so whatever the hook triggers is listed after the call that
// caused it: a change made in B's enter reads "B.enter", "B.exit", not the reverse.
class Probe : public IState {
 public:
  explicit Probe(std::string name) : name_(std::move(name)) {}
  void enter(IStatedObject* owner) override {
    g_calls.push_back(name_ + ".enter");
    lastOwner = owner;
    if (onEnter) onEnter();
  }
  void execute() override {
    g_calls.push_back(name_ + ".execute");
    if (onExecute) onExecute();
  }
  void exit() override {
    g_calls.push_back(name_ + ".exit");
    if (onExit) onExit();
  }
  IStatedObject* lastOwner = nullptr;
  std::function<void()> onEnter, onExecute, onExit;

 private:
  std::string name_;
};

class FrameCoreStateMachine : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  Owner owner;
  StateMachine sm{&owner};
  Probe a{"A"}, b{"B"}, g{"G"}, h{"H"};
};

TEST_F(FrameCoreStateMachine, ChangeStateTable) {
  struct Case {
    const char* name;
    IState* current;
    IState* previous;
    IState* next;
    std::vector<std::string> calls;
    IState* expectCurrent;
    IState* expectPrevious;
  };
  Probe& A = a;
  Probe& B = b;
  const Case cases[] = {
      {"first state: previous keeps its value", nullptr, &B, &A, {"A.enter"}, &A, &B},
      {"to another state", &A, nullptr, &B, {"A.exit", "B.enter"}, &B, &A},
      {"to the current state: exit and enter again", &A, &B, &A, {"A.exit", "A.enter"}, &A, &A},
      {"to empty: exit and remember", &A, nullptr, nullptr, {"A.exit"}, nullptr, &A},
      {"empty to empty: nothing", nullptr, &B, nullptr, {}, nullptr, &B},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared ahead of the setters, so the comparison also proves that placing a state directly
    // runs no enter or exit.
    g_calls.clear();
    sm.setCurrentState(c.current);
    sm.setPreviousState(c.previous);
    sm.setGlobalState(&g);
    sm.changeState(c.next);
    EXPECT_EQ(g_calls, c.calls);
    EXPECT_EQ(sm.getCurrentState(), c.expectCurrent);
    EXPECT_EQ(sm.getPreviousState(), c.expectPrevious);
    EXPECT_EQ(sm.getGlobalState(), &g);  // never touched, never remembered as previous
  }
  EXPECT_EQ(a.lastOwner, &owner);
}

TEST_F(FrameCoreStateMachine, OldStateIsStillCurrentDuringItsExitAndChangesFromEnterAreSynchronous) {
  sm.changeState(&a);
  IState* seenInExit = nullptr;
  a.onExit = [&] { seenInExit = sm.getCurrentState(); };
  b.onEnter = [&] { sm.changeState(&h); };  // B hands over at once
  g_calls.clear();
  sm.changeState(&b);
  EXPECT_EQ(seenInExit, &a);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.exit", "B.enter", "B.exit", "H.enter"}));
  // The change made inside B's enter stands: the outer call set B as current before calling enter.
  EXPECT_EQ(sm.getCurrentState(), &h);
  // B, not A: the inner change ran last and remembered the state it left.
  EXPECT_EQ(sm.getPreviousState(), &b);
}

TEST_F(FrameCoreStateMachine, GlobalStateRunsFirstAndEmptyGlobalChangesNothing) {
  sm.changeGlobalState(&g);
  sm.changeState(&a);
  // An empty argument is ignored here and G stays in place, unlike changeState(nullptr), which
  // does empty the current state.
  sm.changeGlobalState(nullptr);
  EXPECT_EQ(sm.getGlobalState(), &g);
  g.onExecute = [&] { sm.changeState(&b); };
  g_calls.clear();
  sm.update();
  // The change made by the global state takes effect in the same update.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"G.execute", "A.exit", "B.enter", "B.execute"}));
  g.onExecute = nullptr;
  g_calls.clear();
  sm.changeGlobalState(&h);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"G.exit", "H.enter"}));
  // Still A from the change A to B, since swapping the global state leaves the previous one alone;
  // the revert below depends on that.
  EXPECT_EQ(sm.getPreviousState(), &a);
  g_calls.clear();
  sm.revertToPreviousState();
  // After the revert A is current, and destroy exits the current state first and the global one
  // last: "A.exit", then "H.exit".
  sm.destroy();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"B.exit", "A.enter", "A.exit", "H.exit"}));
}

// --- scene manager ---

class SceneProbe : public IScene {
 public:
  explicit SceneProbe(std::string n) : name_(std::move(n)) {}
  std::string_view name() const override { return name_; }
  void setName(std::string_view n) override { name_ = n; }
  void load() override {
    g_calls.push_back(name_ + ".load");
    if (onLoad) onLoad();
  }
  void initialize() override { g_calls.push_back(name_ + ".initialize"); }
  void updateLogic() override { g_calls.push_back(name_ + ".logic"); }
  void updateVisuals() override { g_calls.push_back(name_ + ".visuals"); }
  void destroy() override { g_calls.push_back(name_ + ".destroy"); }
  std::function<void()> onLoad;

 private:
  std::string name_;
};

// The game root's use of the manager: the scene's logic only in unpaused fixed steps, the visuals every
// rendered frame after that frame's fixed steps.
struct Loop {
  SceneManager& sm;
  bool paused = false;
  void fixedStep() {
    g_calls.push_back("|fixed");
    if (!paused) sm.updateLogic();
  }
  void visuals() {
    g_calls.push_back("|frame");
    sm.updateVisuals();
  }
};

TEST(FrameCoreSceneManager, SwapsAtTheEndOfAnUnpausedFixedStepAndSkipsUntilAFrameHasPassed) {
  g_calls.clear();
  SceneManager sm;
  SceneProbe first("first"), second("second"), third("third");
  Loop loop{sm};
  sm.changeScene(&first);
  // No scene is current yet, so this step runs no logic and only loads the pending scene at its
  // end; the visuals after it are skipped, and first.logic appears in the second step.
  loop.fixedStep();
  loop.visuals();
  loop.fixedStep();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"|fixed", "first.load", "|frame", "|fixed", "first.logic"}));

  // Requested while paused: nothing until a fixed step runs unpaused; the later request replaces the first.
  g_calls.clear();
  loop.paused = true;
  // Third is overwritten while still pending, so neither its load nor its destroy appears in the
  // list.
  sm.changeScene(&third);
  sm.changeScene(&second);
  loop.fixedStep();
  loop.visuals();
  loop.paused = false;
  loop.fixedStep();  // the old scene's logic, then the swap
  loop.fixedStep();  // before the next rendered frame: skipped
  loop.visuals();    // skipped, clears the flag
  loop.fixedStep();
  loop.visuals();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"|fixed", "|frame", "first.visuals", "|fixed", "first.logic",
                                                "first.destroy", "second.load", "|fixed", "|frame", "|fixed",
                                                "second.logic", "|frame", "second.visuals"}));
  EXPECT_EQ(sm.getCurrentScene(), &second);
}

TEST(FrameCoreSceneManager, RequestMadeInsideLoadIsDroppedAndNotLastTickNeverSwaps) {
  g_calls.clear();
  SceneManager sm;
  SceneProbe first("first"), second("second");
  first.onLoad = [&] { sm.changeScene(&second); };
  sm.changeScene(&first);
  // With false the step may not swap, so the request stays pending until the next call, whose
  // default argument allows it.
  sm.updateLogic(false);
  EXPECT_EQ(sm.getCurrentScene(), nullptr);
  sm.updateLogic();
  EXPECT_EQ(sm.getCurrentScene(), &first);
  // Load ran inside the swap and asked for second, but the pending slot is emptied afterwards, so
  // that request is lost.
  EXPECT_EQ(sm.getPendingScene(), nullptr);
  // Clears the flag left by the swap; without this call the next updateLogic would be skipped and
  // first.logic logged once, not twice.
  sm.updateVisuals();
  sm.updateLogic();
  sm.updateLogic();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first.load", "first.logic", "first.logic"}));

  sm.destroyScene(&second);  // the argument is not looked at
  EXPECT_EQ(g_calls.back(), "first.destroy");
  EXPECT_EQ(sm.getCurrentScene(), nullptr);
}

// --- bus users ---

double g_now = 0;
double testClock() { return g_now; }

class FrameCoreBusUsers : public ::testing::Test {
 protected:
  void SetUp() override {
    MkEventManager::shutdown();
    MkEventManager::setClock(&testClock);
    g_now = 0;
    g_calls.clear();
    CommonObserver::exitGameEvent.clear();
  }
  void TearDown() override {
    CommonObserver::exitGameEvent.clear();
    MkEventManager::shutdown();
    MkEventManager::setClock(nullptr);
  }
};

void onExitGame() { g_calls.push_back("exit"); }

TEST_F(FrameCoreBusUsers, CommonObserverRaisesExitGameOnTheTwoStateMessagesOnly) {
  CommonObserver observer;
  observer.initialize();
  struct Case {
    MkEventType type;
    const char* message;
    int calls;
  };
  const Case cases[] = {
      {MkEventType::State, "exit game", 1},
      {MkEventType::State, "exit game to menu", 1},
      {MkEventType::State, "exit", 0},
      {MkEventType::Scene, "exit game", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    MkEventManager::dispatchEvent(MkEventType::State, "exit game");  // nobody subscribed: nothing happens
    EXPECT_TRUE(g_calls.empty());
    // Subscribed per row and removed again below, so the dispatch at the top of the next row finds
    // nobody listening.
    CommonObserver::exitGameEvent.subscribe(&onExitGame);
    MkEventManager::dispatchEvent(c.type, c.message);
    // "exit" alone is too short to match, and the Scene row has a matching text under the wrong
    // type, so both give 0.
    EXPECT_EQ(static_cast<int>(g_calls.size()), c.calls);
    CommonObserver::exitGameEvent.unsubscribe(&onExitGame);
    g_calls.clear();
  }
  // A subscriber is present again, so the silence that follows can only come from the destroyed
  // observer.
  CommonObserver::exitGameEvent.subscribe(&onExitGame);
  observer.destroy();
  MkEventManager::dispatchEvent(MkEventType::State, "exit game");
  EXPECT_TRUE(g_calls.empty());
}

class SceneRecorder : public IListenerDispatcher {
 public:
  void handleEvent(int slot) override {
    const CEvent& e = MkEventManager::getEvent(slot);
    heard.push_back(std::string(e.m_message.view()) + "@" + std::to_string(g_now));
    i = e.m_int;
    f = e.m_float;
  }
  std::vector<std::string> heard;
  int i = 0;
  float f = 0;
};

TEST_F(FrameCoreBusUsers, SplashStateChainsToTheMenu) {
  SceneRecorder scene;
  MkEventManager::addEventListener(&scene, MkEventType::Scene);
  Owner owner;
  BattleSplashState splash;
  StateMachine sm(&owner);
  sm.changeState(&splash);
  double heardAt = -1;
  // 200 frames reach 3.125 s, past the expected 137/64 s (about 2.14), so a late or second message
  // would be recorded as well.
  for (int frame = 1; frame <= 200; ++frame) {
    g_now = frame / 64.0;  // exact steps, so "strictly after" is exact too
    MkEventManager::update();
    if (heardAt < 0 && !scene.heard.empty()) heardAt = g_now;
  }
  // prepareExit is heard at 65/64 (1.0 is not past due), exitSplashState 0.5 s later at 98/64, and
  // "to menu" 0.6 s after that at 137/64.
  ASSERT_EQ(scene.heard.size(), 1u);
  EXPECT_EQ(scene.heard[0].substr(0, 7), "to menu");
  // Each wait ends on the first frame after its due time: 65/64 + 0.5 is exactly 97/64, hence
  // frame 98, and 98/64 + 0.6 is 136.4/64, hence frame 137.
  EXPECT_EQ(heardAt, 137 / 64.0);
  EXPECT_EQ(scene.i, -1);
  EXPECT_EQ(scene.f, -1.0f);
  sm.changeState(nullptr);
  // The recorder is the one listener left, so the splash state took its own off the bus when it
  // exited.
  EXPECT_EQ(MkEventManager::stats().listenersInUse, 1);
}

}  // namespace
