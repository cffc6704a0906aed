#pragma once
// The phantom figure beside the stage. When the lobby opens in the phantom style the battle scene calls
// initialize with the phantom template: a copy is placed in the wings (further out on wider screens)
// and told to "peek"; the copy's own PhantomComponent runs the peek and removes it. The logic makes no
// entity and lives for the whole run; each call makes a new, independent copy.
#include <memory>

#include "engine2d/FTweener.h"
#include "engine2d/IEntityLogic.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class FEntityEngine;
namespace plat {
class Template;
}

class PhantomEntityLogic : public BasicLogic {
 public:
  // Screens wider than this aspect put the figure at x kWideX, other tall screens at kTallX; a 4:3
  // screen keeps the template's own place.
  static constexpr float kWideAspect = 1.6f;
  static constexpr float kWideX = -20.5f;
  static constexpr float kTallX = -16.0f;
  static constexpr float kZ = -0.5f;

  // Only the scene is kept; the engine, template and position are not used.
  PhantomEntityLogic(IScene* scene, FEntityEngine* engine, std::shared_ptr<plat::Template> tmpl, plat::Vector3 position);

  // Places a copy of the template and makes it peek. An empty template does nothing.
  void initialize(const std::shared_ptr<plat::Template>& tmpl);
  // Where the copy goes for a template placed at `own`, by the main camera's aspect and the screen flag.
  static plat::Vector3 placeFor(plat::Vector3 own, float aspect, bool tallScreen);

  plat::SceneObject p_sceneProp;  // the last copy made
  plat::Color m_color{};          // not used
  FTweener m_tweener{0};          // not used
  int m_tween = -1;               // not used
};
