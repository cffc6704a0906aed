#pragma once
// An entity engine holds the game objects of one layer of the game in a fixed table of records
// (FEntity, see FEntity.h) addressed by integer id, with their logic objects (IEntityLogic.h) and their
// optional parts: visuals (anchor sprites in sprite engines and at most one 3D object), simple physics,
// collision spheres, a touch area, and tween links. One update pass per call: entity tweens, then every
// entity's logic, its touch routing and the sync of its visuals.
//
// Ids. The engine hands out its highest free id first and reuses the most recently freed id first; -1
// means no entity. Every operation that takes an id checks it: an id outside the table, -1 or a free
// slot gets an error line and changes nothing. Each slot counts its occupants (FEntity::generation); a
// caller that acts on an entity later (a delayed removal) keeps the generation with the id and uses
// removeEntity(id, generation), which leaves a newer occupant of the slot alone.
//
// The update pass walks the live list from the last slot to the first, so the newest entity (or the one
// with the highest order value after setEntityOrder) is updated and offered the touches first. The walk
// goes over a copy of the list taken when the pass begins: an entity removed during the pass is not
// visited any more (the one being updated included: it gets no further touch events and no visual sync
// in that pass), one added during the pass is first visited in the next, and nobody is skipped or
// visited twice.
//
// The physics step (FEntityPhysics.h) works on the records of the battle's game engine, the touch
// routing (FTouchManager.h) on the UI and menu engines' records, the tweens on all of them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine2d/FEntity.h"
#include "engine2d/FFrame.h"
#include "engine2d/FTweener.h"
#include "engine2d/IEntityLogic.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace plat {
class Camera;
class MeshRenderer;
class Template;
}  // namespace plat

class FSpriteEngine;

class FEntityEngine {
 public:
  static constexpr int initialAnchorSpace = 5;
  static constexpr int tweenListStep = 5;
  static constexpr int collisionZoneStep = 5;
  static constexpr int trackID = 26;  // never read
  static constexpr int defaultCollisionMask = 2147483647;  // all bits but the sign bit

  // The tables for `maxEntityAmount` entities and a tweener of twice as many slots. `camera` projects
  // touch areas to the screen (null: world x and y are taken as pixels); `layer` is given to every 3D
  // object the engine creates.
  FEntityEngine(int maxEntityAmount, plat::Camera* camera, int layer);
  // Tells every attached logic that its entity is gone and that the engine is.
  ~FEntityEngine();
  FEntityEngine(const FEntityEngine&) = delete;
  FEntityEngine& operator=(const FEntityEngine&) = delete;

  // --- the table ---
  // A new entity's id, or -1 when the table is full (then nothing changes).
  int addEntity(EntityType type);
  int addEntity(EntityType type, plat::Vector3 position);
  // With the physics part when asked.
  int addEntity(EntityType type, plat::Vector3 position, bool hasSimplePhysics);
  // Frees the id and drops its tweens, anchor sprites and 3D object. The logic is not called: the logic
  // that owns the entity calls this itself, normally from its destroy.
  void removeEntity(int id);
  // The same, only while the slot still holds the occupant `generation` names; returns whether it did.
  // A stale request (the entity already went, or the id was reused) writes an information line.
  bool removeEntity(int id, int generation);
  bool isAlive(int id) const { return inTable(id) && m_entities[static_cast<size_t>(id)].alive; }
  // The slot holds a live entity of that generation.
  bool isCurrent(int id, int generation) const { return isAlive(id) && m_entities[static_cast<size_t>(id)].generation == generation; }
  // The generation of the slot's current (or last) occupant; 0 for an id outside the table.
  int generationOf(int id) const { return inTable(id) ? m_entities[static_cast<size_t>(id)].generation : 0; }
  int capacity() const { return m_maxEntities; }
  // The update pass.
  void update();
  int getAmountOfEntitiesWithType(EntityType type) const;
  // Removes every live entity (their logics are told); destroy() also destroys the helper node.
  void clear();
  void destroy();

  // --- logic ---
  // Attaches the logic (not owned), sets its id and engine, then calls its init().
  void initEntityLogic(int id, IEntityLogic* logicObject);
  // Drops the record's pointer to `logicObject` if it is the attached one (a logic being deleted).
  void detachEntityLogic(int id, const IEntityLogic* logicObject);

  // --- visuals ---
  void initEntityVisuals(int id);
  // The entity's 3D object: a copy of `tmpl` at the entity's position with no rotation, or an empty
  // object without a template. Named "Ent. <id> sceneProp" unless named. Resets the physical scale to 1.
  plat::SceneObject createEntitySceneProp(int id, const std::shared_ptr<plat::Template>& tmpl, float initialScale);
  plat::SceneObject createEntitySceneProp(int id, const std::shared_ptr<plat::Template>& tmpl, float initialScale,
                                          std::string_view name);
  // Lends `obj`, a 3D object made elsewhere, to the entity as its 3D object, set up as
  // createEntitySceneProp sets up its own (the visual part attached afresh, the engine's layer, base scale
  // `initialScale`, physical scale 1). Removing the entity destroys it unless the lender takes it back
  // first with releaseEntitySceneProp.
  void lendEntitySceneProp(int id, plat::SceneObject obj, float initialScale);
  // The entity lets go of `obj` when it still holds it, so removing the entity leaves `obj` alive.
  void releaseEntitySceneProp(int id, plat::SceneObject obj);
  // Puts an existing sprite of `engine` under the entity's anchor in that engine (made on first use).
  void addEntitySprite(int id, int spriteId, FSpriteEngine* engine);
  // A new sprite of `engine` under the entity at `localPos`; -1 (nothing attached) when `engine` has no
  // room for it and its anchor.
  int createEntitySprite(int id, FSpriteEngine* engine, plat::Vector3 localPos, const FFrame& frame);
  // Removes the anchor sprites (with their children) and destroys the 3D object.
  void removeEntityVisuals(int id);
  void updateVisuals(int id);
  void resizeEntitySprites(int id, float size);

  // --- position, rotation, scale ---
  // Stores the position; anchors and 3D object follow at the next update pass.
  void setEntityPosition(int id, plat::Vector3 position);
  void moveEntity(int id, plat::Vector3 change);
  void setEntityRotation(int id, plat::Vector3 rot);
  void rotateEntity(int id, plat::Vector3 rot);
  void setEntityPhysicalScale(int id, float scale);
  float getEntityPhysicalScale(int id) const;
  void setEntityVisualScale(int id, float scale);
  // Per axis on the 3D object only; stores nothing.
  void setEntityVisualScale(int id, plat::Vector3 scale);
  // The order value; the next update pass sorts the live list by it, ascending.
  void setEntityOrder(int id, float zValue);

  // --- colour ---
  // Without setAlpha the stored alpha stays. Sprites get `color` as given; the 3D object gets the stored
  // colour premultiplied, (r a, g a, b a, a), with a = 1 when setAlpha is false.
  void setEntityColor(int id, plat::Color color, bool setAlpha);
  // Stores `color` and gives it unchanged to `obj`'s material (any 3D object of the entity).
  void setScenePropColor(int id, plat::SceneObject obj, plat::Color color);
  plat::Color getScenePropColor(plat::SceneObject obj) const;
  // Gives `obj`'s renderer (as setScenePropColor finds it) its own material now, at set-up, so that the
  // first colour given in play makes no copy. False when there is no renderer.
  static bool ownScenePropMaterial(plat::SceneObject obj);

  // --- tweens (FEntityTweens.cpp) ---
  // The tweener slot, or -1 when the tweener is full (then no link is made).
  int addEntityTween(int id, TweenProperty property, TweenStyle tweenStyle, plat::Vector3 startValue,
                     plat::Vector3 endValue, float duration, float delay);
  void removeEntityTweens(int id);
  void removeEntityTweensWithProperty(int id, TweenProperty property);
  // Only a tween linked to this entity is stopped and unlinked.
  void removeEntityTween(int id, int tweenId);
  void getTweenedValues(int id);

  // --- physics and collision parts (FEntityPhysics.cpp) ---
  void initSimpleEntityPhysics(int id);
  void setEntityWeight(int id, float weight);
  void initEntityCollisions(int id);
  // The next four attach the collision part first when it is missing, so the value is not lost.
  void resetEntityCollisionMask(int id);
  void removeEntityCollisionMaskType(int id, ColType type);
  void setEntityCollisionType(int id, ColType type);
  void setEntityCollisionResponse(int id, CollisionResponse response);
  void addEntityCollisionSphere(int id, plat::Vector3 localPos, float radius);
  void calculateCollisionZoneRotations(int id, int colId);
  void calculateAllCollisionZoneRotations(int id);
  void calculateCollisionMeshBB(int id);
  // This platform has no mesh colliders: attaches the collision part and writes an information line.
  void addEntityMeshCollider(int id);
  // Writes the sweep key of every live entity and sorts the live list by it.
  void sortAliveListByDistanceFromWorldCenter(SortAxis axis);

  // --- touch area (FEntityTouches.cpp) ---
  void initEntityTouchData(int id);
  // On a screen wider than 1024 pixels the radius (or size) is multiplied by the screen scale factor.
  void setEntityTouchCircle(int id, float radius, bool consumeTouches);
  void setEntityTouchRect(int id, plat::Vector2 dimensions, bool consumeTouches);
  void setEntityoldRadius(int id);
  float getEntityRadius(int id) const;
  // Routes the frame's touches to one entity; the update pass calls it after the logic's update().
  void updateTouches(int id);

  // --- spring constraints (the game's flows create none) ---
  void initConstraints(int maxConstraints);
  int createConstraint(int entity1, plat::Vector3 ent1Offset, int entity2, plat::Vector3 ent2Offset, float force = 1);
  void calculateConstraintOffsetRotations(int constraintId);

  // --- bit helpers ---
  static int setFlag(int store, int flag);
  static int resetFlag(int store, int flag);
  static bool getFlag(int store, int flag);

  // Until the first removal, writes a running number and the text to the log.
  void debug(int id, std::string_view text);

  // The camera touch areas are projected through, or null once its object is gone.
  plat::Camera* camera() const;

  // Whether `engine` is an engine that exists now (a logic may outlive the engine it was attached to).
  static bool isLiveEngine(const FEntityEngine* engine);

  // --- state, public: game code reads and writes records directly ---
  int m_maxEntities = 0;
  std::vector<FEntity> m_entities;
  std::vector<int> m_freeList;   // stack of free ids; the top is at m_freeCount - 1
  int m_freeCount = 0;
  std::vector<int> m_aliveList;  // live ids in order; entries past m_aliveCount are -1
  int m_aliveCount = 0;
  FTweener m_tweener;
  plat::Camera* m_camera = nullptr;  // read only while m_cameraObject is alive
  plat::SceneObject m_cameraObject;
  int m_layer = 0;
  bool m_useConstraints = false;
  int m_maxConstraints = 0;
  std::vector<FConstraint> m_constraints;
  bool m_ignoreZAxis = false;
  bool m_sortByZValue = false;
  plat::SceneObject m_transformHelper;
  int debugNum = 0;
  bool firstRemovalDone = false;

 private:
  friend class FEntityPhysics;

  bool inTable(int id) const { return id >= 0 && id < m_maxEntities; }
  // An error line (naming `operation`) unless `id` is a live entity.
  bool checkEntity(int id, const char* operation) const;
  FEntity& at(int id) { return m_entities[static_cast<size_t>(id)]; }
  const FEntity& at(int id) const { return m_entities[static_cast<size_t>(id)]; }

  // Unchecked forms behind the public operations.
  void removeEntityImpl(int id);
  void loseEntity(int id);  // an engine-side removal: the logic is told
  void initEntityVisualsImpl(int id);
  void removeEntityVisualsImpl(int id);
  void updateVisualsImpl(int id);
  void resizeEntitySpritesImpl(int id, float size);
  void setEntityRotationImpl(int id, plat::Vector3 rot);
  void setEntityPhysicalScaleImpl(int id, float scale);
  void setEntityVisualScaleImpl(int id, float scale);
  void setEntityColorImpl(int id, plat::Color color, bool setAlpha);
  void addEntitySpriteImpl(int id, int spriteId, FSpriteEngine* engine, bool* anchorFailed);
  void removeEntityTweensImpl(int id);
  void removeEntityTweenImpl(int id, int tweenId);
  void getTweenedValuesImpl(int id);
  void initEntityCollisionsImpl(int id);
  void calculateCollisionZoneRotationsImpl(int id, int colId);
  void calculateAllCollisionZoneRotationsImpl(int id);
  void calculateCollisionMeshBBImpl(int id);
  void initEntityTouchDataImpl(int id);
  void updateTouchesImpl(int id);
  void updateConstraints();
  // The material colour writer of 3D objects: the object's renderer, else the first one below it.
  static plat::MeshRenderer* colouredRenderer(plat::SceneObject obj);
  bool writeMaterialColor(plat::SceneObject obj, plat::Color color);
  // A touch-area size set on a screen wider than 1024 pixels is scaled to the screen.
  static float screenScaled(float value);

  // Scratch lists of the pass and the sweep, sized at construction so the frame path allocates nothing.
  std::vector<int> m_passIds;
  std::vector<int> m_passGens;
  std::vector<float> m_sortKeys;
  std::vector<int> m_sweepIds;
  std::vector<int> m_sweepGens;

  // The engines that exist now; a plain array, so it needs no destruction at exit whatever the order.
  static constexpr int kMaxLiveEngines = 64;
  static inline const FEntityEngine* s_liveEngines[kMaxLiveEngines] = {};
  static inline int s_liveEngineCount = 0;
};
