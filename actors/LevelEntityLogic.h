#pragma once
// A lit stage prop (the stage floor, the audience rays, the moon and the stars): an entity of type
// LevelEntity in an entity engine showing a copy of its template on render layer 9, black at first.
// Its brightness b is tweened (three tween slots); every step the latest requested tween is applied as
// the grey colour (b, b, b) with alpha 1. Every tween starts from the recorded brightness, the red
// channel of the entity's colour.
//
// A request that finds all three slots running starts nothing: the applied tween becomes none (-1) and
// the prop keeps the brightness it shows until its next request.
#include <memory>
#include <utility>

#include "engine2d/FTweener.h"
#include "engine2d/IEntityLogic.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class FEntityEngine;
class IScene;
namespace plat {
class Template;
class Texture;
}  // namespace plat

class LevelEntityLogic : public BasicLogic {
 public:
  static constexpr int kLayer = 9;
  static constexpr int kTweenSlots = 3;

  // A prop without an entity (tests of the props' users); its brightness still follows its tweens.
  LevelEntityLogic() : BasicLogic(nullptr) {}
  LevelEntityLogic(IScene* scene, FEntityEngine* engine, const std::shared_ptr<plat::Template>& tmpl,
                   plat::Vector3 position);
  ~LevelEntityLogic() override;

  void update() override;
  // Removes the prop's entity (with its copy).
  void destroy() override;

  // Brightness to 1 over 1 s; to 1 over `duration`; to `brightness` over `duration`.
  void enlight();
  void enlight(float duration);
  void enlight(float duration, float brightness);
  // Brightness to 0.5 over 1 s.
  void dimm();
  // Brightness to 0 over 0.5 s, starting after `delay` seconds.
  void hide(float delay);
  // To 0.25 over 1 s and back to the start value over another second.
  void dimmflash();
  // Every tween stopped, then 0 to 1 over 2 s.
  void fadeInLight();
  // The applied tween removed, then in-quad `initialBrightness` to `endBrightness` (0) over 0.5 s.
  void pulse(float initialBrightness);
  void pulse(float initialBrightness, float endBrightness);
  void pulseWithDuration(float initialBrightness, float endBrightness, float duration);
  // Every tween stopped and black recorded without touching the material: the next tween rises from 0.
  void instaDimm();
  // Empties the prop's tweener and removes every entity tween of the prop.
  void forcedRemoveTweens();
  // The prop's renderers on or off; the brightness tweens go on either way.
  void showVisuals();
  void hideVisuals();

  void setMainTexture(std::shared_ptr<plat::Texture> texture) { m_mainTexture = std::move(texture); }
  const std::shared_ptr<plat::Texture>& mainTexture() const { return m_mainTexture; }

  // The recorded brightness (the red channel of the entity colour).
  float brightness() const;
  bool visualsShown() const { return m_visualsShown; }

  plat::SceneObject p_sceneProp;
  FTweener m_tweener{kTweenSlots};
  int m_tween = -1;  // the tween update() applies; -1 for none

 private:
  bool hasEntity() const;
  // Starts a brightness tween and makes it the applied one.
  void startTween(TweenStyle style, float from, float to, float duration, float delay);
  void setRenderersEnabled(bool on);
  void applyBrightness(float b);

  std::shared_ptr<plat::Texture> m_mainTexture;
  float m_brightness = 0;  // the recorded brightness of a prop without an entity
  bool m_visualsShown = true;
  int m_entityGeneration = 0;
};
