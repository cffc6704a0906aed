/*
 * Tests CallbackList: call order, removal, and changes made to a list while it is being invoked.
 * Callbacks append their names to one global log, and the tests compare that log with the expected
 * sequence. The hard cases are callbacks that add, remove or clear entries, move themselves to
 * another list, or destroy the object that owns the list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/CallbackList.h"
#include "platform/core/Log.h"
#include "tests/support/LogCapture.h"

namespace {

std::vector<std::string> g_calls;

struct Subscriber {
  explicit Subscriber(std::string n) : name(std::move(n)) {}
  void a() { g_calls.push_back(name + ".a"); }
  void b() { g_calls.push_back(name + ".b"); }
  std::string name;
};

void freeFunction() { g_calls.push_back("free"); }

using List = CallbackList<void(), 8>;

class FrameCoreCallbackList : public ::testing::Test {
 protected:
  // The call log is global and outlives a test, so every test starts by emptying it.
  void SetUp() override { g_calls.clear(); }
  testsupport::LogCapture log{plat::LogLevel::Error};
};

TEST_F(FrameCoreCallbackList, CallsInSubscriptionOrderAndUnsubscribesByObjectAndOperation) {
  Subscriber x("x"), y("y");
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture; the list and both
    // subscribers are passed in instead.
    void (*unsubscribe)(List&, Subscriber&, Subscriber&);
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"nothing removed", [](List&, Subscriber&, Subscriber&) {}, {"x.a", "free", "y.a", "x.b", "x.a"}},
      {"(x, a) removes the later of its two entries",
       [](List& l, Subscriber& sx, Subscriber&) { EXPECT_TRUE(l.unsubscribe(&sx, &Subscriber::a)); },
       {"x.a", "free", "y.a", "x.b"}},
      {"(y, a) leaves (x, a)",
       [](List& l, Subscriber&, Subscriber& sy) { EXPECT_TRUE(l.unsubscribe(&sy, &Subscriber::a)); },
       {"x.a", "free", "x.b", "x.a"}},
      {"(x, b) leaves (x, a)",
       [](List& l, Subscriber& sx, Subscriber&) { EXPECT_TRUE(l.unsubscribe(&sx, &Subscriber::b)); },
       {"x.a", "free", "y.a", "x.a"}},
      {"a free function by itself",
       [](List& l, Subscriber&, Subscriber&) { EXPECT_TRUE(l.unsubscribe(&freeFunction)); },
       {"x.a", "y.a", "x.b", "x.a"}},
      {"never subscribed",
       [](List& l, Subscriber&, Subscriber& sy) { EXPECT_FALSE(l.unsubscribe(&sy, &Subscriber::b)); },
       {"x.a", "free", "y.a", "x.b", "x.a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_calls.clear();
    // A new list for each case, so one removal can't affect the next.
    List list;
    list.subscribe(&x, &Subscriber::a);
    list.subscribe(&freeFunction);
    list.subscribe(&y, &Subscriber::a);
    list.subscribe(&x, &Subscriber::b);
    list.subscribe(&x, &Subscriber::a);  // twice: called twice
    c.unsubscribe(list, x, y);
    list.invoke();
    EXPECT_EQ(g_calls, c.expected);
  }
}

TEST_F(FrameCoreCallbackList, InvocationCallsTheSubscribersPresentAtTheCall) {
  List list;
  Subscriber x("x"), y("y"), z("z");
  // The first callback subscribes z (not called this time); the second removes y before its turn (skipped).
  struct Hooks {
    List* list;
    Subscriber *x, *y, *z;
  } h{&list, &x, &y, &z};
  // The lambdas below use this static without a capture. It is assigned separately because a
  // static's initialiser runs just once, while h is new each time the test runs.
  static Hooks* hooks = nullptr;
  hooks = &h;
  list.subscribe([] {
    g_calls.push_back("adder");
    hooks->list->subscribe(hooks->z, &Subscriber::a);
  });
  list.subscribe([] {
    g_calls.push_back("remover");
    hooks->list->unsubscribe(hooks->y, &Subscriber::a);
  });
  // Subscribed after the remover, so y is still waiting for its turn when it is removed.
  list.subscribe(&y, &Subscriber::a);
  list.subscribe(&x, &Subscriber::a);
  list.invoke();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"adder", "remover", "x.a"}));
  g_calls.clear();
  // This also drops the z.a entry added during the first invocation, so z.b alone is expected
  // next.
  list.clear();
  list.subscribe(&z, &Subscriber::b);
  list.invoke();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"z.b"}));
}

TEST_F(FrameCoreCallbackList, ACallbackMayMoveItselfToAnotherListOrClearItsOwn) {
  // The timers' global pause: each pause moves its own subscription to the resume list.
  static List pauseList, resumeList;
  pauseList.clear();
  resumeList.clear();
  struct Mover {
    std::string name;
    void pause() {
      // Each mover removes the entry that is being called. If that shifted the walk, mover 2 would
      // be passed over after mover 1.
      pauseList.unsubscribe(this, &Mover::pause);
      resumeList.subscribe(this, &Mover::resume);
      g_calls.push_back(name + " paused");
    }
    void resume() {
      resumeList.unsubscribe(this, &Mover::resume);
      pauseList.subscribe(this, &Mover::pause);
      g_calls.push_back(name + " resumed");
    }
  };
  Mover m1{"1"}, m2{"2"}, m3{"3"};
  for (Mover* m : {&m1, &m2, &m3}) pauseList.subscribe(m, &Mover::pause);
  pauseList.invoke();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"1 paused", "2 paused", "3 paused"}));
  EXPECT_TRUE(pauseList.empty());
  EXPECT_EQ(resumeList.size(), 3);
  g_calls.clear();
  resumeList.invoke();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"1 resumed", "2 resumed", "3 resumed"}));
  EXPECT_EQ(pauseList.size(), 3);

  g_calls.clear();
  static List* self = &pauseList;
  List clearing;
  // Redirected before any callback runs, so the lambda clears the list that is invoking it. The
  // free function behind it must then not be called.
  self = &clearing;
  clearing.subscribe([] {
    g_calls.push_back("clears");
    self->clear();
  });
  clearing.subscribe(&freeFunction);
  clearing.invoke();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"clears"}));
}

TEST_F(FrameCoreCallbackList, InvokeWhileStopsWhenTheOwnerIsGone) {
  // The list belongs to an object that its first callback destroys; nothing may touch it afterwards.
  struct Owner {
    List list;
    bool* alive = nullptr;
    // Writes to a flag outside the object, so the news of its destruction outlives the list.
    ~Owner() {
      if (alive) *alive = false;
    }
  };
  static std::unique_ptr<Owner> owner;
  owner = std::make_unique<Owner>();
  bool alive = true;
  owner->alive = &alive;
  owner->list.subscribe([] {
    g_calls.push_back("destroys");
    owner.reset();
  });
  owner->list.subscribe(&freeFunction);
  // The flag is a local of the test and stays valid after the first callback destroys the owner.
  // It has to be checked before the list is touched again, and freeFunction is never reached.
  owner->list.invokeWhile(alive);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"destroys"}));
  EXPECT_FALSE(alive);
}

TEST_F(FrameCoreCallbackList, FullListAndEmptyCallbackAreRefusedWithAnErrorLine) {
  CallbackList<void(), 2> list("small list");
  EXPECT_TRUE(list.subscribe(&freeFunction));
  // A duplicate takes a place of its own, so the same function twice fills a list of capacity 2.
  EXPECT_TRUE(list.subscribe(&freeFunction));
  EXPECT_FALSE(list.subscribe(&freeFunction));
  EXPECT_FALSE(list.subscribe(nullptr));
  EXPECT_EQ(log.errors(), 2);
  EXPECT_EQ(list.count(&freeFunction), 2);
  // Returns how many entries it removed, where unsubscribe removes one.
  EXPECT_EQ(list.unsubscribeAll(&freeFunction), 2);
  EXPECT_TRUE(list.empty());
}

TEST_F(FrameCoreCallbackList, ArgumentsReachEverySubscriber) {
  CallbackList<void(int), 4> list;
  static int sum = 0;
  sum = 0;
  int local = 10;
  int* p = &local;
  list.subscribe([](int v) { sum += v; });
  // Captures the pointer by value and writes through it, so local itself goes from 10 to 15.
  list.subscribe([p](int v) { *p += v; });
  list.invoke(5);
  EXPECT_EQ(sum, 5);
  EXPECT_EQ(local, 15);
}

}  // namespace
