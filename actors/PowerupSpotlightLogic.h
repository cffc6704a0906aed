#pragma once
// A seat's power-up light (no screen makes one): a spotlight tinted by its owner's seat, placed at
// random on the stage, whose entity the battle scene removes as soon as it is made (it sends Scene
// "remove game entity" with its id and its duration). While its entity lives it rises every step and
// keeps its texture and cone in step with it. Showing, hiding and dimming do nothing; nobody can take it.
#include "actors/SpotlightLogic.h"

class PowerupSpotlightLogic : public SpotlightLogic {
 public:
  static constexpr float kTextureOffset = 0.055f;
  static constexpr float kRisePerStep = 0.2f;

  PowerupSpotlightLogic(IScene* scene, FEntityEngine* entityEngine, int owner, float duration);
  ~PowerupSpotlightLogic() override;

  void update() override;
  void show() override {}
  void hide() override {}
  void dimm() override {}
  // Destroys the cone.
  void destroy() override;
  void handleCollision(const FCollision& collision, int separator) override;

  // The owner's tint: (1, 0.5, 0.5), (0.5, 0.5, 1), (1, 1, 0.5), (0.5, 1, 0.5) for seats 0 to 3.
  static plat::Color seatTint(int seat);

  int m_owner = -1;
  float m_started = 0;
  float m_duration = 0;
};
