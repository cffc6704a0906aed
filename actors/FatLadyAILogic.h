#pragma once
// The simpler computer brain of the spare virtual controller (which no screen of the game creates). It
// has the corner brain's fields and switching but a plainer mind: nobody holds the light, it chases the
// light; it holds the light, it alternates between standing and running to a random point; another
// holds it, it chases the holder. It presses whenever the goal lies inside the accuracy angle (no
// sweep test), and its aim error is the plain difference of bearing and heading in 0-360, with no wrap.
#include "actors/AIPlayerLogic.h"
#include "frame/MkEventManager.h"
#include "platform/core/Math.h"

class IController;
class ICharacter;
class IScene;

class FatLadyAILogic : public IListenerDispatcher {
 public:
  // A random run's point: x and z in [-kRunHalfSize, kRunHalfSize], at least 1 from the tenor.
  static constexpr float kRunHalfSize = 2.0f;

  // Starts inactive and listens to Scene events for the rest of its life.
  FatLadyAILogic(IScene* scene, ICharacter* character, IController* controller);
  ~FatLadyAILogic() override;
  FatLadyAILogic(const FatLadyAILogic&) = delete;
  FatLadyAILogic& operator=(const FatLadyAILogic&) = delete;

  void activate() { m_isActive = true; }
  // Stops and releases the button; intent, target and think time stay.
  void deactivate();
  // Nothing while inactive; otherwise think when due, follow the goal, aim.
  void update();
  // Scene "highlight player": think again at the next update.
  void handleEvent(int slot) override;
  // As the corner brain's: -1 thinks again at once, a seat is chased for 30 s.
  void lockTarget(int playerId);
  // One think (public for the tests).
  void think();

  bool m_isActive = false;
  ICharacter* p_character = nullptr;
  IController* p_controller = nullptr;
  float m_aiAccuracy = 60;
  plat::Vector3 m_targetPosition{};
  float m_nextThink = 0;
  int m_targetId = -1;
  AIState m_lastState = AIState::Idle;
  AILogicState m_logicState = AILogicState::Idle;
  float m_aiLevel = 0.5f;  // never read
  bool m_charging = false;  // never read

 private:
  void setInterval(float low, float high);
  void track(plat::Vector3 position);
  void aim(plat::Vector3 position, float heading);

  IScene* p_scene = nullptr;
};
