#pragma once
// A one-shot effect: an Effect entity with a model from a template, at a position. With a duration the
// burst asks the battle scene to remove its entity after that many seconds (Effect "remove game entity"
// with the entity id); without one it stays until its owner removes it (the crown's glimmer).
//
// A full entity engine gives the burst no entity (entityId -1): it shows nothing, schedules no removal,
// and removing it does nothing.
//
// The removal event carries the entity's generation in its vector's x (0 there: any occupant), so a
// removal that arrives after the slot was given to a newer entity leaves the newcomer alone. An event
// delivered early by MkEventManager::releaseTimedEvents loses its vector and removes whatever the id holds.
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

class FEntityEngine;
struct CEvent;
namespace plat {
class Template;
}

class ParticleBurst {
 public:
  ParticleBurst(FEntityEngine* entityEngine, const std::shared_ptr<plat::Template>& tmpl, plat::Vector3 position,
                float duration);

  // Removes the burst's entity while it is still the one the burst made (never a later occupant).
  void remove();
  // What the battle scene does with an Effect "remove game entity": removes the entity the event's int
  // names from `engine`, only while it is the occupant whose generation the event carries (if it
  // carries one). Returns whether an entity went.
  static bool removeScheduled(FEntityEngine* engine, const CEvent& event);
  // Moves the entity (nothing when it is gone).
  void setPosition(plat::Vector3 position);
  bool alive() const;

  int entityId = -1;
  int generation = 0;
  plat::SceneObject m_go;
  FEntityEngine* p_engine = nullptr;
};
