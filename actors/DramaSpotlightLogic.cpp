/*
 * Narrows the general spotlight to one bound to a seat: construction hides it, then sets its
 * target and tint, and contacts are dropped.
 */
#include "actors/DramaSpotlightLogic.h"

#include "engine2d/FEntityEngine.h"

DramaSpotlightLogic::DramaSpotlightLogic(IScene* scene, FEntityEngine* entityEngine, int target, int playerId)
    : SpotlightLogic(scene, entityEngine, false), m_playerId(playerId) {
  // The qualified name shows that no override of a further subclass can run during construction.
  DramaSpotlightLogic::hide();
  m_target = target;
  setColor(seatTint(playerId));
}

DramaSpotlightLogic::~DramaSpotlightLogic() = default;

plat::Color DramaSpotlightLogic::seatTint(int seat) { return tintFor(seat, 0.9f); }

void DramaSpotlightLogic::show() { setRenderersEnabled(true); }
void DramaSpotlightLogic::dimm() { setRenderersEnabled(true); }
void DramaSpotlightLogic::hide() { setRenderersEnabled(false); }

void DramaSpotlightLogic::destroy() { destroyCone(); }

void DramaSpotlightLogic::handleCollision(const FCollision& collision, int separator) {
  (void)collision;
  (void)separator;
}
