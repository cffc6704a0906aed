#pragma once
// A small event manager keyed by QuilloEvent, for scenes that carry one EventManager component. The
// game's own events go over the MkEventManager bus; the only sender here is BackStack (Back), and
// nothing listens.
#include <array>

#include "frame/CallbackList.h"
#include "platform/core/Object.h"

enum class QuilloEvent {
  Default = 0,
  Back = 10,
  Forward = 20,
  InitiateStateChange = 30,
  StateChangeComplete = 40,
  Foo = 50,
  Bar = 60,
  PreGame = 101,
  Options = 102,
  Play = 103,
  Pause = 104,
  PostGame = 105,
  Tutorial = 106,
  Keybinding = 106,  // the same value as Tutorial
  PlayerDeath = 201,
};

class EventManager : public plat::Behaviour {
 public:
  using Listener = Callback<void()>;
  static constexpr int kEventCapacity = 16;     // distinct events in the map
  static constexpr int kListenerCapacity = 16;  // listeners per event
  static constexpr int kManagerCapacity = 8;    // live components looked through

  // The manager in use: when there is none (or it is gone), the first active EventManager component
  // among the live objects, whose Init then runs; with none the error "There needs to be one active
  // EventManager script on a SceneProp in your scene." is logged and nullptr comes back.
  static EventManager* instance();

  static void StartListening(QuilloEvent event, Listener listener);
  // Only with a manager already in use (no search).
  static void StopListening(QuilloEvent event, Listener listener);
  // Runs the event's listeners in the order they subscribed.
  static void TriggerEvent(QuilloEvent event);

  void Init();
  bool initialized() const { return m_initialized; }
  int listenerCount(QuilloEvent event) const;

  EventManager();
  ~EventManager() override;
  EventManager(const EventManager&) = delete;
  EventManager& operator=(const EventManager&) = delete;
  void onDestroy() override;

 private:
  struct Entry {
    QuilloEvent event = QuilloEvent::Default;
    bool used = false;
    CallbackList<void(), kListenerCapacity> listeners{"EventManager listeners"};
  };
  Entry* find(QuilloEvent event);
  void forget();

  bool m_initialized = false;
  std::array<Entry, kEventCapacity> m_eventDictionary{};

  static inline EventManager* s_eventManager = nullptr;
  static inline std::array<EventManager*, kManagerCapacity> s_live{};
};
