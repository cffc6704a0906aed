/*
 * Exercises the static event manager through recording listeners and a clock that moves only when
 * a test sets it. A dispatch puts an event in a slot and calls the matching listeners with the
 * slot number; each probe looks the event up, copies it into a shared log and may then run a hook
 * that dispatches, cancels, registers or destroys. Delayed events stay in their slots until an
 * update finds them due or a release sends them early. Many expectations rest on slot numbers,
 * since listeners and events are both walked from the lowest slot up and new entries take the
 * lowest free one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/MkEventManager.h"
#include "platform/core/Log.h"
#include "tests/support/LogCapture.h"

namespace {

// Engine time in seconds. Tests write it directly, so due times are exact and nothing waits on
// real time.
double g_now = 0;
double testClock() { return g_now; }

// Holds copies, not references, because the event's slot is freed after delivery and may be filled
// by another event before the test looks at the log.
struct Heard {
  std::string who;
  MkEventType type;
  std::string message;
  int i;
  float f;
  plat::Vector3 v;
  int slot;
};

// A listener that writes what it hears into a shared log and may run a hook after that.
class Probe : public IListenerDispatcher {
 public:
  Probe(std::string name, std::vector<Heard>* log) : name_(std::move(name)), log_(log) {}
  // Only the slot number is passed in, so the event has to be fetched from the manager while its
  // slot is still taken. The entry is logged before the hook runs; that is why an outer event
  // appears ahead of whatever its hook dispatches.
  void handleEvent(int slot) override {
    const CEvent& e = MkEventManager::getEvent(slot);
    log_->push_back({name_, e.m_type, std::string(e.m_message.view()), e.m_int, e.m_float, e.m_vector3, slot});
    // This stays the last statement: a hook may destroy the probe it belongs to, after which no
    // member can be used.
    if (hook) hook(e, slot);
  }
  std::function<void(const CEvent&, int)> hook;

 private:
  std::string name_;
  std::vector<Heard>* log_;
};

class FrameCoreEventBus : public ::testing::Test {
 protected:
  // The manager is static, so slots, high-water marks and drop counts from an earlier test would
  // otherwise carry over. Shutting it down also returns it to the state where no pools exist,
  // which one test below depends on.
  void SetUp() override {
    MkEventManager::shutdown();
    MkEventManager::setClock(&testClock);
    g_now = 0;
  }
  void TearDown() override {
    probes.clear();
    MkEventManager::shutdown();
    MkEventManager::setClock(nullptr);
  }

  // Makes a probe without registering it. Each probe is held by its own pointer, so the raw
  // pointer handed out stays valid when the vector grows.
  Probe* probe(const std::string& name) {
    probes.push_back(std::make_unique<Probe>(name, &log));
    return probes.back().get();
  }
  // Registers the new probe at once. In a fresh manager the order of these calls is therefore the
  // order of listener slots, and so of delivery.
  Probe* listen(const std::string& name, MkEventType type) {
    Probe* p = probe(name);
    MkEventManager::addEventListener(p, type);
    return p;
  }
  // Flattens the log to "who:message" strings so that one comparison checks both the receivers and
  // their order.
  std::vector<std::string> whoHeard() const {
    std::vector<std::string> out;
    for (const Heard& h : log) out.push_back(h.who + ":" + h.message);
    return out;
  }
  // The clock is set before the update because the update compares due times with it.
  void frameAt(double t) {
    g_now = t;
    MkEventManager::update();
  }

  std::vector<Heard> log;
  std::vector<std::unique_ptr<Probe>> probes;
  testsupport::LogCapture logged{plat::LogLevel::Warning};
};

using V = plat::Vector3;

// A dispatch form and the int, float and vector its listener must hear.
struct FormCase {
  const char* form;
  std::function<void()> send;
  int i;
  float f;
  V v;
};

TEST_F(FrameCoreEventBus, ImmediateFormsFillTheirDefaults) {
  const V vec{1, 2, 3};
  // Whatever an immediate form leaves out reaches the listener as -1 for the int, -1 for the float
  // and a zero vector.
  const FormCase cases[] = {
      {"(type, message)", [] { MkEventManager::dispatchEvent(MkEventType::Scene, "x"); }, -1, -1, V{}},
      {"(type, message, int)", [] { MkEventManager::dispatchEvent(MkEventType::Scene, "x", 7); }, 7, -1, V{}},
      {"(type, message, float)", [] { MkEventManager::dispatchEvent(MkEventType::Scene, "x", 2.5f); }, -1, 2.5f, V{}},
      {"(type, message, vector)", [vec] { MkEventManager::dispatchEvent(MkEventType::Scene, "x", vec); }, -1, -1, vec},
      {"(type, message, int, float)", [] { MkEventManager::dispatchEvent(MkEventType::Scene, "x", 7, 2.5f); }, 7, 2.5f,
       V{}},
      {"(type, message, int, vector)", [vec] { MkEventManager::dispatchEvent(MkEventType::Scene, "x", 7, vec); }, 7, -1,
       vec},
      {"(type, message, int, float, vector)",
       [vec] { MkEventManager::dispatchEvent(MkEventType::Scene, "x", 7, 2.5f, vec); }, 7, 2.5f, vec},
  };
  listen("a", MkEventType::Scene);
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.form);
    log.clear();
    c.send();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].message, "x");
    EXPECT_EQ(log[0].i, c.i);
    EXPECT_EQ(log[0].f, c.f);
    EXPECT_EQ(log[0].v, c.v);
  }
}

TEST_F(FrameCoreEventBus, DelayedFormsFillTheirDefaults) {
  const V vec{4, 5, 6};
  // Omitted values arrive as 0 here, not as the -1 of the immediate forms. A lone trailing number
  // is the delay: ("x", 1.0) carries no payload, while ("x", 3, 1.0) carries the int 3 and waits
  // one second.
  const FormCase cases[] = {
      {"(type, message, delay)", [] { MkEventManager::dispatchDelayedEvent(MkEventType::Scene, "x", 1.0); }, 0, 0, V{}},
      {"(type, message, int, delay)", [] { MkEventManager::dispatchDelayedEvent(MkEventType::Scene, "x", 3, 1.0); }, 3,
       0, V{}},
      {"(type, message, int, float, vector, delay)",
       [vec] { MkEventManager::dispatchDelayedEvent(MkEventType::Scene, "x", 3, 1.5f, vec, 1.0); }, 3, 1.5f, vec},
  };
  listen("a", MkEventType::Scene);
  double t = 0;
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.form);
    log.clear();
    g_now = t;
    c.send();
    EXPECT_TRUE(log.empty());
    // Each event is due at t + 1, so an update at t + 1.5 delivers it. The next round starts 10
    // seconds later, and the clock never runs backwards between cases.
    frameAt(t + 1.5);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].i, c.i);
    EXPECT_EQ(log[0].f, c.f);
    EXPECT_EQ(log[0].v, c.v);
    t += 10;
  }
}

TEST_F(FrameCoreEventBus, ImmediateEventWithoutListenersTakesAndFreesASlot) {
  listen("a", MkEventType::State);
  MkEventManager::dispatchEvent(MkEventType::Scene, "nobody");
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(MkEventManager::stats().eventsInUse, 0);
  // The high-water mark of 1 proves that a slot was taken although nobody listened, and the zero
  // above proves that it was given back.
  EXPECT_EQ(MkEventManager::stats().eventHighWater, 1);
}

TEST_F(FrameCoreEventBus, NothingHappensBeforeThePoolsAreMade) {
  MkEventManager::dispatchEvent(MkEventType::Scene, "early");
  // The first registration creates the pools, so at this point neither call has a slot to use. The
  // immediate event vanishes silently; only the delayed one is reported.
  MkEventManager::dispatchDelayedEvent(MkEventType::Scene, "early", 0.1);
  EXPECT_EQ(MkEventManager::eventCount(), 0);
  EXPECT_EQ(logged.warnings(), 1);  // the lost delayed event is reported
  listen("a", MkEventType::Scene);
  EXPECT_EQ(MkEventManager::eventCount(), MkEventManager::kEventSlots);
  EXPECT_EQ(MkEventManager::lastEventListenerIndex(), 0);
  // Time 1 is well past the 0.1 second delay, so an early event that had been kept would show up
  // now.
  frameAt(1);
  EXPECT_TRUE(log.empty());
}

TEST_F(FrameCoreEventBus, DeliveryFollowsListenerSlotOrder) {
  Probe* a = listen("a", MkEventType::Scene);
  listen("b", MkEventType::Scene);
  Probe* twice = listen("twice", MkEventType::Scene);
  // Registering the same listener again takes a second slot instead of being ignored: a has 0, b
  // 1, twice 2 and 3, other 4. Hence "twice" hears one event two times.
  MkEventManager::addEventListener(twice, MkEventType::Scene);
  listen("other", MkEventType::State);

  MkEventManager::dispatchEvent(MkEventType::Scene, "1");
  EXPECT_EQ(whoHeard(), (std::vector<std::string>{"a:1", "b:1", "twice:1", "twice:1"}));

  // A freed low slot is taken by the next registration, which is then called first.
  MkEventManager::removeEventListeners(a);
  // Takes slot 0, just freed by a, and is therefore called before b, which registered earlier.
  listen("late", MkEventType::Scene);
  // removeEventListeners frees both slots of a listener registered twice.
  MkEventManager::removeEventListeners(twice);
  log.clear();
  MkEventManager::dispatchEvent(MkEventType::Scene, "2");
  EXPECT_EQ(whoHeard(), (std::vector<std::string>{"late:2", "b:2"}));
  // Index 4 was reached by "other". Freeing slots 0, 2 and 3 does not change this figure.
  EXPECT_EQ(MkEventManager::lastEventListenerIndex(), 4);  // never lowered
}

TEST_F(FrameCoreEventBus, ListenerRegisteredDuringDispatchHearsTheSameEventOnlyFromAHigherSlot) {
  struct Case {
    const char* name;
    bool freeSlotBelow;
    bool hearsSameEvent;
  };
  // Root takes slot 0, gap 1 and battle 2. With all three taken, menu lands in slot 3, which the
  // walk has yet to reach, so it hears the running event. With gap removed, menu lands in slot 1,
  // already passed, and has to wait for the next event.
  const Case cases[] = {
      {"lands above the walk", false, true},
      {"lands below the walk", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs fresh slots, since the outcome depends on exactly which listener slot is
    // free.
    MkEventManager::shutdown();
    probes.clear();
    log.clear();
    listen("root", MkEventType::Scene);
    Probe* gap = listen("gap", MkEventType::Application);
    Probe* battle = listen("battle", MkEventType::Scene);
    Probe* menu = probe("menu");
    battle->hook = [menu](const CEvent& e, int) {
      if (e.m_message == "to menu") MkEventManager::addEventListener(menu, MkEventType::Scene);
    };
    if (c.freeSlotBelow) MkEventManager::removeEventListeners(gap);
    MkEventManager::dispatchEvent(MkEventType::Scene, "to menu");
    std::vector<std::string> expected{"root:to menu", "battle:to menu"};
    if (c.hearsSameEvent) expected.push_back("menu:to menu");
    EXPECT_EQ(whoHeard(), expected);
  }
}

TEST_F(FrameCoreEventBus, ListenerRemovedOrDestroyedDuringDispatchIsNotCalled) {
  // Runs under the sanitizers: a listener deleted inside a dispatch must never be called.
  auto doomed = std::make_unique<Probe>("doomed", &log);
  Probe* killer = listen("killer", MkEventType::Scene);
  Probe* self = listen("self", MkEventType::Scene);
  MkEventManager::addEventListener(doomed.get(), MkEventType::Scene);
  listen("after", MkEventType::Scene);
  // Killer has slot 0 and doomed slot 2, so the target is destroyed before the walk gets to it.
  killer->hook = [&doomed](const CEvent&, int) { doomed.reset(); };

  // "self" destroys itself inside its own handler.
  auto owned = std::find_if(probes.begin(), probes.end(), [self](auto& p) { return p.get() == self; });
  // Ownership moves out of the fixture's list so that the hook can destroy the probe through this
  // one pointer. The emptied entry is then erased, leaving no null pointer behind.
  std::unique_ptr<Probe> selfOwner = std::move(*owned);
  probes.erase(owned);
  self->hook = [&selfOwner](const CEvent&, int) { selfOwner.reset(); };

  MkEventManager::dispatchEvent(MkEventType::Scene, "go");
  EXPECT_EQ(whoHeard(), (std::vector<std::string>{"killer:go", "self:go", "after:go"}));
  // Of the four slots, those of doomed and self are free again: destroying a listener gives up its
  // registration without a call to remove it.
  EXPECT_EQ(MkEventManager::stats().listenersInUse, 2);
  log.clear();
  MkEventManager::dispatchEvent(MkEventType::Scene, "again");
  EXPECT_EQ(whoHeard(), (std::vector<std::string>{"killer:again", "after:again"}));
}

TEST_F(FrameCoreEventBus, NestedDispatchRunsToItsEndBeforeTheOuterWalkGoesOn) {
  Probe* a = listen("a", MkEventType::Scene);
  listen("b", MkEventType::Scene);
  a->hook = [](const CEvent& e, int) {
    // The test on the message stops the recursion, because a also hears the "inner" event it
    // sends.
    if (e.m_message == "outer") MkEventManager::dispatchEvent(MkEventType::Scene, "inner");
  };
  MkEventManager::dispatchEvent(MkEventType::Scene, "outer");
  // Both listeners get "inner" before b gets "outer", so a listener in a higher slot can see a
  // nested event ahead of the one that caused it.
  EXPECT_EQ(whoHeard(), (std::vector<std::string>{"a:outer", "a:inner", "b:inner", "b:outer"}));
  EXPECT_NE(log[0].slot, log[1].slot);  // the nested event took another slot
  EXPECT_EQ(MkEventManager::stats().eventHighWater, 2);
}

TEST_F(FrameCoreEventBus, DelayedEventIsDeliveredStrictlyAfterItsDueTime) {
  listen("a", MkEventType::Scene);
  struct Case {
    const char* name;
    double postedAt, delay;
    std::vector<double> frames;  // update times
    int deliveredAtFrame;        // index into frames, -1 for never
  };
  // Delivery needs the clock to be strictly greater than the due time. Posted at 4.0 with delay
  // 6.0 the event is due at 10.0: the update at 10.0 leaves it and the one at 10.016 delivers it.
  // With delay -1.0 at time 5.0 it is due at 4.0, so an update at 5.0 already sends it.
  const Case cases[] = {
      {"due 10.0: not at 10.0, at the next frame", 4.0, 6.0, {9.99, 10.0, 10.016}, 2},
      {"delay 0: a later frame", 3.0, 0.0, {3.0, 3.016}, 1},
      {"due exactly at engine time 0", 0.0, 0.0, {0.0, 0.016}, 1},
      {"negative delay: the first update", 5.0, -1.0, {5.0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    g_now = c.postedAt;
    MkEventManager::dispatchDelayedEvent(MkEventType::Scene, "later", c.delay);
    int at = -1;
    // Remaining frames still run after the delivery, so the size check below would also catch an
    // event sent twice.
    for (std::size_t k = 0; k < c.frames.size(); ++k) {
      frameAt(c.frames[k]);
      if (at < 0 && !log.empty()) at = static_cast<int>(k);
    }
    EXPECT_EQ(at, c.deliveredAtFrame);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(MkEventManager::heldEventCount(), 0);
  }
}

TEST_F(FrameCoreEventBus, EventsDueInOneFrameComeInSlotOrderNotDueOrder) {
  listen("a", MkEventType::Scene);
  MkEventManager::dispatchDelayedEvent(MkEventType::Scene, "due last", 3.0);  // slot 0
  MkEventManager::dispatchDelayedEvent(MkEventType::Scene, "due first", 1.0);  // slot 1
  // At 4.0 both due times, 3.0 and 1.0, have passed. The update walks the slots without sorting,
  // so slot 0 goes first despite being due later.
  frameAt(4.0);
  EXPECT_EQ(whoHeard(), (std::vector<std::string>{"a:due last", "a:due first"}));
}

TEST_F(FrameCoreEventBus, EventPostedDuringTheUpdateIntoAHigherSlotIsExaminedInTheSameWalk) {
  Probe* a = listen("a", MkEventType::Scene);
  // "first" keeps slot 0 while it is being delivered, so the two new events go to slots 1 and 2,
  // ahead of the walk. At time 2.0, "overdue" is due at 1.0 and leaves in the same update; "now"
  // is due at exactly 2.0 and is held until the next frame.
  a->hook = [](const CEvent& e, int) {
    if (e.m_message == "first") {
      MkEventManager::dispatchDelayedEvent(MkEventType::Scene, "overdue", -1.0);
      MkEventManager::dispatchDelayedEvent(MkEventType::Scene, "now", 0.0);
    }
  };
  MkEventManager::dispatchDelayedEvent(MkEventType::Scene, "first", 1.0);
  frameAt(2.0);
  EXPECT_EQ(whoHeard(), (std::vector<std::string>{"a:first", "a:overdue"}));
  EXPECT_EQ(MkEventManager::heldEventCount(), 1);
  frameAt(2.016);
  EXPECT_EQ(whoHeard().back(), "a:now");
}

TEST_F(FrameCoreEventBus, CancellingLeavesOtherHeldEventsAndImmediateEventsAlone) {
  struct Held {
    MkEventType type;
    int id;
    const char* message;
  };
  // Type and id overlap on purpose: ui3 shares its type with ui2, while fx2 and scene2 share its
  // id. Cancelling type UIEffect with id 2 may remove ui2 alone.
  const Held held[] = {
      {MkEventType::UIEffect, 2, "ui2"}, {MkEventType::UIEffect, 3, "ui3"}, {MkEventType::Effect, 2, "fx2"},
      {MkEventType::Scene, 2, "scene2"},
  };
  struct Case {
    const char* name;
    std::function<void()> cancel;
    std::vector<std::string> survivors;
  };
  const Case cases[] = {
      {"all", [] { MkEventManager::removeTimedEvents(); }, {}},
      {"by type", [] { MkEventManager::removeTimedEvents(MkEventType::UIEffect); }, {"fx2", "scene2"}},
      {"by type and id", [] { MkEventManager::removeTimedEvents(MkEventType::UIEffect, 2); }, {"ui3", "fx2", "scene2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MkEventManager::shutdown();
    probes.clear();
    log.clear();
    for (MkEventType t : {MkEventType::UIEffect, MkEventType::Effect, MkEventType::Scene}) listen("l", t);
    // The cancel runs inside the handler of an immediate Level event, which must reach its second
    // listener intact: a nested event must not take (and overwrite) its slot.
    Probe* first = listen("first", MkEventType::Level);
    listen("second", MkEventType::Level);
    // The -1 would remain if the hook never ran, and the count check below would then fail.
    int inUseAfterCancel = -1;
    first->hook = [&c, &inUseAfterCancel](const CEvent& e, int) {
      if (e.m_message != "cancel now") return;
      c.cancel();
      inUseAfterCancel = MkEventManager::stats().eventsInUse;
      // Nobody listens to Basic, but the event still takes a slot for a moment. Had the cancel
      // freed the slot of the running Level event, this would overwrite it before "second" reads
      // it.
      MkEventManager::dispatchEvent(MkEventType::Basic, "nested");
    };
    g_now = 0;
    for (const Held& h : held) MkEventManager::dispatchDelayedEvent(h.type, h.message, h.id, 1.0);
    MkEventManager::dispatchEvent(MkEventType::Level, "cancel now");
    // Cancelling by type and id, for example, leaves three held events plus the Level event: four
    // slots in use.
    EXPECT_EQ(inUseAfterCancel, static_cast<int>(c.survivors.size()) + 1);  // the Level event's slot stays taken
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[1].who, "second");
    EXPECT_EQ(log[1].message, "cancel now");
    // Drops the two Level entries, so only the survivors delivered by the next frame are compared.
    // They come in the order they were posted, which is their slot order.
    log.clear();
    frameAt(2.0);
    std::vector<std::string> delivered;
    for (const Heard& h : log) delivered.push_back(h.message);
    EXPECT_EQ(delivered, c.survivors);
    EXPECT_EQ(MkEventManager::stats().eventsInUse, 0);
  }
}

TEST_F(FrameCoreEventBus, EventDueAtExactlyZeroCanBeCancelled) {
  // Mended: a due time of exactly 0 used to read as "not held", so the event was neither delivered nor
  // cancelled and its slot was lost for good.
  listen("a", MkEventType::Scene);
  // Clock and delay are both 0, so the due time is exactly 0.0 and must still count as held.
  MkEventManager::dispatchDelayedEvent(MkEventType::Scene, "zero", 0.0);
  EXPECT_EQ(MkEventManager::heldEventCount(), 1);
  MkEventManager::removeTimedEvents(MkEventType::Scene);
  EXPECT_EQ(MkEventManager::heldEventCount(), 0);
  EXPECT_EQ(MkEventManager::stats().eventsInUse, 0);
  frameAt(1.0);
  EXPECT_TRUE(log.empty());
}

TEST_F(FrameCoreEventBus, ReleaseDeliversHeldEventsOfOneTypeAtOnce) {
  Probe* fx = listen("fx", MkEventType::Effect);
  listen("scene", MkEventType::Scene);
  fx->hook = [](const CEvent& e, int) {
    if (e.m_message == "chain") MkEventManager::dispatchDelayedEvent(MkEventType::Effect, "chained", 9, 100.0);
  };
  MkEventManager::dispatchDelayedEvent(MkEventType::Effect, "chain", 0.5);
  MkEventManager::dispatchDelayedEvent(MkEventType::Effect, "fade", 4, 2.5f, V{1, 1, 1}, 5.0);
  // This takes slot 2, behind "chain" in 0 and "fade" in 1, so the event posted by the hook lands
  // in slot 3. Its 100 second delay does not hold it back, since a release looks at the type and
  // not at the due time.
  MkEventManager::dispatchDelayedEvent(MkEventType::Scene, "stays", 1.0);

  MkEventManager::releaseTimedEvents(MkEventType::Effect);
  // Not yet due, delivered with int kept and float -1, vector zero; the chained event landed in a higher
  // slot and was released in the same walk.
  ASSERT_EQ(whoHeard(), (std::vector<std::string>{"fx:chain", "fx:fade", "fx:chained"}));
  EXPECT_EQ(log[1].i, 4);
  EXPECT_EQ(log[1].f, -1.0f);
  EXPECT_EQ(log[1].v, V{});
  EXPECT_EQ(MkEventManager::heldEventCount(), 1);  // the Scene event
  log.clear();
  // The Scene event kept its own due time of 1.0 through the release of the other type.
  frameAt(1.5);
  EXPECT_EQ(whoHeard(), (std::vector<std::string>{"scene:stays"}));
}

TEST_F(FrameCoreEventBus, ChainThatCancelsAndRepostsItselfInsideItsDeliveryGoesOn) {
  // Mended: the handler of a due flash step cancels the pending steps of its id and posts the next one.
  // The new event used to land in the slot of the event being delivered, which was then freed with it.
  struct Case {
    const char* name;
    bool viaRelease;
  };
  for (const Case& c : {Case{"per-frame update", false}, Case{"releaseTimedEvents", true}}) {
    SCOPED_TRACE(c.name);
    MkEventManager::shutdown();
    probes.clear();
    log.clear();
    Probe* flash = listen("flash", MkEventType::UIEffect);
    flash->hook = [](const CEvent& e, int) {
      if (e.m_message != "flash") return;
      // The event being delivered has the same type and id as the ones cancelled here, yet its
      // slot has to stay taken until the handler returns. Otherwise the next line would post into
      // it and the new step would be freed together with the old one.
      MkEventManager::removeTimedEvents(MkEventType::UIEffect, e.m_int);
      MkEventManager::dispatchDelayedEvent(MkEventType::UIEffect, "flash", e.m_int, 0.1);
    };
    g_now = 0;
    MkEventManager::dispatchDelayedEvent(MkEventType::UIEffect, "flash", 2, 0.1);
    if (c.viaRelease) {
      MkEventManager::releaseTimedEvents(MkEventType::UIEffect);
    } else {
      frameAt(0.2);
    }
    // The chain goes on: one step is held (under a release, a step that landed in a higher slot was
    // released in the same walk, as any event posted there would be) and it comes in a later frame.
    EXPECT_EQ(log.size(), c.viaRelease ? 2u : 1u);
    EXPECT_EQ(MkEventManager::heldEventCount(), 1);
    const std::size_t before = log.size();
    // The step sent here posts its successor with a due time of 10.1, so the frame adds a single
    // entry even though the clock has jumped far ahead.
    frameAt(10.0);
    EXPECT_EQ(log.size(), before + 1);
  }
}

TEST_F(FrameCoreEventBus, DueEventIsDeliveredEvenWhenEveryOtherSlotIsHeld) {
  listen("a", MkEventType::Scene);
  MkEventManager::dispatchDelayedEvent(MkEventType::Scene, "due", 1.0);
  // Starts at 1 because "due" already has a slot; the loop fills the rest. With no slot free,
  // delivery works only if the due event is sent from its own slot instead of a second one.
  for (int k = 1; k < MkEventManager::kEventSlots; ++k) MkEventManager::dispatchDelayedEvent(MkEventType::Scene, "far", 99.0);
  EXPECT_EQ(MkEventManager::stats().eventsInUse, MkEventManager::kEventSlots);
  frameAt(2.0);
  EXPECT_EQ(whoHeard(), (std::vector<std::string>{"a:due"}));
  EXPECT_EQ(MkEventManager::stats().droppedEvents, 0);
}

TEST_F(FrameCoreEventBus, FullPoolsDropWithAWarningAndCountTheDrops) {
  Probe* p = probe("p");
  // A single probe can fill the pool, since repeated registrations each take a slot. That also
  // lets one removal call empty it again further down.
  for (int k = 0; k < MkEventManager::kListenerSlots; ++k) MkEventManager::addEventListener(p, MkEventType::Scene);
  EXPECT_EQ(logged.warnings(), 0);
  Probe* late = probe("late");
  MkEventManager::addEventListener(late, MkEventType::Scene);  // the 501st listener
  EXPECT_EQ(logged.warnings(), 1);
  EXPECT_EQ(MkEventManager::stats().droppedListeners, 1);
  EXPECT_EQ(MkEventManager::stats().listenerHighWater, MkEventManager::kListenerSlots);
  MkEventManager::removeEventListeners(p);

  listen("a", MkEventType::Scene);
  logged.clear();
  // Filling the last slot is not yet a problem: warnings begin with the first event that finds
  // none free.
  for (int k = 0; k < MkEventManager::kEventSlots; ++k) MkEventManager::dispatchDelayedEvent(MkEventType::Scene, "held", 50.0);
  EXPECT_EQ(logged.warnings(), 0);
  MkEventManager::dispatchDelayedEvent(MkEventType::Scene, "501st", 1.0);
  MkEventManager::dispatchEvent(MkEventType::Scene, "immediate");
  EXPECT_TRUE(log.empty());  // the immediate dispatch found no slot and called nobody
  EXPECT_EQ(MkEventManager::stats().droppedEvents, 2);
  EXPECT_EQ(MkEventManager::stats().eventHighWater, MkEventManager::kEventSlots);
  // Both drops happen at time 0, so the second is counted without a line of its own. The count is
  // the full record, and the log only a sample of it.
  EXPECT_EQ(logged.warnings(), 1);  // at most one line per second
  // More than a second after the last warning, so the next drop is logged again.
  g_now = 1.5;
  MkEventManager::dispatchEvent(MkEventType::Scene, "later");
  EXPECT_EQ(logged.warnings(), 2);
  EXPECT_EQ(MkEventManager::stats().droppedEvents, 3);
}

TEST_F(FrameCoreEventBus, BadSlotAndOverlongMessageAreReported) {
  listen("a", MkEventType::Scene);
  // Valid slots end at kEventSlots - 1. One past that gives a blank event and an error, so the
  // caller still has something to read.
  const CEvent& blank = MkEventManager::getEvent(MkEventManager::kEventSlots);
  EXPECT_EQ(blank.m_int, -1);
  EXPECT_TRUE(blank.m_message.empty());
  EXPECT_EQ(logged.errors(), 1);

  const std::string longText(100, 'm');
  // The overlong text is cut to its first kCapacity characters and still delivered; the loss shows
  // as one warning and in the counter.
  MkEventManager::dispatchEvent(MkEventType::Scene, longText);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].message, longText.substr(0, EventMessage::kCapacity));
  EXPECT_EQ(logged.warnings(), 1);
  EXPECT_EQ(MkEventManager::stats().truncatedMessages, 1);
}

}  // namespace
