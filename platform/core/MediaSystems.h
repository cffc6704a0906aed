#pragma once
// The engine systems behind animation, particles, audio and trigger colliders, and the lists in which
// their components enrol themselves.
//
// installMediaSystems() adds the four systems to the engine and registers the ".wav" loader for AudioClip.
// Engine::init calls it; call it again after Resources::clearForTests (which forgets loaders). Calling it
// twice is harmless. Per frame the systems run at these points:
//   afterFixedStep  trigger contacts (after every fixedUpdate, so transforms have followed their
//                   entities), then animations marked animatePhysics
//   afterUpdate     animator triggers, animations, particles, audio play positions
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

void installMediaSystems();

namespace media {

// Components of one kind in creation order. A component adds itself when made and removes itself when
// freed; a removal leaves a hole that compact() closes where nobody is walking the list, so a callback
// that destroys objects never invalidates a walk in progress.
template <class T>
class Registry {
 public:
  explicit Registry(size_t reserve = 256) { items_.reserve(reserve); }

  void add(T* item) {
    item->registrySlot_ = static_cast<uint32_t>(items_.size());
    items_.push_back(item);
    ++live_;
  }
  void remove(T* item) {
    const uint32_t s = item->registrySlot_;
    if (s < items_.size() && items_[s] == item) {
      items_[s] = nullptr;
      --live_;
      holes_ = true;
    }
  }
  void compact() {
    if (!holes_ || walking_ > 0) return;
    size_t w = 0;
    for (size_t r = 0; r < items_.size(); ++r) {
      if (T* it = items_[r]) {
        it->registrySlot_ = static_cast<uint32_t>(w);
        items_[w++] = it;
      }
    }
    items_.resize(w);
    holes_ = false;
  }
  size_t size() const { return items_.size(); }
  T* at(size_t i) const { return i < items_.size() ? items_[i] : nullptr; }
  int live() const { return live_; }

  // Marks a walk over the list; compact() waits until every walk has ended.
  class Walk {
   public:
    explicit Walk(Registry& r) : r_(r) { ++r_.walking_; }
    ~Walk() { --r_.walking_; }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

   private:
    Registry& r_;
  };

 private:
  std::vector<T*> items_;
  int live_ = 0;
  int walking_ = 0;
  bool holes_ = false;
};

}  // namespace media
}  // namespace plat
