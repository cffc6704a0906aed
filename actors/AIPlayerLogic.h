#pragma once
// A seat's computer-player brain. Its corner controller creates it and owns it for the whole run; the
// brain presses and releases that controller only through IController::aiPress and aiRelease.
//
// For now only the switching is here: the brain starts inactive, activate() marks it playing,
// deactivate() marks it idle and releases the button. The thinking (aim at the light, rush the holder)
// comes with the stage actors' brain; until then an active brain never presses.
class IController;
class ICharacter;
class IScene;

class AIPlayerLogic {
 public:
  AIPlayerLogic(IScene* scene, ICharacter* character, IController* controller);
  AIPlayerLogic(const AIPlayerLogic&) = delete;
  AIPlayerLogic& operator=(const AIPlayerLogic&) = delete;

  // Every rendered frame, from the controller: nothing while inactive.
  void update();
  // Marks the brain playing; nothing else.
  void activate() { m_isActive = true; }
  // Marks it idle, releases the controller's button (with the brain inactive that only sets the
  // released state) and remembers the button as released.
  void deactivate();

  bool m_isActive = false;
  float m_level = 0.5f;            // skill
  int m_targetLock = -1;           // the seat it goes for, -1 none
  float m_nextThinkTime = 0;       // seconds of the battle's game time
  bool m_lastButtonPressed = false;

  IScene* p_scene = nullptr;
  ICharacter* p_character = nullptr;   // the seat's tenor, owner of the controller that owns this brain
  IController* p_controller = nullptr;  // the owning controller
};
