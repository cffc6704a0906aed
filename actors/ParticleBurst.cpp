#include "actors/ParticleBurst.h"

#include <array>

#include "engine2d/FEntityEngine.h"
#include "frame/MkEventManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Particles.h"
#include "platform/core/Resources.h"

namespace {

using plat::ParticleSystem;
using plat::SceneObject;

// One pre-made model and the burst it is lent to (engine, entity id and generation).
struct Copy {
  SceneObject obj;
  FEntityEngine* engine = nullptr;
  int entityId = -1;
  int generation = 0;
  bool lent = false;
  bool oneShot = false;  // lent with a timed removal
};

struct Pool {
  const plat::Template* key = nullptr;
  std::weak_ptr<plat::Template> tmpl;  // the pool goes when its template does
  std::array<Copy, ParticleBurst::kCopiesPerEffect> copies{};
};

std::array<Pool, ParticleBurst::kPooledEffects> g_pools{};

// The copies' handles die with the engine (and a later engine hands the same ids out again), so the
// pools are forgotten when it shuts down.
class PoolReset final : public plat::EngineSystem {
 public:
  void onShutdown() override {
    for (Pool& p : g_pools) p = Pool{};
    registered = false;
  }
  bool registered = false;
};
PoolReset g_poolReset;

template <class F>
void forEachEmitter(plat::Transform t, F&& f) {
  const SceneObject o = t.object();
  for (int i = 0, n = o.componentCount(); i < n; ++i)
    if (auto* ps = dynamic_cast<ParticleSystem*>(o.componentAt(i))) f(*ps);
  for (int i = 0, n = t.childCount(); i < n; ++i) forEachEmitter(t.child(i), f);
}

FVisualData& visualsOf(FEntityEngine* engine, int id) { return engine->m_entities[static_cast<size_t>(id)].visualData; }

// A lent copy is lost once its entity is gone or holds another model: the entity engine destroyed it.
bool lost(const Copy& c) {
  if (!c.obj.alive()) return true;
  if (!c.lent) return false;
  if (!FEntityEngine::isLiveEngine(c.engine) || !c.engine->isCurrent(c.entityId, c.generation)) return true;
  const FVisualData& v = visualsOf(c.engine, c.entityId);
  return !(v.hasSceneProp && v.sceneProp == c.obj);
}

void makeCopy(Copy& c, const std::shared_ptr<plat::Template>& tmpl) {
  if (c.obj.alive() && !c.lent) SceneObject::destroy(c.obj);
  c = Copy{};
  SceneObject obj = SceneObject::instantiate(tmpl, plat::Vector3{}, plat::Quaternion::identity());
  if (!obj.alive()) {
    plat::Log::warningF("ParticleBurst: the template \"{0}\" gave no object", {tmpl->path()});
    return;
  }
  // A short name: the engine's own ("Ent. <id> sceneProp") would cost a string on the heap per burst.
  obj.setName("Burst");
  // Each emitter's particle store is made now, not at the first lend.
  forEachEmitter(obj.transform(), [](ParticleSystem& ps) {
    ps.play();
    ps.stop(true);
  });
  obj.setActive(false);
  c.obj = obj;
}

Pool* findPool(const plat::Template* key) {
  for (Pool& p : g_pools)
    if (p.key == key && !p.tmpl.expired()) return &p;
  return nullptr;
}

Pool* makePool(const std::shared_ptr<plat::Template>& tmpl) {
  if (!plat::Engine::initialized()) return nullptr;
  if (!g_poolReset.registered) {
    plat::Engine::addSystem(&g_poolReset);
    g_poolReset.registered = true;
  }
  for (Pool& p : g_pools) {
    if (p.key && !p.tmpl.expired()) continue;
    // A pool whose template went: its copies on the shelf go too (lent ones go with their entities).
    for (Copy& c : p.copies)
      if (!c.lent && c.obj.alive()) SceneObject::destroy(c.obj);
    p = Pool{};
    p.key = tmpl.get();
    p.tmpl = tmpl;
    for (Copy& c : p.copies) makeCopy(c, tmpl);
    return &p;
  }
  plat::Log::warningF("ParticleBurst: no room for a pool of \"{0}\" ({1} effect templates at most)",
                      {tmpl->path(), ParticleBurst::kPooledEffects});
  return nullptr;
}

// Switched off and back on the shelf. The entity (when it still holds the copy) lets go of it first, so
// removing the entity does not destroy it.
void shelve(Copy& c) {
  if (c.lent && FEntityEngine::isLiveEngine(c.engine) && c.engine->isCurrent(c.entityId, c.generation))
    c.engine->releaseEntitySceneProp(c.entityId, c.obj);
  forEachEmitter(c.obj.transform(), [](ParticleSystem& ps) { ps.stop(true); });
  c.obj.setActive(false);
  c.engine = nullptr;
  c.entityId = -1;
  c.generation = 0;
  c.lent = false;
  c.oneShot = false;
}

bool finished(const Copy& c) {
  bool alive = false;
  forEachEmitter(c.obj.transform(), [&alive](const ParticleSystem& ps) { alive = alive || ps.isAlive(); });
  return !alive;
}

// A copy on the shelf, or null when all are out.
Copy* lend(Pool& pool, const std::shared_ptr<plat::Template>& tmpl) {
  for (Copy& c : pool.copies)
    if (!c.lent && c.obj.alive()) return &c;
  for (Copy& c : pool.copies) {
    if (!lost(c)) continue;
    makeCopy(c, tmpl);  // allocates, but only after an engine destroyed copies with their entities
    if (c.obj.alive()) return &c;
  }
  // A one-shot whose removal never came (the bus dropped its timed events) and that shows nothing now.
  for (Copy& c : pool.copies) {
    if (!c.lent || !c.oneShot || !finished(c)) continue;
    FEntityEngine* engine = c.engine;
    const int id = c.entityId;
    const int generation = c.generation;
    shelve(c);
    engine->removeEntity(id, generation);
    return &c;
  }
  return nullptr;
}

// The copy lent to that entity back on the shelf; false when it has none from a pool.
bool takeBack(FEntityEngine* engine, int id, int generation) {
  for (Pool& p : g_pools)
    for (Copy& c : p.copies)
      if (c.lent && c.engine == engine && c.entityId == id && c.generation == generation) {
        if (lost(c)) return false;  // the entity holds another model: the engine sees to it
        shelve(c);
        return true;
      }
  return false;
}

}  // namespace

ParticleBurst::ParticleBurst(FEntityEngine* entityEngine, const std::shared_ptr<plat::Template>& tmpl,
                             plat::Vector3 position, float duration)
    : p_engine(entityEngine) {
  if (!entityEngine) return;
  Copy* copy = nullptr;
  if (tmpl) {
    Pool* pool = findPool(tmpl.get());
    if (!pool) pool = makePool(tmpl);
    if (pool) copy = lend(*pool, tmpl);
    if (!copy) {
      if (pool)
        plat::Log::warningF("ParticleBurst: all {0} copies of \"{1}\" are out; no burst",
                            {kCopiesPerEffect, tmpl->path()});
      return;
    }
  }
  entityId = entityEngine->addEntity(EntityType::Effect);
  if (entityId < 0) return;  // a full engine: no effect (the copy stays on the shelf)
  generation = entityEngine->generationOf(entityId);
  entityEngine->setEntityPosition(entityId, position);
  if (copy) {
    // The copy becomes the entity's model, as createEntitySceneProp would make it: scale 1 (an item's
    // burst scales its entity), the engine's layer, at the entity's position.
    entityEngine->lendEntitySceneProp(entityId, copy->obj, 1);
    copy->obj.transform().setPosition(position);
    forEachEmitter(copy->obj.transform(), [](ParticleSystem& ps) {
      ps.stop(true);
      ps.play();
    });
    copy->obj.setActive(true);
    copy->engine = entityEngine;
    copy->entityId = entityId;
    copy->generation = generation;
    copy->lent = true;
    copy->oneShot = duration > 0;
    m_go = copy->obj;
  }
  if (duration > 0)
    MkEventManager::dispatchDelayedEvent(MkEventType::Effect, "remove game entity", entityId, 0.0f,
                                         plat::Vector3{static_cast<float>(generation), 0, 0}, duration);
}

void ParticleBurst::preparePool(const std::shared_ptr<plat::Template>& tmpl) {
  if (!tmpl) return;
  Pool* pool = findPool(tmpl.get());
  if (!pool) {
    makePool(tmpl);
    return;
  }
  for (Copy& c : pool->copies)
    if (lost(c)) makeCopy(c, tmpl);
}

int ParticleBurst::lentCopies(const std::shared_ptr<plat::Template>& tmpl) {
  const Pool* pool = tmpl ? findPool(tmpl.get()) : nullptr;
  int n = 0;
  if (pool)
    for (const Copy& c : pool->copies) n += c.lent && !lost(c);
  return n;
}

bool ParticleBurst::alive() const {
  return p_engine && FEntityEngine::isLiveEngine(p_engine) && p_engine->isCurrent(entityId, generation);
}

void ParticleBurst::remove() {
  if (alive()) {
    takeBack(p_engine, entityId, generation);
    p_engine->removeEntity(entityId, generation);
  }
  entityId = -1;
  m_go = plat::SceneObject{};
}

void ParticleBurst::setPosition(plat::Vector3 position) {
  if (alive()) p_engine->setEntityPosition(entityId, position);
}

bool ParticleBurst::removeScheduled(FEntityEngine* engine, const CEvent& event) {
  if (!engine || !FEntityEngine::isLiveEngine(engine)) return false;
  const int id = event.m_int;
  const int generation = static_cast<int>(event.m_vector3.x);
  if (generation > 0) {
    // Only the occupant the event names gives its copy back; a late removal leaves a re-lent one alone.
    if (engine->isCurrent(id, generation)) takeBack(engine, id, generation);
    return engine->removeEntity(id, generation);
  }
  if (!engine->isAlive(id)) {
    plat::Log::infoF("remove game entity: entity {0} is already gone", {id});
    return false;
  }
  takeBack(engine, id, engine->generationOf(id));
  engine->removeEntity(id);
  return true;
}
