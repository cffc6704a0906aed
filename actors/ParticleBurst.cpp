#include "actors/ParticleBurst.h"

#include "engine2d/FEntityEngine.h"
#include "frame/MkEventManager.h"
#include "platform/core/Log.h"

ParticleBurst::ParticleBurst(FEntityEngine* entityEngine, const std::shared_ptr<plat::Template>& tmpl,
                             plat::Vector3 position, float duration)
    : p_engine(entityEngine) {
  if (!entityEngine) return;
  entityId = entityEngine->addEntity(EntityType::Effect);
  if (entityId < 0) return;  // a full engine: no effect
  generation = entityEngine->generationOf(entityId);
  entityEngine->setEntityPosition(entityId, position);
  // A short name: the engine's own ("Ent. <id> sceneProp") would cost a string on the heap per burst.
  m_go = entityEngine->createEntitySceneProp(entityId, tmpl, 1, "Burst");
  if (duration > 0)
    MkEventManager::dispatchDelayedEvent(MkEventType::Effect, "remove game entity", entityId, 0.0f,
                                         plat::Vector3{static_cast<float>(generation), 0, 0}, duration);
}

bool ParticleBurst::alive() const {
  return p_engine && FEntityEngine::isLiveEngine(p_engine) && p_engine->isCurrent(entityId, generation);
}

void ParticleBurst::remove() {
  if (alive()) p_engine->removeEntity(entityId, generation);
  entityId = -1;
}

void ParticleBurst::setPosition(plat::Vector3 position) {
  if (alive()) p_engine->setEntityPosition(entityId, position);
}

bool ParticleBurst::removeScheduled(FEntityEngine* engine, const CEvent& event) {
  if (!engine || !FEntityEngine::isLiveEngine(engine)) return false;
  const int id = event.m_int;
  const int generation = static_cast<int>(event.m_vector3.x);
  if (generation > 0) return engine->removeEntity(id, generation);
  if (!engine->isAlive(id)) {
    plat::Log::infoF("remove game entity: entity {0} is already gone", {id});
    return false;
  }
  engine->removeEntity(id);
  return true;
}
