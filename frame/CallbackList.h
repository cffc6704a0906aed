#pragma once
// Callbacks and fixed-capacity callback lists, for the static event lists of the frame (the back key,
// the suspension watcher, the exit-game observer, the timers' global pause and resume) and the timers'
// own run-out lists.
//
// A Callback is a small value: a free function, a member operation bound to an object, or a small
// trivially copyable function object (a lambda capturing a pointer or two). It never allocates.
//
// A CallbackList keeps its subscribers in subscription order in a fixed table:
//  - subscribing twice holds two entries and an invocation calls both;
//  - unsubscribing goes by identity of (object, operation) and removes the latest matching entry;
//  - an invocation calls the subscribers present at the moment of the call, in subscription order;
//    subscribers added during it wait for the next invocation, and one removed during it before its turn
//    is skipped (its object may be gone);
//  - a full list refuses the subscription with an error line and the caller goes on.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/core/Log.h"

template <class Signature>
class Callback;

template <class... Args>
class Callback<void(Args...)> {
 public:
  static constexpr std::size_t kStorage = 16;

  constexpr Callback() = default;
  constexpr Callback(std::nullptr_t) {}  // NOLINT: an empty callback

  // A free (or static member) function.
  Callback(void (*fn)(Args...)) {  // NOLINT: implicit, like a plain function pointer
    if (!fn) return;
    std::memcpy(storage_, &fn, sizeof fn);
    invoke_ = &callFree;
  }

  // A member operation of an object. Identity is (object, operation).
  template <class T>
  Callback(T* object, void (T::*op)(Args...)) {
    static_assert(sizeof op <= kStorage, "member pointer does not fit");
    if (!object || !op) return;
    object_ = static_cast<void*>(object);
    std::memcpy(storage_, &op, sizeof op);
    invoke_ = &callMember<T>;
  }

  // A small function object, copied in. Two such callbacks are the same when they are copies of each
  // other; a lambda written twice gives two different callbacks.
  template <class F,
            class D = std::decay_t<F>,
            std::enable_if_t<!std::is_same_v<D, Callback> && !std::is_pointer_v<D> &&
                                 !std::is_same_v<D, std::nullptr_t> && std::is_invocable_r_v<void, D&, Args...>,
                             int> = 0>
  Callback(F&& f) {  // NOLINT: implicit, so a lambda can be passed where a callback is asked for
    static_assert(sizeof(D) <= kStorage, "function object too large for a Callback (capture less)");
    static_assert(std::is_trivially_copyable_v<D> && std::is_trivially_destructible_v<D>,
                  "a Callback holds only trivially copyable function objects");
    static_assert(alignof(D) <= alignof(std::max_align_t), "over-aligned function object");
    D copy(std::forward<F>(f));
    std::memcpy(storage_, &copy, sizeof(D));
    invoke_ = &callObject<D>;
  }

  explicit operator bool() const { return invoke_ != nullptr; }

  void operator()(Args... args) const {
    if (invoke_) invoke_(object_, storage_, args...);
  }

  bool operator==(const Callback& o) const {
    return invoke_ == o.invoke_ && object_ == o.object_ && std::memcmp(storage_, o.storage_, kStorage) == 0;
  }

  // The bound object (nullptr for free functions and function objects).
  void* object() const { return object_; }

 private:
  using Invoke = void (*)(void*, const unsigned char*, Args...);

  static void callFree(void*, const unsigned char* s, Args... args) {
    void (*fn)(Args...);
    std::memcpy(&fn, s, sizeof fn);
    fn(args...);
  }
  template <class T>
  static void callMember(void* obj, const unsigned char* s, Args... args) {
    void (T::*op)(Args...);
    std::memcpy(&op, s, sizeof op);
    (static_cast<T*>(obj)->*op)(args...);
  }
  template <class D>
  static void callObject(void*, const unsigned char* s, Args... args) {
    alignas(D) unsigned char buf[sizeof(D)];
    std::memcpy(buf, s, sizeof(D));
    (*std::launder(reinterpret_cast<D*>(buf)))(args...);
  }

  void* object_ = nullptr;
  Invoke invoke_ = nullptr;
  alignas(std::max_align_t) unsigned char storage_[kStorage] = {};
};

template <class Signature, std::size_t Capacity>
class CallbackList;

template <class... Args, std::size_t Capacity>
class CallbackList<void(Args...), Capacity> {
 public:
  using CallbackType = Callback<void(Args...)>;
  static constexpr int kCapacity = static_cast<int>(Capacity);

  // `name` appears in the log line of a full list; it must outlive the list (a string literal).
  explicit constexpr CallbackList(const char* name = "callback list") : name_(name) {}

  bool subscribe(CallbackType cb) {
    if (!cb) {
      plat::Log::errorF("{0}: an empty callback was not subscribed", {name_});
      return false;
    }
    if (size_ >= kCapacity) {
      plat::Log::errorF("{0}: full ({1} subscribers), the subscription is dropped", {name_, kCapacity});
      return false;
    }
    entries_[size_++] = Entry{cb, nextSeq_++};
    return true;
  }
  template <class T>
  bool subscribe(T* object, void (T::*op)(Args...)) {
    return subscribe(CallbackType(object, op));
  }

  // Removes the latest entry equal to `cb`; false when there is none.
  bool unsubscribe(const CallbackType& cb) {
    for (int i = size_ - 1; i >= 0; --i) {
      if (entries_[i].cb == cb) {
        removeAt(i);
        return true;
      }
    }
    return false;
  }
  template <class T>
  bool unsubscribe(T* object, void (T::*op)(Args...)) {
    return unsubscribe(CallbackType(object, op));
  }

  // Removes every entry equal to `cb`; returns how many.
  int unsubscribeAll(const CallbackType& cb) {
    int removed = 0;
    for (int i = size_ - 1; i >= 0; --i) {
      if (entries_[i].cb == cb) {
        removeAt(i);
        ++removed;
      }
    }
    return removed;
  }
  // Removes every entry bound to `object`, whatever the operation.
  int unsubscribeObject(const void* object) {
    int removed = 0;
    for (int i = size_ - 1; i >= 0; --i) {
      if (object && entries_[i].cb.object() == object) {
        removeAt(i);
        ++removed;
      }
    }
    return removed;
  }

  int count(const CallbackType& cb) const {
    int n = 0;
    for (int i = 0; i < size_; ++i) n += entries_[i].cb == cb ? 1 : 0;
    return n;
  }
  bool contains(const CallbackType& cb) const { return count(cb) > 0; }
  int size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear() { size_ = 0; }

  // Calls the subscribers present now, in subscription order.
  void invoke(Args... args) {
    const bool alwaysGo = true;
    invokeWhile(alwaysGo, args...);
  }

  // As invoke, but stops as soon as `keepGoing` reads false after a callback, without touching the list
  // again. A list owned by an object that a callback may destroy is invoked this way, with a flag that the
  // owner's destructor clears.
  void invokeWhile(const bool& keepGoing, Args... args) {
    const uint64_t end = nextSeq_;  // entries with this sequence number or later came in during the call
    uint64_t last = 0;
    while (true) {
      const Entry* next = firstAfter(last);
      if (!next || next->seq >= end) return;
      last = next->seq;
      const CallbackType cb = next->cb;
      cb(args...);
      if (!keepGoing) return;
    }
  }

 private:
  struct Entry {
    CallbackType cb;
    uint64_t seq = 0;
  };

  // Entries stay sorted by sequence number: new ones go to the end and removal keeps the order.
  const Entry* firstAfter(uint64_t seq) const {
    const Entry* begin = entries_.data();
    const Entry* endp = begin + size_;
    const Entry* it = std::upper_bound(begin, endp, seq, [](uint64_t s, const Entry& e) { return s < e.seq; });
    return it == endp ? nullptr : it;
  }

  void removeAt(int i) {
    for (int j = i + 1; j < size_; ++j) entries_[j - 1] = entries_[j];
    --size_;
  }

  const char* name_;
  std::array<Entry, Capacity> entries_{};
  int size_ = 0;
  uint64_t nextSeq_ = 1;
};
