#pragma once
// Cameras: orthographic or perspective, left-handed, looking along their object's forward (+z).
// Screen positions are pixels with the origin at the lower left.
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace plat {

enum class ClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

struct Rect {
  float x = 0, y = 0, width = 1, height = 1;
};

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units
  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;             // cameras draw in ascending depth
  uint32_t cullingMask = 0xffffffffu;
  ClearFlags clearFlags = ClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  Rect rect;                   // normalised viewport
  bool enabled = true;

  // Width over height of the viewport on the current screen, unless set.
  float aspect() const;
  void setAspect(float a) { aspect_ = a; }
  void resetAspect() { aspect_ = 0; }

  Vector3 worldToScreenPoint(Vector3 world) const;    // z: distance along the view direction
  Vector3 screenToWorldPoint(Vector3 screen) const;   // z: distance along the view direction
  Vector3 worldToViewportPoint(Vector3 world) const;
  Vector3 viewportToWorldPoint(Vector3 viewport) const;
  Matrix4 projectionMatrix() const;
  Matrix4 worldToCameraMatrix() const;

  // The camera marked main, else the first enabled camera by creation.
  static Camera* main();
  void setMain();
  // The camera on the first live object with this name.
  static Camera* findByObjectName(std::string_view name);
  // All live cameras sorted by depth (stable), for the renderer.
  static int allCameras(Camera** out, int capacity);

  std::unique_ptr<Component> clone() const override;

 private:
  float aspect_ = 0;
};

// The 32 layers and their names.
class Layers {
 public:
  static int nameToLayer(std::string_view name);  // -1 when unknown
  static std::string_view layerToName(int layer);
  static void setName(int layer, std::string_view name);
  static uint32_t mask(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
};

}  // namespace plat
