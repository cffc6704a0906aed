#pragma once
// A steady bus workload shared by the allocation test and the benchmark: 100 listeners over several
// types, 50 delayed events held at all times, of which about one falls due per frame and is posted again
// by its listener.
#include <memory>
#include <vector>

#include "frame/MkEventManager.h"

namespace busscenario {

inline double g_now = 0;
inline double clock() { return g_now; }

constexpr double kFrame = 1.0 / 60.0;
constexpr int kHeld = 50;

// Counts what it hears; the first listener of Effect posts each delivered pulse again.
class Listener : public IListenerDispatcher {
 public:
  explicit Listener(bool reposts) : reposts_(reposts) {}
  void handleEvent(int slot) override {
    const CEvent& e = MkEventManager::getEvent(slot);
    ++heard;
    if (reposts_ && e.m_message == "pulse") {
      MkEventManager::dispatchDelayedEvent(MkEventType::Effect, "pulse", e.m_int, kHeld * kFrame);
    }
  }
  int heard = 0;

 private:
  bool reposts_;
};

struct Frame {
  std::vector<std::unique_ptr<Listener>> listeners;

  // 20 listeners of Effect (the first reposts), 20 of Scene, 60 spread over the other types.
  Frame() {
    MkEventManager::shutdown();
    MkEventManager::setClock(&clock);
    g_now = 0;
    const MkEventType others[] = {MkEventType::State, MkEventType::Entity, MkEventType::UIEffect,
                                  MkEventType::Item, MkEventType::Spotlight, MkEventType::Level};
    for (int i = 0; i < 100; ++i) {
      listeners.push_back(std::make_unique<Listener>(i == 0));
      const MkEventType t = i < 20 ? MkEventType::Effect : i < 40 ? MkEventType::Scene : others[i % 6];
      MkEventManager::addEventListener(listeners.back().get(), t);
    }
    for (int k = 0; k < kHeld; ++k) {
      MkEventManager::dispatchDelayedEvent(MkEventType::Effect, "pulse", k, (k + 0.5) * kFrame);
    }
  }
  ~Frame() {
    listeners.clear();
    MkEventManager::shutdown();
    MkEventManager::setClock(nullptr);
  }

  // One rendered frame's bus work.
  void step() {
    g_now += kFrame;
    MkEventManager::update();
  }
};

}  // namespace busscenario
