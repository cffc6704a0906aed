// The physics step, and the entity engine's operations on the physics and collision parts.
#include "engine2d/FEntityPhysics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "engine2d/FEntityEngine.h"
#include "engine2d/ToolBox.h"
#include "platform/core/Log.h"

using plat::Quaternion;
using plat::Vector3;

namespace {

// Moves the entities that have a physics part, then finds overlapping pairs and resolves them; the
// engine methods here prepare the collision data which that work reads. A step integrates
// velocities, sorts the alive list by each entity's low end on the sweep axis, and walks that
// order, handing near pairs to solvePair for the test of zone against zone. The step uses the
// stored rotatedLocalPos and bbRad as they are, so the offsets must be recalculated after a change
// of rotation or scale, and bbRad after a change of scale. The collision setters create the
// collision part on demand, but an explicit init afterwards discards what they set.
size_t idx(int i) { return static_cast<size_t>(i); }

// The entity's coordinate on the sweep axis; false (and 0) for an axis outside x, y, z.
bool axisValue(Vector3 p, SortAxis axis, float& out) {
  switch (axis) {
    case SortAxis::x: out = p.x; return true;
    case SortAxis::y: out = p.y; return true;
    case SortAxis::z: out = p.z; return true;
  }
  out = 0;
  return false;
}

// The double modulo brings every value into 0 to 31, negative ones too, because a shift outside
// that range is undefined: -1 gives bit 31, 33 gives bit 1. Types 32 apart therefore share a bit.
uint32_t typeBit(ColType type) { return 1u << static_cast<uint32_t>(((static_cast<int>(type) % 32) + 32) % 32); }

// Response immovable, or a weight that cannot split a push (0, negative or not a number).
bool isImmovable(const FEntity& e) {
  return e.collisionData.collisionResponse == CollisionResponse::immovable || !(e.simplePhysicsData.weight > 0);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Physics data on the entity record

void FEntityEngine::initSimpleEntityPhysics(int id) {
  if (!checkEntity(id, "initSimpleEntityPhysics")) return;
  FEntity& e = at(id);
  e.hasSimplePhysicsData = true;
  e.simplePhysicsData.weight = 1;
  // The step multiplies the velocity by this factor, so 1 means no damping and 0.9 would keep nine
  // tenths of the speed per step.
  e.simplePhysicsData.dampValue = 1;
  e.simplePhysicsData.velocity = Vector3{0, 0, 0};
  e.simplePhysicsData.affectedByGravity = true;
}

void FEntityEngine::setEntityWeight(int id, float weight) {
  if (!checkEntity(id, "setEntityWeight")) return;
  // The negated comparison also catches NaN. The weight is stored all the same, since isImmovable
  // judges it again for each pair.
  if (!(weight > 0))
    plat::Log::infoF("FEntityEngine.setEntityWeight: weight {0} for entity {1}; it counts as immovable", {weight, id});
  at(id).simplePhysicsData.weight = weight;
}

void FEntityEngine::initEntityCollisions(int id) {
  if (!checkEntity(id, "initEntityCollisions")) return;
  initEntityCollisionsImpl(id);
}

// Expects an id that has already been checked. On an entity that already has the part, this drops
// its spheres and puts type, response and mask back to their defaults.
void FEntityEngine::initEntityCollisionsImpl(int id) {
  FEntity& e = at(id);
  FCollisionData& c = e.collisionData;
  e.hasSimpleCollisionData = true;
  // The zone storage of the slot is kept (it has room for at least one); the count starts again.
  if (c.collisionZones.empty()) c.collisionZones.assign(1, FCollisionZone{});
  c.collisionZoneCount = 0;
  c.bbRad = 0;
  c.collisionType = ColType::basic;
  c.collisionResponse = CollisionResponse::full;
  c.meshCollider = nullptr;
  c.collisionMask = defaultCollisionMask;
}

void FEntityEngine::resetEntityCollisionMask(int id) {
  if (!checkEntity(id, "resetEntityCollisionMask")) return;
  if (!at(id).hasSimpleCollisionData) initEntityCollisionsImpl(id);
  at(id).collisionData.collisionMask = defaultCollisionMask;
}

void FEntityEngine::removeEntityCollisionMaskType(int id, ColType type) {
  if (!checkEntity(id, "removeEntityCollisionMaskType")) return;
  // The part has to exist before the mask is edited: creating it writes the default mask, which
  // would undo the removal.
  if (!at(id).hasSimpleCollisionData) initEntityCollisionsImpl(id);
  int& mask = at(id).collisionData.collisionMask;
  mask = static_cast<int>(static_cast<uint32_t>(mask) & ~typeBit(type));
}

void FEntityEngine::setEntityCollisionType(int id, ColType type) {
  if (!checkEntity(id, "setEntityCollisionType")) return;
  if (!at(id).hasSimpleCollisionData) initEntityCollisionsImpl(id);
  at(id).collisionData.collisionType = type;
}

void FEntityEngine::setEntityCollisionResponse(int id, CollisionResponse response) {
  if (!checkEntity(id, "setEntityCollisionResponse")) return;
  if (!at(id).hasSimpleCollisionData) initEntityCollisionsImpl(id);
  at(id).collisionData.collisionResponse = response;
}

void FEntityEngine::addEntityCollisionSphere(int id, Vector3 localPos, float radius) {
  if (!checkEntity(id, "addEntityCollisionSphere")) return;
  // A radius of 0 is accepted; a negative one or NaN is refused before the entity is changed.
  if (!(radius >= 0)) {
    plat::Log::errorF("FEntityEngine.addEntityCollisionSphere: radius {0} for entity {1}; no sphere added", {radius, id});
    return;
  }
  FEntity& e = at(id);
  if (!e.hasSimpleCollisionData) initEntityCollisionsImpl(id);
  FCollisionData& c = e.collisionData;
  const int zone = c.collisionZoneCount;
  // Storage can be larger than the count, because a reused slot keeps its zones, so it grows only
  // when the count has reached its size.
  if (zone >= static_cast<int>(c.collisionZones.size())) c.collisionZones.resize(c.collisionZones.size() + idx(collisionZoneStep));
  c.collisionZones[idx(zone)].localPos = localPos;
  c.collisionZones[idx(zone)].radius = radius;
  // The count goes up before the bounding radius is calculated, as that loop runs to the count and
  // would otherwise miss the new sphere.
  c.collisionZoneCount = zone + 1;
  calculateCollisionZoneRotationsImpl(id, zone);
  calculateCollisionMeshBBImpl(id);
}

void FEntityEngine::calculateCollisionZoneRotations(int id, int colId) {
  if (!checkEntity(id, "calculateCollisionZoneRotations")) return;
  const FEntity& e = at(id);
  // The index is tested against the count, not the storage size: entries past the count may be
  // left from earlier use.
  if (!e.hasSimpleCollisionData || colId < 0 || colId >= e.collisionData.collisionZoneCount) {
    plat::Log::errorF("FEntityEngine.calculateCollisionZoneRotations: entity {0} has no zone {1}", {id, colId});
    return;
  }
  calculateCollisionZoneRotationsImpl(id, colId);
}

void FEntityEngine::calculateCollisionZoneRotationsImpl(int id, int colId) {
  FEntity& e = at(id);
  FCollisionZone& z = e.collisionData.collisionZones[idx(colId)];
  // The offset, scaled, turned by the entity's Euler rotation (what a node at the entity's pose would
  // make of it, less the entity's position).
  z.rotatedLocalPos = Quaternion::euler(e.rotation) * (z.localPos * e.scale);
}

void FEntityEngine::calculateAllCollisionZoneRotations(int id) {
  if (!checkEntity(id, "calculateAllCollisionZoneRotations")) return;
  if (!at(id).hasSimpleCollisionData) return;
  calculateAllCollisionZoneRotationsImpl(id);
}

void FEntityEngine::calculateAllCollisionZoneRotationsImpl(int id) {
  for (int z = 0, n = at(id).collisionData.collisionZoneCount; z < n; ++z) calculateCollisionZoneRotationsImpl(id, z);
}

void FEntityEngine::calculateCollisionMeshBB(int id) {
  if (!checkEntity(id, "calculateCollisionMeshBB")) return;
  if (!at(id).hasSimpleCollisionData) return;
  calculateCollisionMeshBBImpl(id);
}

// Finds the radius around the entity's position that encloses all its zones at any rotation;
// turning an offset does not change its length, so the unrotated one will do. An offset of (3, 4,
// 0) with radius 2 and scale 2 gives (5 + 2) x 2 = 14. Without zones the result is 0.
void FEntityEngine::calculateCollisionMeshBBImpl(int id) {
  FEntity& e = at(id);
  FCollisionData& c = e.collisionData;
  float r = 0;
  for (int z = 0; z < c.collisionZoneCount; ++z) {
    const FCollisionZone& zone = c.collisionZones[idx(z)];
    r = std::max(r, (zone.localPos.magnitude() + zone.radius) * e.scale);
  }
  c.bbRad = r;
}

void FEntityEngine::addEntityMeshCollider(int id) {
  if (!checkEntity(id, "addEntityMeshCollider")) return;
  FEntity& e = at(id);
  if (!e.hasVisualData || !e.visualData.hasSceneProp) return;
  // Ensuring that the collision part exists is the only change made to the entity here.
  if (!e.hasSimpleCollisionData) initEntityCollisionsImpl(id);
  plat::Log::infoF("FEntityEngine.addEntityMeshCollider: entity {0} keeps its spheres; mesh colliders are not used", {id});
}

void FEntityEngine::sortAliveListByDistanceFromWorldCenter(SortAxis axis) {
  const int n = m_aliveCount;
  for (int i = 0; i < n; ++i) {
    FEntity& e = at(m_aliveList[idx(i)]);
    float p = 0;
    // An entity without spheres is a point here, whatever a former occupant of its slot left.
    const float rad = e.hasSimpleCollisionData ? e.collisionData.bbRad : 0.0f;
    // The key is the low end of the entity's extent: position 10 with radius 3 gives 7. For an
    // axis outside x, y, z the previous key stays.
    if (axisValue(e.position, axis, p)) e.simplePhysicsData.sortVal = p - rad;
    m_sortKeys[idx(i)] = e.simplePhysicsData.sortVal;
  }
  // Ids and keys go in as parallel tables of n entries. The sweep's early break depends on the ids
  // ending up in ascending key order.
  ToolBox::sortTable(std::span<int>(m_aliveList.data(), idx(n)), std::span<float>(m_sortKeys.data(), idx(n)));
}

// ---------------------------------------------------------------------------------------------------
// The step

void FEntityPhysics::tickPhysics(FEntityEngine& engine, SortAxis axel, float timeScale) {
  // Kept in a static because the sort and the sweep must use the same axis; the sweep called on
  // its own uses the axis of the last step.
  sAxis = axel;
  for (int i = 0; i < engine.m_aliveCount; ++i) {
    const int id = engine.m_aliveList[idx(i)];
    if (id < 0) continue;
    FEntity& e = engine.at(id);
    if (!e.hasSimplePhysicsData) continue;
    FPhysicsData& p = e.simplePhysicsData;
    // Velocity changes before position, so gravity already counts in this step's displacement:
    // from rest, with gravity -0.001, damping 1 and timeScale 2, velocity becomes -0.001 and the
    // entity moves by -0.002.
    if (p.affectedByGravity) p.velocity += FGravity;
    p.velocity *= p.dampValue;
    e.position += p.velocity * timeScale;
  }
  // Runs after the loop, so that every pair is tested with both entities already moved.
  solveEntityEntityCollisions(engine);
}

void FEntityPhysics::solveEntityEntityCollisions(FEntityEngine& engine) {
  engine.sortAliveListByDistanceFromWorldCenter(sAxis);
  // The sweep goes over the sorted order as it stands now; handlers may remove (and add) entities, and
  // the generation check leaves out whoever is no longer the entity the order was taken for.
  const int n = engine.m_aliveCount;
  for (int i = 0; i < n; ++i) {
    const int id = engine.m_aliveList[idx(i)];
    engine.m_sweepIds[idx(i)] = id;
    engine.m_sweepGens[idx(i)] = id >= 0 ? engine.at(id).generation : 0;
  }
  // Asked afresh at each use, since a handler called during the sweep may have removed an entity
  // or changed its parts.
  auto takesPart = [&](int k) {
    const int id = engine.m_sweepIds[idx(k)];
    return id >= 0 && engine.isCurrent(id, engine.m_sweepGens[idx(k)]) && engine.at(id).hasSimplePhysicsData &&
           engine.at(id).hasSimpleCollisionData;
  };
  for (int i = 0; i < n; ++i) {
    if (!takesPart(i)) continue;
    const int e1 = engine.m_sweepIds[idx(i)];
    const FEntity& a = engine.at(e1);
    if (a.collisionData.collisionResponse == CollisionResponse::disabled) continue;
    float axisPos = 0;
    axisValue(a.position, sAxis, axisPos);
    // The high end of the extent: position 10 with radius 3 gives 13. A later entity with key 12
    // is examined further, one with key 13.5 ends the inner loop.
    const float end1 = a.collisionData.bbRad + axisPos;
    const uint32_t mask1 = static_cast<uint32_t>(a.collisionData.collisionMask);
    for (int j = i + 1; j < n; ++j) {
      // Comes before sortVal is read, because a slot that changed hands holds a key unrelated to
      // this order.
      if (!takesPart(j)) continue;
      const int e2 = engine.m_sweepIds[idx(j)];
      const FEntity& b = engine.at(e2);
      if (end1 < b.simplePhysicsData.sortVal) break;  // nothing later along the axis reaches e1
      if (b.collisionData.collisionResponse == CollisionResponse::disabled) continue;
      // Only the mask of the entity earlier in the order is asked, against the type of the later
      // one. To keep two types apart wherever they stand, each side's mask must lack the other's
      // bit.
      if ((mask1 & typeBit(b.collisionData.collisionType)) == 0) continue;
      const float reach = a.collisionData.bbRad + b.collisionData.bbRad;
      // A coarse test with the bounding spheres, squared to avoid a root: 5 apart with radii 2 and
      // 2 compares 25 with 16 and skips the zones.
      if ((a.position - b.position).sqrMagnitude() < reach * reach) solvePair(engine, e1, e2);
      if (!engine.isCurrent(e1, engine.m_sweepGens[idx(i)])) break;  // e1 was removed by a handler
    }
  }
}

// Goes straight to the zones: mask, disabled response and bounding radius are not consulted, so
// choosing the pair is up to the caller.
void FEntityPhysics::solveEntityEntityCollisions(FEntityEngine& engine, int e1, int e2) {
  for (int id : {e1, e2}) {
    if (!engine.checkEntity(id, "solveEntityEntityCollisions")) return;
    const FEntity& e = engine.at(id);
    if (!e.hasSimplePhysicsData || !e.hasSimpleCollisionData) {
      plat::Log::errorF("FEntityPhysics.solveEntityEntityCollisions: entity {0} has no physics or collision part", {id});
      return;
    }
  }
  if (e1 == e2) {
    plat::Log::errorF("FEntityPhysics.solveEntityEntityCollisions: entity {0} cannot collide with itself", {e1});
    return;
  }
  solvePair(engine, e1, e2);
}

void FEntityPhysics::solvePair(FEntityEngine& engine, int e1, int e2) {
  FEntity& a = engine.at(e1);
  FEntity& b = engine.at(e2);
  // Taken before any handler runs, so that the later checks can tell whether the slot still holds
  // the same entity.
  const int gen2 = b.generation;
  // These copies gather the pushes and speed changes of all zone pairs and are written back once
  // after the loops.
  Vector3 p1 = a.position, p2 = b.position;
  Vector3 vel1 = a.simplePhysicsData.velocity, vel2 = b.simplePhysicsData.velocity;
  const bool fixed1 = isImmovable(a), fixed2 = isImmovable(b);
  const float inv1 = fixed1 ? kImmovableInverseWeight : 1.0f / a.simplePhysicsData.weight;
  const float inv2 = fixed2 ? kImmovableInverseWeight : 1.0f / b.simplePhysicsData.weight;
  const float sum = inv1 + inv2;
  // The lighter side takes more: weights 1 and 3 give inverses 1 and 1/3, hence shares 0.75 and
  // 0.25. Against an immovable entity, one of weight 1 takes practically the whole push.
  const float share1 = inv1 / sum, share2 = inv2 / sum;
  const bool sensorPair = a.collisionData.collisionResponse == CollisionResponse::sensor ||
                          b.collisionData.collisionResponse == CollisionResponse::sensor;

  // Each approaching zone contact overwrites both records, so a logic hears of the pair once, with
  // the last such contact.
  FCollision rec1, rec2;
  bool report = false;
  const FCollisionData& ca = a.collisionData;
  const FCollisionData& cb = b.collisionData;
  for (int za = 0; za < ca.collisionZoneCount; ++za) {
    const FCollisionZone& zoneA = ca.collisionZones[idx(za)];
    const Vector3 c1 = p1 + zoneA.rotatedLocalPos;
    // Zone radii are stored unscaled, whereas rotatedLocalPos already includes the scale.
    const float r1 = zoneA.radius * a.scale;
    for (int zb = 0; zb < cb.collisionZoneCount; ++zb) {
      const FCollisionZone& zoneB = cb.collisionZones[idx(zb)];
      const Vector3 c2 = p2 + zoneB.rotatedLocalPos;
      const float r2 = zoneB.radius * b.scale;
      const Vector3 d = c1 - c2;
      float dist = d.magnitude();
      // Coinciding centres would divide by zero below. Only dist is replaced; d remains zero, and
      // so does push.
      if (dist == 0) dist = 1e-7f;
      // The negated form also skips a NaN distance.
      if (!(dist < r1 + r2)) continue;  // apart, or exactly touching
      // The overlap along the line between the centres, pointing towards zone a.
      const Vector3 push = d * ((r1 + r2 - dist) / dist);
      const Vector3 n = push.normalized();
      // With a's centre at x = 0, b's at x = 3 and both radii 2, push and n are -1 along x and the
      // contact is at x = 2, on zone a's surface facing b.
      const Vector3 contact = c1 - d * (r1 / dist);

      if (sensorPair) {
        // Both told once, with the same normal; nothing moves.
        if (a.hasLogicObject && a.logicObject) a.logicObject->handleCollision(FCollision{e2, 0, n, contact}, 1);
        if (engine.isCurrent(e2, gen2) && b.hasLogicObject && b.logicObject)
          b.logicObject->handleCollision(FCollision{e1, 0, n, contact}, 2);
        return;
      }

      // The flag is needed besides the share: two immovable entities have shares of 0.5 each and
      // would otherwise move.
      if (!fixed1) p1 += push * share1;
      if (!fixed2) p2 -= push * share2;
      // Since n points towards a, a negative s means the two approach. With s exactly 0 the
      // contact is still reported, with impulse 0.
      const float s = Vector3::dot(vel1 - vel2, n);
      if (s > 0) continue;  // already separating: pushed apart, not reported
      // j = -s / sum; each side's speed change inv x j is written as its share of -s, which stays
      // finite when both inverse weights are tiny.
      const float dv1 = -s * share1, dv2 = -s * share2;
      // With s = -2 and shares 0.75 and 0.25, a gains 1.5 along n and b gains 0.5 against it,
      // which cancels the approach. Later zone pairs measure s from these new velocities, so the
      // same speed is not removed twice.
      if (!fixed1) vel1 += n * dv1;
      if (!fixed2) vel2 -= n * dv2;
      // Each record names the other entity and carries the receiver's own speed change second and
      // the other's last.
      rec1 = FCollision{e2, dv1, n, contact, dv2};
      rec2 = FCollision{e1, dv2, -n, contact, dv1};
      report = true;
    }
  }
  // Written before the handlers run, so they see the resolved state and their own changes to it
  // are not overwritten.
  a.position = p1;
  b.position = p2;
  a.simplePhysicsData.velocity = vel1;
  b.simplePhysicsData.velocity = vel2;
  // A pair that was only pushed apart has its new positions stored by now but calls no handler.
  if (!report) return;
  if (a.hasLogicObject && a.logicObject) a.logicObject->handleCollision(rec1, 1);
  // The first handler may have removed the second entity: it takes no further part.
  if (engine.isCurrent(e2, gen2) && b.hasLogicObject && b.logicObject) b.logicObject->handleCollision(rec2, 2);
}
