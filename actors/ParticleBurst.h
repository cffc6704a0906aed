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
//
// The models come from a fixed pool per effect template: kCopiesPerEffect inactive copies made while
// loading (preparePool; the first burst of a template without a pool makes it). A burst borrows one as
// its entity's model (moved to the spot, emitters restarted, switched on) and the removal of that entity
// through the burst (remove, removeScheduled) hands it back switched off, so bursts in play allocate
// nothing. Only the current occupant gives its copy back: a late removal never takes a copy that is lent
// again. When every copy is out, a one-shot copy whose particles have all died goes back early (its
// removal was dropped with the bus's timed events); failing that the burst makes nothing, schedules no
// removal and writes one warning. A copy that the entity engine destroyed with its entity (clear, the
// engine's end, a removal by id past the burst) is made again when it is next needed. A burst without a
// template is an entity without a model.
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
  // Copies of one template lent at once: enough for four tenors at their busiest (a respawn's two puffs
  // each and a join's two in the lobby; two hurts per contact).
  static constexpr int kCopiesPerEffect = 12;
  // Templates with a pool at once (the battle has six effects).
  static constexpr int kPooledEffects = 8;

  ParticleBurst(FEntityEngine* entityEngine, const std::shared_ptr<plat::Template>& tmpl, plat::Vector3 position,
                float duration);

  // Makes the pool of `tmpl` if it has none and remakes its lost copies. Allocates: for loading.
  static void preparePool(const std::shared_ptr<plat::Template>& tmpl);
  // How many copies of `tmpl` are lent now (0 without a pool).
  static int lentCopies(const std::shared_ptr<plat::Template>& tmpl);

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
