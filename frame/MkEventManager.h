#pragma once
// The event bus: 500 listener slots and 500 event records, made on the first registration. Immediate
// events are delivered at once to every listener of their type in listener-slot order; delayed events
// wait in the same pool until the per-frame update finds them past due. Delayed events are the game's
// main timers.
//
// Listeners are held by plain pointer. Every listener removes its registrations when it is destroyed
// (IListenerDispatcher's destructor does it), so a listener destroyed inside a dispatch is skipped.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Math.h"

enum class MkEventType : int32_t {
  Basic = 0,
  Application = 1,
  Game = 2,
  Scene = 3,
  State = 4,
  Level = 5,
  Diorama = 6,
  UserInput = 7,
  Entity = 8,
  Effect = 9,
  Tweener = 10,
  UIEffect = 11,
  Item = 12,
  Spotlight = 13,
  Achievement = 14,
};

// An event's message, kept in the record itself so that posting copies it into a fixed buffer and never
// allocates. Longer texts are cut to kCapacity characters (with a warning).
class EventMessage {
 public:
  static constexpr std::size_t kCapacity = 63;

  // Returns false when the text had to be cut.
  bool assign(std::string_view text);
  std::string_view view() const { return {text_, size_}; }
  const char* c_str() const { return text_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  operator std::string_view() const { return view(); }  // NOLINT: compared by value everywhere

  friend bool operator==(const EventMessage& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const EventMessage& a, const char* b) { return a.view() == std::string_view(b ? b : ""); }
  friend bool operator==(const EventMessage& a, const EventMessage& b) { return a.view() == b.view(); }

 private:
  char text_[kCapacity + 1] = {};
  std::size_t size_ = 0;
};

// One event record.
struct CEvent {
  CEvent() = default;
  explicit CEvent(int slot) { (void)slot; }  // the slot index is not kept

  MkEventType m_type = MkEventType::Basic;
  int32_t m_int = -1;
  float m_float = -1;
  plat::Vector3 m_vector3{};
  EventMessage m_message;
  // Due time of a held delayed event, in engine seconds; 0 for an immediate event and a cancelled one.
  double m_dispatchTime = 0;
  // Set while the record is a delayed event waiting to be delivered.
  bool m_held = false;
};

// A listener. `handleEvent` gets the event's slot; the record is valid during the call only.
class IListenerDispatcher {
 public:
  virtual void handleEvent(int slot) = 0;

 protected:
  IListenerDispatcher() = default;
  IListenerDispatcher(const IListenerDispatcher&) = default;
  IListenerDispatcher& operator=(const IListenerDispatcher&) = default;
  virtual ~IListenerDispatcher();  // removes every registration of this listener
};

struct EventListener {
  IListenerDispatcher* m_listener = nullptr;
  MkEventType m_type = MkEventType::Basic;
};

class MkEventManager {
 public:
  static constexpr int kListenerSlots = 500;
  static constexpr int kEventSlots = 500;

  // Makes the pools (called by the first addEventListener).
  static void initialize();
  static bool initialized();

  static void addEventListener(IListenerDispatcher* listener, MkEventType type);
  static void removeEventListeners(IListenerDispatcher* listener);

  // Immediate dispatch; missing int and float are -1, a missing vector is zero.
  static void dispatchEvent(MkEventType type, std::string_view message);
  static void dispatchEvent(MkEventType type, std::string_view message, int value);
  static void dispatchEvent(MkEventType type, std::string_view message, float value);
  static void dispatchEvent(MkEventType type, std::string_view message, double value) {
    dispatchEvent(type, message, static_cast<float>(value));
  }
  static void dispatchEvent(MkEventType type, std::string_view message, plat::Vector3 vector);
  static void dispatchEvent(MkEventType type, std::string_view message, int value, float fvalue);
  static void dispatchEvent(MkEventType type, std::string_view message, int value, plat::Vector3 vector);
  static void dispatchEvent(MkEventType type, std::string_view message, int value, float fvalue,
                            plat::Vector3 vector);

  // Delayed dispatch, `delay` in seconds of scaled engine time; missing int and float are 0 here.
  static void dispatchDelayedEvent(MkEventType type, std::string_view message, double delay);
  static void dispatchDelayedEvent(MkEventType type, std::string_view message, int value, double delay);
  static void dispatchDelayedEvent(MkEventType type, std::string_view message, int value, float fvalue,
                                   plat::Vector3 vector, double delay);

  // Every rendered frame: delivers the held events whose due time is strictly before the engine time.
  static void update();

  // Cancel held delayed events: all; of one type; of one type whose int equals `id`.
  static void removeTimedEvents();
  static void removeTimedEvents(MkEventType type);
  static void removeTimedEvents(MkEventType type, int id);
  // Of one type, int and message: one sender's own timer, leaving the others of that type and int.
  static void removeTimedEvents(MkEventType type, int id, std::string_view message);
  // Delivers at once every held event of the type (type, message and int; float -1, vector zero).
  static void releaseTimedEvents(MkEventType type);

  // The record of an event slot, for handlers. An index outside the pool logs an error and gives a blank.
  static const CEvent& getEvent(int slot);

  static int lastEventListenerIndex();  // -1 after the pools are made
  static int eventCount();              // 500 once the pools exist, 0 before
  static int listenerCount();           // 500 once the pools exist, 0 before
  static int heldEventCount();          // delayed events waiting

  // Counters that tests and benchmarks read. Drops are requests refused by a full pool; the high-water
  // marks are the most slots that were ever taken at once.
  struct Stats {
    int64_t droppedListeners = 0;
    int64_t droppedEvents = 0;
    int64_t truncatedMessages = 0;
    int listenerHighWater = 0;
    int eventHighWater = 0;
    int listenersInUse = 0;
    int eventsInUse = 0;
  };
  static Stats stats();

  // The clock of delayed events, the engine's scaled time unless replaced (tests drive their own).
  using Clock = double (*)();
  static void setClock(Clock clock);  // nullptr restores the engine clock
  static double now();

  // Drops the pools, the listeners and the counters: the state before the first registration.
  static void shutdown();
};
