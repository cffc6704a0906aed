#pragma once
// A one-shot effect: an Effect entity with a model from a template, at a position. With a duration the
// burst asks the battle scene to remove its entity after that many seconds (Effect "remove game entity"
// with the entity id); without one it stays until its owner removes it (the crown's glimmer).
//
// A full entity engine gives the burst no entity (entityId -1): it shows nothing and removing it does
// nothing.
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

class FEntityEngine;
namespace plat {
class Template;
}

class ParticleBurst {
 public:
  ParticleBurst(FEntityEngine* entityEngine, const std::shared_ptr<plat::Template>& tmpl, plat::Vector3 position,
                float duration);

  // Removes the burst's entity while it is still the one the burst made (never a later occupant).
  void remove();
  // Moves the entity (nothing when it is gone).
  void setPosition(plat::Vector3 position);
  bool alive() const;

  int entityId = -1;
  int generation = 0;
  plat::SceneObject m_go;
  FEntityEngine* p_engine = nullptr;
};
