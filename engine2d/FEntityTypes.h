#pragma once
// The small kinds and value records shared by the entity engine, its logic objects, the physics step
// and the touch routing.
#include "platform/core/Math.h"

// What an entity is. The engine does not interpret it; the stage actors compare the type of a collided
// or touched entity to choose their reaction.
enum class EntityType : int {
  Level = 0,
  PlayerCharacter = 1,
  Enemy = 2,
  Effect = 3,
  LevelEntity = 4,
  PlayerController = 5,
  MainSpotlight = 6,
  DramaSpotlight = 7,
  PowerUpSpotlight = 8,
  Button = 9,
  CheckButton = 10,
  RadioButton = 11,
  Sensor = 12,
  Text = 13,
  Item = 14,
};

// How an entity takes part in collisions.
enum class CollisionResponse : int {
  full = 0,       // pushed apart and slowed by inverse weight, told of the collision
  sensor = 1,     // a pair with a sensor in it is never moved; both sides are told, with impulse 0
  disabled = 2,   // ignored in every pair
  immovable = 3,  // weight taken as infinite: never moved or slowed, the partner takes it all
};

// An entity's collision type, tested as the bit (1 << type) of the partner's collision mask.
enum class ColType : int { basic = 0, environment = 1 };

// The axis the physics sweep sorts along.
enum class SortAxis : int { x = 0, y = 1, z = 2 };

// The events the touch routing sends to an entity's logic.
enum class TouchEventType : int { press = 0, release = 1, releaseOutside = 2, rollIn = 3, rollOut = 4, move = 5 };

// What handleCollision receives: the other entity, the speed change applied to the receiver along the
// normal (0 for sensor pairs), the contact normal as the receiver sees it, and the contact point; then
// the speed change the other entity took in the same contact (an immovable receiver takes none of the
// impulse, and reads there what its partner took).
struct FCollision {
  int collidedWithId = -1;
  float impulse = 0;
  plat::Vector3 normal;
  plat::Vector3 position;
  float partnerImpulse = 0;
};
