#pragma once
// Two small components of the cross-promotion screen: an invisible rectangle that catches touches, and
// the store badge that shows the picture for the running platform.
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace plat {
class Mesh;
class MeshRenderer;
class Texture;
}  // namespace plat

// Draws nothing and answers every hit test with true, so it catches the touches over its rectangle.
class TouchablEcomponent : public plat::Behaviour {
 public:
  // The mesh the interface would draw: left empty.
  void populateMesh(plat::Mesh& mesh) const;
  bool isRaycastLocationValid(plat::Vector2 screenPoint) const {
    (void)screenPoint;
    return true;
  }
};

// The badge: `image` (the quad the picture is shown on) shows androidTex; iosTex has no platform here.
class BadgeSelector : public plat::Behaviour {
 public:
  plat::MeshRenderer* image = nullptr;
  std::shared_ptr<plat::Texture> androidTex;
  std::shared_ptr<plat::Texture> iosTex;
  void start() override;
};
