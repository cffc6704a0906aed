/*
 * Several recorders can share one Trace, so a test compares the order of callbacks across objects
 * as a single string of "name.callback" entries. Taking the string empties the list, so each
 * comparison covers just the steps since the last one. Recorders keep a reference, so the Trace
 * must outlive them, their destroy callback included.
 */
#pragma once
// A behaviour that writes each callback it gets into a shared list, for order tests.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace coretest {

class Trace {
 public:
  void add(std::string s) { items_.push_back(std::move(s)); }
  // Everything since the last take, space separated.
  std::string take() {
    std::string out;
    for (const auto& s : items_) out += (out.empty() ? "" : " ") + s;
    items_.clear();
    return out;
  }

 private:
  std::vector<std::string> items_;
};

class Recorder : public plat::Behaviour {
 public:
  Recorder(Trace& trace, std::string name) : trace_(trace), name_(std::move(name)) {}
  std::function<void()> onUpdate, onFixedUpdate, onStart;

  void awake() override { trace_.add(name_ + ".awake"); }
  void start() override {
    // Written before the hook runs, so whatever the hook sets off is listed after this entry.
    trace_.add(name_ + ".start");
    if (onStart) onStart();
  }
  void fixedUpdate() override {
    trace_.add(name_ + ".fixed");
    if (onFixedUpdate) onFixedUpdate();
  }
  void update() override {
    trace_.add(name_ + ".update");
    if (onUpdate) onUpdate();
  }
  void onDestroy() override { trace_.add(name_ + ".destroy"); }
  void onApplicationPause(bool p) override { trace_.add(name_ + (p ? ".pause" : ".resume")); }
  void onApplicationFocus(bool f) override { trace_.add(name_ + (f ? ".focus" : ".blur")); }
  void onApplicationQuit() override { trace_.add(name_ + ".quit"); }
  bool onMessage(std::string_view m) override {
    // Other messages are reported as not handled and leave no entry.
    if (m != "ping") return false;
    trace_.add(name_ + ".ping");
    return true;
  }

 private:
  Trace& trace_;
  std::string name_;
};

}  // namespace coretest
