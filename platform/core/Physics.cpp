/*
 * Answers overlap queries on colliders and calls onTriggerEnter after a fixed step. Colliders turn
 * their shape and transform into a ColliderVolume on demand, and the geometric tests work on those
 * volumes alone. In a step the runner snapshots the enabled colliders of active objects, finds the
 * touching pairs, and compares them with the pairs of the step before, so that only new contacts
 * are reported. Callbacks come last, once the pair lists are settled, because they may destroy
 * colliders or objects. The layer ignore table affects trigger pairs, while sphere queries filter
 * by the mask they are given.
 */
#include "platform/core/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MediaSystems.h"
#include "platform/core/internal/Core.h"

namespace plat {
namespace {

media::Registry<Collider>& colliders() {
  static auto* r = new media::Registry<Collider>(128);  // outlives every component, also at exit
  return *r;
}

// Ids are handed out in rising order and not reused, so a pair remembered from the last step
// cannot be mistaken for one with a newer collider at the same address.
uint64_t g_nextColliderId = 1;
// Bit b of entry a means the two layers ignore each other. The table is kept symmetric, so
// findPairs needs to read one side only.
uint32_t g_ignore[32] = {};

float maxAbs3(Vector3 v) { return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z))); }

// Squared distance between segments p1-q1 and p2-q2.
float segmentSegmentDist2(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
  const float eps = 1e-12f;
  Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::dot(d2, r);
  float s = 0, t = 0;
  // Segments of zero length count as points, which is how spheres come through here. These
  // branches also keep a and e from being divided by when they are close to zero.
  if (a <= eps && e <= eps) return r.sqrMagnitude();
  if (a <= eps) {
    t = mathf::clamp01(f / e);
  } else {
    float c = Vector3::dot(d1, r);
    if (e <= eps) {
      s = mathf::clamp01(-c / a);
    } else {
      float b = Vector3::dot(d1, d2);
      float denom = a * e - b * b;
      // Nearest point of the two infinite lines, clamped to the first segment. For parallel lines
      // denom is close to zero and no single s is best, so it starts from 0 and lets t follow.
      s = denom > eps ? mathf::clamp01((b * f - c * e) / denom) : 0;
      t = (b * s + f) / e;
      // When t runs off the second segment it is pinned to that end, and s has to be worked out
      // again as the point of the first segment nearest to it.
      if (t < 0) {
        t = 0;
        s = mathf::clamp01(-c / a);
      } else if (t > 1) {
        t = 1;
        s = mathf::clamp01((b - c) / a);
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).sqrMagnitude();
}

// Measures the point along the box's unit axes and sums the squared amounts by which it sticks
// out, so inside points give 0. With half extents of 1, a point at (3, 0.5, 2) from the centre
// gives 4 + 0 + 1 = 5.
float pointBoxDist2(Vector3 p, const ColliderVolume& box) {
  Vector3 d = p - box.a;
  const float h[3] = {box.half.x, box.half.y, box.half.z};
  float out = 0;
  for (int i = 0; i < 3; ++i) {
    float x = Vector3::dot(d, box.axis[i]);
    float excess = std::fabs(x) - h[i];
    if (excess > 0) out += excess * excess;
  }
  return out;
}

// The distance from a point moving along a segment to a convex box is convex in the segment parameter, so
// a golden-section search finds its minimum.
float segmentBoxDist2(Vector3 a, Vector3 b, const ColliderVolume& box) {
  // With this ratio one of the two inner samples can be reused after each narrowing, so a round
  // costs one new distance.
  const float g = 0.6180339887f;
  float lo = 0, hi = 1;
  float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
  float f1 = pointBoxDist2(Vector3::lerp(a, b, x1), box), f2 = pointBoxDist2(Vector3::lerp(a, b, x2), box);
  // A sample at distance 0 already touches the box and cannot be beaten, so the search ends early.
  for (int i = 0; i < 48 && (f1 > 0 && f2 > 0); ++i) {
    if (f1 < f2) {
      hi = x2; x2 = x1; f2 = f1;
      x1 = hi - g * (hi - lo);
      f1 = pointBoxDist2(Vector3::lerp(a, b, x1), box);
    } else {
      lo = x1; x1 = x2; f1 = f2;
      x2 = lo + g * (hi - lo);
      f2 = pointBoxDist2(Vector3::lerp(a, b, x2), box);
    }
  }
  float best = std::min(f1, f2);
  // The inner samples only approach the ends of the segment, so both ends are measured on their
  // own.
  best = std::min(best, pointBoxDist2(a, box));
  return std::min(best, pointBoxDist2(b, box));
}

// Separating axis test of two oriented boxes.
bool boxesOverlap(const ColliderVolume& A, const ColliderVolume& B) {
  const float ha[3] = {A.half.x, A.half.y, A.half.z};
  const float hb[3] = {B.half.x, B.half.y, B.half.z};
  Vector3 t = B.a - A.a;
  // The axis need not have unit length: the centre distance and both radii grow with it, and the
  // slack is multiplied by its length to match. Because of the slack, boxes that just touch count
  // as overlapping.
  auto separated = [&](Vector3 axis) {
    float len2 = axis.sqrMagnitude();
    if (len2 < 1e-10f) return false;  // parallel edges: covered by the face axes
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += ha[i] * std::fabs(Vector3::dot(A.axis[i], axis));
      rb += hb[i] * std::fabs(Vector3::dot(B.axis[i], axis));
    }
    return std::fabs(Vector3::dot(t, axis)) > ra + rb + 1e-6f * std::sqrt(len2);
  };
  // Three face axes of each box and the nine cross products of their edges are enough for two
  // boxes: if none of the 15 separates them, they overlap.
  for (int i = 0; i < 3; ++i)
    if (separated(A.axis[i]) || separated(B.axis[i])) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (separated(Vector3::cross(A.axis[i], B.axis[j]))) return false;
  return true;
}

// The small slack keeps shapes that exactly touch from being missed through rounding.
bool within(float dist2, float r) { return dist2 <= r * r + 1e-9f; }

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Components

std::unique_ptr<Component> Rigidbody::clone() const {
  auto r = std::make_unique<Rigidbody>();
  r->isKinematic = isKinematic;
  r->useGravity = useGravity;
  r->mass = mass;
  return r;
}

Collider::Collider(ColliderShape s) : shape_(s), id_(g_nextColliderId++) { colliders().add(this); }
Collider::~Collider() { colliders().remove(this); }

// Carries over the settings common to all shapes for the clone methods. The id and the cached body
// stay behind, as the copy has an id of its own and may sit under another body.
void Collider::copyTo(Collider& c) const {
  c.isTrigger = isTrigger;
  c.enabled = enabled;
  c.center = center;
}

// Finds the nearest Rigidbody, starting at the collider's own object and going up through its
// parents. The answer, including null, is reused until either version counter in the core changes.
Rigidbody* Collider::attachedRigidbody() const {
  const detail::Core& c = detail::core();
  if (bodyHierarchy_ == c.hierarchyVersion && bodyComponents_ == c.componentsVersion) return body_;
  Rigidbody* found = nullptr;
  for (Transform t = transform(); t.alive() && !found; t = t.parent()) found = t.object().getComponent<Rigidbody>();
  body_ = found;
  bodyHierarchy_ = c.hierarchyVersion;
  bodyComponents_ = c.componentsVersion;
  return found;
}

ColliderVolume Collider::worldVolume() const {
  SceneObject o = object();
  if (!o.alive()) return {};
  return computeVolume(o.transform());
}

ColliderVolume SphereCollider::computeVolume(const Transform& t) const {
  ColliderVolume v;
  v.shape = ColliderShape::Sphere;
  v.a = t.transformPoint(center);
  v.b = v.a;
  // A sphere stays a sphere under uneven scale by taking the largest factor: radius 0.5 at scale
  // (1, 2, 3) becomes 1.5.
  v.radius = std::fabs(radius) * maxAbs3(t.lossyScale());
  return v;
}

std::unique_ptr<Component> SphereCollider::clone() const {
  auto c = std::make_unique<SphereCollider>();
  copyTo(*c);
  c->radius = radius;
  return c;
}

ColliderVolume CapsuleCollider::computeVolume(const Transform& t) const {
  ColliderVolume v;
  v.shape = ColliderShape::Capsule;
  Vector3 s = t.lossyScale();
  const float sc[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  // A direction outside 0 to 2 is treated as 1, the y axis.
  const int d = direction >= 0 && direction <= 2 ? direction : 1;
  const Vector3 localAxis = d == 0 ? Vector3::right() : (d == 1 ? Vector3::up() : Vector3::forward());
  // The radius follows the larger scale of the two axes across the capsule; for direction 1 these
  // are z and x.
  v.radius = std::fabs(radius) * std::max(sc[(d + 1) % 3], sc[(d + 2) % 3]);
  // The height includes the round caps. At scale 1, height 2 and radius 0.5 leave a half segment
  // of 0.5; a height below twice the radius leaves 0, which makes the capsule a sphere.
  float halfSegment = std::max(0.0f, std::fabs(height) * sc[d] * 0.5f - v.radius);
  Vector3 c = t.transformPoint(center);
  Vector3 axis = (t.rotation() * localAxis).normalized();
  v.a = c - axis * halfSegment;
  v.b = c + axis * halfSegment;
  return v;
}

std::unique_ptr<Component> CapsuleCollider::clone() const {
  auto c = std::make_unique<CapsuleCollider>();
  copyTo(*c);
  c->radius = radius;
  c->height = height;
  c->direction = direction;
  return c;
}

ColliderVolume BoxCollider::computeVolume(const Transform& t) const {
  ColliderVolume v;
  v.shape = ColliderShape::Box;
  Vector3 s = t.lossyScale();
  Quaternion r = t.rotation();
  v.a = t.transformPoint(center);
  v.b = v.a;
  v.axis[0] = (r * Vector3::right()).normalized();
  v.axis[1] = (r * Vector3::up()).normalized();
  v.axis[2] = (r * Vector3::forward()).normalized();
  // Absolute values keep the extents positive under mirrored scale: size 2 at scale -3 gives a
  // half extent of 3.
  v.half = Vector3{std::fabs(size.x * s.x), std::fabs(size.y * s.y), std::fabs(size.z * s.z)} * 0.5f;
  return v;
}

std::unique_ptr<Component> BoxCollider::clone() const {
  auto c = std::make_unique<BoxCollider>();
  copyTo(*c);
  c->size = size;
  return c;
}

// ---------------------------------------------------------------------------------------------------------
// Queries

bool Physics::overlaps(const ColliderVolume& a, const ColliderVolume& b) {
  using S = ColliderShape;
  if (a.shape == S::Box && b.shape == S::Box) return boxesOverlap(a, b);
  // Two boxes are dealt with above, so after the swap the first volume is not a box and the call
  // recurses once at most.
  if (a.shape == S::Box) return overlaps(b, a);
  // a is a sphere or a capsule: a segment (a point for spheres) with a radius.
  const Vector3 p = a.a, q = a.shape == S::Capsule ? a.b : a.a;
  switch (b.shape) {
    case S::Sphere:
      return within(segmentSegmentDist2(p, q, b.a, b.a), a.radius + b.radius);
    case S::Capsule:
      return within(segmentSegmentDist2(p, q, b.a, b.b), a.radius + b.radius);
    case S::Box:
      return within(a.shape == S::Sphere ? pointBoxDist2(p, b) : segmentBoxDist2(p, q, b), a.radius);
  }
  return false;
}

int Physics::overlapSphere(Vector3 center, float radius, uint32_t layerMask, Collider** out, int capacity) {
  // Radius 0 is allowed and tests a single point.
  if (!std::isfinite(radius) || radius < 0) return 0;
  ColliderVolume probe;
  probe.shape = ColliderShape::Sphere;
  probe.a = probe.b = center;
  probe.radius = radius;
  auto& reg = colliders();
  int n = 0;
  // Stops when the buffer is full, so a return value equal to capacity may mean that more
  // colliders match.
  for (size_t i = 0; i < reg.size() && n < capacity; ++i) {
    Collider* c = reg.at(i);
    if (!c || !c->enabled) continue;
    SceneObject o = c->object();
    if (!detail::liveAndActive(o.id())) continue;
    if (!(layerMask & (1u << (o.layer() & 31)))) continue;
    if (overlaps(probe, c->computeVolume(o.transform()))) out[n++] = c;
  }
  return n;
}

std::vector<Collider*> Physics::overlapSphere(Vector3 center, float radius, uint32_t layerMask) {
  std::vector<Collider*> out(static_cast<size_t>(colliders().live()));
  // The vector serves as the output buffer and is then cut down to the number of hits.
  out.resize(static_cast<size_t>(overlapSphere(center, radius, layerMask, out.data(), static_cast<int>(out.size()))));
  return out;
}

bool Physics::checkSphere(Vector3 center, float radius, uint32_t layerMask) {
  // Room for one result lets the scan end at the first hit.
  Collider* one = nullptr;
  return overlapSphere(center, radius, layerMask, &one, 1) > 0;
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::warningF("Physics: layer pair ({0}, {1}) out of range", {a, b});
    return;
  }
  if (ignore) {
    // Both directions are written to keep the table symmetric; a equal to b also works and makes a
    // layer ignore itself.
    g_ignore[a] |= 1u << b;
    g_ignore[b] |= 1u << a;
  } else {
    g_ignore[a] &= ~(1u << b);
    g_ignore[b] &= ~(1u << a);
  }
}

bool Physics::getIgnoreLayerCollision(int a, int b) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (g_ignore[a] >> b) & 1u;
}

int Physics::colliderCount() {
  auto& reg = colliders();
  int n = 0;
  for (size_t i = 0; i < reg.size(); ++i)
    if (Collider* c = reg.at(i); c && c->object().alive()) ++n;
  return n;
}

// ---------------------------------------------------------------------------------------------------------
// The trigger system

namespace media {

class PhysicsRunner final : public EngineSystem {
 public:
  PhysicsRunner() {
    entries_.reserve(256);
    previous_.reserve(1024);
    current_.reserve(1024);
    begins_.reserve(256);
  }

  // The order matters: findPairs stores indexes into entries_, and dispatch reads through them, so
  // gather must not run again in between.
  void afterFixedStep() override {
    auto& reg = colliders();
    reg.compact();
    Registry<Collider>::Walk walk(reg);
    gather(reg);
    findPairs();
    dispatch(reg);
  }

  void onShutdown() override {
    previous_.clear();
    current_.clear();
    begins_.clear();
    entries_.clear();
    // Ignored layer pairs are cleared too, so they do not carry over into the next run.
    for (auto& m : g_ignore) m = 0;
  }

  // findPairs ends by swapping its result into previous_, so this counts all pairs touching at the
  // latest step, not just the new ones.
  int contacts() const { return static_cast<int>(previous_.size()); }

 private:
  // One collider as it was when the step gathered it. Changes made by callbacks to its layer,
  // trigger flag or volume show from the next step. The pointer can outlive its collider during
  // dispatch, so it is checked with present before being passed on.
  struct Entry {
    Collider* collider;
    uint32_t slot;
    uint64_t id;
    ObjectId object;
    ObjectId body;  // the object of the attached rigidbody; zero when none
    bool hasBody;
    bool trigger;
    int layer;
    ColliderVolume volume;
  };
  struct Pair {
    uint64_t a, b;  // collider ids, a < b
    // i belongs to a and j to b. After the next gather they no longer fit a pair kept in
    // previous_, which is compared by ids alone.
    uint32_t i, j;  // entries of this step
    bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool same(const Pair& o) const { return a == o.a && b == o.b; }
  };

  void gather(Registry<Collider>& reg) {
    entries_.clear();
    for (size_t i = 0; i < reg.size(); ++i) {
      Collider* c = reg.at(i);
      if (!c || !c->enabled) continue;
      SceneObject o = c->object();
      if (!detail::liveAndActive(o.id())) continue;
      Entry e{};
      e.collider = c;
      e.slot = static_cast<uint32_t>(i);
      e.id = c->id_;
      e.object = o.id();
      Rigidbody* rb = c->attachedRigidbody();
      e.hasBody = rb != nullptr;
      e.body = rb ? rb->object().id() : ObjectId{};
      e.trigger = c->isTrigger;
      e.layer = o.layer() & 31;
      e.volume = c->computeVolume(o.transform());
      entries_.push_back(e);
    }
  }

  void findPairs() {
    current_.clear();
    const uint32_t n = static_cast<uint32_t>(entries_.size());
    for (uint32_t i = 0; i < n; ++i) {
      const Entry& A = entries_[i];
      for (uint32_t j = i + 1; j < n; ++j) {
        const Entry& B = entries_[j];
        // A pair needs at least one trigger and at least one rigidbody, and colliders on the same
        // object or under the same body do not report each other. The volume test comes after
        // these cheaper checks.
        if (!A.trigger && !B.trigger) continue;
        if (!A.hasBody && !B.hasBody) continue;
        if (A.object == B.object) continue;
        if (A.hasBody && B.hasBody && A.body == B.body) continue;
        if ((g_ignore[A.layer] >> B.layer) & 1u) continue;
        if (!Physics::overlaps(A.volume, B.volume)) continue;
        // The smaller id goes first, so the same two colliders give the same key whatever their
        // order in entries_. Id 9 at index 0 and id 4 at index 1 become {4, 9, 1, 0}.
        Pair p = A.id < B.id ? Pair{A.id, B.id, i, j} : Pair{B.id, A.id, j, i};
        current_.push_back(p);
      }
    }
    std::sort(current_.begin(), current_.end());
    // Pairs touching now that did not touch at the last step begin, in pair order.
    begins_.clear();
    // Both lists are sorted, so one forward pass is enough. With (1,2), (3,5) before and (1,2),
    // (2,4), (3,5) now, only (2,4) begins.
    size_t k = 0;
    for (const Pair& p : current_) {
      while (k < previous_.size() && previous_[k] < p) ++k;
      if (k < previous_.size() && previous_[k].same(p)) continue;
      begins_.push_back(p);
    }
    // Has to follow the comparison above. A pair that has parted is missing from the new list, so
    // it counts as new when it touches again.
    previous_.swap(current_);
  }

  // Compares the stored pointer with the registry slot without following it, so the check also
  // works once the collider has been destroyed.
  bool present(const Registry<Collider>& reg, const Entry& e) const {
    return reg.at(e.slot) == e.collider && SceneObject(e.object).alive();
  }

  // Calls onTriggerEnter on every behaviour of `target` while both sides are still there.
  void notify(const Registry<Collider>& reg, SceneObject target, const Entry& self, const Entry& other) {
    // The count is read anew on each turn, and both sides are checked before each callback,
    // because the one before may have removed components, colliders or the target itself.
    for (int k = 0; target.alive() && k < target.componentCount(); ++k) {
      if (!present(reg, self) || !present(reg, other)) return;
      auto* b = dynamic_cast<Behaviour*>(target.componentAt(k));
      if (b) b->onTriggerEnter(other.collider);
    }
  }

  void deliver(const Registry<Collider>& reg, const Entry& self, const Entry& other) {
    if (!present(reg, self) || !present(reg, other)) return;
    notify(reg, SceneObject(self.object), self, other);
    // A collider on a child object also reports to the object holding its body. When both are the
    // same object, it is not told twice.
    if (self.hasBody && !(self.body == self.object)) notify(reg, SceneObject(self.body), self, other);
  }

  void dispatch(const Registry<Collider>& reg) {
    if (begins_.empty()) return;
    detail::CallbackScope scope;  // memory of what a callback destroys outlives the dispatch
    for (const Pair& p : begins_) {
      const Entry& A = entries_[p.i];
      const Entry& B = entries_[p.j];
      // The side with the smaller id hears first; deliver checks both again, so the second call
      // does nothing if the first destroyed either collider.
      deliver(reg, A, B);
      deliver(reg, B, A);
    }
  }

  std::vector<Entry> entries_;
  std::vector<Pair> previous_, current_, begins_;
};

// One shared instance, so the contact count comes from the same runner that physicsSystem returns.
PhysicsRunner& runner() {
  static auto* s = new PhysicsRunner();
  return *s;
}

EngineSystem* physicsSystem() { return &runner(); }

}  // namespace media

int Physics::contactCount() { return media::runner().contacts(); }

}  // namespace plat
