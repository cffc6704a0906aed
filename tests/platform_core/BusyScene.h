#pragma once
// A scene that keeps every part of the frame busy: 500 objects in a hierarchy, 100 behaviours that
// move and turn them, read input and project through the camera, and routines waiting in every way.
// Shared by the allocation test and the frame benchmark.
#include "platform/core/Camera.h"
#include "platform/core/Input.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessDriver.h"

namespace coretest {

class Mover : public plat::Behaviour {
 public:
  float speed = 1;
  float sum = 0;
  void fixedUpdate() override {
    plat::Transform t = transform();
    t.setLocalPosition(t.localPosition() + plat::Vector3{0.01f * speed, 0, 0} * static_cast<float>(plat::Time::deltaTime()));
  }
  void update() override {
    plat::Transform t = transform();
    t.rotate({0, 30 * static_cast<float>(plat::Time::deltaTime()), 0});
    plat::Transform leaf = t.find("n1/n2");
    if (leaf) sum += leaf.position().x;
    if (plat::Camera* cam = plat::Camera::main()) sum += cam->worldToScreenPoint(t.position()).x * 1e-6f;
    for (int i = 0; i < plat::Input::touchCount(); ++i) sum += plat::Input::getTouch(i).position.y * 1e-6f;
    if (object().getComponent<Mover>() != this) sum = -1;
    object().sendMessage("tick");
  }
  bool onMessage(std::string_view m) override { return m == "tick"; }
};

inline plat::Routine pulse(plat::SceneObject o) {
  for (;;) {
    co_await plat::WaitSeconds{0.05};
    o.transform().setLocalScale({1.01f, 1, 1});
    co_await plat::NextFrame{};
    co_await plat::WaitRealSeconds{0.03};
    o.transform().setLocalScale({1, 1, 1});
  }
}

// 100 roots, each with a chain of four descendants: 500 objects, a Mover on every root.
inline void buildBusyScene() {
  plat::SceneObject camObj = plat::SceneObject::create("Main Camera", {0, 0, -10}, plat::Quaternion::identity());
  auto* cam = camObj.addComponent<plat::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 384;
  for (int r = 0; r < 100; ++r) {
    plat::SceneObject root = plat::SceneObject::create("root", {static_cast<float>(r), 0, 0}, plat::Quaternion::identity());
    plat::SceneObject parent = root;
    for (int d = 0; d < 4; ++d) {
      static const char* kNames[] = {"n1", "n2", "n3", "n4"};
      plat::SceneObject c = plat::SceneObject::create(kNames[d], {0, 1, 0}, plat::Quaternion::euler(0, 10, 0));
      c.transform().setParent(parent.transform(), false);
      parent = c;
    }
    root.addComponent<Mover>()->speed = static_cast<float>(r % 7);
    if (r % 10 == 0) plat::Routines::start(root, pulse(root));
  }
}

// Fingers down and moving all the time, a tap now and then, a click and the back key.
inline plat::InputScript busyScript(double seconds) {
  plat::InputScript s;
  s.touchBegin(0, 0, {100, 100}).touchBegin(0, 1, {900, 700});
  for (double t = 0.01; t < seconds; t += 0.05) {
    s.touchMove(t, 0, {100 + static_cast<float>(t) * 10, 100});
    if (static_cast<int>(t * 20) % 10 == 0) s.tap(t, 2, {500, 400}, 0.03).click(t, {20, 20}, 0.02).backKey(t);
  }
  return s;
}

}  // namespace coretest
