#include "actors/AIPlayerLogic.h"

#include "controls/IController.h"

AIPlayerLogic::AIPlayerLogic(IScene* scene, ICharacter* character, IController* controller)
    : p_scene(scene), p_character(character), p_controller(controller) {}

void AIPlayerLogic::update() {
  if (!m_isActive) return;
}

void AIPlayerLogic::deactivate() {
  m_isActive = false;
  if (p_controller) p_controller->aiRelease();
  m_lastButtonPressed = false;
}
