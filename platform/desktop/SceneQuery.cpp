#include "platform/desktop/SceneQuery.h"

#include <algorithm>
#include <cstdint>
#include <utility>

// The core keeps no public list of mesh renderers, so this walks its object pool (read only).
#include "platform/core/internal/Core.h"

namespace plat::scene {

namespace {
struct Found {
  uint64_t serial;
  int index;  // component order within the object
  MeshRenderer* renderer;
};
std::vector<Found>& scratch() {
  static std::vector<Found> s = [] {
    std::vector<Found> v;
    v.reserve(1024);
    return v;
  }();
  return s;
}
}  // namespace

void collectRenderers(std::vector<MeshRenderer*>& out) {
  out.clear();
  std::vector<Found>& found = scratch();
  found.clear();
  bool sorted = true;
  uint64_t last = 0;
  for (const detail::ObjectSlot& s : detail::core().slots) {
    if (!s.live) continue;
    for (size_t i = 0; i < s.components.size(); ++i) {
      auto* r = dynamic_cast<MeshRenderer*>(s.components[i].get());
      if (!r) continue;
      if (s.serial < last) sorted = false;
      last = s.serial;
      found.push_back({s.serial, static_cast<int>(i), r});
    }
  }
  // Pool slots are reused, so slot order is not creation order.
  if (!sorted)
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
      return a.serial != b.serial ? a.serial < b.serial : a.index < b.index;
    });
  for (const Found& f : found) out.push_back(f.renderer);
}

}  // namespace plat::scene
