#pragma once
// Scene objects, their transforms and components. Objects are held through generational handles:
// a destroyed object's handle reads as dead and every operation on it does nothing and returns a neutral
// value. Components and behaviours are owned by their object.
//
// Lifetime rules:
//  - destroy() takes effect in the frame's deferred-destruction phase (after the routines), so an object
//    destroyed during a step stays alive, and steps, until that frame ends; destroyImmediate() kills the
//    handle at once (onDestroy runs first), and the component memory lives on until no callback runs.
//  - Children go with their parent. onDestroy runs on the object's behaviours, then on its children's.
//  - awake runs inside addComponent, also on an inactive object; start runs before the first fixed or
//    per-frame step of an enabled behaviour on an active object; behaviours added during a step are
//    started and stepped from the next step on.
//  - A disabled behaviour gets neither fixedUpdate nor update (nor its start until enabled); application
//    callbacks still reach it while its object is active, and messages reach it always.
//  - A copy (instantiate of an object) keeps the names, local poses, layers and active flags of the tree;
//    components copy through clone(); behaviours that do not clone are remade fresh by their factory name
//    (with the settings they were made with, see Resources::addBehaviour), else by their type when it has
//    a default constructor; their awakes run once the whole copy exists.
//  - A copy of a template is built the way a scene file is loaded: while its builder runs, behaviours are
//    added without waking, so the builder sets their fields (and the settings of a behaviour made by name
//    are applied) first; every awake runs, in creation order, once the builder has finished.
//  - Outside a template, addConfigured<T>(setFields) sets the fields of a new behaviour before its awake.
//
// Keeping a component across frames: hold a ComponentHandle<T>, never the raw pointer. Its get() gives
// the component while it is on a live object and nullptr once it was removed or its object destroyed
// (the slot's generation moved on), like an object's handle. A raw pointer from getComponent<T>() is
// fine within the step that asked for it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/core/Math.h"

namespace plat {

class Component;
class Behaviour;
class Transform;
class Template;
namespace detail { struct Core; }

struct ObjectId {
  uint32_t index = 0;       // slot in the object pool
  uint32_t generation = 0;  // 0 is never a live generation
  constexpr bool operator==(const ObjectId&) const = default;
};

struct ComponentId {
  uint32_t index = 0;       // slot in the component table
  uint32_t generation = 0;  // 0 is never a live generation
  constexpr bool operator==(const ComponentId&) const = default;
};

namespace detail {
// The component with this id while it is attached to a live object, else nullptr.
Component* liveComponent(ComponentId id);
using ConfigureFn = void (*)(void* context, Component& c);
}  // namespace detail

class SceneObject {
 public:
  SceneObject() = default;
  explicit SceneObject(ObjectId id) : id_(id) {}

  // --- creation and destruction ---
  static SceneObject create(std::string_view name = "Object");
  static SceneObject create(std::string_view name, Vector3 position, Quaternion rotation);
  // A copy of a live object and its whole subtree (components cloned, behaviours remade by factory name).
  static SceneObject instantiate(SceneObject original);
  static SceneObject instantiate(SceneObject original, Vector3 position, Quaternion rotation);
  // A copy of a template resource. An empty template gives an empty handle.
  static SceneObject instantiate(const std::shared_ptr<Template>& tmpl);
  static SceneObject instantiate(const std::shared_ptr<Template>& tmpl, Vector3 position, Quaternion rotation);
  // Destroyed at the end of the current frame (or after `delaySeconds` of scaled time).
  static void destroy(SceneObject obj, double delaySeconds = 0);
  static void destroyImmediate(SceneObject obj);
  static void dontDestroyOnLoad(SceneObject obj);
  // The first live, active object with this name, in creation order.
  static SceneObject find(std::string_view name);

  bool alive() const;
  explicit operator bool() const { return alive(); }
  ObjectId id() const { return id_; }
  bool operator==(const SceneObject& o) const { return id_ == o.id_; }

  // --- identity and state ---
  std::string_view name() const;
  void setName(std::string_view name);
  bool activeSelf() const;
  bool activeInHierarchy() const;
  void setActive(bool active);
  int layer() const;
  void setLayer(int layer);  // 0..31
  bool keptAcrossLoads() const;

  Transform transform() const;

  // --- components ---
  template <class T, class... Args>
  T* addComponent(Args&&... args);
  // A new T whose fields `setFields(T&)` sets before its awake runs (the object already holds it then).
  template <class T, class F>
  T* addConfigured(F&& setFields);
  template <class T>
  T* getComponent() const {
    for (int i = 0, n = componentCount(); i < n; ++i)
      if (auto* c = dynamic_cast<T*>(componentAt(i))) return c;
    return nullptr;
  }
  template <class T>
  T* getComponentInChildren() const;  // this object first, then depth first
  int componentCount() const;
  Component* componentAt(int i) const;
  void removeComponent(Component* c);  // at the end of the frame, like destroy
  // Components made once and lent out, so that lending them allocates nothing: detachComponent takes
  // `c` off this object at once, without its onDestroy, and hands it to the caller (its handles read
  // dead, as after a removal; empty when `c` is not on this object). attachKept puts such a component
  // (or one never attached) on this object as addComponent puts a new one: its awake runs, and it
  // starts again before its next step. On a dead object it is freed and nullptr comes back.
  std::unique_ptr<Component> detachComponent(Component* c);
  template <class T>
  T* attachKept(std::unique_ptr<T> c) {
    T* raw = c.get();
    return raw && attach(std::move(c)) ? raw : nullptr;
  }

  // Calls onMessage(name) on every behaviour of this object; returns whether one handled it.
  bool sendMessage(std::string_view message) const;

 private:
  friend struct detail::Core;
  bool attach(std::unique_ptr<Component> c, detail::ConfigureFn configure = nullptr, void* context = nullptr) const;
  ObjectId id_{};
};

// A view of an object's transform. Cheap to copy; dead when the object is.
class Transform {
 public:
  Transform() = default;
  explicit Transform(SceneObject o) : obj_(o) {}
  SceneObject object() const { return obj_; }
  bool alive() const { return obj_.alive(); }

  Vector3 position() const;
  void setPosition(Vector3 p);
  Vector3 localPosition() const;
  void setLocalPosition(Vector3 p);
  Quaternion rotation() const;
  void setRotation(Quaternion q);
  Quaternion localRotation() const;
  void setLocalRotation(Quaternion q);
  Vector3 eulerAngles() const;
  void setEulerAngles(Vector3 degrees);
  Vector3 localEulerAngles() const;
  void setLocalEulerAngles(Vector3 degrees);
  Vector3 localScale() const;
  void setLocalScale(Vector3 s);
  Vector3 lossyScale() const;

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;
  void rotate(Vector3 eulerDegrees, bool worldSpace = false);  // about own axes unless worldSpace
  void translate(Vector3 delta, bool worldSpace = true);
  void lookAt(Vector3 target, Vector3 up = Vector3::up());
  Vector3 transformPoint(Vector3 local) const;
  Vector3 inverseTransformPoint(Vector3 world) const;
  Vector3 transformDirection(Vector3 local) const;
  Matrix4 localToWorld() const;
  Matrix4 worldToLocal() const;

  Transform parent() const;
  void setParent(Transform parent, bool worldPositionStays = true);
  int childCount() const;
  // Room for `count` children, so parenting that many to it later allocates nothing.
  void reserveChildren(int count);
  Transform child(int i) const;
  // A descendant by slash path ("Spine/Spine1/Spine2"); empty when a step is missing.
  Transform find(std::string_view path) const;
  Transform root() const;

  bool operator==(const Transform& o) const { return obj_ == o.obj_; }
  explicit operator bool() const { return alive(); }

 private:
  SceneObject obj_;
};

// Base of everything attached to an object.
class Component {
 public:
  virtual ~Component() = default;
  SceneObject object() const { return object_; }
  Transform transform() const { return object_.transform(); }
  // The generational id ComponentHandle keeps; empty until the component is attached.
  ComponentId id() const { return id_; }
  // A copy for SceneObject::instantiate; nullptr when this kind cannot be copied.
  virtual std::unique_ptr<Component> clone() const { return nullptr; }

 private:
  friend class SceneObject;
  friend class Engine;
  friend struct detail::Core;
  using Maker = std::unique_ptr<Component> (*)();
  SceneObject object_;
  ComponentId id_{};
  Maker maker_ = nullptr;  // remakes a behaviour of the same type for copies (set by addComponent)
};

// A component kept across frames. Null-safe like an object's handle: get() is nullptr once the component
// was removed or its object destroyed, and a handle made from nullptr (or default) is empty.
//   ComponentHandle<Tenor> target = other.getComponent<Tenor>();
//   ...in a later frame:  if (Tenor* t = target.get()) t->push(...);
template <class T>
class ComponentHandle {
  static_assert(std::is_base_of_v<Component, T>, "ComponentHandle holds components");

 public:
  ComponentHandle() = default;
  ComponentHandle(std::nullptr_t) {}
  ComponentHandle(T* c) : id_(c ? static_cast<const Component*>(c)->id() : ComponentId{}) {}
  template <class U>
    requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
  ComponentHandle(const ComponentHandle<U>& o) : id_(o.id()) {}

  T* get() const { return static_cast<T*>(detail::liveComponent(id_)); }
  bool alive() const { return detail::liveComponent(id_) != nullptr; }
  explicit operator bool() const { return alive(); }
  // The component's object; an empty handle when the component is gone.
  SceneObject object() const {
    Component* c = detail::liveComponent(id_);
    return c ? c->object() : SceneObject();
  }
  void reset() { id_ = {}; }
  ComponentId id() const { return id_; }
  bool operator==(const ComponentHandle& o) const { return id_ == o.id_; }

 private:
  ComponentId id_{};
};

template <class T>
ComponentHandle<T> handleOf(T* component) {
  return ComponentHandle<T>(component);
}

// Game behaviours. Callbacks run in creation order within a phase; awake runs inside addComponent.
class Behaviour : public Component {
 public:
  virtual void awake() {}
  virtual void start() {}
  // The default bodies mark the behaviour as having none of its own, and the frame loop stops calling
  // them. An override never calls them.
  virtual void update() { noUpdate_ = true; }
  virtual void fixedUpdate() { noFixedUpdate_ = true; }
  virtual void onApplicationPause(bool paused) { (void)paused; }
  virtual void onApplicationFocus(bool focused) { (void)focused; }
  virtual void onApplicationQuit() {}
  virtual void onDestroy() {}
  // A message sent by name; return true when handled.
  virtual bool onMessage(std::string_view message) { (void)message; return false; }
  // A trigger collider of this object began touching `other` (a collider of another object).
  virtual void onTriggerEnter(Component* other) { (void)other; }
  // A field set by name from a template's or a scene's settings ("key=value" words), before awake runs;
  // return false when this behaviour has no field `key` or `value` does not fit it (a warning follows).
  virtual bool setField(std::string_view key, std::string_view value) {
    (void)key;
    (void)value;
    return false;
  }

  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  // The factory name the behaviour was made with, so copies can remake it ("" when made directly).
  const std::string& factoryName() const { return factoryName_; }
  // The settings it was made with by name (see Resources::addBehaviour); copies are made with them too.
  const std::string& settings() const { return settings_; }

 private:
  friend class Engine;
  friend class Resources;
  friend struct detail::Core;
  bool enabled_ = true;
  bool started_ = false;
  bool noUpdate_ = false;       // its update is the empty default
  bool noFixedUpdate_ = false;  // its fixedUpdate is the empty default
  int32_t order_ = -1;  // place in the engine's creation-ordered list
  std::string factoryName_;
  std::string settings_;
};

template <class T, class... Args>
T* SceneObject::addComponent(Args&&... args) {
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  if constexpr (std::is_base_of_v<Behaviour, T> && std::is_default_constructible_v<T>)
    static_cast<Component*>(raw)->maker_ = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
  return attach(std::move(c)) ? raw : nullptr;
}

template <class T, class F>
T* SceneObject::addConfigured(F&& setFields) {
  auto c = std::make_unique<T>();
  T* raw = c.get();
  if constexpr (std::is_base_of_v<Behaviour, T>)
    static_cast<Component*>(raw)->maker_ = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
  using Fn = std::remove_reference_t<F>;
  detail::ConfigureFn call = [](void* context, Component& made) { (*static_cast<Fn*>(context))(static_cast<T&>(made)); };
  return attach(std::move(c), call, const_cast<void*>(static_cast<const void*>(&setFields))) ? raw : nullptr;
}

template <class T>
T* SceneObject::getComponentInChildren() const {
  if (auto* c = getComponent<T>()) return c;
  Transform t = transform();
  for (int i = 0, n = t.childCount(); i < n; ++i)
    if (auto* c = t.child(i).object().getComponentInChildren<T>()) return c;
  return nullptr;
}

}  // namespace plat
