#pragma once
// The simpler computer brain of the spare virtual controller (which no screen of the game creates). It
// has the corner brain's fields and switching but a plainer mind: nobody holds the light, it chases the
// light; it holds the light, it alternates between standing and running to a random point; another
// holds it, it chases the holder. It presses whenever the goal lies inside the accuracy angle (no
// sweep test), and its aim error is the plain difference of bearing and heading in 0-360, with no wrap.
#include "actors/AIBrain.h"
#include "platform/core/Math.h"

class IScene;

class FatLadyAILogic : public AIBrain {
 public:
  // A random run's point: x and z in [-kRunHalfSize, kRunHalfSize], at least 1 from the tenor.
  static constexpr float kRunHalfSize = 2.0f;

  // Starts inactive and listens to Scene events for the rest of its life.
  FatLadyAILogic(IScene* scene, ICharacter* character, IController* controller);
  ~FatLadyAILogic() override;

  // Nothing while inactive; otherwise think when due, follow the goal, aim.
  void update();
  // One think (public for the tests).
  void think();

  bool m_charging = false;  // never read

 private:
  void setInterval(float low, float high);
  void track(plat::Vector3 position);
  void aim(plat::Vector3 position, float heading);

  IScene* p_scene = nullptr;
};
