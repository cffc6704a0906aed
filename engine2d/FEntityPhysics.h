#pragma once
// The small sphere physics that moves and collides the stage actors. One step integrates the velocities
// of the entities with a physics part, finds overlapping pairs by a sweep along one axis, pushes
// overlapping entities apart in proportion to their inverse weights, removes their approaching speed
// along the contact normal (a fully inelastic contact) and tells both logics (handleCollision).
//
// The contact normal of a full pair points from the second entity's zone towards the first's; the
// first entity is told n, the second -n (each sees the normal pointing towards itself). A sensor pair
// tells both sides the same n, with impulse 0, and nothing moves.
//
// Immovable entities (response immovable, or a weight of 0 or less) count with the inverse weight 2^-128,
// a subnormal float that must not be flushed to zero (the build uses no fast-math flags): two of them
// share a push evenly and never give a NaN. The impulse each side receives is computed as its share of
// the approach speed, so it stays finite however small the inverse weights are.
//
// A handler may remove entities: the sweep goes over the order it took after sorting, and a removed
// entity (or a newcomer in its slot) takes no further part in that step. An entity with a physics part
// but no collision part moves but never collides.
#include "engine2d/FEntityTypes.h"
#include "platform/core/Math.h"

class FEntityEngine;

class FEntityPhysics {
 public:
  // The inverse weight of an immovable entity.
  static constexpr float kImmovableInverseWeight = 0x1p-128f;

  // Added to the velocity of every gravity-affected entity at each step. The battle sets (0, -0.005, 0).
  static inline plat::Vector3 FGravity{0, -0.001f, 0};
  // The sweep axis of the current step.
  static inline SortAxis sAxis = SortAxis::x;

  static void setGravity(plat::Vector3 gVector) { FGravity = gVector; }
  // One step over the engine's live entities; displacement is velocity x timeScale (gravity and damping
  // do not scale with it).
  static void tickPhysics(FEntityEngine& engine, SortAxis axel, float timeScale);
  // The sweep over all pairs.
  static void solveEntityEntityCollisions(FEntityEngine& engine);
  // The zone test and response of one pair (e1 first).
  static void solveEntityEntityCollisions(FEntityEngine& engine, int e1, int e2);

 private:
  static void solvePair(FEntityEngine& engine, int e1, int e2);
};
