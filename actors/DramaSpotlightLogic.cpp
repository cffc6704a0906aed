#include "actors/DramaSpotlightLogic.h"

#include "engine2d/FEntityEngine.h"

DramaSpotlightLogic::DramaSpotlightLogic(IScene* scene, FEntityEngine* entityEngine, int target, int playerId)
    : SpotlightLogic(scene, entityEngine, false), m_playerId(playerId) {
  DramaSpotlightLogic::hide();
  m_target = target;
  setColor(seatTint(playerId));
}

DramaSpotlightLogic::~DramaSpotlightLogic() = default;

plat::Color DramaSpotlightLogic::seatTint(int seat) {
  switch (seat) {
    case 0:
      return {1, 0.9f, 0.9f, 1};
    case 1:
      return {0.9f, 0.9f, 1, 1};
    case 2:
      return {1, 1, 0.9f, 1};
    case 3:
      return {0.9f, 1, 0.9f, 1};
    default:
      return plat::Color::white();
  }
}

void DramaSpotlightLogic::show() { setRenderersEnabled(true); }
void DramaSpotlightLogic::dimm() { setRenderersEnabled(true); }
void DramaSpotlightLogic::hide() { setRenderersEnabled(false); }

void DramaSpotlightLogic::destroy() {
  if (m_cone) plat::SceneObject::destroy(m_cone);
  m_cone = plat::SceneObject{};
}

void DramaSpotlightLogic::handleCollision(const FCollision& collision, int separator) {
  (void)collision;
  (void)separator;
}
