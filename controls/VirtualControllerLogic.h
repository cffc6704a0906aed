#pragma once
// A controller without sprites or entity for a computer-driven character; the game's flows never make
// one. Its brain (FatLadyAILogic) presses and releases it; it starts released (IDLE), unlike the corner
// controller.
#include <memory>

#include "controls/ControllerStates.h"
#include "controls/IController.h"
#include "engine2d/IEntityLogic.h"
#include "frame/MkEventManager.h"

class FatLadyAILogic;
class ICharacter;

class VirtualControllerLogic : public BasicLogic, public IListenerDispatcher, public IController {
 public:
  // `playerId` is not kept.
  VirtualControllerLogic(IScene* scene, ICharacter* parent, int playerId);
  ~VirtualControllerLogic() override;

  // Runs the brain.
  void update() override;
  void handleTouch(TouchEventType eventType, bool touchStartedFromInside, int touchId) override {
    (void)eventType;
    (void)touchStartedFromInside;
    (void)touchId;
  }
  void handleEvent(int slot) override { (void)slot; }

  void aiPress() override { m_state = ControllerStates::CHARGE; }
  void aiRelease() override { m_state = ControllerStates::IDLE; }
  void activate() override {}
  void deactivate() override {}
  void activateAI() override;
  void deactivateAI() override;
  ControllerStates getState() const override { return m_state; }

  std::unique_ptr<FatLadyAILogic> m_aiLogic;
  ControllerStates m_state = ControllerStates::IDLE;
};
