/*
 * Keeps scene objects in a table of slots and implements the handles that refer to them. A handle
 * is an index with a generation; nearly every call looks the slot up first and does nothing or
 * returns a default once the object is gone. Callbacks may create or destroy objects at almost any
 * point, so loops go by index and look slots up again afterwards. Destroyed components leave their
 * lists at once but wait in a graveyard until no callback is running. World matrices are cached
 * and rebuilt on demand, using stamps that show when a parent has changed.
 */
#include "platform/core/Object.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/internal/Core.h"

namespace plat {
namespace detail {

// Reuses the most recently freed slot before growing the table. Each field must be reset here,
// because a reused slot still holds what its last object left. The generation is left alone:
// destroyTree() has already raised it. Growing may move the slots, so callers take their
// references after this call.
uint32_t Core::allocate(std::string_view name) {
  uint32_t index;
  if (!freeSlots.empty()) {
    index = freeSlots.back();
    freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
    if (liveGeneration.capacity() == 0) {  // room up front, like the engine's other per-slot lists
      liveGeneration.reserve(4096);
      activeMemo.reserve(4096);
    }
    // These lists share their index with slots and must grow together with it.
    liveGeneration.push_back(0);
    activeMemo.push_back(0);
  }
  ObjectSlot& s = slots[index];
  liveGeneration[index] = s.generation;
  // Allocating does not raise hierarchyVersion, so a memo left by the slot's former object could
  // otherwise pass for this one's.
  activeMemo[index] = 0;
  s.poseChanged();
  s.activeSelf = true;
  s.keep = false;
  s.destroyRequested = false;
  s.layer = 0;
  // Slot indices are reused and say nothing about age. The serial gives creation order, which
  // find() uses to prefer the oldest object.
  s.serial = nextSerial++;
  s.parent = kNoIndex;
  s.name.assign(name);
  s.children.clear();
  s.localPosition = {};
  s.localRotation = {};
  s.localScale = Vector3::one();
  s.poseOwner = {};
  s.components.clear();
  ++componentsVersion;
  ++liveObjects;
  return index;
}

// An object is active when it is live and its own flag and those of its ancestors are set. The
// memo holds the version above bit 0 and the answer in bit 0: version 5 gives 11 when active and
// 10 when not. Raising hierarchyVersion therefore outdates every memo without touching one.
bool Core::refreshActive(uint32_t index) {
  const ObjectSlot& s = slots[index];
  const bool active = isLive(index) && s.activeSelf && (s.parent == kNoIndex || activeInHierarchy(s.parent));
  activeMemo[index] = (hierarchyVersion << 1) | (active ? 1 : 0);
  return active;
}

// The scope keeps the graveyard closed, so an awake that destroys its own behaviour does not free
// it while it runs.
void Core::runAwake(Behaviour* b) {
  CallbackScope scope;
  b->awake();
}

void Core::runAwakes(const std::vector<Behaviour*>& woken) {
  CallbackScope scope;  // a behaviour destroyed by an earlier awake stays readable until all have run
  // Being listed is asked just before each call, because an earlier awake may have destroyed a
  // behaviour later in the row.
  for (Behaviour* b : woken)
    if (listed(*b)) runAwake(b);
}

// Gives the component an id made of a slot index and that slot's current generation, so that
// liveComponent() can later tell it from another component in the same slot.
void Core::enlist(Component& c) {
  uint32_t index;
  if (!freeComponentSlots.empty()) {
    index = freeComponentSlots.back();
    freeComponentSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(componentSlots.size());
    componentSlots.emplace_back();
  }
  componentSlots[index].component = &c;
  c.id_ = {index, componentSlots[index].generation};
}

// Ends the component's id at once but puts off its destructor. Lookups by id fail from here on,
// while a callback that is still running may go on using its raw pointer.
void Core::bury(std::unique_ptr<Component> c) {
  if (!c) return;
  const ComponentId id = c->id_;
  // Clears the slot only if it still belongs to this component, so a slot that has since been
  // given to another is left alone.
  if (id.generation != 0 && id.index < componentSlots.size() && componentSlots[id.index].generation == id.generation) {
    ComponentSlot& cs = componentSlots[id.index];
    cs.component = nullptr;
    // Generation 0 means no component, so a counter that overflows skips to 1.
    if (++cs.generation == 0) cs.generation = 1;
    freeComponentSlots.push_back(id.index);
  }
  graveyard.push_back(std::move(c));
}

// Takes the component off its object alive: no onDestroy runs and the caller becomes its owner.
// The id is retired as in bury(), and attach() gives a new one. Pending removals are nulled rather
// than erased, since runDeferredDestruction() may be walking that list by index.
std::unique_ptr<Component> Core::detach(ObjectId id, Component* c) {
  ObjectSlot* s = slot(id);
  if (!s || !c) return nullptr;
  settleAllPoses();  // an Animation that leaves writes what it owes first
  auto it = std::find_if(s->components.begin(), s->components.end(),
                         [&](const std::unique_ptr<Component>& k) { return k.get() == c; });
  if (it == s->components.end()) return nullptr;
  std::unique_ptr<Component> out = std::move(*it);
  s->components.erase(it);
  ++componentsVersion;
  if (auto* b = dynamic_cast<Behaviour*>(c)) unlistBehaviour(b);
  const ComponentId cid = c->id_;
  if (cid.generation != 0 && cid.index < componentSlots.size() && componentSlots[cid.index].generation == cid.generation) {
    ComponentSlot& cs = componentSlots[cid.index];
    cs.component = nullptr;
    if (++cs.generation == 0) cs.generation = 1;
    freeComponentSlots.push_back(cid.index);
  }
  c->id_ = {};
  c->object_ = {};
  // A removal asked for earlier concerns the object it was on, not the next one.
  for (PendingRemoval& r : pendingRemoval)
    if (r.component == c) r.component = nullptr;
  return out;
}

// Takes ownership. On failure the component is destroyed with the argument and false is returned.
// The order matters: the component has its object, id and place in the lists before configure
// runs, and configure runs before awake, so awake already sees its fields set.
bool Core::attach(ObjectId id, std::unique_ptr<Component> c, bool deferAwake, std::vector<Behaviour*>* woken,
                  ConfigureFn configure, void* context) {
  ObjectSlot* s = slot(id);
  if (!s || !c) return false;
  c->object_ = SceneObject(id);
  Component* raw = c.get();
  enlist(*raw);
  s->components.push_back(std::move(c));
  ++componentsVersion;
  auto* b = dynamic_cast<Behaviour*>(raw);
  if (b) {
    // The order is the behaviour's index in the list, which lets unlistBehaviour() find it without
    // a search.
    b->order_ = static_cast<int32_t>(behaviours.size());
    // A behaviour that was detached and is attached again counts as not started on its new object.
    b->started_ = false;
    behaviours.push_back(b);
    ++behaviourEpoch;
    ++liveBehaviours;
  }
  if (configure) {
    CallbackScope scope;
    configure(context, *raw);
  }
  // Awake has three routes: collected for a caller that is copying a tree, collected for the
  // template being built, or run at once. The last one checks the listing first, because configure
  // may already have destroyed the behaviour.
  if (b) {
    if (deferAwake) {
      if (woken) woken->push_back(b);
    } else if (buildAwakes) {
      buildAwakes->push_back(b);
    } else if (listed(*b)) {
      runAwake(b);
    }
  }
  return true;
}

// Leaves a hole instead of erasing, so loops over the list keep their positions until
// compactLists() closes it. The order of -1 turns a second call into a no-op.
void Core::unlistBehaviour(Behaviour* b) {
  if (b->order_ >= 0 && static_cast<size_t>(b->order_) < behaviours.size() && behaviours[b->order_] == b) {
    behaviours[b->order_] = nullptr;
    --liveBehaviours;
    behavioursDirty = true;
  }
  b->order_ = -1;
}

// Destroys an object and its subtree. Systems are told first, then routines stop, onDestroy runs,
// children go, components are buried, and the slot is released last. The object therefore stays
// reachable through its handle for as long as its handlers run.
void Core::destroyTree(uint32_t index) {
  ObjectSlot& s = slots[index];
  if (!isLive(index) || s.destroying) return;
  dropPose(s);  // the node ends with the pose it would have had
  // A handler that destroys this same object again comes back through the check above and returns
  // at once.
  s.destroying = true;
  ObjectId id = idOf(index);
  SceneObject obj(id);
  // Goes by index because a callback may change the list. Removed systems stay as null entries
  // until compactLists().
  for (size_t i = 0; i < systems.size(); ++i)
    if (systems[i]) {
      CallbackScope scope;
      systems[i]->beforeDestroy(obj);
    }
  routinesStopOwner(id);
  // onDestroy in component order; a handler may create objects (slots may grow, so index again).
  for (size_t i = 0; i < slots[index].components.size(); ++i) {
    if (auto* b = dynamic_cast<Behaviour*>(slots[index].components[i].get())) {
      CallbackScope scope;
      b->onDestroy();
    }
  }
  // Children first go, depth first, in their order.
  while (!slots[index].children.empty()) {
    // The child is taken out of the list before it is destroyed and the front is read afresh each
    // time, so a handler that adds or moves children cannot upset the loop. Children added
    // meanwhile are destroyed too.
    uint32_t child = slots[index].children.front();
    slots[index].children.erase(slots[index].children.begin());
    if (isLive(child)) {
      // With its parent link cut, the child does not search this list for itself when it is
      // released.
      slots[child].parent = kNoIndex;
      slots[child].poseChanged();
      hierarchyChanged();
      destroyTree(child);
    }
  }
  // Handlers and children have run since the first lookup, so the slot is looked up again and its
  // liveness checked once more.
  ObjectSlot& d = slots[index];
  if (!isLive(index)) return;
  for (auto& c : d.components) {
    // Unlisting comes before bury(), while the pointer is still held here and the behaviour list
    // still refers to it.
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) unlistBehaviour(b);
    bury(std::move(c));
  }
  d.components.clear();
  ++componentsVersion;
  if (d.parent != kNoIndex) {
    auto& siblings = slots[d.parent].children;
    auto it = std::find(siblings.begin(), siblings.end(), index);
    if (it != siblings.end()) siblings.erase(it);
    d.parent = kNoIndex;
    d.poseChanged();
  }
  d.destroying = false;
  d.destroyRequested = false;
  // This is what ends every outstanding handle: one made for slot 7 at generation 3 no longer
  // matches once the slot is at 4. Zero is skipped because a handle with generation 0 means no
  // object.
  if (++d.generation == 0) d.generation = 1;
  markDead(index);
  freeSlots.push_back(index);
  --liveObjects;
}

// Destroys without waiting for the end of the frame. Inside a callback the object is gone at once,
// but its components are freed only later, once no callback is running.
void Core::destroyNow(ObjectId id) {
  if (!slot(id)) return;
  destroyTree(id.index);
  freeGraveyard();
  compactLists();  // only when no callback runs, so no loop over the lists is under way
}

// Queues the object for runDeferredDestruction(). Without a positive delay the due time is far in
// the past, so the next pass takes it whatever the clock says.
void Core::requestDestroy(ObjectId id, double delay) {
  ObjectSlot* s = slot(id);
  if (!s) return;
  double at = delay > 0 ? Time::time() + delay : -1e300;
  for (auto& p : pendingDestroy)
    if (p.id == id) {
      // Repeated requests keep one entry and the earliest time: 5 seconds followed by 2 seconds
      // destroys it after 2.
      p.at = std::min(p.at, at);
      return;
    }
  s->destroyRequested = true;
  pendingDestroy.push_back({id, at});
}

// Queues a component once, however often it is asked for. Whether it really belongs to the object
// is checked only when the queue is worked off.
void Core::requestRemoval(ObjectId id, Component* c) {
  if (!slot(id) || !c) return;
  for (auto& p : pendingRemoval)
    if (p.component == c) return;
  pendingRemoval.push_back({id, c});
}

// Works off both queues, components before objects. The loops go by index and copy each entry,
// because onDestroy handlers may add requests and make the vectors reallocate.
void Core::runDeferredDestruction() {
  // Components removed this frame.
  for (size_t i = 0; i < pendingRemoval.size(); ++i) {
    PendingRemoval r = pendingRemoval[i];
    ObjectSlot* s = slot(r.id);
    // The object may have died since the request, and detach() nulls the entry of a component that
    // was taken away.
    if (!s || !r.component) continue;
    auto it = std::find_if(s->components.begin(), s->components.end(),
                           [&](const std::unique_ptr<Component>& c) { return c.get() == r.component; });
    if (it == s->components.end()) continue;
    settleAllPoses();  // an Animation that leaves writes what it owes first
    if (auto* b = dynamic_cast<Behaviour*>(r.component)) {
      {
        CallbackScope scope;
        b->onDestroy();
      }
      unlistBehaviour(b);
    }
    // onDestroy may have destroyed the object or taken the component off it, so both the slot and
    // the iterator are looked up again before anything is erased.
    s = slot(r.id);
    if (!s) continue;
    it = std::find_if(s->components.begin(), s->components.end(),
                      [&](const std::unique_ptr<Component>& c) { return c.get() == r.component; });
    if (it == s->components.end()) continue;
    bury(std::move(*it));
    s->components.erase(it);
    ++componentsVersion;
  }
  pendingRemoval.clear();

  // Objects whose destruction is due; ones requested by onDestroy handlers are handled in the same pass.
  const double now = Time::time();
  // Entries that are not yet due slide down over the finished ones. With A due, B later and C due,
  // B moves to position 0 and the list shrinks to 1.
  size_t keep = 0;
  for (size_t i = 0; i < pendingDestroy.size(); ++i) {
    PendingDestroy p = pendingDestroy[i];
    // An object already destroyed some other way is dropped from the queue here.
    if (!slot(p.id)) continue;
    if (p.at <= now + 1e-9) {  // clocks are sums of frame lengths
      destroyTree(p.id.index);
    } else {
      pendingDestroy[keep++] = p;
    }
  }
  pendingDestroy.resize(keep);
  freeGraveyard();
  compactLists();
}

// Does nothing inside a callback. The outer code calls it again once its scope has closed, so
// nested callbacks wait for the outermost one.
void Core::freeGraveyard() {
  if (callbackDepth > 0) return;
  // Destructors may destroy further components; take them out first.
  while (!graveyard.empty()) {
    std::unique_ptr<Component> c = std::move(graveyard.back());
    graveyard.pop_back();
    c.reset();
  }
}

// Closes the holes that unlisting left, keeping the order. Waits while a callback runs, because a
// loop over these lists may then be under way.
void Core::compactLists() {
  if (behavioursDirty && callbackDepth == 0) {
    size_t n = 0;
    for (size_t i = 0; i < behaviours.size(); ++i) {
      if (Behaviour* b = behaviours[i]) {
        // Keeps each behaviour's order equal to its index: in [A, null, C], C moves from 2 to 1.
        b->order_ = static_cast<int32_t>(n);
        behaviours[n++] = b;
      }
    }
    behaviours.resize(n);
    behavioursDirty = false;
  }
  if (systemsDirty && callbackDepth == 0) {
    systems.erase(std::remove(systems.begin(), systems.end(), nullptr), systems.end());
    systemsDirty = false;
  }
}

// Turns an id back into its component, or null once that component has been buried or detached,
// even if its slot has been reused since.
Component* liveComponent(ComponentId id) {
  const Core& c = core();
  if (id.generation == 0 || id.index >= c.componentSlots.size()) return nullptr;
  const ComponentSlot& s = c.componentSlots[id.index];
  return s.generation == id.generation ? s.component : nullptr;
}

namespace {

// Reads key=value words separated by white space and hands each to setField(). A bad word is
// logged and skipped, and the rest still apply. Values cannot contain spaces.
void applySettings(Behaviour& b, std::string_view settings) {
  auto isSpace = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; };
  size_t i = 0;
  while (i < settings.size()) {
    while (i < settings.size() && isSpace(settings[i])) ++i;
    size_t end = i;
    while (end < settings.size() && !isSpace(settings[end])) ++end;
    if (end == i) break;
    std::string_view word = settings.substr(i, end - i);
    i = end;
    // Splits at the first equals sign, so "name=a=b" sets name to "a=b". Both "speed" and "=5" are
    // refused, while "name=" passes an empty value.
    const size_t eq = word.find('=');
    const std::string_view who = b.factoryName().empty() ? std::string_view("a behaviour") : std::string_view(b.factoryName());
    if (eq == 0 || eq == std::string_view::npos) {
      Log::warningF("Setting '{0}' of {1} is not key=value; ignored", {word, who});
      continue;
    }
    std::string_view key = word.substr(0, eq), value = word.substr(eq + 1);
    bool ok;
    {
      CallbackScope scope;
      ok = b.setField(key, value);
    }
    if (!ok) Log::warningF("{0} takes no '{1}' of '{2}'; the setting is ignored", {who, key, value});
  }
}

}  // namespace

// A configure function for attach(). The cast is unchecked, so it may only be passed along with a
// Behaviour, as copyTree() makes sure.
void applyOwnSettings(void*, Component& made) {
  auto& b = static_cast<Behaviour&>(made);
  applySettings(b, b.settings());
}

}  // namespace detail

using detail::core;
using detail::kNoIndex;
using detail::ObjectSlot;

namespace {

// Inlined: every handle call starts here, many times a frame.
[[gnu::always_inline]] inline ObjectSlot* slotOf(ObjectId id) { return core().slot(id); }

// The object's world matrix: the parent's times its own trs, the same products in the same order as
// building it from the root, rebuilt only where a pose or parent changed on the way up.
const Matrix4& worldMatrix(uint32_t index) {
  auto& c = core();
  ObjectSlot& s = c.slots[index];
  // Comes before the stamps are looked at, because a pose an animation still owes may change the
  // local values.
  settle(s);
  if (s.parent == kNoIndex) {
    // A stamp of 0 means there is no valid matrix. Each rebuild takes a new number from one shared
    // counter, so no two builds share a stamp.
    if (s.worldStamp == 0) {
      s.world = Matrix4::trs(s.localPosition, s.localRotation, s.localScale);
      s.worldStamp = c.nextWorldStamp++;
      s.worldParentStamp = 0;
    }
    return s.world;
  }
  const Matrix4& parentWorld = worldMatrix(s.parent);
  const uint64_t parentStamp = c.slots[s.parent].worldStamp;
  // The child remembers the stamp its parent had. If that was 12 and the parent has been rebuilt
  // as 40, the child rebuilds too. Moving a parent thus costs nothing for its children until they
  // are read.
  if (s.worldStamp == 0 || s.worldParentStamp != parentStamp) {
    s.world = parentWorld * Matrix4::trs(s.localPosition, s.localRotation, s.localScale);
    s.worldStamp = c.nextWorldStamp++;
    s.worldParentStamp = parentStamp;
  }
  return s.world;
}

// Inverts only when asked, and keeps the result with the stamp of the matrix it came from. An
// object scaled to zero on an axis has no inverse and gets the identity.
const Matrix4& worldInverse(uint32_t index) {
  const Matrix4& world = worldMatrix(index);
  ObjectSlot& s = core().slots[index];
  if (s.inverseStamp != s.worldStamp) {
    s.worldInverse = world.inverse();
    s.inverseStamp = s.worldStamp;
  }
  return s.worldInverse;
}

// Multiplies the local rotations from the object up to its root, each parent on the left. It uses
// quaternions instead of the world matrix, whose columns also carry scale.
Quaternion worldRotation(uint32_t index) {
  auto& slots = core().slots;
  for (uint32_t p = index; p != kNoIndex; p = slots[p].parent) settle(slots[p]);
  Quaternion q = slots[index].localRotation;
  for (uint32_t p = slots[index].parent; p != kNoIndex; p = slots[p].parent) q = slots[p].localRotation * q;
  return q;
}

// Multiplies scales axis by axis and ignores rotation: a parent of (2, 1, 1) and a child of (3, 1,
// 1) give (6, 1, 1). Under a rotated parent with uneven scale this is only an approximation.
Vector3 worldScale(uint32_t index) {
  auto& slots = core().slots;
  for (uint32_t p = index; p != kNoIndex; p = slots[p].parent) settle(slots[p]);
  Vector3 s = slots[index].localScale;
  for (uint32_t p = slots[index].parent; p != kNoIndex; p = slots[p].parent) s = Vector3::scale(slots[p].localScale, s);
  return s;
}

// Builds a copy of the subtree at `index`; behaviours to wake are collected in creation order.
uint32_t copyTree(uint32_t index, uint32_t parent, std::vector<Behaviour*>& woken) {
  auto& c = core();
  // A copy of the name, because allocate() may move the slots and the string with them. The
  // references below are taken after it for the same reason.
  std::string name = c.slots[index].name;
  settle(c.slots[index]);
  uint32_t ni = c.allocate(name);
  {
    ObjectSlot& src = c.slots[index];
    ObjectSlot& dst = c.slots[ni];
    dst.activeSelf = src.activeSelf;
    dst.layer = src.layer;
    dst.localPosition = src.localPosition;
    dst.localRotation = src.localRotation;
    dst.localScale = src.localScale;
    dst.parent = parent;
    dst.poseChanged();
    c.hierarchyChanged();
    if (parent != kNoIndex) c.slots[parent].children.push_back(ni);
  }
  ObjectId nid = c.idOf(ni);
  for (size_t i = 0; i < c.slots[index].components.size(); ++i) {
    Component* comp = c.slots[index].components[i].get();
    std::unique_ptr<Component> copy = comp->clone();
    auto* b = dynamic_cast<Behaviour*>(comp);
    // Some components cannot clone themselves. A behaviour can then be made anew from its factory
    // name or its maker; anything else is left out with a warning.
    const bool remade = !copy;
    if (!copy && b) {
      if (!b->factoryName().empty()) {
        copy = detail::makeBehaviour(b->factoryName());
      } else if (detail::Core::makerOf(comp)) {
        copy = detail::Core::makerOf(comp)();
      }
    }
    if (!copy) {
      Log::warningF("Copy of '{0}': a component that cannot be copied was left out", {std::string_view(name)});
      continue;
    }
    detail::ConfigureFn settle = nullptr;
    if (b) {
      if (auto* nb = dynamic_cast<Behaviour*>(copy.get())) {
        // Set before attach(), so the copy joins the lists with the same enabled state as the
        // original.
        nb->setEnabled(b->enabled());
        detail::Core::copyBehaviourIdentity(*b, *nb);
        // A behaviour remade by name gets the settings it was made with, like the original.
        if (remade && !nb->settings().empty()) settle = detail::applyOwnSettings;
      }
    }
    c.attach(nid, std::move(copy), true, &woken, settle, nullptr);
  }
  // A copy of the list, since the recursion allocates slots and may move the original.
  std::vector<uint32_t> kids = c.slots[index].children;
  for (uint32_t k : kids)
    if (c.isLive(k)) copyTree(k, ni, woken);
  return ni;
}

}  // namespace

// --- SceneObject ---

SceneObject SceneObject::create(std::string_view name) {
  auto& c = core();
  uint32_t i = c.allocate(name);
  return SceneObject(c.idOf(i));
}

// The new object has no parent, so the world pose can be written straight into the local one.
SceneObject SceneObject::create(std::string_view name, Vector3 position, Quaternion rotation) {
  SceneObject o = create(name);
  ObjectSlot* s = slotOf(o.id_);
  s->localPosition = position;
  s->localRotation = rotation;
  s->poseChanged();
  return o;
}

// The copy gets the original's world pose but not its parent.
SceneObject SceneObject::instantiate(SceneObject original) {
  ObjectSlot* s = slotOf(original.id_);
  if (!s) return {};
  Transform t = original.transform();
  return instantiate(original, t.position(), t.rotation());
}

SceneObject SceneObject::instantiate(SceneObject original, Vector3 position, Quaternion rotation) {
  if (!slotOf(original.id_)) return {};
  auto& c = core();
  std::vector<Behaviour*> woken;
  uint32_t ni = copyTree(original.id_.index, kNoIndex, woken);
  ObjectSlot& root = c.slots[ni];
  root.localPosition = position;
  root.localRotation = rotation;
  // The copy is a root, so it takes on the scale its parents gave the original: own scale 3 under
  // a parent of 2 becomes 6.
  root.localScale = worldScale(original.id_.index);
  root.poseChanged();
  SceneObject copy(c.idOf(ni));
  // Runs after the root has its final pose, so awake can rely on it. An awake may also destroy the
  // copy, in which case the returned handle is dead.
  c.runAwakes(woken);
  c.freeGraveyard();
  return copy;
}

// The root is named after the last part of the path: "props/crate" gives "crate".
SceneObject SceneObject::instantiate(const std::shared_ptr<Template>& tmpl) {
  if (!tmpl) return {};
  const std::string& path = tmpl->path();
  size_t slash = path.rfind('/');
  SceneObject root = create(slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1));
  // Like a scene file: the builder adds behaviours and sets their fields; they wake when it is done.
  auto& c = core();
  std::vector<Behaviour*> woken;
  // A builder may itself instantiate another template. Saving the outer list lets the inner one
  // wake its own behaviours and then hand collecting back.
  std::vector<Behaviour*>* outer = c.buildAwakes;
  c.buildAwakes = &woken;
  {
    detail::CallbackScope scope;
    tmpl->build(root);
  }
  // Put back before the awakes run, so that behaviours added by an awake are not appended to the
  // list being walked.
  c.buildAwakes = outer;
  c.runAwakes(woken);
  c.freeGraveyard();
  return root;
}

// The pose is written after the awakes have run, so they still see the pose the builder left. The
// slot is looked up here because an awake may have destroyed the root.
SceneObject SceneObject::instantiate(const std::shared_ptr<Template>& tmpl, Vector3 position, Quaternion rotation) {
  SceneObject root = instantiate(tmpl);
  if (ObjectSlot* s = slotOf(root.id_)) {
    s->localPosition = position;
    s->localRotation = rotation;
    s->poseChanged();
  }
  return root;
}

void SceneObject::destroy(SceneObject obj, double delaySeconds) { core().requestDestroy(obj.id_, delaySeconds); }

void SceneObject::destroyImmediate(SceneObject obj) { core().destroyNow(obj.id_); }

// The mark goes on the root, since keptAcrossLoads() reads it only there. Calling this on a child
// keeps the whole tree.
void SceneObject::dontDestroyOnLoad(SceneObject obj) {
  ObjectSlot* s = slotOf(obj.id_);
  if (!s) return;
  uint32_t i = obj.id_.index;
  auto& slots = core().slots;
  while (slots[i].parent != kNoIndex) i = slots[i].parent;
  slots[i].keep = true;
}

// Returns the oldest object of that name that is active along with its parents. It scans every
// slot, and the cheap tests come before the walk up the hierarchy.
SceneObject SceneObject::find(std::string_view name) {
  auto& c = core();
  uint32_t best = kNoIndex;
  uint64_t bestSerial = 0;
  for (uint32_t i = 0; i < c.slots.size(); ++i) {
    const ObjectSlot& s = c.slots[i];
    if (!c.isLive(i) || s.name != name) continue;
    if (best != kNoIndex && s.serial >= bestSerial) continue;
    if (!c.activeInHierarchy(i)) continue;
    best = i;
    bestSerial = s.serial;
  }
  return best == kNoIndex ? SceneObject() : SceneObject(c.idOf(best));
}

bool SceneObject::alive() const { return core().alive(id_); }

std::string_view SceneObject::name() const {
  ObjectSlot* s = slotOf(id_);
  return s ? std::string_view(s->name) : std::string_view();
}

void SceneObject::setName(std::string_view name) {
  if (ObjectSlot* s = slotOf(id_)) s->name.assign(name);
}

bool SceneObject::activeSelf() const {
  ObjectSlot* s = slotOf(id_);
  return s && s->activeSelf;
}

bool SceneObject::activeInHierarchy() const { return slotOf(id_) && core().activeInHierarchy(id_.index); }

// Changes only the object's own flag. Raising the hierarchy version makes the whole subtree work
// out its active state again when next asked.
void SceneObject::setActive(bool active) {
  ObjectSlot* s = slotOf(id_);
  if (!s || s->activeSelf == active) return;
  s->activeSelf = active;
  core().hierarchyChanged();
}

int SceneObject::layer() const {
  ObjectSlot* s = slotOf(id_);
  return s ? s->layer : 0;
}

void SceneObject::setLayer(int layer) {
  ObjectSlot* s = slotOf(id_);
  if (!s) return;
  if (layer < 0 || layer > 31) {
    Log::warningF("Layer {0} is outside 0-31; '{1}' keeps layer {2}", {layer, std::string_view(s->name), s->layer});
    return;
  }
  s->layer = layer;
}

bool SceneObject::keptAcrossLoads() const {
  if (!slotOf(id_)) return false;
  auto& slots = core().slots;
  uint32_t i = id_.index;
  while (slots[i].parent != kNoIndex) i = slots[i].parent;
  return slots[i].keep;
}

Transform SceneObject::transform() const { return Transform(*this); }

int SceneObject::componentCount() const {
  ObjectSlot* s = slotOf(id_);
  return s ? static_cast<int>(s->components.size()) : 0;
}

Component* SceneObject::componentAt(int i) const {
  ObjectSlot* s = slotOf(id_);
  if (!s || i < 0 || static_cast<size_t>(i) >= s->components.size()) return nullptr;
  return s->components[static_cast<size_t>(i)].get();
}

void SceneObject::removeComponent(Component* c) { core().requestRemoval(id_, c); }

// Offers the message to every behaviour on the object and tells whether at least one handled it.
// The slot is looked up each round, because a handler may destroy the object or change its
// components.
bool SceneObject::sendMessage(std::string_view message) const {
  bool handled = false;
  auto& c = core();
  for (size_t i = 0;; ++i) {
    ObjectSlot* s = slotOf(id_);
    if (!s || i >= s->components.size()) break;
    if (auto* b = dynamic_cast<Behaviour*>(s->components[i].get())) {
      detail::CallbackScope scope;
      // onMessage() stands on the left so that it is still called after an earlier behaviour has
      // handled the message.
      handled = b->onMessage(message) || handled;
    }
  }
  c.freeGraveyard();
  return handled;
}

std::unique_ptr<Component> SceneObject::detachComponent(Component* c) { return core().detach(id_, c); }

bool SceneObject::attach(std::unique_ptr<Component> c, detail::ConfigureFn configure, void* context) const {
  auto& core_ = core();
  bool ok = core_.attach(id_, std::move(c), false, nullptr, configure, context);
  core_.freeGraveyard();
  return ok && alive();  // an awake that destroyed its own object leaves nothing to hand back
}

void Behaviour::setEnabled(bool e) {
  // Only the change from off to on raises the epoch.
  if (e && !enabled_) ++core().behaviourEpoch;  // it may start now
  enabled_ = e;
}

// --- Transform ---

Vector3 Transform::position() const {
  if (!slotOf(obj_.id())) return {};
  ObjectSlot& s = core().slots[obj_.id().index];
  settle(s);
  if (s.parent == kNoIndex) return s.localPosition;
  const Matrix4& parentWorld = worldMatrix(s.parent);
  return parentWorld.multiplyPoint3x4(s.localPosition);
}

void Transform::setPosition(Vector3 p) {
  ObjectSlot* s = slotOf(obj_.id());
  if (!s) return;
  settle(*s);
  // Turns the world point into the parent's space: under a parent at (10, 0, 0) with scale 2, the
  // point (14, 0, 0) becomes (2, 0, 0).
  s->localPosition = s->parent == kNoIndex ? p : worldInverse(s->parent).multiplyPoint3x4(p);
  s->poseChanged();
}

Vector3 Transform::localPosition() const {
  ObjectSlot* s = slotOf(obj_.id());
  if (!s) return {};
  settle(*s);
  return s->localPosition;
}

void Transform::setLocalPosition(Vector3 p) {
  if (ObjectSlot* s = slotOf(obj_.id())) {
    settle(*s);
    s->localPosition = p;
    s->poseChanged();
  }
}

Quaternion Transform::rotation() const {
  if (!slotOf(obj_.id())) return {};
  return worldRotation(obj_.id().index);
}

void Transform::setRotation(Quaternion q) {
  ObjectSlot* s = slotOf(obj_.id());
  if (!s) return;
  settle(*s);
  q = q.normalized();
  // World rotation is parent times local, so the local one is the parent's inverse times the
  // wanted rotation. Normalizing again stops repeated calls from drifting.
  s->localRotation = s->parent == kNoIndex ? q : (Quaternion::inverse(worldRotation(s->parent)) * q).normalized();
  s->poseChanged();
}

Quaternion Transform::localRotation() const {
  ObjectSlot* s = slotOf(obj_.id());
  if (!s) return {};
  settle(*s);
  return s->localRotation;
}

void Transform::setLocalRotation(Quaternion q) {
  if (ObjectSlot* s = slotOf(obj_.id())) {
    settle(*s);
    // Rotations are composed as unit quaternions all the way up the tree, so a scaled one is
    // corrected before it is stored.
    s->localRotation = q.normalized();
    s->poseChanged();
  }
}

// A dead object gives zero angles, and so do the other vector getters below.
Vector3 Transform::eulerAngles() const { return alive() ? rotation().eulerAngles() : Vector3{}; }
void Transform::setEulerAngles(Vector3 d) { setRotation(Quaternion::euler(d)); }
Vector3 Transform::localEulerAngles() const { return alive() ? localRotation().eulerAngles() : Vector3{}; }
void Transform::setLocalEulerAngles(Vector3 d) { setLocalRotation(Quaternion::euler(d)); }

Vector3 Transform::localScale() const {
  ObjectSlot* s = slotOf(obj_.id());
  if (!s) return {};
  settle(*s);
  return s->localScale;
}

void Transform::setLocalScale(Vector3 v) {
  if (ObjectSlot* s = slotOf(obj_.id())) {
    settle(*s);
    s->localScale = v;
    s->poseChanged();
  }
}

Vector3 Transform::lossyScale() const { return alive() ? worldScale(obj_.id().index) : Vector3{}; }

Vector3 Transform::forward() const { return alive() ? rotation() * Vector3::forward() : Vector3{}; }
Vector3 Transform::right() const { return alive() ? rotation() * Vector3::right() : Vector3{}; }
Vector3 Transform::up() const { return alive() ? rotation() * Vector3::up() : Vector3{}; }

// World space multiplies on the left and turns about the fixed axes. Local space multiplies on the
// right and turns about the object's own axes.
void Transform::rotate(Vector3 d, bool worldSpace) {
  if (!alive()) return;
  Quaternion r = Quaternion::euler(d);
  if (worldSpace)
    setRotation(r * rotation());
  else
    setLocalRotation(localRotation() * r);
}

// A local delta is only rotated, not scaled, so the object moves the given distance whatever its
// size.
void Transform::translate(Vector3 delta, bool worldSpace) {
  if (!alive()) return;
  setPosition(position() + (worldSpace ? delta : transformDirection(delta)));
}

void Transform::lookAt(Vector3 target, Vector3 up) {
  if (!alive()) return;
  Vector3 dir = target - position();
  if (dir.sqrMagnitude() < 1e-12f) return;  // looking at itself keeps the rotation
  setRotation(Quaternion::lookRotation(dir, up));
}

Vector3 Transform::transformPoint(Vector3 local) const {
  return alive() ? worldMatrix(obj_.id().index).multiplyPoint3x4(local) : Vector3{};
}

// Undoes transformPoint() as long as no axis is scaled to zero.
Vector3 Transform::inverseTransformPoint(Vector3 world) const {
  return alive() ? worldInverse(obj_.id().index).multiplyPoint3x4(world) : Vector3{};
}

Vector3 Transform::transformDirection(Vector3 local) const { return alive() ? rotation() * local : Vector3{}; }

Matrix4 Transform::localToWorld() const { return alive() ? worldMatrix(obj_.id().index) : Matrix4{}; }
Matrix4 Transform::worldToLocal() const { return alive() ? worldInverse(obj_.id().index) : Matrix4{}; }

Transform Transform::parent() const {
  ObjectSlot* s = slotOf(obj_.id());
  if (!s || s->parent == kNoIndex) return {};
  return Transform(SceneObject(core().idOf(s->parent)));
}

// Moves the object under another parent, or to the root for an empty Transform. Unless
// worldPositionStays is set, the local pose is kept and the object jumps along with the new
// parent.
void Transform::setParent(Transform parent, bool worldPositionStays) {
  ObjectSlot* s = slotOf(obj_.id());
  if (!s) return;
  settle(*s);
  auto& c = core();
  uint32_t self = obj_.id().index;
  uint32_t np = kNoIndex;
  // Generation 0 marks an empty Transform, which asks for no parent. A handle whose object has
  // died has another generation and must not be mistaken for that.
  if (parent.obj_.id().generation != 0) {
    if (!parent.alive()) return;  // a dead parent: nothing changes
    np = parent.obj_.id().index;
    // Walks from the new parent up to its root. Meeting the object itself would mean a loop, on
    // which the upward walks in this code would not end.
    for (uint32_t p = np; p != kNoIndex; p = c.slots[p].parent)
      if (p == self) {
        Log::warningF("'{0}' cannot become a child of its own subtree", {std::string_view(s->name)});
        return;
      }
  }
  if (s->parent == np) return;
  // The world pose must be read while the old parent is still linked.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  if (s->parent != kNoIndex) {
    auto& sib = c.slots[s->parent].children;
    sib.erase(std::remove(sib.begin(), sib.end(), self), sib.end());
  }
  s->parent = np;
  s->poseChanged();
  c.hierarchyChanged();
  if (np != kNoIndex) {
    c.slots[np].children.push_back(self);
    // Kept across loads belongs to roots; a kept object that is parented takes it from its new root.
    s->keep = false;
  }
  if (worldPositionStays) {
    // Runs after the relinking, so both setters convert into the new parent's space.
    setPosition(wp);
    setRotation(wr);
    if (np == kNoIndex) {
      s->localScale = ws;
    } else {
      Vector3 ps = worldScale(np);
      // Divides the parents' scale back out: a world scale of 6 under a parent of 2 becomes 3. An
      // axis the parent scales to zero gets 0 instead of an infinity.
      s->localScale = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0};
    }
    s->poseChanged();
  }
}

int Transform::childCount() const {
  ObjectSlot* s = slotOf(obj_.id());
  return s ? static_cast<int>(s->children.size()) : 0;
}

// Only sets room aside for children that will be added; the number of children does not change.
void Transform::reserveChildren(int count) {
  if (ObjectSlot* s = slotOf(obj_.id()); s && count > 0) s->children.reserve(static_cast<size_t>(count));
}

Transform Transform::child(int i) const {
  ObjectSlot* s = slotOf(obj_.id());
  if (!s || i < 0 || static_cast<size_t>(i) >= s->children.size()) return {};
  return Transform(SceneObject(core().idOf(s->children[static_cast<size_t>(i)])));
}

// Follows child names separated by slashes. Empty steps are skipped, so "arm//hand" equals
// "arm/hand" and an empty path returns the object itself. The first child that matches is taken
// with no turning back: if two are called "arm", only the first is searched for "hand".
Transform Transform::find(std::string_view path) const {
  if (!slotOf(obj_.id())) return {};
  auto& c = core();
  uint32_t cur = obj_.id().index;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (step.empty()) continue;
    uint32_t next = kNoIndex;
    for (uint32_t k : c.slots[cur].children)
      if (c.isLive(k) && c.slots[k].name == step) {
        next = k;
        break;
      }
    if (next == kNoIndex) return {};
    cur = next;
  }
  return Transform(SceneObject(c.idOf(cur)));
}

// An object without a parent is its own root.
Transform Transform::root() const {
  if (!slotOf(obj_.id())) return {};
  auto& c = core();
  uint32_t i = obj_.id().index;
  while (c.slots[i].parent != kNoIndex) i = c.slots[i].parent;
  return Transform(SceneObject(c.idOf(i)));
}

}  // namespace plat
