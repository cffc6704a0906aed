/*
 * The callback stack is static and shared, while the cooldown belongs to the component that read
 * the key. A press disables that component, runs the callbacks and starts a routine that enables
 * it again. Callbacks can be pushed only after an instance's awake has created the stack.
 */
#include "frame/BackStack.h"

#include "frame/EventManager.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

void BackStack::awake() {
  if (!s_myInstance) s_myInstance = this;
  // A later instance joins the existing stack and leaves the callbacks already pushed in place.
  if (!s_stackExists) {
    s_stackExists = true;
    s_stackSize = 0;
  }
}

void BackStack::onDestroy() {
  plat::Routines::stop(m_cooldown);
  m_cooldown = 0;
  s_myInstance = nullptr;
  s_stackExists = false;
  s_stackSize = 0;
}

void BackStack::addCallback(BackCallback callback) {
  if (!callback) return;
  if (!s_stackExists) {
    plat::Log::error("BackStack.addCallback: no BackStack exists yet; the callback is dropped");
    return;
  }
  if (s_stackSize >= kStackCapacity) {
    plat::Log::errorF("BackStack.addCallback: the stack is full ({0}); the callback is dropped", {kStackCapacity});
    return;
  }
  s_stack[static_cast<size_t>(s_stackSize++)] = callback;
}

void BackStack::cancelCurrentCallback() {
  if (s_stackExists && s_stackSize > 0) s_stack[static_cast<size_t>(--s_stackSize)] = nullptr;
}

void BackStack::clearAllCallbacks() {
  if (!s_stackExists) return;
  for (int i = 0; i < s_stackSize; ++i) s_stack[static_cast<size_t>(i)] = nullptr;
  s_stackSize = 0;
}

void BackStack::activateForcedCooldown() {
  if (s_myInstance) s_myInstance->forceCooldown();
}

void BackStack::forceCooldown() {
  setEnabled(false);
  startCooldown(TAP_COOLDOWN);
}

void BackStack::update() {
  if (!plat::Input::backKeyDown()) return;
  setEnabled(false);
  onPressEvent.invoke();
  if (s_stackExists && s_stackSize > 0) {
    // Copied out: the callback may push or pop.
    const BackCallback top = s_stack[static_cast<size_t>(s_stackSize - 1)];
    top();
  } else {
    EventManager::TriggerEvent(QuilloEvent::Back);
    outOfCallbacksEvent.invoke();
  }
  // If a callback has already forced a cooldown, startCooldown stops that routine, so a single one
  // runs, counting the full time again.
  startCooldown(TAP_COOLDOWN);
}

void BackStack::startCooldown(float delay) {
  plat::Routines::stop(m_cooldown);
  cooldownRemaining = delay;
  m_cooldown = plat::Routines::start(object(), cooldown(this));
}

// With frames of 0.2 s, 0.5 falls to 0.3, 0.1 and -0.1, and the key is read again after one more
// frame's wait.
plat::Routine BackStack::cooldown(BackStack* self) {
  // Counted from the frame it starts in, in unscaled frame time.
  while (self->cooldownRemaining > 0) {
    self->cooldownRemaining -= static_cast<float>(plat::Time::unscaledDeltaTime());
    co_await plat::NextFrame{};
  }
  self->setEnabled(true);
  self->m_cooldown = 0;
}
