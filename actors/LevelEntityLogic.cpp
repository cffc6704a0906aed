/*
 * Drives a prop's grey level through a small private tweener. Each request adds a tween and
 * remembers its slot in m_tween; update() steps all slots but writes only that one to the entity's
 * colour. The recorded colour is in turn the start value of most requests, so a new one carries on
 * from what the last one reached. Without an entity the same path runs on m_brightness alone.
 */
#include "actors/LevelEntityLogic.h"

#include "actors/PropRenderers.h"
#include "engine2d/FEntityEngine.h"
#include "platform/core/Log.h"
#include "platform/core/Render.h"
#include "platform/core/Resources.h"

namespace {
constexpr float kEnlightSeconds = 1;
constexpr float kDimmed = 0.5f;
constexpr float kDimmSeconds = 1;
constexpr float kHideSeconds = 0.5f;
constexpr float kFlashLow = 0.25f;
constexpr float kFlashSeconds = 1;
constexpr float kFadeInSeconds = 2;
constexpr float kPulseSeconds = 0.5f;
}  // namespace

LevelEntityLogic::LevelEntityLogic(IScene* scene, FEntityEngine* engine, const std::shared_ptr<plat::Template>& tmpl,
                                   plat::Vector3 position)
    : BasicLogic(scene) {
  p_entityEngine = engine;
  m_tween = -1;
  if (!engine) return;
  const int id = engine->addEntity(EntityType::LevelEntity, position);
  if (id < 0) {
    plat::Log::error("LevelEntityLogic: the entity engine is full; the prop has no entity");
    return;
  }
  engine->initEntityLogic(id, this);
  m_entityGeneration = engine->generationOf(id);
  engine->initEntityVisuals(id);
  p_sceneProp = engine->createEntitySceneProp(id, tmpl, 1);
  if (p_sceneProp) p_sceneProp.setLayer(kLayer);
  engine->setEntityColor(id, plat::Color{0, 0, 0, 1}, true);
}

LevelEntityLogic::~LevelEntityLogic() { LevelEntityLogic::destroy(); }

bool LevelEntityLogic::hasEntity() const {
  return p_entityEngine && m_entityId >= 0 && FEntityEngine::isLiveEngine(p_entityEngine) &&
         p_entityEngine->isCurrent(m_entityId, m_entityGeneration);
}

float LevelEntityLogic::brightness() const {
  if (hasEntity()) return p_entityEngine->m_entities[static_cast<size_t>(m_entityId)].visualData.color.r;
  return m_brightness;
}

// The member is written even when the entity holds the colour, so brightness() still has the last
// value once the entity is gone.
void LevelEntityLogic::applyBrightness(float b) {
  m_brightness = b;
  if (hasEntity()) p_entityEngine->setEntityColor(m_entityId, plat::Color{b, b, b, 1}, true);
}

void LevelEntityLogic::update() {
  // A tween that ends in this step is still applied, with its end value.
  const bool tweening = m_tweener.m_tweensAlive > 0;
  m_tweener.update();
  // Nothing is written once all tweens have ended, although m_tween keeps its old slot number.
  if (tweening && m_tween != -1) applyBrightness(m_tweener.getTweenValue(m_tween).x);
}

// The tweens go before the entity, while its id still belongs to this prop. A second call finds no
// entity and changes nothing, which lets the destructor follow an explicit destroy().
void LevelEntityLogic::destroy() {
  if (hasEntity()) {
    p_entityEngine->removeEntityTweens(m_entityId);
    p_entityEngine->removeEntity(m_entityId);
  }
  m_entityId = -1;
  p_sceneProp = plat::SceneObject{};
}

// An earlier tween is not stopped: it keeps its slot until it ends, but its value is no longer
// applied.
void LevelEntityLogic::startTween(TweenStyle style, float from, float to, float duration, float delay) {
  m_tween = m_tweener.addTween(style, from, to, duration, delay);
}

void LevelEntityLogic::enlight() { enlight(kEnlightSeconds, 1); }
void LevelEntityLogic::enlight(float duration) { enlight(duration, 1); }
void LevelEntityLogic::enlight(float duration, float brightnessLevel) {
  startTween(TweenStyle::in_out_quad, brightness(), brightnessLevel, duration, 0);
}

void LevelEntityLogic::dimm() { startTween(TweenStyle::in_out_quad, brightness(), kDimmed, kDimmSeconds, 0); }

// The start value is read when the request is made, not when the delay ends.
void LevelEntityLogic::hide(float delay) { startTween(TweenStyle::in_out_quad, brightness(), 0, kHideSeconds, delay); }

void LevelEntityLogic::dimmflash() {
  startTween(TweenStyle::in_out_quad, brightness(), kFlashLow, kFlashSeconds, 0);
  // Without a free slot there is no tween to mirror, so the -1 must be kept out of the tweener.
  if (m_tween != -1) m_tweener.setTweenMirror(m_tween);
}

// Starts from 0 whatever the recorded brightness is, so a lit prop jumps to black first.
void LevelEntityLogic::fadeInLight() {
  forcedRemoveTweens();
  startTween(TweenStyle::in_out_quad, 0, 1, kFadeInSeconds, 0);
}

void LevelEntityLogic::pulse(float initialBrightness) { pulse(initialBrightness, 0); }
void LevelEntityLogic::pulse(float initialBrightness, float endBrightness) {
  pulseWithDuration(initialBrightness, endBrightness, kPulseSeconds);
}
void LevelEntityLogic::pulseWithDuration(float initialBrightness, float endBrightness, float duration) {
  // Gives the slot back before asking for a new one, so pulses in quick succession do not use up
  // the three slots.
  if (m_tween != -1) m_tweener.removeTween(m_tween);
  startTween(TweenStyle::in_quad, initialBrightness, endBrightness, duration, 0);
}

void LevelEntityLogic::forcedRemoveTweens() {
  m_tweener.removeAllTweens();
  m_tween = -1;
  if (hasEntity()) p_entityEngine->removeEntityTweens(m_entityId);
}

// A prop showing 0.5 still shows 0.5 after this call, but a following enlight() runs from 0 to 1
// and not from 0.5 to 1. Clearing m_tween matters here: with no applied tween, update() does not
// write the black to the material.
void LevelEntityLogic::instaDimm() {
  forcedRemoveTweens();
  m_brightness = 0;
  if (hasEntity()) {
    // Recorded only: the material keeps what it shows until the next tween.
    plat::Color& c = p_entityEngine->m_entities[static_cast<size_t>(m_entityId)].visualData.color;
    c = plat::Color{0, 0, 0, 1};
  }
}

void LevelEntityLogic::showVisuals() { setRenderersEnabled(true); }
void LevelEntityLogic::hideVisuals() { setRenderersEnabled(false); }

void LevelEntityLogic::setRenderersEnabled(bool on) {
  m_visualsShown = on;
  setPropRenderers(p_sceneProp, on);
}
