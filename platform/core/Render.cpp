#include "platform/core/Render.h"

#include <algorithm>

#include "platform/core/MediaSystems.h"
#include "platform/core/internal/Core.h"

namespace plat {
namespace {

int& temporariesTaken() {
  static int taken = 0;
  return taken;
}

media::Registry<MeshRenderer>& renderers() {
  static auto* r = new media::Registry<MeshRenderer>(1024);  // outlives every component, also at exit
  return *r;
}

// The renderer's place among its object's components; -1 when it is no longer on it (removed, waiting to
// be freed).
int componentIndex(const MeshRenderer* r) {
  const SceneObject o = r->object();
  const int n = o.componentCount();
  for (int i = 0; i < n; ++i)
    if (o.componentAt(i) == r) return i;
  return -1;
}

uint64_t serialOf(const MeshRenderer* r) { return detail::core().slot(r->object().id())->serial; }

}  // namespace

MeshRenderer::MeshRenderer() { renderers().add(this); }
MeshRenderer::~MeshRenderer() { renderers().remove(this); }

int MeshRenderer::all(MeshRenderer** out, int capacity) {
  if (!out || capacity <= 0) return 0;
  auto& reg = renderers();
  reg.compact();
  auto& core = detail::core();
  int n = 0;
  for (size_t k = 0; k < reg.size(); ++k) {
    MeshRenderer* r = reg.at(k);
    if (!r) continue;
    const ObjectId id = r->object().id();
    const detail::ObjectSlot* s = core.slot(id);
    if (!s || !core.activeInHierarchy(id.index)) continue;
    const int index = componentIndex(r);
    if (index < 0) continue;
    // The list is in the order renderers were made, which is creation order except where one joined an
    // object older than the last one made; insertion puts those few in place. The newest drop off when
    // out is full.
    int i = n < capacity ? n++ : capacity;
    while (i > 0) {
      const uint64_t prev = serialOf(out[i - 1]);
      if (prev < s->serial || (prev == s->serial && componentIndex(out[i - 1]) < index)) break;
      if (i < capacity) out[i] = out[i - 1];
      --i;
    }
    if (i < capacity) out[i] = r;
  }
  return n;
}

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

std::shared_ptr<Texture> Texture::getTemporary(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  auto t = std::make_shared<Texture>(std::string(), width, height);
  t->pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  for (size_t i = 3; i < t->pixels_.size(); i += 4) t->pixels_[i] = 255;
  t->temporary_ = true;
  ++temporariesTaken();
  return t;
}

void Texture::releaseTemporary(const std::shared_ptr<Texture>& texture) {
  if (!texture || !texture->temporary_) return;
  texture->temporary_ = false;
  --temporariesTaken();
}

int Texture::temporaryCount() { return temporariesTaken(); }

}  // namespace plat
