#pragma once
// An empty controller base that the game's flows never make: every operation does nothing.
#include "engine2d/IEntityLogic.h"
#include "frame/MkEventManager.h"
#include "platform/core/Math.h"

class ControllerLogic : public BasicLogic, public IListenerDispatcher {
 public:
  explicit ControllerLogic(IScene* scene) : BasicLogic(scene) {}
  ~ControllerLogic() override = default;

  void initialize(plat::Color color) { (void)color; }
  void handleEvent(int slot) override { (void)slot; }
  void activate() {}
  void deactivate() {}
  void press() {}
  void release() {}
  void update() override {}
  void handleTouch(TouchEventType eventType, bool touchStartedFromInside, int touchId) override {
    (void)eventType;
    (void)touchStartedFromInside;
    (void)touchId;
  }
};
