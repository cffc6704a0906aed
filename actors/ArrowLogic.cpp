/*
 * Keeps one entity in the entity engine placed over the main light. The constructor claims the
 * entity, gives it the template's model and starts the bobbing; update then copies the light's
 * position and turns the current brightness tween into a colour. With no engine, or a full one,
 * the object exists without an entity: update does nothing and brightness reads 0.
 */
#include "actors/ArrowLogic.h"

#include <cmath>

#include "actors/PropRenderers.h"
#include "actors/SpotlightLogic.h"
#include "battle/BattleScene.h"
#include "engine2d/FEntityEngine.h"
#include "platform/core/Log.h"
#include "platform/core/Render.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
}  // namespace

ArrowLogic::ArrowLogic(IScene* scene, FEntityEngine* entityEngine, const std::shared_ptr<plat::Template>& tmpl,
                       plat::Vector3 position)
    : BasicLogic(scene) {
  p_entityEngine = entityEngine;
  if (!entityEngine) return;
  const int id = entityEngine->addEntity(EntityType::LevelEntity, position, false);
  if (id < 0) {
    plat::Log::error("ArrowLogic: the entity engine is full; the arrow has no entity");
    return;
  }
  p_sceneProp = entityEngine->createEntitySceneProp(id, tmpl, 1);
  entityEngine->initEntityLogic(id, this);
  // Remembered along with the id, so that hasEntity can tell this entity from a later one under
  // the same number.
  m_entityGeneration = entityEngine->generationOf(id);
  if (p_sceneProp) p_sceneProp.setLayer(kLayer);
  visible(false);
  m_bobTween = entityEngine->addEntityTween(id, TweenProperty::position, TweenStyle::in_out_cubic, plat::Vector3{0, 0, 0},
                                            plat::Vector3{0, kBobHeight, 0}, kBobSeconds, 0);
  if (m_bobTween >= 0) {
    entityEngine->m_tweener.setTweenRepeatTimes(m_bobTween, -1);
    // Mirroring brings the arrow back down from kBobHeight instead of letting it jump to the
    // bottom; one rise and fall takes 1 s.
    entityEngine->m_tweener.setTweenMirror(m_bobTween);
  }
}

// Named with its class because a destructor doesn't dispatch to a derived override.
ArrowLogic::~ArrowLogic() { ArrowLogic::destroy(); }

bool ArrowLogic::hasEntity() const {
  // The engine may go before the arrow, so the pointer is checked against the live engines before
  // anything is called through it.
  return p_entityEngine && m_entityId >= 0 && FEntityEngine::isLiveEngine(p_entityEngine) &&
         p_entityEngine->isCurrent(m_entityId, m_entityGeneration);
}

void ArrowLogic::destroy() {
  if (hasEntity()) {
    p_entityEngine->removeEntityTweens(m_entityId);
    p_entityEngine->removeEntity(m_entityId);
  }
  // Makes a second call harmless, as when destroy() is followed by the destructor.
  m_entityId = -1;
  p_sceneProp = plat::SceneObject{};
}

void ArrowLogic::visible(bool on) {
  m_visible = on;
  setPropRenderers(p_sceneProp, on);
}

float ArrowLogic::brightness() const {
  // Red stands for all three channels, since update writes the same value to each.
  return hasEntity() ? p_entityEngine->m_entities[static_cast<size_t>(m_entityId)].visualData.color.r : 0.0f;
}

void ArrowLogic::dimm() { m_tween = m_tweener.addTween(TweenStyle::in_out_quad, brightness(), 0.5f, 1, 0); }
void ArrowLogic::hide(float delay) { m_tween = m_tweener.addTween(TweenStyle::in_out_quad, brightness(), 0, 0.5f, delay); }
void ArrowLogic::enlight() { m_tween = m_tweener.addTween(TweenStyle::in_out_quad, brightness(), 1, 1, 0); }
void ArrowLogic::pulse(float v) {
  if (m_tween != -1) m_tweener.removeTween(m_tween);
  m_tween = m_tweener.addTween(TweenStyle::in_quad, v, 0, 0.5f, 0);
}

void ArrowLogic::update() {
  if (!m_visible || !hasEntity()) return;
  FEntity& e = p_entityEngine->m_entities[static_cast<size_t>(m_entityId)];
  if (const SpotlightLogic* light = BattleScene::m_mainSpotlight) {
    const plat::Vector3 at = light->m_networkObject.clientState.position;
    // Only x and z are copied; the height is left to the bobbing tween.
    e.position.x = at.x;
    e.position.z = at.z;
    // A light at x 2, z 0 gives a turn of 90, and one at x 0, z 2 gives 0.
    p_entityEngine->setEntityRotation(m_entityId, plat::Vector3{0, 90 - std::atan2(at.z, at.x) * kRadToDeg, 0});
  }
  // Read before the tweener advances, so a tween that ends in this very update still gets its
  // final value applied.
  const bool tweening = m_tweener.m_tweensAlive > 0;
  m_tweener.update();
  if (tweening && m_tween != -1) {
    const float v = m_tweener.getTweenValue(m_tween).x;
    p_entityEngine->setEntityColor(m_entityId, plat::Color{v, v, v, 1}, true);
  }
}
