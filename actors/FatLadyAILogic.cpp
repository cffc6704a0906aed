#include "actors/FatLadyAILogic.h"

#include "controls/IController.h"

FatLadyAILogic::FatLadyAILogic(IScene* scene, ICharacter* character, IController* controller)
    : p_scene(scene), p_character(character), p_controller(controller) {}

void FatLadyAILogic::update() {
  if (!m_isActive) return;
}

void FatLadyAILogic::deactivate() {
  m_isActive = false;
  if (p_controller) p_controller->aiRelease();
  m_lastButtonPressed = false;
}
