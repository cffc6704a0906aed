#pragma once
// The engine's shared state: the object pool, the behaviour list in creation order, the clocks and the
// pending destructions. Only platform/core's own sources include this.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace plat::detail {

constexpr uint32_t kNoIndex = 0xffffffffu;

struct ObjectSlot {
  uint32_t generation = 1;  // the live generation while live (Core::isLive); bumped on destruction
  bool activeSelf = true;
  bool keep = false;
  bool destroyRequested = false;
  bool destroying = false;  // onDestroy handlers are running
  int layer = 0;
  uint64_t serial = 0;  // creation order
  uint32_t parent = kNoIndex;
  std::string name;
  std::vector<uint32_t> children;
  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale{1, 1, 1};
  std::vector<std::unique_ptr<Component>> components;
  // The world matrix, cached: rebuilt when its stamp is 0 (not built since a local pose or the parent
  // changed, or the slot was reused: poseChanged) or when the parent's matrix was rebuilt since (its
  // `worldStamp` is no longer `worldParentStamp`). Stamps come from one counter, so a rebuilt matrix
  // never reuses an old stamp.
  Matrix4 world;
  Matrix4 worldInverse;           // of `world`, taken when `inverseStamp` == `worldStamp`
  uint64_t worldStamp = 0;        // 0: to be rebuilt
  uint64_t worldParentStamp = 0;  // the parent's stamp `world` was built from
  uint64_t inverseStamp = 0;
  // The Animation whose mix of this node's local pose is still to be written (Animation.h: a pose is
  // worked out when it is read); empty when the pose is written.
  ComponentId poseOwner{};
  uint32_t poseTarget = 0;  // which of its targets
  void poseChanged() { worldStamp = 0; }
};

// Writes the pose an Animation still owes (the one that marked the slot). Everything in Object.cpp that
// reads or writes a local pose, or a world pose built from it, calls these first.
void settlePose(ObjectSlot& s);
[[gnu::always_inline]] inline void settle(ObjectSlot& s) {
  if (s.poseOwner.generation != 0) settlePose(s);
}
// The same, and the slot is no longer the Animation's (the node is going).
void dropPose(ObjectSlot& s);
// Every Animation's owed poses (before a component that may be one leaves its object).
void settleAllPoses();

// The object pool: slots in chunks that never move, so a slot's address holds while the pool grows.
class SlotTable {
 public:
  static constexpr size_t kChunkBits = 8;
  static constexpr size_t kChunk = size_t{1} << kChunkBits;
  size_t size() const { return size_; }
  ObjectSlot& operator[](size_t i) { return chunks_[i >> kChunkBits][i & (kChunk - 1)]; }
  const ObjectSlot& operator[](size_t i) const { return chunks_[i >> kChunkBits][i & (kChunk - 1)]; }
  ObjectSlot& emplace_back() {
    if (size_ == chunks_.size() * kChunk) chunks_.push_back(std::make_unique<ObjectSlot[]>(kChunk));
    return (*this)[size_++];
  }

 private:
  std::vector<std::unique_ptr<ObjectSlot[]>> chunks_;
  size_t size_ = 0;
};

// Where a component's generational id points; the generation moves on when it leaves its object.
struct ComponentSlot {
  Component* component = nullptr;
  uint32_t generation = 1;
};

struct PendingDestroy {
  ObjectId id;
  double at = 0;  // scaled time at which it is due
};

struct PendingRemoval {
  ObjectId id;
  Component* component = nullptr;
};

struct Clocks {
  double time = 0, deltaTime = 0;
  double unscaledTime = 0, unscaledDeltaTime = 0;
  double fixedTime = 0;
  double fixedDeltaTime = 0.02;
  double maximumDeltaTime = 1.0 / 3.0;
  double timeScale = 1;
  double realtime = 0;
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

struct Core {
  SlotTable slots;
  // Per slot: its generation while live, else 0 (the one record of which slots are live); alive checks
  // read this instead of the slot.
  std::vector<uint32_t> liveGeneration;
  uint64_t nextWorldStamp = 1;
  // activeInHierarchy's answers, kept until something changes one (an active flag, a parent, a death):
  // per slot (hierarchyVersion << 1) | answer.
  std::vector<uint64_t> activeMemo;
  uint64_t hierarchyVersion = 1;
  // Moves on whenever an object's list of components changes.
  uint64_t componentsVersion = 1;
  std::vector<uint32_t> freeSlots;
  uint64_t nextSerial = 1;
  int liveObjects = 0;

  std::vector<ComponentSlot> componentSlots;
  std::vector<uint32_t> freeComponentSlots;

  // While a template's builder runs: the behaviours added, to wake once it has finished.
  std::vector<Behaviour*>* buildAwakes = nullptr;

  std::vector<Behaviour*> behaviours;  // creation order; null where one was removed
  int liveBehaviours = 0;
  bool behavioursDirty = false;
  // Moves on when a behaviour is listed or enabled; with hierarchyVersion, what the last pass that
  // looked for behaviours to start began with.
  uint64_t behaviourEpoch = 1;
  uint64_t startsLookedAtEpoch = 0, startsLookedAtHierarchy = 0;

  std::vector<PendingDestroy> pendingDestroy;
  std::vector<PendingRemoval> pendingRemoval;
  std::vector<std::unique_ptr<Component>> graveyard;  // freed when no callback is running
  int callbackDepth = 0;

  std::vector<EngineSystem*> systems;
  bool systemsDirty = false;

  Clocks clocks;
  InputFrame input;
  InputFeed* feed = nullptr;
  RenderBackend* renderer = nullptr;
  bool initialized = false;
  bool quitNotified = false;
  EngineStats stats;

  // --- pool ---
  ObjectSlot* slot(ObjectId id) { return alive(id) ? &slots[id.index] : nullptr; }
  bool alive(ObjectId id) const {
    return id.generation != 0 && id.index < liveGeneration.size() && liveGeneration[id.index] == id.generation;
  }
  ObjectSlot* slot(uint32_t index) { return index < slots.size() && isLive(index) ? &slots[index] : nullptr; }
  bool isLive(uint32_t index) const { return liveGeneration[index] != 0; }
  // The slot is dead from here on (its generation moves on).
  void markDead(uint32_t index) {
    liveGeneration[index] = 0;
    hierarchyChanged();
  }
  ObjectId idOf(uint32_t index) const { return {index, slots[index].generation}; }
  uint32_t allocate(std::string_view name);
  bool activeInHierarchy(uint32_t index) {
    const uint64_t memo = activeMemo[index];
    return (memo >> 1) == hierarchyVersion ? (memo & 1) != 0 : refreshActive(index);
  }
  bool refreshActive(uint32_t index);
  void hierarchyChanged() { ++hierarchyVersion; }

  // --- components ---
  // Adds c to the object; `configure` (when given) runs next, then awake, unless `deferAwake` (copies
  // wake once the whole tree exists) or a template is being built (it wakes when the builder is done).
  bool attach(ObjectId id, std::unique_ptr<Component> c, bool deferAwake, std::vector<Behaviour*>* woken,
              ConfigureFn configure = nullptr, void* context = nullptr);
  void runAwake(Behaviour* b);
  // Wakes, in order, the behaviours of `woken` that are still listed.
  void runAwakes(const std::vector<Behaviour*>& woken);
  // Gives c a generational id / ends it (the component has left its object) and buries the memory.
  void enlist(Component& c);
  void bury(std::unique_ptr<Component> c);
  // Takes c off its object at once, without onDestroy; its id is given up like a removed component's.
  std::unique_ptr<Component> detach(ObjectId id, Component* c);
  void unlistBehaviour(Behaviour* b);

  // --- destruction ---
  void destroyNow(ObjectId id);
  void destroyTree(uint32_t index);
  void requestDestroy(ObjectId id, double delay);
  void requestRemoval(ObjectId id, Component* c);
  void runDeferredDestruction();
  void freeGraveyard();
  void compactLists();

  void reset();

  static Component::Maker makerOf(const Component* c) { return c->maker_; }
  static void copyBehaviourIdentity(const Behaviour& from, Behaviour& to) {
    to.factoryName_ = from.factoryName_;
    to.settings_ = from.settings_;
    to.maker_ = from.maker_;
  }
  static void setFactoryName(Behaviour& b, std::string_view name) { b.factoryName_.assign(name); }
  static void setSettings(Behaviour& b, std::string_view settings) { b.settings_.assign(settings); }
  static bool& started(Behaviour& b) { return b.started_; }
  static bool noUpdate(const Behaviour& b) { return b.noUpdate_; }
  static bool noFixedUpdate(const Behaviour& b) { return b.noFixedUpdate_; }
  static bool listed(const Behaviour& b) { return b.order_ >= 0; }
};

inline Core& core() {
  static Core c;
  return c;
}

// SceneObject::alive() && activeInHierarchy(), inline for the systems' walks over their components.
inline bool liveAndActive(ObjectId id) {
  Core& c = core();
  return c.alive(id) && c.activeInHierarchy(id.index);
}

// Guards a callback into game code, so memory of destroyed components outlives the call.
struct CallbackScope {
  CallbackScope() { ++core().callbackDepth; }
  ~CallbackScope() { --core().callbackDepth; }
  CallbackScope(const CallbackScope&) = delete;
  CallbackScope& operator=(const CallbackScope&) = delete;
};


// Hooks other core sources provide to the loop.
void routinesResume();                // the routine phase of a frame
void routinesStopOwner(ObjectId id);  // the owner is being destroyed
void routinesReset();
void resourcesReset();
// A behaviour made by a registered factory, not yet attached; null (after an error line) when unknown.
std::unique_ptr<Behaviour> makeBehaviour(std::string_view factoryName);
// A ConfigureFn for attach: the new behaviour's own settings (Behaviour::settings, "key=value" words)
// applied through Behaviour::setField before its awake; a word that does not apply gets a warning.
void applyOwnSettings(void* context, Component& made);
void inputReset();
void layersReset();

}  // namespace plat::detail
