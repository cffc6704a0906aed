/*
 * Keeps a logic object and its entity record from outliving each other's pointers: deletion clears
 * the record's link, and a deleted engine is not touched.
 */
#include "engine2d/FEntityEngine.h"
#include "engine2d/IEntityLogic.h"

BasicLogic::~BasicLogic() {
  // Deleted while still attached: the record must not keep pointing here.
  if (m_entityId >= 0 && FEntityEngine::isLiveEngine(p_entityEngine)) p_entityEngine->detachEntityLogic(m_entityId, this);
}

bool BasicLogic::attachedToLiveEntity() const {
  if (!FEntityEngine::isLiveEngine(p_entityEngine) || !p_entityEngine->isAlive(m_entityId)) return false;
  // The slot may have a new occupant by now, so a live id alone proves nothing.
  return p_entityEngine->m_entities[static_cast<size_t>(m_entityId)].logicObject == this;
}

BasicEntity::~BasicEntity() {
  if (m_entityId >= 0 && FEntityEngine::isLiveEngine(m_entityEngine)) m_entityEngine->detachEntityLogic(m_entityId, this);
}

void BasicEntity::destroy() {
  if (!FEntityEngine::isLiveEngine(m_entityEngine)) return;
  m_entityEngine->removeEntity(m_entityId);
  // With -1 the destructor has nothing left to detach.
  m_entityId = -1;
}
