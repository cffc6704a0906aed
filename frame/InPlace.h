#pragma once
// One object built in place, in storage that its owner holds: a screen's widgets come and go with every
// visit without touching the heap. Reads like a unique_ptr (get, ->, *, test against null, reset), but
// it is filled with emplace and can neither be copied nor moved.
#include <cstddef>
#include <new>
#include <utility>

template <class T>
class InPlace {
 public:
  InPlace() = default;
  InPlace(const InPlace&) = delete;
  InPlace& operator=(const InPlace&) = delete;
  ~InPlace() { reset(); }

  template <class... Args>
  T& emplace(Args&&... args) {
    reset();
    live_ = ::new (static_cast<void*>(storage_)) T(std::forward<Args>(args)...);
    return *live_;
  }
  // Like unique_ptr, the holder reads empty while the object's destructor runs.
  void reset() {
    if (T* p = live_) {
      live_ = nullptr;
      p->~T();
    }
  }

  T* get() const { return live_; }
  T* operator->() const { return live_; }
  T& operator*() const { return *live_; }
  explicit operator bool() const { return live_ != nullptr; }
  friend bool operator==(const InPlace& h, std::nullptr_t) { return h.live_ == nullptr; }

 private:
  alignas(T) unsigned char storage_[sizeof(T)];
  T* live_ = nullptr;
};
