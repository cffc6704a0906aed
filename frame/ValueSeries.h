#pragma once
// A list of values walked in a cycle: getNext steps to the next value and wraps to the first after the
// last. The current value can be set to any value; one the list does not hold reads as the default
// value until the next step, which starts again at the first.
#include <cstddef>
#include <span>
#include <vector>

#include "platform/core/Log.h"

template <class T>
class ValueSeries {
 public:
  explicit ValueSeries(int size) {
    if (size > 0) m_types.reserve(static_cast<size_t>(size));
    resetIndex();
  }
  explicit ValueSeries(std::span<const T> values) : m_types(values.begin(), values.end()) { resetIndex(); }
  ValueSeries(std::initializer_list<T> values) : m_types(values) { resetIndex(); }

  // The default value when the index is off the list.
  T currentValue() const {
    if (currentIndex < 0) return T{};
    if (currentIndex >= static_cast<int>(m_types.size())) {
      plat::Log::error("ValueSeries: the current position is past the list's end; run resetIndex");
      return T{};
    }
    return m_types[static_cast<size_t>(currentIndex)];
  }
  void setCurrentValue(const T& value) { currentIndex = indexOf(value); }

  bool Contains(const T& value) const { return indexOf(value) >= 0; }

  void remove(const T& value) {
    const int i = indexOf(value);
    if (i < 0) return;
    m_types.erase(m_types.begin() + i);
    resetIndex();
  }

  void Add(const T& value, int quantity) {
    for (int i = 0; i < quantity; ++i) m_types.push_back(value);
    resetIndex();
  }

  void setData(std::vector<T> list) {
    m_types = std::move(list);
    resetIndex();
  }
  // The position and the last position stay as they were; run resetIndex before getNext when the new
  // list's length differs.
  void setDataNoReset(std::vector<T> list) { m_types = std::move(list); }

  void resetIndex() {
    cursorMax = static_cast<int>(m_types.size()) - 1;
    currentIndex = 0;
  }

  std::vector<T>& getData() { return m_types; }
  const std::vector<T>& getData() const { return m_types; }

  // The next value, wrapping after the last. An empty list logs an error and gives the default value.
  T getNext() {
    if (m_types.empty()) {
      plat::Log::error("ValueSeries.getNext: the list is empty");
      return T{};
    }
    ++currentIndex;
    if (currentIndex > cursorMax) {
      resetIndex();
      currentIndex = 0;
    }
    if (currentIndex >= static_cast<int>(m_types.size())) {
      plat::Log::error("ValueSeries.getNext: the list changed length without resetIndex; starting again");
      resetIndex();
    }
    return m_types[static_cast<size_t>(currentIndex)];
  }

  int currentIndex = 0;
  int cursorMax = -1;

 private:
  int indexOf(const T& value) const {
    for (size_t i = 0; i < m_types.size(); ++i)
      if (m_types[i] == value) return static_cast<int>(i);
    return -1;
  }
  std::vector<T> m_types;
};
