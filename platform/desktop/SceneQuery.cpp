#include "platform/desktop/SceneQuery.h"

namespace plat::scene {

void collectRenderers(std::vector<MeshRenderer*>& out) {
  // Uses the capacity `out` already has; grows (and asks again) only for a scene with more renderers than
  // it has ever held.
  if (out.capacity() == 0) out.reserve(256);
  for (;;) {
    out.resize(out.capacity());
    const int n = MeshRenderer::all(out.data(), static_cast<int>(out.size()));
    if (static_cast<size_t>(n) < out.size()) {
      out.resize(static_cast<size_t>(n));
      return;
    }
    out.reserve(out.size() * 2);
  }
}

}  // namespace plat::scene
