/*
 * Passes events from senders to listeners through fixed pools in one static state block, without
 * locks. An immediate dispatch takes a record slot, fills it, calls the matching listeners with
 * the slot number and frees the slot; handlers read the record back through getEvent. A delayed
 * event keeps its slot, marked held, until the per-frame update finds it due, frees the slot and
 * sends a copy down the immediate path. The first listener registration makes the pools; before
 * that, events posted either way go nowhere.
 */
#include "frame/MkEventManager.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {

// The pools live in static storage; "made" only marks them usable, as the first registration does.
struct Pools {
  EventListener listeners[MkEventManager::kListenerSlots];
  bool freeListeners[MkEventManager::kListenerSlots];
  CEvent events[MkEventManager::kEventSlots];
  bool freeEvents[MkEventManager::kEventSlots];
  // Highest listener slot ever taken. Removal does not lower it, so walks up to it must test the
  // free flag of each slot.
  int lastListenerIndex = -1;
  int lastEventIndex = -1;  // highest event slot ever taken, so walks stop early
  int listenerSlots = 0;    // 0 until made
  int eventSlots = 0;       // 0 until made
  // Must equal the number of taken slots with m_held set: update returns at once when it is 0, so
  // a count that is too low would leave timers undelivered.
  int heldEvents = 0;
  MkEventManager::Stats stats;
};

// Constant initialisation makes the zero slot counts readable even from another file's static
// constructors, so the tests for unmade pools work at any time.
constinit Pools g{};
MkEventManager::Clock g_clock = nullptr;

// Rate limit of the warnings, per kind: at most one line per second of bus clock.
enum WarnKind { kWarnListenerFull, kWarnEventFull, kWarnTruncated, kWarnNotMade, kWarnKinds };
// Minus infinity lets the first warning of each kind through at any clock value.
double g_lastWarning[kWarnKinds] = {-std::numeric_limits<double>::infinity(),
                                    -std::numeric_limits<double>::infinity(),
                                    -std::numeric_limits<double>::infinity(),
                                    -std::numeric_limits<double>::infinity()};

bool mayWarn(WarnKind kind) {
  const double t = MkEventManager::now();
  // The second test covers a clock that has moved back: with the last warning at 50 and the clock
  // at 3, it warns again instead of staying silent until 51.
  if (t - g_lastWarning[kind] < 1.0 && t >= g_lastWarning[kind]) return false;
  g_lastWarning[kind] = t;
  return true;
}

const CEvent& blankEvent() {
  static const CEvent blank;
  return blank;
}

// Takes the lowest free slot, which keeps the walks short. The caller owns the slot until
// freeEventSlot; -1 means the pool is full.
int takeEventSlot() {
  for (int i = 0; i < g.eventSlots; ++i) {
    if (g.freeEvents[i]) {
      g.freeEvents[i] = false;
      g.lastEventIndex = std::max(g.lastEventIndex, i);
      ++g.stats.eventsInUse;
      g.stats.eventHighWater = std::max(g.stats.eventHighWater, g.stats.eventsInUse);
      return i;
    }
  }
  return -1;
}

// The slot must be a taken one, or the in-use count drifts. The held count is corrected here, so
// callers must not lower it themselves. Type, message and values stay in the record until the slot
// is taken again.
void freeEventSlot(int slot) {
  CEvent& e = g.events[slot];
  if (e.m_held) --g.heldEvents;
  e.m_held = false;
  e.m_dispatchTime = 0;
  g.freeEvents[slot] = true;
  --g.stats.eventsInUse;
}

void noteEventDropped(MkEventType type, std::string_view message) {
  // Counted before the rate limit, so the total includes drops that print no line.
  ++g.stats.droppedEvents;
  if (mayWarn(kWarnEventFull)) {
    plat::Log::warningF("event bus: all {0} event slots are taken; dropped {1} \"{2}\" ({3} dropped so far)",
                        {MkEventManager::kEventSlots, static_cast<int>(type), message, g.stats.droppedEvents});
  }
}

void writeRecord(CEvent& e, MkEventType type, std::string_view message, int value, float fvalue,
                 plat::Vector3 vector) {
  // Every value is overwritten, because a reused slot still carries those of its previous event.
  e.m_type = type;
  if (!e.m_message.assign(message)) {
    ++g.stats.truncatedMessages;
    if (mayWarn(kWarnTruncated)) {
      plat::Log::warningF("event bus: a message longer than {0} characters was cut: \"{1}\"",
                          {static_cast<int>(EventMessage::kCapacity), message});
    }
  }
  e.m_int = value;
  e.m_float = fvalue;
  e.m_vector3 = vector;
}

// Walks the listener slots, reading the bound afresh after every step so that a listener registered
// during the walk into a higher slot is reached.
void deliver(int slot, MkEventType type) {
  for (int j = 0; j <= g.lastListenerIndex; ++j) {
    // The flag is read at each step, so a listener removed by an earlier handler is passed over.
    // One registered during the walk into a lower slot than the current one first hears the next
    // event.
    if (g.freeListeners[j]) continue;
    const EventListener& l = g.listeners[j];
    if (l.m_type == type && l.m_listener) l.m_listener->handleEvent(slot);
  }
}

// Takes a slot and writes the record into it; -1 (counted, and warned about) when the pool is full.
int postRecord(MkEventType type, std::string_view message, int value, float fvalue, plat::Vector3 vector,
               double dispatchTime, bool held) {
  const int slot = takeEventSlot();
  if (slot < 0) {
    noteEventDropped(type, message);
    return -1;
  }
  CEvent& e = g.events[slot];
  writeRecord(e, type, message, value, fvalue, vector);
  e.m_dispatchTime = dispatchTime;
  e.m_held = held;
  return slot;
}

void dispatchFull(MkEventType type, std::string_view message, int value, float fvalue, plat::Vector3 vector) {
  if (g.eventSlots == 0) return;  // no pools yet: nobody listens
  const int slot = postRecord(type, message, value, fvalue, vector, 0, false);
  if (slot < 0) return;
  // The slot stays taken while the handlers run. An event dispatched from inside a handler
  // therefore gets another slot, and this record stays readable for the listeners still to come.
  deliver(slot, type);
  freeEventSlot(slot);
}

// Cancels held events matching `match`; immediate events under way are never touched.
template <class Match>
void cancelHeld(Match match) {
  for (int i = 0; i <= g.lastEventIndex; ++i) {
    if (!g.freeEvents[i] && g.events[i].m_held && match(g.events[i])) freeEventSlot(i);
  }
}

}  // namespace

bool EventMessage::assign(std::string_view text) {
  const std::size_t n = std::min(text.size(), kCapacity);
  // An empty view may carry a null pointer, which memmove must not be given even for zero bytes. A
  // text of 70 characters keeps its first 63, and the terminator takes the last place of the
  // buffer.
  if (n > 0) std::memmove(text_, text.data(), n);
  text_[n] = '\0';
  size_ = n;
  return n == text.size();
}

IListenerDispatcher::~IListenerDispatcher() { MkEventManager::removeEventListeners(this); }

// Calling this again discards all registrations and waiting events. The drop counts and high-water
// marks survive it; shutdown clears those.
void MkEventManager::initialize() {
  g.lastListenerIndex = -1;
  g.lastEventIndex = -1;
  for (int i = 0; i < kListenerSlots; ++i) {
    g.listeners[i] = EventListener{};
    g.freeListeners[i] = true;
  }
  for (int i = 0; i < kEventSlots; ++i) {
    g.events[i] = CEvent(i);
    g.freeEvents[i] = true;
  }
  g.listenerSlots = kListenerSlots;
  g.eventSlots = kEventSlots;
  g.heldEvents = 0;
  g.stats.listenersInUse = 0;
  g.stats.eventsInUse = 0;
}

bool MkEventManager::initialized() { return g.eventSlots > 0; }

void MkEventManager::addEventListener(IListenerDispatcher* listener, MkEventType type) {
  if (!initialized()) initialize();
  if (!listener) {
    plat::Log::error("event bus: addEventListener without a listener is ignored");
    return;
  }
  // Duplicates are not looked for: a listener added twice for one type takes two slots and hears
  // each such event twice.
  for (int i = 0; i < g.listenerSlots; ++i) {
    if (!g.freeListeners[i]) continue;
    g.listeners[i] = EventListener{listener, type};
    g.freeListeners[i] = false;
    g.lastListenerIndex = std::max(g.lastListenerIndex, i);
    ++g.stats.listenersInUse;
    g.stats.listenerHighWater = std::max(g.stats.listenerHighWater, g.stats.listenersInUse);
    return;
  }
  ++g.stats.droppedListeners;
  if (mayWarn(kWarnListenerFull)) {
    plat::Log::warningF("event bus: all {0} listener slots are taken; a listener for type {1} is dropped "
                        "({2} dropped so far)",
                        {kListenerSlots, static_cast<int>(type), g.stats.droppedListeners});
  }
}

void MkEventManager::removeEventListeners(IListenerDispatcher* listener) {
  if (!initialized() || !listener) return;
  // The walk goes on after a match, since a listener holds one slot per registration. The old
  // pointer stays in the slot, and only the free flag keeps it from being used.
  for (int i = 0; i <= g.lastListenerIndex; ++i) {
    if (!g.freeListeners[i] && g.listeners[i].m_listener == listener) {
      g.freeListeners[i] = true;
      --g.stats.listenersInUse;
    }
  }
}

void MkEventManager::dispatchEvent(MkEventType type, std::string_view message) {
  dispatchFull(type, message, -1, -1.0f, plat::Vector3{});
}
void MkEventManager::dispatchEvent(MkEventType type, std::string_view message, int value) {
  dispatchFull(type, message, value, -1.0f, plat::Vector3{});
}
void MkEventManager::dispatchEvent(MkEventType type, std::string_view message, float value) {
  dispatchFull(type, message, -1, value, plat::Vector3{});
}
void MkEventManager::dispatchEvent(MkEventType type, std::string_view message, plat::Vector3 vector) {
  dispatchFull(type, message, -1, -1.0f, vector);
}
void MkEventManager::dispatchEvent(MkEventType type, std::string_view message, int value, float fvalue) {
  dispatchFull(type, message, value, fvalue, plat::Vector3{});
}
void MkEventManager::dispatchEvent(MkEventType type, std::string_view message, int value, plat::Vector3 vector) {
  dispatchFull(type, message, value, -1.0f, vector);
}
void MkEventManager::dispatchEvent(MkEventType type, std::string_view message, int value, float fvalue,
                                   plat::Vector3 vector) {
  dispatchFull(type, message, value, fvalue, vector);
}

void MkEventManager::dispatchDelayedEvent(MkEventType type, std::string_view message, double delay) {
  dispatchDelayedEvent(type, message, 0, 0.0f, plat::Vector3{}, delay);
}
void MkEventManager::dispatchDelayedEvent(MkEventType type, std::string_view message, int value, double delay) {
  dispatchDelayedEvent(type, message, value, 0.0f, plat::Vector3{}, delay);
}
void MkEventManager::dispatchDelayedEvent(MkEventType type, std::string_view message, int value, float fvalue,
                                          plat::Vector3 vector, double delay) {
  if (!initialized()) {
    if (mayWarn(kWarnNotMade)) {
      plat::Log::warningF("event bus: delayed \"{0}\" posted before any listener registered; it is lost", {message});
    }
    return;
  }
  // The due time is fixed at posting: at clock 10 a delay of 1.5 gives 11.5. The held count rises
  // only if a slot was found, as a dropped event has nothing to wait for.
  if (postRecord(type, message, value, fvalue, vector, now() + delay, true) >= 0) ++g.heldEvents;
}

void MkEventManager::update() {
  if (!initialized() || g.heldEvents == 0) return;
  // The bound is read afresh: an event posted during the walk into a higher slot is examined too.
  for (int i = 0; i <= g.lastEventIndex; ++i) {
    if (g.freeEvents[i] || !g.events[i].m_held) continue;
    // Strictly before: an event due at 11.5 still waits when the clock reads exactly 11.5. Overdue
    // events go out in slot order, not by due time, so slot 3 due at 2.0 is heard before slot 8
    // due at 1.9 if both are found at 2.1.
    if (!(g.events[i].m_dispatchTime < now())) continue;
    // Copy the record out and free its slot before anyone hears it: a handler that cancels and re-posts
    // its own chain must not have the new event land in this slot and then be freed with it.
    const CEvent due = g.events[i];
    freeEventSlot(i);
    // The slot just freed guarantees room for this dispatch even if the pool was full. The message
    // view points into the local copy, so refilling that slot cannot disturb it.
    dispatchFull(due.m_type, due.m_message.view(), due.m_int, due.m_float, due.m_vector3);
  }
}

void MkEventManager::removeTimedEvents() {
  if (!initialized()) return;
  cancelHeld([](const CEvent&) { return true; });
}

void MkEventManager::removeTimedEvents(MkEventType type) {
  if (!initialized()) return;
  cancelHeld([type](const CEvent& e) { return e.m_type == type; });
}

void MkEventManager::removeTimedEvents(MkEventType type, int id) {
  if (!initialized()) return;
  cancelHeld([type, id](const CEvent& e) { return e.m_type == type && e.m_int == id; });
}

void MkEventManager::removeTimedEvents(MkEventType type, int id, std::string_view message) {
  if (!initialized()) return;
  cancelHeld([type, id, message](const CEvent& e) {
    // The stored message is at most 63 characters long, so the text given here must fit that
    // length to match.
    return e.m_type == type && e.m_int == id && e.m_message.view() == message;
  });
}

void MkEventManager::releaseTimedEvents(MkEventType type) {
  if (!initialized()) return;
  // Due times are ignored. The bound is read afresh, so a held event of this type that a handler
  // posts into a higher slot is released in the same walk.
  for (int i = 0; i <= g.lastEventIndex; ++i) {
    if (g.freeEvents[i] || !g.events[i].m_held || g.events[i].m_type != type) continue;
    const CEvent held = g.events[i];
    freeEventSlot(i);
    dispatchFull(held.m_type, held.m_message.view(), held.m_int, -1.0f, plat::Vector3{});
  }
}

const CEvent& MkEventManager::getEvent(int slot) {
  // Before the pools are made the slot count is 0, so every index ends here. Whether a slot inside
  // the pool is currently taken is not checked.
  if (slot < 0 || slot >= g.eventSlots) {
    plat::Log::errorF("event bus: event slot {0} is outside the pool of {1}", {slot, g.eventSlots});
    return blankEvent();
  }
  return g.events[slot];
}

int MkEventManager::lastEventListenerIndex() { return g.lastListenerIndex; }
int MkEventManager::eventCount() { return g.eventSlots; }
int MkEventManager::listenerCount() { return g.listenerSlots; }
int MkEventManager::heldEventCount() { return g.heldEvents; }
MkEventManager::Stats MkEventManager::stats() { return g.stats; }

// Due times are absolute values of the clock in use at posting, so changing the clock while events
// wait changes when they fall due.
void MkEventManager::setClock(Clock clock) { g_clock = clock; }
double MkEventManager::now() { return g_clock ? g_clock() : plat::Time::time(); }

// Zero slot counts alone mark the pools as unmade; old records and flags stay until initialize
// rewrites them. A replaced clock stays in place.
void MkEventManager::shutdown() {
  g.listenerSlots = 0;
  g.eventSlots = 0;
  g.lastListenerIndex = -1;
  g.lastEventIndex = -1;
  g.heldEvents = 0;
  g.stats = Stats{};
  for (double& t : g_lastWarning) t = -std::numeric_limits<double>::infinity();
}
