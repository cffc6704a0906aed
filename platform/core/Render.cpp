#include "platform/core/Render.h"

#include <algorithm>

namespace plat {

Bounds Mesh::bounds() const {
  if (explicitBounds_ || vertices_.empty()) return explicitBounds_ ? bounds_ : Bounds{};
  Vector3 lo = vertices_[0], hi = vertices_[0];
  for (const Vector3& v : vertices_) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

Material* MeshRenderer::material() {
  if (!own_) own_ = shared_ ? std::make_shared<Material>(*shared_) : std::make_shared<Material>();
  return own_.get();
}

std::unique_ptr<Component> MeshRenderer::clone() const {
  auto c = std::make_unique<MeshRenderer>();
  c->mesh = mesh;
  c->enabled = enabled;
  c->shared_ = shared_;
  if (own_) c->own_ = std::make_shared<Material>(*own_);
  return c;
}

}  // namespace plat
