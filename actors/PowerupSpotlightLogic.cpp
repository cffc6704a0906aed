/*
 * Builds a seat-tinted light on the shared spotlight set-up, then lifts it each step and makes its
 * texture and cone follow. The constructor passes false to the base so that the base's hide, which
 * also clears the scene's record of the light's holder, does not run. update replaces the base
 * step completely, so no mode movement, fade or network record happens here.
 */
#include "actors/PowerupSpotlightLogic.h"

#include <cmath>

#include "battle/BattleScene.h"
#include "engine2d/FEntityEngine.h"
#include "platform/core/Random.h"

PowerupSpotlightLogic::PowerupSpotlightLogic(IScene* scene, FEntityEngine* entityEngine, int owner, float duration)
    : SpotlightLogic(scene, entityEngine, false), m_owner(owner), m_duration(duration) {
  m_started = BattleScene::m_gameTime;
  setColor(seatTint(owner));
  if (hasEntity()) p_entityEngine->setEntityPhysicalScale(m_entityId, 1);
  if (m_cone) m_cone.transform().setLocalScale(plat::Vector3{1, 1, 1});
  const float x = plat::Random::range(-3.0f, 3.0f);
  const float z = plat::Random::range(-3.0f, 3.0f);
  if (hasEntity()) p_entityEngine->setEntityPosition(m_entityId, plat::Vector3{x, 0.1f, z});
  MkEventManager::dispatchEvent(MkEventType::Scene, "remove game entity", m_entityId, duration);
}

PowerupSpotlightLogic::~PowerupSpotlightLogic() = default;

plat::Color PowerupSpotlightLogic::seatTint(int seat) { return tintFor(seat, 0.5f); }

void PowerupSpotlightLogic::update() {
  if (!hasEntity()) return;
  p_entityEngine->moveEntity(m_entityId, plat::Vector3{0, kRisePerStep, 0});
  const plat::Vector3 p = getPosition();
  setTextureOffset(p.x, p.z, kTextureOffset);
  turnConeToBearing(p);
}

// Takes only the cone; the entity goes in the base destructor, which calls its own destroy by
// name.
void PowerupSpotlightLogic::destroy() { destroyCone(); }

void PowerupSpotlightLogic::handleCollision(const FCollision& collision, int separator) {
  (void)collision;
  (void)separator;
}
