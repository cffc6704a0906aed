/*
 * Forwards a controller's updates and AI switches to the brain it creates and owns.
 */
#include "controls/VirtualControllerLogic.h"

#include "actors/FatLadyAILogic.h"

VirtualControllerLogic::VirtualControllerLogic(IScene* scene, ICharacter* parent, int playerId) : BasicLogic(scene) {
  (void)playerId;
  m_aiLogic = std::make_unique<FatLadyAILogic>(scene, parent, this);
  m_state = ControllerStates::IDLE;
}

// Defined here, where the brain's type is complete, because unique_ptr needs that to delete it.
VirtualControllerLogic::~VirtualControllerLogic() = default;

void VirtualControllerLogic::update() { m_aiLogic->update(); }

void VirtualControllerLogic::activateAI() { m_aiLogic->activate(); }

void VirtualControllerLogic::deactivateAI() { m_aiLogic->deactivate(); }
