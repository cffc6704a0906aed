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
#include <cstring>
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
  explicit Registry(size_t reserve = 256) {
    items_.reserve(reserve);
    marks_.reserve(reserve);
  }

  void add(T* item) {
    item->registrySlot_ = static_cast<uint32_t>(items_.size());
    items_.push_back(item);
    marks_.push_back(1);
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
        marks_[w] = marks_[r];
        items_[w++] = it;
      }
    }
    items_.resize(w);
    marks_.resize(w);
    holes_ = false;
  }
  size_t size() const { return items_.size(); }
  T* at(size_t i) const { return i < items_.size() ? items_[i] : nullptr; }
  int live() const { return live_; }
  // A byte beside each entry that its component keeps up to date (whether a walk has work for it, say),
  // so that a walk passes over the others without reading them. An entry starts marked.
  void setMark(const T* item, bool on) {
    const uint32_t s = item->registrySlot_;
    if (s < items_.size() && items_[s] == item) marks_[s] = on ? 1 : 0;
  }
  // The first marked entry at or after `from`, or size(): unmarked entries are passed eight at a time.
  size_t nextMarked(size_t from) const {
    const size_t n = marks_.size();
    for (uint64_t word = 0; from + sizeof word <= n; from += sizeof word) {
      std::memcpy(&word, marks_.data() + from, sizeof word);
      if (word != 0) break;
    }
    while (from < n && marks_[from] == 0) ++from;
    return from;
  }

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
  std::vector<uint8_t> marks_;
  int live_ = 0;
  int walking_ = 0;
  bool holes_ = false;
};

}  // namespace media
}  // namespace plat
