#pragma once
// A seat's own drama light (no screen makes one): a spotlight that follows its seat from the start,
// tinted by the seat, and that nobody can take. Showing and dimming only switch its renderers on,
// hiding switches them off; neither changes its state or brightness.
#include "actors/SpotlightLogic.h"

class DramaSpotlightLogic : public SpotlightLogic {
 public:
  DramaSpotlightLogic(IScene* scene, FEntityEngine* entityEngine, int target, int playerId);
  ~DramaSpotlightLogic() override;

  void show() override;
  void hide() override;
  void dimm() override;
  // Destroys the cone (the disc entity stays with its engine).
  void destroy() override;
  void handleCollision(const FCollision& collision, int separator) override;

  // The seat's tint: (1, 0.9, 0.9) red, (0.9, 0.9, 1) blue, (1, 1, 0.9) orange, (0.9, 1, 0.9) green,
  // white for any other seat.
  static plat::Color seatTint(int seat);

  int m_playerId = -1;
};
