#pragma once
// Trigger colliders and overlap queries. Nothing is simulated: bodies do not move by themselves; the
// engine only finds which colliders touch.
//
// Once per fixed step, after every behaviour's fixedUpdate (so transforms have followed their entities),
// the trigger system finds the pairs of colliders that touch, and for every pair that did not touch at
// the previous step calls onTriggerEnter on the behaviours of both sides, each with the other side's
// collider. A pair counts when at least one side is a trigger, at least one side has a Rigidbody (on its
// object or an ancestor; kinematic or not), the two are on different bodies, and their layers are not
// set to ignore each other. A disabled collider, or one on an inactive object, touches nothing; when it
// comes back its contacts begin again. A callback may destroy either object, at once or at the end of the
// frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace plat {

namespace media {
template <class T>
class Registry;
class PhysicsRunner;
}  // namespace media

// Marks an object as a body. Only the flags are kept; the engine moves no body.
class Rigidbody : public Component {
 public:
  bool isKinematic = false;
  bool useGravity = true;
  float mass = 1;
  std::unique_ptr<Component> clone() const override;
};

enum class ColliderShape { Sphere, Capsule, Box };

// A collider's volume in world space.
struct ColliderVolume {
  ColliderShape shape = ColliderShape::Sphere;
  Vector3 a, b;      // sphere: centre a; capsule: the segment a-b; box: centre a
  float radius = 0;  // sphere and capsule
  Vector3 axis[3];   // box: its unit axes
  Vector3 half;      // box: half extents along them
};

class Collider : public Component {
 public:
  ~Collider() override;
  Collider(const Collider&) = delete;
  Collider& operator=(const Collider&) = delete;

  bool isTrigger = false;
  bool enabled = true;
  Vector3 center;  // in the object's local space

  ColliderShape shape() const { return shape_; }
  // The Rigidbody on this object or its nearest ancestor that has one.
  Rigidbody* attachedRigidbody() const;
  ColliderVolume worldVolume() const;
  uint64_t id() const { return id_; }

 protected:
  explicit Collider(ColliderShape s);
  void copyTo(Collider& c) const;

 private:
  friend class media::Registry<Collider>;
  friend class media::PhysicsRunner;
  friend class Physics;
  virtual ColliderVolume computeVolume(const Transform& t) const = 0;
  ColliderShape shape_;
  uint64_t id_;
  uint32_t registrySlot_ = 0;
  // attachedRigidbody's last answer, good while no parent, object or list of components has changed
  // since (the engine's versions of both as they were then; 0: none yet).
  mutable Rigidbody* body_ = nullptr;
  mutable uint64_t bodyHierarchy_ = 0, bodyComponents_ = 0;
};

class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(ColliderShape::Sphere) {}
  float radius = 0.5f;  // scaled by the largest axis of the object's scale
  std::unique_ptr<Component> clone() const override;

 private:
  ColliderVolume computeVolume(const Transform& t) const override;
};

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() : Collider(ColliderShape::Capsule) {}
  float radius = 0.5f;
  float height = 2;   // end to end, caps included
  int direction = 1;  // the long axis: 0 x, 1 y, 2 z
  std::unique_ptr<Component> clone() const override;

 private:
  ColliderVolume computeVolume(const Transform& t) const override;
};

class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(ColliderShape::Box) {}
  Vector3 size{1, 1, 1};
  std::unique_ptr<Component> clone() const override;

 private:
  ColliderVolume computeVolume(const Transform& t) const override;
};

class Physics {
 public:
  static constexpr uint32_t kAllLayers = 0xffffffffu;

  // Colliders (triggers included) touching the sphere whose object's layer is in `layerMask`, in
  // creation order; returns how many were written (at most `capacity`).
  static int overlapSphere(Vector3 center, float radius, uint32_t layerMask, Collider** out, int capacity);
  static std::vector<Collider*> overlapSphere(Vector3 center, float radius, uint32_t layerMask = kAllLayers);
  static bool checkSphere(Vector3 center, float radius, uint32_t layerMask = kAllLayers);

  // Whether the two volumes touch.
  static bool overlaps(const ColliderVolume& a, const ColliderVolume& b);

  static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool getIgnoreLayerCollision(int layerA, int layerB);

  // Trigger pairs touching after the last fixed step.
  static int contactCount();
  static int colliderCount();  // colliders of live objects
};

}  // namespace plat
