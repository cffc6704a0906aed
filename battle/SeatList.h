#pragma once
// A short list of seat ids (0 to 3) in the order they were added: the seats in a game, the computer
// seats, a results table. It holds at most four entries in place and never allocates.
#include <array>
#include <cstddef>

#include "platform/core/Log.h"

class SeatList {
 public:
  static constexpr int kCapacity = 4;

  // Appends the seat; a full list refuses it with a warning.
  void add(int seat) {
    if (m_count >= kCapacity) {
      plat::Log::warningF("SeatList: full, seat {0} not added", {seat});
      return;
    }
    m_seats[static_cast<std::size_t>(m_count++)] = seat;
  }
  // Removes the first entry equal to the seat; returns whether there was one.
  bool remove(int seat) {
    for (int i = 0; i < m_count; ++i) {
      if (m_seats[static_cast<std::size_t>(i)] != seat) continue;
      for (int j = i + 1; j < m_count; ++j) m_seats[static_cast<std::size_t>(j - 1)] = m_seats[static_cast<std::size_t>(j)];
      --m_count;
      return true;
    }
    return false;
  }
  bool contains(int seat) const {
    for (int i = 0; i < m_count; ++i)
      if (m_seats[static_cast<std::size_t>(i)] == seat) return true;
    return false;
  }
  void clear() { m_count = 0; }
  int count() const { return m_count; }
  bool empty() const { return m_count == 0; }
  // The entry at an index 0 to count() - 1 (-1 outside).
  int operator[](int index) const {
    return index >= 0 && index < m_count ? m_seats[static_cast<std::size_t>(index)] : -1;
  }
  const int* begin() const { return m_seats.data(); }
  const int* end() const { return m_seats.data() + m_count; }

  bool operator==(const SeatList& o) const {
    if (m_count != o.m_count) return false;
    for (int i = 0; i < m_count; ++i)
      if (m_seats[static_cast<std::size_t>(i)] != o.m_seats[static_cast<std::size_t>(i)]) return false;
    return true;
  }

 private:
  std::array<int, kCapacity> m_seats{};
  int m_count = 0;
};
