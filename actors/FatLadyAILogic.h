#pragma once
// The simpler computer brain of the spare virtual controller (which no screen creates). For now only the
// switching is here: it starts inactive, activate() marks it playing, deactivate() marks it idle and
// releases the controller's button. The thinking comes with the stage actors' brains; until then an
// active brain never presses.
class IController;
class ICharacter;
class IScene;

class FatLadyAILogic {
 public:
  FatLadyAILogic(IScene* scene, ICharacter* character, IController* controller);
  FatLadyAILogic(const FatLadyAILogic&) = delete;
  FatLadyAILogic& operator=(const FatLadyAILogic&) = delete;

  void update();
  void activate() { m_isActive = true; }
  void deactivate();

  bool m_isActive = false;
  float m_level = 0.5f;
  int m_targetLock = -1;
  float m_nextThinkTime = 0;
  bool m_lastButtonPressed = false;
  bool m_charging = false;

  IScene* p_scene = nullptr;
  ICharacter* p_character = nullptr;
  IController* p_controller = nullptr;
};
