#pragma once
// A marker that hovers over the main spotlight (no screen makes one): a LevelEntity showing a copy of
// its template on render layer 9, hidden at first, bobbing up and down without end. While visible it
// stands over the light (the x and z of the light's state record), turned to the light's bearing from
// the stage centre, and applies its latest brightness tween as a grey colour.
#include <memory>

#include "engine2d/FTweener.h"
#include "engine2d/IEntityLogic.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class FEntityEngine;
class IScene;
namespace plat {
class Template;
}

class ArrowLogic : public BasicLogic {
 public:
  static constexpr int kLayer = 9;
  static constexpr float kBobHeight = 1.5f;
  static constexpr float kBobSeconds = 0.5f;

  ArrowLogic(IScene* scene, FEntityEngine* entityEngine, const std::shared_ptr<plat::Template>& tmpl,
             plat::Vector3 position);
  ~ArrowLogic() override;

  void update() override;
  void destroy() override;

  // The renderers on or off; remembered.
  void visible(bool on);
  // Brightness tweens from the current brightness: to 0.5 over 1 s; to 0 over 0.5 s after `delay`;
  // to 1 over 1 s; and (after removing the applied one) in-quad from `v` to 0 over 0.5 s.
  void dimm();
  void hide(float delay);
  void enlight();
  void pulse(float v);

  float brightness() const;

  plat::SceneObject p_sceneProp;
  FTweener m_tweener{3};
  int m_tween = -1;
  bool m_visible = false;
  int m_bobTween = -1;  // the bobbing tween in the entity engine's tweener

 private:
  bool hasEntity() const;
  int m_entityGeneration = 0;
};
