#pragma once
// A back-key handler with a stack of callbacks: a press runs the top callback (which stays until its
// owner cancels it), or, with nothing on the stack, triggers the EventManager's Back and runs the
// out-of-callbacks event. After a press the key is not read for 0.5 s of unscaled time. The game's own
// back key is AndroidBackButton; this one runs only where a scene attaches it.
#include <array>

#include "frame/CallbackList.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class BackStack : public plat::Behaviour {
 public:
  using BackCallback = Callback<void()>;
  static constexpr float TAP_COOLDOWN = 0.5f;  // seconds, unscaled
  static constexpr int kStackCapacity = 16;

  static inline CallbackList<void(), 16> onPressEvent{"BackStack.onPressEvent"};
  static inline CallbackList<void(), 16> outOfCallbacksEvent{"BackStack.outOfCallbacksEvent"};

  // Pushes a callback (an empty one is ignored). Needs the stack, made with the first instance.
  static void addCallback(BackCallback callback);
  static void cancelCurrentCallback();
  static void clearAllCallbacks();
  static void activateForcedCooldown();

  static BackStack* myInstance() { return s_myInstance; }
  static bool stackExists() { return s_stackExists; }
  static int callbackCount() { return s_stackExists ? s_stackSize : 0; }

  // Disables the component and starts the cooldown.
  void forceCooldown();

  float cooldownRemaining = 0;

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void startCooldown(float delay);
  static plat::Routine cooldown(BackStack* self);

  static inline BackStack* s_myInstance = nullptr;
  static inline bool s_stackExists = false;
  static inline std::array<BackCallback, kStackCapacity> s_stack{};
  static inline int s_stackSize = 0;
  plat::RoutineId m_cooldown = 0;
};
