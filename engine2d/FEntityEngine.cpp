// The entity engine: the table, logic objects, visuals, transforms, colours, the update pass and the
// spring constraints. Tweens, physics parts and touch areas live in FEntityTweens.cpp,
// FEntityPhysics.cpp and FEntityTouches.cpp.
#include "engine2d/FEntityEngine.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "engine2d/FSpriteEngine.h"
#include "engine2d/ToolBox.h"
#include "engine2d/AliveList.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Render.h"
#include "platform/core/Resources.h"

using plat::Color;
using plat::Quaternion;
using plat::SceneObject;
using plat::Vector3;

namespace {

size_t idx(int i) { return static_cast<size_t>(i); }

// Two vectors closer than this (squared) count as equal.
constexpr float kSameSqr = 1e-10f;
// That is a distance below 0.00001. The rotation and visual updates use it to skip writes that
// would change nothing noticeable.
bool same(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < kSameSqr; }

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Construction

FEntityEngine::FEntityEngine(int maxEntityAmount, plat::Camera* camera, int layer)
    : m_tweener(2 * std::max(maxEntityAmount, 0)) {
  // The tweener already got a clamped count, because member initialisers run before this check;
  // the table itself is clamped here.
  if (maxEntityAmount < 0) {
    plat::Log::errorF("FEntityEngine: a table of {0} entities makes no sense; it gets none", {maxEntityAmount});
    maxEntityAmount = 0;
  }
  if (layer < 0 || layer > 31) {
    plat::Log::errorF("FEntityEngine: layer {0} is not a layer (0 to 31); using 0", {layer});
    layer = 0;
  }
  m_maxEntities = maxEntityAmount;
  m_camera = camera;
  // The object handle is kept beside the raw pointer so that camera() can tell when the camera has
  // been destroyed.
  m_cameraObject = camera ? camera->object() : SceneObject{};
  m_layer = layer;
  m_transformHelper = SceneObject::create("FEntityEngineTransformHelper", Vector3{0, 0, 0}, Quaternion::identity());

  const size_t n = idx(maxEntityAmount);
  m_entities.resize(n);
  m_freeList.resize(n);
  m_aliveList.assign(n, -1);
  for (int i = 0; i < maxEntityAmount; ++i) {
    // Ids are taken from the end of this list, so a fresh table of 100 hands out 99 first and 0
    // last.
    m_freeList[idx(i)] = i;
    FEntity& e = m_entities[idx(i)];
    // Every part's first storage is reserved here, so attaching parts in play allocates nothing.
    e.visualData.anchorList.assign(idx(initialAnchorSpace), FEntityAnchorSprite{});
    e.tweens.assign(idx(tweenListStep), FEntityTween{});
    e.collisionData.collisionZones.assign(1, FCollisionZone{});
  }
  m_freeCount = maxEntityAmount;
  m_aliveCount = 0;
  // Snapshot storage for the walk in update(), sized once for a full table so that the pass itself
  // need not allocate.
  m_passIds.assign(n, -1);
  m_passGens.assign(n, 0);
  m_sortKeys.assign(n, 0.0f);
  m_sweepIds.assign(n, -1);
  m_sweepGens.assign(n, 0);
  if (s_liveEngineCount < kMaxLiveEngines)
    s_liveEngines[s_liveEngineCount++] = this;
  else
    plat::Log::errorF("FEntityEngine: more than {0} engines at once; logics deleted before this one cannot detach",
                      {kMaxLiveEngines});
}

FEntityEngine::~FEntityEngine() {
  // Leaving the register comes first: from here on isLiveEngine says no, so the destructor of a
  // logic no longer calls back into this engine. The last entry fills the gap, as the order of the
  // register does not matter.
  for (int i = 0; i < s_liveEngineCount; ++i) {
    if (s_liveEngines[i] != this) continue;
    s_liveEngines[i] = s_liveEngines[--s_liveEngineCount];
    s_liveEngines[s_liveEngineCount] = nullptr;
    break;
  }
  for (int i = 0; i < m_maxEntities; ++i) {
    FEntity& e = at(i);
    if (!e.alive) continue;
    if (e.hasLogicObject && e.logicObject) {
      IEntityLogic* logic = e.logicObject;
      // The record lets go before the logic is told, so whatever entityLost does finds no link to
      // the logic here any more.
      e.logicObject = nullptr;
      e.hasLogicObject = false;
      logic->entityLost(i);
      // A logic that names another engine by now keeps that link.
      if (logic->entityEngine() == this) logic->setEntityEngine(nullptr);
    }
    // The 3D objects are the engine's; sprite engines may be gone already, so anchors are left to them.
    if (e.hasVisualData && e.visualData.hasSceneProp && plat::Engine::initialized())
      SceneObject::destroy(e.visualData.sceneProp);
  }
  if (plat::Engine::initialized() && m_transformHelper.alive()) SceneObject::destroy(m_transformHelper);
}

// Compares addresses without reading through the pointer, so it can be asked about an engine that
// has already been deleted. That is what lets a logic's destructor run after its engine is gone.
bool FEntityEngine::isLiveEngine(const FEntityEngine* engine) {
  if (!engine) return false;
  for (int i = 0; i < s_liveEngineCount; ++i)
    if (s_liveEngines[i] == engine) return true;
  return false;
}

// The raw pointer is handed out only while the camera's scene object is alive; the result is null
// when no camera was given or its object is gone.
plat::Camera* FEntityEngine::camera() const { return m_cameraObject.alive() ? m_camera : nullptr; }

// Gate of the public operations: it logs which operation got a bad id and returns false. The Impl
// variants do not call it and rely on their caller having a valid id. Id -1 has its own message
// because that is what addEntity returns when the table is full.
bool FEntityEngine::checkEntity(int id, const char* operation) const {
  if (!inTable(id)) {
    if (id == -1)
      plat::Log::errorF("FEntityEngine.{0}: entity id -1 (no entity)", {operation});
    else
      plat::Log::errorF("FEntityEngine.{0}: entity id {1} is outside the table of {2}", {operation, id, m_maxEntities});
    return false;
  }
  if (!at(id).alive) {
    plat::Log::errorF("FEntityEngine.{0}: entity {1} is not alive", {operation, id});
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------------
// The table

int FEntityEngine::addEntity(EntityType type) {
  if (m_freeCount <= 0) return -1;
  // The id freed last is reused first: after entity 7 is removed, the next addEntity returns 7
  // again with its generation one higher. An id kept for later use therefore needs the generation
  // beside it.
  const int id = m_freeList[idx(--m_freeCount)];
  FEntity& e = at(id);
  e.alive = true;
  e.type = type;
  e.hasLogicObject = e.hasSimplePhysicsData = e.hasSimpleCollisionData = e.hasVisualData = e.hasTouchData = false;
  e.logicObject = nullptr;
  e.scale = 1;
  e.rotation = Vector3{0, 0, 0};
  e.position = Vector3{0, 0, 0};
  e.zValue = 0;
  // The colour a former occupant was given is not this entity's.
  e.visualData.colorSet = e.visualData.alphaSet = false;
  ++e.generation;
  // New entities go to the end of the list, and update() walks it from the end, so they run before
  // older ones until a sort by order value rearranges them.
  m_aliveList[idx(m_aliveCount++)] = id;
  return id;
}

int FEntityEngine::addEntity(EntityType type, Vector3 position) { return addEntity(type, position, false); }

int FEntityEngine::addEntity(EntityType type, Vector3 position, bool hasSimplePhysics) {
  const int id = addEntity(type);
  if (id < 0) return -1;
  if (hasSimplePhysics) initSimpleEntityPhysics(id);
  // Written after the physics part is attached, and directly into the record, since the entity has
  // no visuals yet that would have to follow.
  at(id).position = position;
  return id;
}

// The logic is not told about this removal, unlike in loseEntity; this is the form
// BasicEntity::destroy uses when the logic itself gives up its entity.
void FEntityEngine::removeEntity(int id) {
  if (!checkEntity(id, "removeEntity")) return;
  removeEntityImpl(id);
}

// For requests made earlier on behalf of one occupant. A removal meant for entity 5 of generation
// 3 that finds generation 4 in the slot leaves the new occupant alone and returns false; this is
// an expected case, so it is logged as information and not as an error.
bool FEntityEngine::removeEntity(int id, int generation) {
  if (!inTable(id)) {
    checkEntity(id, "removeEntity");
    return false;
  }
  if (!isCurrent(id, generation)) {
    plat::Log::infoF("FEntityEngine.removeEntity: entity {0} of generation {1} is already gone; nothing removed",
                     {id, generation});
    return false;
  }
  removeEntityImpl(id);
  return true;
}

void FEntityEngine::removeEntityImpl(int id) {
  FEntity& e = at(id);
  // A second removal has to stop here, or the id would enter the free list twice and two later
  // entities would share one slot.
  if (!e.alive) return;
  e.alive = false;
  m_freeList[idx(m_freeCount++)] = id;
  removeFromAliveList(m_aliveList, m_aliveCount, id);
  // Tweens still running for the old occupant would otherwise write their values into the next one
  // that gets this id.
  removeEntityTweensImpl(id);
  if (e.hasVisualData) removeEntityVisualsImpl(id);
  // A finger that held the old occupant must not carry over.
  if (e.hasTouchData) initEntityTouchDataImpl(id);
  // The record keeps no pointer to a logic that is no longer its own.
  e.logicObject = nullptr;
  e.hasLogicObject = false;
  // From now on debug() prints nothing.
  firstRemovalDone = true;
}

// Removal that the engine decides on, not the logic: clear() and the update pass use it. The
// pointer is read first because removeEntityImpl clears it, and entityLost comes last, so the
// logic is told when the slot is already free and its sprites and 3D object are gone.
void FEntityEngine::loseEntity(int id) {
  FEntity& e = at(id);
  IEntityLogic* logic = e.hasLogicObject ? e.logicObject : nullptr;
  removeEntityImpl(id);
  if (logic) logic->entityLost(id);
}

int FEntityEngine::getAmountOfEntitiesWithType(EntityType type) const {
  int n = 0;
  for (int i = 0; i < m_aliveCount; ++i) {
    const int id = m_aliveList[idx(i)];
    if (id >= 0 && at(id).type == type) ++n;
  }
  return n;
}

void FEntityEngine::clear() {
  // Goes through the table instead of the alive list, because each removal shifts the entries of
  // that list.
  for (int i = 0; i < m_maxEntities; ++i)
    if (at(i).alive) loseEntity(i);
}

void FEntityEngine::destroy() {
  // Entities go first, so their logics are told while the helper object still exists.
  clear();
  if (m_transformHelper.alive()) SceneObject::destroy(m_transformHelper);
  // The emptied handle keeps the destructor from destroying the helper a second time.
  m_transformHelper = SceneObject{};
}

// ---------------------------------------------------------------------------------------------------
// The update pass

void FEntityEngine::update() {
  // 1. The order values, when one changed.
  if (m_sortByZValue) {
    // The order values are copied into a table parallel to the ids for sortTable. The flag is
    // raised by setEntityOrder alone, so an entity added later stays at the end of the list,
    // whatever its zValue, until the next such call.
    const int n = m_aliveCount;
    for (int i = 0; i < n; ++i) m_sortKeys[idx(i)] = at(m_aliveList[idx(i)]).zValue;
    ToolBox::sortTable(std::span<int>(m_aliveList.data(), idx(n)), std::span<float>(m_sortKeys.data(), idx(n)));
    m_sortByZValue = false;
  }

  // 2-3. Tweens: step the pool, then write the values into the entities (tweens have no callbacks, so
  //      the live list stays as it is meanwhile).
  m_tweener.update();
  for (int i = 0, n = m_aliveCount; i < n; ++i) {
    const int id = m_aliveList[idx(i)];
    if (id >= 0 && at(id).tweenAmount > 0) getTweenedValuesImpl(id);
  }

  // 4. Logic, touches and visuals, newest first, over the list as it was when the walk began.
  const int n = m_aliveCount;
  // Logics may add and remove entities during the walk, which changes the alive list, so the walk
  // uses this copy. Entities added meanwhile are not in it and get their first update in the next
  // pass.
  for (int i = 0; i < n; ++i) {
    const int id = m_aliveList[idx(i)];
    m_passIds[idx(i)] = id;
    m_passGens[idx(i)] = id >= 0 ? at(id).generation : 0;
  }
  for (int i = n - 1; i >= 0; --i) {
    const int id = m_passIds[idx(i)];
    const int gen = m_passGens[idx(i)];
    // If slot 4 was noted with generation 7, then removed and filled again during the pass, it now
    // has generation 8 and is skipped.
    if (id < 0 || !isCurrent(id, gen)) continue;  // removed during the pass (or its slot reused)
    FEntity& e = at(id);
    if (e.hasVisualData && e.visualData.hasSceneProp && !e.visualData.sceneProp.alive()) {
      // Its 3D object was destroyed elsewhere (with its scene, say): the entity goes with it.
      loseEntity(id);
      continue;
    }
    // Flattens the entity before its logic runs, so the logic starts from z 0; a z that the logic
    // sets itself lasts until the next pass.
    if (m_ignoreZAxis) {
      e.position.z = 0;
      if (e.hasSimplePhysicsData) e.simplePhysicsData.velocity.z = 0;
    }
    if (e.hasLogicObject && e.logicObject) {
      e.logicObject->update();
      if (!isCurrent(id, gen)) continue;  // the logic removed its entity
      // The logic is tested again because its own update may have detached it. Touch areas of
      // entities without a logic are not processed here, as there would be nobody to receive the
      // events.
      if (e.hasTouchData && e.hasLogicObject && e.logicObject) {
        updateTouchesImpl(id);
        if (!isCurrent(id, gen)) continue;  // removed by its touch handler
      }
    }
    // Comes last so that the picture shows the position the logic and the touch handler have just
    // set, not that of the frame before.
    if (e.hasVisualData) updateVisualsImpl(id);
  }

  // 5. Springs.
  if (m_useConstraints) updateConstraints();
}

// ---------------------------------------------------------------------------------------------------
// Logic

void FEntityEngine::initEntityLogic(int id, IEntityLogic* logicObject) {
  if (!checkEntity(id, "initEntityLogic")) return;
  if (!logicObject) {
    plat::Log::errorF("FEntityEngine.initEntityLogic: no logic object given for entity {0}", {id});
    return;
  }
  FEntity& e = at(id);
  e.hasLogicObject = true;
  e.logicObject = logicObject;
  // Id and engine are set before init(), so init() can already work on its entity. A logic
  // attached earlier is replaced without being told.
  logicObject->setEntityId(id);
  logicObject->setEntityEngine(this);
  logicObject->init();
}

void FEntityEngine::detachEntityLogic(int id, const IEntityLogic* logicObject) {
  if (!inTable(id) || !logicObject) return;
  FEntity& e = at(id);
  // A logic that was replaced on this entity, or whose slot has a new occupant, must not cut the
  // present logic off. The pointer passed in is just compared, since it comes from an object in
  // the middle of its destruction.
  if (!e.alive || e.logicObject != logicObject) return;
  e.logicObject = nullptr;
  e.hasLogicObject = false;
  plat::Log::infoF("FEntityEngine: the logic of entity {0} was deleted while attached; the entity stays without logic",
                   {id});
}

// ---------------------------------------------------------------------------------------------------
// Visuals

void FEntityEngine::initEntityVisuals(int id) {
  if (!checkEntity(id, "initEntityVisuals")) return;
  // Attaching again starts afresh; what the part showed goes rather than being orphaned.
  if (at(id).hasVisualData) removeEntityVisualsImpl(id);
  initEntityVisualsImpl(id);
}

// Overwrites the anchors and the 3D object without releasing them, so the caller must have removed
// them or know that the part was not attached.
void FEntityEngine::initEntityVisualsImpl(int id) {
  FVisualData& v = at(id).visualData;
  at(id).hasVisualData = true;
  v.scale = 1;
  v.sceneProp = SceneObject{};
  v.hasSceneProp = false;
  v.scenePropInitialScale = 1;
  v.anchorCount = 0;
  v.rendererWarned = false;
  // A colour given before the part is attached stays. Channels never given start white and opaque, so a
  // fade of an entity that was never coloured does not also blacken it.
  if (!v.colorSet) v.color.r = v.color.g = v.color.b = 1;
  if (!v.alphaSet) v.color.a = 1;
}

SceneObject FEntityEngine::createEntitySceneProp(int id, const std::shared_ptr<plat::Template>& tmpl,
                                                 float initialScale) {
  if (!checkEntity(id, "createEntitySceneProp")) return SceneObject{};
  const std::string name = "Ent. " + std::to_string(id) + " sceneProp";
  return createEntitySceneProp(id, tmpl, initialScale, name);
}

SceneObject FEntityEngine::createEntitySceneProp(int id, const std::shared_ptr<plat::Template>& tmpl,
                                                 float initialScale, std::string_view name) {
  if (!checkEntity(id, "createEntitySceneProp")) return SceneObject{};
  FEntity& e = at(id);
  if (!e.hasVisualData) initEntityVisualsImpl(id);
  FVisualData& v = e.visualData;
  if (v.hasSceneProp && v.sceneProp.alive()) SceneObject::destroy(v.sceneProp);  // one 3D object per entity

  SceneObject obj;
  if (!tmpl) {
    obj = SceneObject::create(name);
  } else {
    obj = SceneObject::instantiate(tmpl, e.position, Quaternion::identity());
    // The previous 3D object is already destroyed at this point, so the record has to be emptied.
    // Were hasSceneProp left true with a dead object, the next update() would remove the whole
    // entity.
    if (!obj.alive()) {
      plat::Log::warningF("FEntityEngine.createEntitySceneProp: the template \"{0}\" gave no object for entity {1}",
                          {tmpl->path(), id});
      v.sceneProp = SceneObject{};
      v.hasSceneProp = false;
      return SceneObject{};
    }
    obj.setName(name);
  }
  obj.setLayer(m_layer);
  v.sceneProp = obj;
  v.scenePropInitialScale = initialScale;
  v.hasSceneProp = true;
  v.rendererWarned = false;
  // Puts the physical scale back to 1 and through it sizes the object: with initialScale 2 and a
  // visual scale of 1.5, its local scale becomes 3.
  setEntityPhysicalScaleImpl(id, 1);
  return obj;
}

// The entity first drops what it showed so far, sprites included. The lent object is then treated
// like one of its own and is destroyed with the entity unless releaseEntitySceneProp takes it back
// before.
void FEntityEngine::lendEntitySceneProp(int id, SceneObject obj, float initialScale) {
  if (!checkEntity(id, "lendEntitySceneProp")) return;
  initEntityVisuals(id);
  FVisualData& v = at(id).visualData;
  v.sceneProp = obj;
  v.hasSceneProp = true;
  v.scenePropInitialScale = initialScale;
  obj.setLayer(m_layer);
  setEntityPhysicalScaleImpl(id, 1);
}

void FEntityEngine::releaseEntitySceneProp(int id, SceneObject obj) {
  if (!checkEntity(id, "releaseEntitySceneProp")) return;
  FEntity& e = at(id);
  if (!e.hasVisualData) return;
  FVisualData& v = e.visualData;
  // An object the entity does not hold is ignored. Clearing the flag with the handle matters:
  // update() then no longer ties the life of the entity to the object, and removal leaves the
  // object alone.
  if (v.hasSceneProp && v.sceneProp == obj) {
    v.sceneProp = SceneObject{};
    v.hasSceneProp = false;
  }
}

void FEntityEngine::addEntitySprite(int id, int spriteId, FSpriteEngine* engine) {
  if (!checkEntity(id, "addEntitySprite")) return;
  if (!engine) {
    plat::Log::errorF("FEntityEngine.addEntitySprite: no sprite engine given for entity {0}", {id});
    return;
  }
  if (!engine->isAlive(spriteId)) {
    plat::Log::errorF("FEntityEngine.addEntitySprite: sprite {0} is not a live sprite of its engine (entity {1})",
                      {spriteId, id});
    return;
  }
  bool anchorFailed = false;
  addEntitySpriteImpl(id, spriteId, engine, &anchorFailed);
}

// Hangs the sprite under the entity's anchor in that engine, making the anchor when there is none
// yet. An entity thus has one anchor per sprite engine, and moving, turning or scaling the anchors
// is enough to carry its sprites along.
void FEntityEngine::addEntitySpriteImpl(int id, int spriteId, FSpriteEngine* engine, bool* anchorFailed) {
  FEntity& e = at(id);
  if (!e.hasVisualData) initEntityVisualsImpl(id);
  FVisualData& v = e.visualData;
  for (int i = 0; i < v.anchorCount; ++i) {
    const FEntityAnchorSprite& a = v.anchorList[idx(i)];
    if (a.engine != engine) continue;
    if (a.anchorId < 0) return;
    engine->addChildToSprite(a.anchorId, spriteId, true, true, true, true);
    engine->setSpriteBillboarding(spriteId, false);
    return;
  }
  // The first sprite in this engine: a hidden anchor at the entity's position.
  const int anchor = engine->addSprite(e.position, FFrame{0, 0, 0, 0});
  // Reported through the flag so that createEntitySprite can take back the sprite it has just
  // made; the list of anchors is unchanged.
  if (anchor < 0) {
    *anchorFailed = true;
    return;
  }
  // Grows with one slot to spare: with 2 anchors in a list of 2 it becomes 4 long.
  if (v.anchorCount >= static_cast<int>(v.anchorList.size())) v.anchorList.resize(idx(v.anchorCount + 2));
  v.anchorList[idx(v.anchorCount)] = FEntityAnchorSprite{anchor, engine};
  engine->setSpriteVisibility(anchor, false, false);
  engine->setSpriteBillboarding(anchor, false);
  ++v.anchorCount;
  engine->addChildToSprite(anchor, spriteId, true, true, true, true);
  engine->setSpriteBillboarding(spriteId, false);
}

int FEntityEngine::createEntitySprite(int id, FSpriteEngine* engine, Vector3 localPos, const FFrame& frame) {
  if (!checkEntity(id, "createEntitySprite")) return -1;
  if (!engine) {
    plat::Log::errorF("FEntityEngine.createEntitySprite: no sprite engine given for entity {0}", {id});
    return -1;
  }
  const int sprite = engine->addSprite(at(id).position, frame);
  if (sprite < 0) return -1;
  bool anchorFailed = false;
  addEntitySpriteImpl(id, sprite, engine, &anchorFailed);
  if (anchorFailed) {
    // No room for the anchor: the sprite would hang loose, so it goes again.
    engine->removeSprite(sprite);
    return -1;
  }
  // The offset can be set only now, as a position relative to the anchor; before the sprite had a
  // parent it stood at the entity's own position.
  engine->setSpritePosition(sprite, localPos, true);
  return sprite;
}

void FEntityEngine::removeEntityVisuals(int id) {
  if (!checkEntity(id, "removeEntityVisuals")) return;
  if (!at(id).hasVisualData) return;
  removeEntityVisualsImpl(id);
}

// The part itself stays attached: hasVisualData, the scale and the colour keep their values, and
// sprites added later go into the same part.
void FEntityEngine::removeEntityVisualsImpl(int id) {
  FVisualData& v = at(id).visualData;
  for (int i = 0; i < v.anchorCount; ++i) {
    FEntityAnchorSprite& a = v.anchorList[idx(i)];
    if (a.engine && a.engine->isAlive(a.anchorId)) a.engine->removeSprite(a.anchorId);  // children go with it
    a = FEntityAnchorSprite{};
  }
  // The anchors are forgotten too, so no later call reaches sprite ids their engines hand out again.
  v.anchorCount = 0;
  // This also destroys a lent object that was not released before.
  if (v.sceneProp.alive()) SceneObject::destroy(v.sceneProp);
  v.sceneProp = SceneObject{};
  v.hasSceneProp = false;
}

void FEntityEngine::updateVisuals(int id) {
  if (!checkEntity(id, "updateVisuals")) return;
  if (!at(id).hasVisualData) return;
  updateVisualsImpl(id);
}

void FEntityEngine::updateVisualsImpl(int id) {
  FEntity& e = at(id);
  FVisualData& v = e.visualData;
  for (int i = 0; i < v.anchorCount; ++i) {
    const FEntityAnchorSprite& a = v.anchorList[idx(i)];
    if (!a.engine || !a.engine->isAlive(a.anchorId)) continue;
    // Writes to the sprite engine only when the anchor is out of place, so entities at rest cost a
    // comparison.
    if (!same(a.engine->sprite(a.anchorId).globalPos, e.position)) a.engine->setSpritePosition(a.anchorId, e.position, false);
  }
  if (v.hasSceneProp && v.sceneProp.alive()) v.sceneProp.transform().setPosition(e.position);
}

// The size is not stored in the record, so the next change of the physical or visual scale
// replaces it.
void FEntityEngine::resizeEntitySprites(int id, float size) {
  if (!checkEntity(id, "resizeEntitySprites")) return;
  if (!at(id).hasVisualData) return;
  resizeEntitySpritesImpl(id, size);
}

// The size is the finished product of physical and visual scale, not a factor on the present size.
void FEntityEngine::resizeEntitySpritesImpl(int id, float size) {
  FVisualData& v = at(id).visualData;
  for (int i = 0; i < v.anchorCount; ++i) {
    const FEntityAnchorSprite& a = v.anchorList[idx(i)];
    if (!a.engine || !a.engine->isAlive(a.anchorId)) continue;
    a.engine->setSpriteChildScale(a.anchorId, size);
    a.engine->setSpriteScale(a.anchorId, size);
  }
}

// ---------------------------------------------------------------------------------------------------
// Position, rotation, scale

void FEntityEngine::setEntityPosition(int id, Vector3 position) {
  if (!checkEntity(id, "setEntityPosition")) return;
  // Changes just the record. Sprites and 3D object follow at the entity's turn in update(), or at
  // once through updateVisuals().
  at(id).position = position;
}

void FEntityEngine::moveEntity(int id, Vector3 change) {
  if (!checkEntity(id, "moveEntity")) return;
  at(id).position += change;
}

void FEntityEngine::setEntityRotation(int id, Vector3 rot) {
  if (!checkEntity(id, "setEntityRotation")) return;
  setEntityRotationImpl(id, rot);
}

void FEntityEngine::rotateEntity(int id, Vector3 rot) {
  if (!checkEntity(id, "rotateEntity")) return;
  // The Euler angles are added axis by axis without wrapping: 350 degrees plus 20 is stored as
  // 370.
  setEntityRotationImpl(id, at(id).rotation + rot);
}

void FEntityEngine::setEntityRotationImpl(int id, Vector3 rot) {
  FEntity& e = at(id);
  // A turn below the threshold is not stored either, so the record and the visuals keep showing
  // the same rotation.
  if (same(rot, e.rotation)) return;
  e.rotation = rot;
  // The spheres turn with the entity whether or not it shows anything.
  if (e.hasSimpleCollisionData) calculateAllCollisionZoneRotationsImpl(id);
  if (!e.hasVisualData) return;
  FVisualData& v = e.visualData;
  for (int i = 0; i < v.anchorCount; ++i) {
    const FEntityAnchorSprite& a = v.anchorList[idx(i)];
    if (!a.engine || !a.engine->isAlive(a.anchorId)) continue;
    a.engine->setSpriteChildRotation(a.anchorId, rot);
    a.engine->setSpriteRotation(a.anchorId, rot);
  }
  if (v.hasSceneProp && v.sceneProp.alive()) v.sceneProp.transform().setRotation(Quaternion::euler(rot));
}

void FEntityEngine::setEntityPhysicalScale(int id, float scale) {
  if (!checkEntity(id, "setEntityPhysicalScale")) return;
  setEntityPhysicalScaleImpl(id, scale);
}

void FEntityEngine::setEntityPhysicalScaleImpl(int id, float scale) {
  FEntity& e = at(id);
  e.scale = scale;
  if (e.hasSimpleCollisionData) {
    // Zone offsets and the bounding radius both contain the physical scale, so they have to be
    // worked out again or collisions would go on with the old size.
    calculateAllCollisionZoneRotationsImpl(id);
    calculateCollisionMeshBBImpl(id);
  }
  // The visual scale is passed in unchanged; the call is there to multiply it with the new
  // physical scale and resize the picture.
  if (e.hasVisualData) setEntityVisualScaleImpl(id, e.visualData.scale);
}

float FEntityEngine::getEntityPhysicalScale(int id) const {
  // A bad id gives 0, which is also a legal scale, so the result alone does not reveal the error.
  if (!checkEntity(id, "getEntityPhysicalScale")) return 0;
  return at(id).scale;
}

void FEntityEngine::setEntityVisualScale(int id, float scale) {
  if (!checkEntity(id, "setEntityVisualScale")) return;
  setEntityVisualScaleImpl(id, scale);
}

void FEntityEngine::setEntityVisualScaleImpl(int id, float scale) {
  FEntity& e = at(id);
  if (!e.hasVisualData) return;
  FVisualData& v = e.visualData;
  v.scale = scale;
  // A physical scale of 0.5 and a visual scale of 1.2 give 0.6 for the sprites; a 3D object with a
  // base scale of 2 gets 1.2.
  const float effective = e.scale * scale;
  if (v.anchorCount > 0) resizeEntitySpritesImpl(id, effective);
  if (v.hasSceneProp && v.sceneProp.alive()) {
    const float s = effective * v.scenePropInitialScale;
    v.sceneProp.transform().setLocalScale(Vector3{s, s, s});
  }
}

// Stretches the 3D object separately on each axis and leaves sprites as they are. The stored
// visual scale does not change, so the next uniform scale call, physical or visual, undoes the
// stretch.
void FEntityEngine::setEntityVisualScale(int id, Vector3 scale) {
  if (!checkEntity(id, "setEntityVisualScale")) return;
  const FEntity& e = at(id);
  if (!e.hasVisualData || !e.visualData.hasSceneProp || !e.visualData.sceneProp.alive()) return;
  const float k = e.scale * e.visualData.scenePropInitialScale;
  e.visualData.sceneProp.transform().setLocalScale(scale * k);
}

void FEntityEngine::setEntityOrder(int id, float zValue) {
  if (!checkEntity(id, "setEntityOrder")) return;
  at(id).zValue = zValue;
  // The sort waits for the next update(), so ordering many entities in one frame costs a single
  // sort.
  m_sortByZValue = true;
}

// ---------------------------------------------------------------------------------------------------
// Colour

plat::MeshRenderer* FEntityEngine::colouredRenderer(SceneObject obj) {
  if (!obj.alive()) return nullptr;
  auto* renderer = obj.getComponent<plat::MeshRenderer>();
  return renderer ? renderer : obj.getComponentInChildren<plat::MeshRenderer>();
}

// True means that a renderer was found; if that renderer has no material, nothing is coloured.
bool FEntityEngine::writeMaterialColor(SceneObject obj, Color color) {
  plat::MeshRenderer* renderer = colouredRenderer(obj);
  if (!renderer) return false;
  if (plat::Material* m = renderer->material()) m->color = color;
  return true;
}

bool FEntityEngine::ownScenePropMaterial(SceneObject obj) {
  plat::MeshRenderer* renderer = colouredRenderer(obj);
  return renderer && renderer->material();
}

void FEntityEngine::setEntityColor(int id, Color color, bool setAlpha) {
  if (!checkEntity(id, "setEntityColor")) return;
  // Marked here and not in setEntityColorImpl, so that internal callers can fade an entity without
  // turning its sprites to the stored rgb.
  at(id).visualData.colorSet = true;
  setEntityColorImpl(id, color, setAlpha);
}

void FEntityEngine::setEntityColorImpl(int id, Color color, bool setAlpha) {
  FEntity& e = at(id);
  FVisualData& v = e.visualData;
  // Stored even without a visual part, so a colour can be given before the part is attached;
  // initEntityVisualsImpl keeps it.
  v.color.r = color.r;
  v.color.g = color.g;
  v.color.b = color.b;
  if (setAlpha) {
    v.color.a = color.a;
    v.alphaSet = true;
  }
  if (!e.hasVisualData) return;
  for (int i = 0; i < v.anchorCount; ++i) {
    const FEntityAnchorSprite& a = v.anchorList[idx(i)];
    if (!a.engine || !a.engine->isAlive(a.anchorId)) continue;
    // Until the entity is coloured its sprites keep their own tint (the sprite engine's neutral grey), so a
    // fade changes only their alpha rather than drawing them at the doubled brightness of white.
    Color c = color;
    if (!v.colorSet) {
      const Color own = a.engine->sprite(a.anchorId).color;
      c = Color{own.r, own.g, own.b, color.a};
    }
    a.engine->setSpriteColor(a.anchorId, c, setAlpha, true);
  }
  if (v.hasSceneProp) {
    const float alpha = setAlpha ? v.color.a : 1.0f;
    // The rgb is multiplied by the alpha: (1, 0.5, 0) at alpha 0.5 is written as (0.5, 0.25, 0,
    // 0.5). Without setAlpha the object is written opaque.
    const Color premultiplied{v.color.r * alpha, v.color.g * alpha, v.color.b * alpha, alpha};
    if (!writeMaterialColor(v.sceneProp, premultiplied) && !v.rendererWarned && v.sceneProp.alive()) {
      plat::Log::warningF("FEntityEngine.setEntityColor: the 3D object of entity {0} has no renderer to colour", {id});
      // Limits the warning to one per attached part or object, since a colour may be set each
      // frame.
      v.rendererWarned = true;
    }
  }
}

// Colours the object that is passed in, which need not be the one the entity holds. The colour is
// written as given, without the premultiplication of setEntityColorImpl.
void FEntityEngine::setScenePropColor(int id, SceneObject obj, Color color) {
  if (!checkEntity(id, "setScenePropColor")) return;
  at(id).visualData.color = color;
  if (!obj.alive()) {
    plat::Log::warningF("FEntityEngine.setScenePropColor: the object given for entity {0} is gone", {id});
    return;
  }
  if (!writeMaterialColor(obj, color))
    plat::Log::warningF("FEntityEngine.setScenePropColor: the object \"{0}\" of entity {1} has no renderer to colour",
                        {obj.name(), id});
}

// Falls back to white when there is no object, renderer or material.
Color FEntityEngine::getScenePropColor(SceneObject obj) const {
  const plat::MeshRenderer* renderer = colouredRenderer(obj);
  const plat::Material* m = renderer ? renderer->activeMaterial() : nullptr;
  return m ? m->color : Color::white();
}

// ---------------------------------------------------------------------------------------------------
// Spring constraints

void FEntityEngine::initConstraints(int maxConstraints) {
  if (maxConstraints < 0) {
    plat::Log::errorF("FEntityEngine.initConstraints: {0} constraints make no sense; none made", {maxConstraints});
    maxConstraints = 0;
  }
  m_maxConstraints = maxConstraints;
  // Calling this again drops all existing springs. It also switches on the spring step at the end
  // of update().
  m_constraints.assign(idx(maxConstraints), FConstraint{});
  m_useConstraints = true;
}

// Takes the first free place in the table and returns its index; -1 stands for a bad entity as
// well as for a full table.
int FEntityEngine::createConstraint(int entity1, Vector3 ent1Offset, int entity2, Vector3 ent2Offset, float force) {
  if (!checkEntity(entity1, "createConstraint") || !checkEntity(entity2, "createConstraint")) return -1;
  for (int c = 0; c < m_maxConstraints; ++c) {
    FConstraint& k = m_constraints[idx(c)];
    if (k.alive) continue;
    // The reset also zeroes the rotated offsets, which calculateConstraintOffsetRotations relies
    // on: it skips zero offsets and would leave those of a former spring in place.
    k = FConstraint{};
    k.alive = true;
    k.ent1 = entity1;
    k.e1Offset = ent1Offset;
    k.ent2 = entity2;
    k.e2Offset = ent2Offset;
    k.strength = force;
    calculateConstraintOffsetRotations(c);
    const Vector3 p1 = at(entity1).position + k.e1RotatedOffset;
    const Vector3 p2 = at(entity2).position + k.e2RotatedOffset;
    // The present distance between the two attachment points becomes the rest length, so a new
    // spring starts without pull. The offsets must have been rotated before this.
    k.restLength = (p1 - p2).magnitude();
    return c;
  }
  return -1;
}

void FEntityEngine::calculateConstraintOffsetRotations(int constraintId) {
  if (constraintId < 0 || constraintId >= m_maxConstraints) {
    plat::Log::errorF("FEntityEngine.calculateConstraintOffsetRotations: constraint {0} is outside the table of {1}",
                      {constraintId, m_maxConstraints});
    return;
  }
  FConstraint& k = m_constraints[idx(constraintId)];
  auto rotate = [this](int ent, Vector3 offset) {
    const FEntity& e = at(ent);
    // Scaled first, then turned: at physical scale 2 an offset of (1, 0, 0) counts as (2, 0, 0) in
    // the entity's own frame.
    return Quaternion::euler(e.rotation) * (offset * e.scale);
  };
  if (isAlive(k.ent1) && !(k.e1Offset == Vector3{})) k.e1RotatedOffset = rotate(k.ent1, k.e1Offset);
  if (isAlive(k.ent2) && !(k.e2Offset == Vector3{})) k.e2RotatedOffset = rotate(k.ent2, k.e2Offset);
}

// Pulls the two ends of each spring toward its rest length. Springs are handled in table order and
// move the entities at once, so a later spring already sees what an earlier one did.
void FEntityEngine::updateConstraints() {
  for (int c = 0; c < m_maxConstraints; ++c) {
    FConstraint& k = m_constraints[idx(c)];
    // A spring whose end is not alive is passed over, not removed from the table.
    if (!k.alive || !isAlive(k.ent1) || !isAlive(k.ent2)) continue;
    FEntity& a = at(k.ent1);
    FEntity& b = at(k.ent2);
    if (!a.hasSimplePhysicsData || !b.hasSimplePhysicsData) continue;
    const float w1 = a.simplePhysicsData.weight, w2 = b.simplePhysicsData.weight;
    // The shares below divide by this sum.
    if (!(w1 + w2 != 0)) continue;  // no split of a push between two weightless ends
    calculateConstraintOffsetRotations(c);
    const Vector3 d = (a.position + k.e1RotatedOffset) - (b.position + k.e2RotatedOffset);
    float m = d.magnitude();
    // Avoids a division by zero when both ends meet in one point. The direction is then zero too,
    // so such a pair gets no push.
    if (m == 0) m = 1e-4f;
    const Vector3 n = d / m;
    // Positive when stretched, negative when squeezed. With strength 1, rest length 2, distance 3
    // and weights 1 and 3, s is 1: the first end moves 0.375 toward the second, the second 0.125
    // toward the first. The heavier end moves less, and the distance falls to 2.5, half of the
    // stretch.
    const float s = k.strength * (m - k.restLength);
    const Vector3 d1 = n * (-s * w2 / (w1 + w2) * 0.5f);
    const Vector3 d2 = n * (s * w1 / (w1 + w2) * 0.5f);
    // The step is applied to the position at once and added to the velocity as well, so the motion
    // goes on in later physics steps.
    a.simplePhysicsData.velocity += d1;
    a.position += d1;
    b.simplePhysicsData.velocity += d2;
    b.position += d2;
  }
}

// ---------------------------------------------------------------------------------------------------
// Bit helpers and the debug logger

namespace {
// Wraps any flag number into 0 to 31: 33 selects bit 1 and -1 selects bit 31. The extra + 32 is
// needed because % keeps the sign of a negative number. The shift is unsigned so that bit 31 is
// well defined.
uint32_t bitOf(int flag) { return 1u << static_cast<uint32_t>(((flag % 32) + 32) % 32); }
}  // namespace

// The three helpers leave the given store alone; setFlag and resetFlag return the changed value,
// which the caller has to keep.
int FEntityEngine::setFlag(int store, int flag) { return static_cast<int>(static_cast<uint32_t>(store) | bitOf(flag)); }
int FEntityEngine::resetFlag(int store, int flag) { return static_cast<int>(static_cast<uint32_t>(store) & ~bitOf(flag)); }
bool FEntityEngine::getFlag(int store, int flag) { return (static_cast<uint32_t>(store) & bitOf(flag)) != 0; }

void FEntityEngine::debug(int id, std::string_view text) {
  (void)id;
  // Prints only until the first entity is removed, which limits the output to the start-up phase;
  // the running number shows the order of the calls.
  if (firstRemovalDone) return;
  ++debugNum;
  plat::Log::infoF("{0}: {1}", {debugNum, text});
}
