#pragma once
// One record of an entity engine's table and its optional parts. Game code of every subsystem reads and
// writes these fields directly by id (FEntityEngine::m_entities[id]); the engine's operations keep the
// derived values (rotated zone offsets, bounding radius, visuals) in step.
//
// addEntity resets only alive, type, position, rotation, scale, zValue, logicObject and the five has-
// flags (and advances the generation). The parts keep what a former occupant of the id left until the
// operation that attaches them gives them their start values, so read a part only when its flag is set.
#include <vector>

#include "engine2d/FEntityTypes.h"
#include "engine2d/FTweener.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class FSpriteEngine;
class IEntityLogic;

// A hidden sprite at the entity's position in one sprite engine; every sprite the entity shows in that
// engine is its child.
struct FEntityAnchorSprite {
  int anchorId = -1;
  FSpriteEngine* engine = nullptr;  // not owned
};

struct FVisualData {
  float scale = 1;                           // the visual scale
  plat::Color color{0, 0, 0, 0};             // the stored colour; kept when the part is attached, where
                                             // channels never given start white and opaque
  int anchorCount = 0;
  std::vector<FEntityAnchorSprite> anchorList;
  bool hasSceneProp = false;
  float scenePropInitialScale = 1;           // the 3D object's base scale
  plat::SceneObject sceneProp;               // owned: removing the entity destroys it
  bool colorSet = false;                     // this entity was given a colour (not only an alpha): sprites take its rgb
  bool alphaSet = false;                     // this entity was given an alpha
  bool rendererWarned = false;               // a colour for a 3D object without renderer was reported
};

struct FPhysicsData {
  float weight = 1;             // mass for the split of pushes and impulses; 0 or less is immovable
  float dampValue = 1;          // the velocity is multiplied by it at each physics step
  plat::Vector3 velocity;       // world units per step at time scale 1
  bool affectedByGravity = true;
  float sortVal = 0;            // the sweep key, written by each physics step
};

struct FCollisionZone {
  plat::Vector3 localPos;         // offset in the entity's own frame, unscaled
  plat::Vector3 rotatedLocalPos;  // the offset after physical scale and rotation
  float radius = 0;               // unscaled
};

struct FCollisionData {
  int collisionZoneCount = 0;
  std::vector<FCollisionZone> collisionZones;
  float bbRad = 0;  // the largest (|localPos| + radius) x physical scale over the zones
  CollisionResponse collisionResponse = CollisionResponse::full;
  ColType collisionType = ColType::basic;
  int collisionMask = 2147483647;  // the types this entity collides with when it comes first in the sweep
  void* meshCollider = nullptr;    // no mesh colliders on this platform; always null
};

// A touch area in screen pixels (for an orthographic camera), multiplied by the physical scale.
struct FTouchData {
  int fingerId = -1;  // the finger that pressed the entity, -1 for none
  bool contactStartedInside = false;
  bool wasInside = false;
  bool consumeTouches = false;
  float radius = 0;     // above 0: a circle
  float oldRadius = 0;  // a saved radius
  plat::Vector2 dimensions;  // width and height of a rectangle, used when radius is not above 0
};

// A link to a tween of the engine's tweener; tweenId -1 marks an emptied link.
struct FEntityTween {
  int tweenId = -1;
  TweenProperty property = TweenProperty::position;
};

struct FEntity {
  bool alive = false;
  EntityType type = EntityType::Level;
  plat::Vector3 position;
  plat::Vector3 rotation;  // Euler degrees
  float scale = 1;         // the physical scale
  float zValue = 0;        // the order value of setEntityOrder
  IEntityLogic* logicObject = nullptr;  // not owned (see IEntityLogic.h)
  FVisualData visualData;
  FPhysicsData simplePhysicsData;
  FCollisionData collisionData;
  FTouchData touchData;
  bool hasLogicObject = false;
  bool hasSimplePhysicsData = false;
  bool hasSimpleCollisionData = false;
  bool hasVisualData = false;
  bool hasTouchData = false;
  std::vector<FEntityTween> tweens;  // valid links at the front
  int tweenAmount = 0;
  // Counts the occupants of this slot: every addEntity advances it. A request made for one occupant
  // (a delayed removal) names it, so it cannot reach a later occupant of the same id.
  int generation = 0;
};

// A spring between two entities (the game's flows create none).
struct FConstraint {
  bool alive = false;
  float restLength = 0;
  float strength = 1;
  float cvx = 0, cvy = 0;  // unused
  int ent1 = -1;
  plat::Vector3 e1Offset, e1RotatedOffset;
  int ent2 = -1;
  plat::Vector3 e2Offset, e2RotatedOffset;
};
