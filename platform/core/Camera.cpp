/*
 * Converts points between world, viewport and screen space, builds the view and projection
 * matrices, and keeps the list of cameras and the 32 layer names. Cameras enter the registry when
 * constructed and leave it when destroyed; main(), findByObjectName() and allCameras() search that
 * list. The screen conversions go through the viewport ones, adding the camera's pixel rectangle.
 * The layer functions share one table, which is filled with defaults before its first use.
 */
#include "platform/core/Camera.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/internal/Core.h"

namespace plat {
namespace {

// Holds plain pointers and owns none of them; the Camera destructor takes them out, including
// `main`.
struct CameraRegistry {
  std::vector<Camera*> all;  // creation order
  Camera* main = nullptr;
};

CameraRegistry& registry() {
  static CameraRegistry r;
  return r;
}

bool usable(const Camera* c) { return c && c->enabled && c->object().activeInHierarchy(); }

struct View {
  Vector3 position;
  Quaternion rotation;
};

// A camera whose transform is no longer alive gets a default View instead of a read through a dead
// handle.
View viewOf(const Camera& c) {
  Transform t = c.transform();
  if (!t.alive()) return {};
  return {t.position(), t.rotation()};
}

struct PixelRect {
  float x, y, w, h;
};

// On an 800 x 600 screen, a rect of x 0.5, width 0.5 and full height gives x 400, w 400, h 600.
PixelRect pixelRect(const Camera& c) {
  float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
  return {c.rect.x * W, c.rect.y * H, c.rect.width * W, c.rect.height * H};
}

constexpr float kTiny = 1e-6f;

}  // namespace

Camera::Camera() { registry().all.push_back(this); }

Camera::~Camera() {
  auto& r = registry();
  r.all.erase(std::remove(r.all.begin(), r.all.end(), this), r.all.end());
  if (r.main == this) r.main = nullptr;
}

// Zero or less in aspect_ means unset. A viewport without area gives 1, so callers never divide by
// zero on its account.
float Camera::aspect() const {
  if (aspect_ > 0) return aspect_;
  PixelRect p = pixelRect(*this);
  return p.h > 0 && p.w > 0 ? p.w / p.h : 1.0f;
}

Matrix4 Camera::worldToCameraMatrix() const {
  View v = viewOf(*this);
  // Inverse of rotate-then-translate: R^T * (p - position).
  Matrix4 r = Matrix4::trs({}, Quaternion::inverse(v.rotation), Vector3::one());
  // The rotation is applied to the negated position because the translation comes last in the
  // matrix. An unrotated camera at z -10 gets +10 here, so the world origin lies 10 in front of
  // it.
  Vector3 t = r.multiplyVector(-v.position);
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Matrix4 Camera::projectionMatrix() const {
  float a = aspect();
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * a;
    return Matrix4::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4::perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

// The returned z is the signed distance along the view. In perspective a point behind the camera
// is divided by a negative z and comes out mirrored, perhaps within 0 to 1, so callers must check
// z. With a 90 degree view and aspect 1, the camera-space point (1, 0, 2) gives nx 0.5 and
// viewport (0.75, 0.5, 2).
Vector3 Camera::worldToViewportPoint(Vector3 world) const {
  View v = viewOf(*this);
  Vector3 p = Quaternion::inverse(v.rotation) * (world - v.position);
  float a = aspect();
  float nx, ny;
  if (orthographic) {
    float h = orthographicSize != 0 ? orthographicSize : kTiny;
    nx = p.x / (h * a);
    ny = p.y / h;
  } else {
    float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    // Keeps the sign while holding the divisor away from zero; the result still carries the true
    // p.z.
    float z = std::fabs(p.z) > kTiny ? p.z : (p.z < 0 ? -kTiny : kTiny);
    nx = p.x / (z * t * a);
    ny = p.y / (z * t);
  }
  return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, p.z};
}

// Undoes worldToViewportPoint: (0.75, 0.5, 2) leads back to (1, 0, 2) in that example. In
// perspective a z of 0 gives the camera's own position whatever x and y are.
Vector3 Camera::viewportToWorldPoint(Vector3 vp) const {
  View v = viewOf(*this);
  float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1;
  float a = aspect();
  Vector3 p;
  if (orthographic) {
    p = {nx * orthographicSize * a, ny * orthographicSize, vp.z};
  } else {
    float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    p = {nx * vp.z * t * a, ny * vp.z * t, vp.z};
  }
  return v.rotation * p + v.position;
}

Vector3 Camera::worldToScreenPoint(Vector3 world) const {
  Vector3 vp = worldToViewportPoint(world);
  PixelRect r = pixelRect(*this);
  return {r.x + vp.x * r.w, r.y + vp.y * r.h, vp.z};
}

Vector3 Camera::screenToWorldPoint(Vector3 screen) const {
  PixelRect r = pixelRect(*this);
  Vector3 vp{r.w != 0 ? (screen.x - r.x) / r.w : 0, r.h != 0 ? (screen.y - r.y) / r.h : 0, screen.z};
  return viewportToWorldPoint(vp);
}

// A marked camera that is disabled or inactive is passed over but keeps its mark, so it is main
// again once usable.
Camera* Camera::main() {
  auto& r = registry();
  if (usable(r.main)) return r.main;
  for (Camera* c : r.all)
    if (usable(c)) return c;
  return nullptr;
}

void Camera::setMain() { registry().main = this; }

// Compares object serials because the registry is ordered by when cameras were made, not their
// objects. Disabled and inactive cameras are found too.
Camera* Camera::findByObjectName(std::string_view name) {
  Camera* best = nullptr;
  uint64_t bestSerial = 0;
  auto& core = detail::core();
  for (Camera* c : registry().all) {
    auto* s = core.slot(c->object().id());
    if (!s || s->name != name) continue;
    if (!best || s->serial < bestSerial) {
      best = c;
      bestSerial = s->serial;
    }
  }
  return best;
}

int Camera::allCameras(Camera** out, int capacity) {
  int n = 0;
  if (!out || capacity <= 0) return 0;
  for (Camera* c : registry().all) {
    if (!usable(c)) continue;
    // Insertion by depth, stable for equal depths; the deepest drop off when out is full.
    int i = n < capacity ? n++ : capacity;
    // The strict comparison keeps equal depths in creation order. With room for two and depths 3,
    // 1, 2, out goes from [3] to [1, 3] and then [1, 2]; the 3 is dropped because index 2 is past
    // the end.
    while (i > 0 && out[i - 1]->depth > c->depth) {
      if (i < capacity) out[i] = out[i - 1];
      --i;
    }
    if (i < capacity) out[i] = c;
  }
  return n;
}

// The main mark is not copied; it stays with the original.
std::unique_ptr<Component> Camera::clone() const {
  auto c = std::make_unique<Camera>();
  c->orthographic = orthographic;
  c->orthographicSize = orthographicSize;
  c->fieldOfView = fieldOfView;
  c->nearClipPlane = nearClipPlane;
  c->farClipPlane = farClipPlane;
  c->depth = depth;
  c->cullingMask = cullingMask;
  c->clearFlags = clearFlags;
  c->backgroundColor = backgroundColor;
  c->rect = rect;
  c->enabled = enabled;
  c->aspect_ = aspect_;
  return c;
}

// --- Layers ---

namespace {
std::array<std::string, 32>& layerNames() {
  static std::array<std::string, 32> names;
  return names;
}
void defaultLayerNames() {
  auto& n = layerNames();
  for (auto& s : n) s.clear();
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
}
struct LayerInit {
  LayerInit() { defaultLayerNames(); }
};
// Each Layers function calls this first, so the defaults go in once and cannot later overwrite a
// name given by setName().
void ensureLayers() {
  static LayerInit once;
  (void)once;
}
}  // namespace

namespace detail {
void layersReset() {
  ensureLayers();
  defaultLayerNames();
}
}  // namespace detail

int Layers::nameToLayer(std::string_view name) {
  ensureLayers();
  // Unnamed layers are stored as empty strings, so an empty name would otherwise match the first
  // of them.
  if (name.empty()) return -1;
  auto& n = layerNames();
  for (int i = 0; i < 32; ++i)
    if (n[static_cast<size_t>(i)] == name) return i;
  return -1;
}

// The view points into the table and is only good until that layer is renamed or the names are
// reset.
std::string_view Layers::layerToName(int layer) {
  ensureLayers();
  if (layer < 0 || layer > 31) return {};
  return layerNames()[static_cast<size_t>(layer)];
}

void Layers::setName(int layer, std::string_view name) {
  ensureLayers();
  if (layer < 0 || layer > 31) {
    Log::warningF("Layer {0} is outside 0-31; name '{1}' ignored", {layer, name});
    return;
  }
  layerNames()[static_cast<size_t>(layer)].assign(name);
}

}  // namespace plat
