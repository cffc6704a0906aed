#pragma once
// The ordered lists of live ids that the sprite and entity engines keep: removing an id keeps the
// order of the others, and the freed tail entry reads -1.
#include <cstddef>
#include <vector>

inline void removeFromAliveList(std::vector<int>& list, int& count, int id) {
  for (int i = 0; i < count; ++i) {
    if (list[static_cast<size_t>(i)] != id) continue;
    for (int j = i + 1; j < count; ++j) list[static_cast<size_t>(j - 1)] = list[static_cast<size_t>(j)];
    --count;
    list[static_cast<size_t>(count)] = -1;
    return;
  }
}
