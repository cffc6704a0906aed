#pragma once
// Entity scenes shared by the entity benchmarks and the test that shows their steps allocate nothing:
// tenors clustered on a round stage under the physics step, and a UI engine of touch areas under ten
// moving fingers.
#include <cmath>
#include <memory>
#include <vector>

#include "engine2d/FEntityEngine.h"
#include "engine2d/FEntityPhysics.h"
#include "engine2d/FTouchManager.h"
#include "engine2d/IEntityLogic.h"
#include "platform/core/Camera.h"
#include "platform/core/Random.h"

namespace entitybench {

// A logic that only counts what reaches it.
class CountingLogic : public BasicLogic {
 public:
  CountingLogic() : BasicLogic(nullptr) {}
  void handleCollision(const FCollision& collision, int separator) override {
    (void)separator;
    impulses += collision.impulse;
    ++collisions;
  }
  void handleTouch(TouchEventType eventType, bool started, int touchId) override {
    (void)started;
    (void)touchId;
    ++touches[static_cast<int>(eventType)];
  }
  long collisions = 0;
  float impulses = 0;
  long touches[6] = {};
};

// The battle's game engine with `count` tenors (one sphere of radius 0.5 each, weight 1 to 2) at
// random places on a stage of radius 4: a tight crowd, where every tenor touches a few others.
struct Stage {
  static constexpr float kRadius = 4;
  std::vector<std::unique_ptr<CountingLogic>> logics;
  std::unique_ptr<FEntityEngine> engine;  // goes first and releases the logics
  std::vector<int> ids;
};

inline std::unique_ptr<Stage> makeStage(int count) {
  auto s = std::make_unique<Stage>();
  s->engine = std::make_unique<FEntityEngine>(100, nullptr, 9);
  plat::Random::initState(7);
  for (int i = 0; i < count; ++i) {
    const plat::Vector2 p = plat::Random::insideUnitCircle() * Stage::kRadius;
    const int id = s->engine->addEntity(EntityType::PlayerCharacter, plat::Vector3{p.x, 0, p.y}, true);
    s->logics.push_back(std::make_unique<CountingLogic>());
    s->engine->initEntityLogic(id, s->logics.back().get());
    s->engine->addEntityCollisionSphere(id, plat::Vector3{}, 0.5f);
    s->engine->m_entities[static_cast<size_t>(id)].simplePhysicsData.weight = 1 + static_cast<float>(i % 2);
    s->engine->m_entities[static_cast<size_t>(id)].simplePhysicsData.dampValue = 0.9f;
    s->ids.push_back(id);
  }
  return s;
}

// One fixed step of the battle: every tenor runs a little (towards the centre, turning with the
// frame), the physics step with the battle's gravity and a time scale of 0.6, then everyone is held
// on the stage floor inside its radius.
inline void stepStage(Stage& s, int frame) {
  const float turn = static_cast<float>(frame) * 0.05f;
  for (size_t k = 0; k < s.ids.size(); ++k) {
    FEntity& e = s.engine->m_entities[static_cast<size_t>(s.ids[k])];
    const float a = turn + static_cast<float>(k);
    const plat::Vector3 run{std::cos(a) * 0.02f - e.position.x * 0.01f, 0, std::sin(a) * 0.02f - e.position.z * 0.01f};
    e.simplePhysicsData.velocity += run;
  }
  FEntityPhysics::setGravity(plat::Vector3{0, -0.005f, 0});
  FEntityPhysics::tickPhysics(*s.engine, SortAxis::x, 0.6f);
  for (int id : s.ids) {
    FEntity& e = s.engine->m_entities[static_cast<size_t>(id)];
    e.position.y = 0;
    e.simplePhysicsData.velocity.y = 0;
    const float r = std::sqrt(e.position.x * e.position.x + e.position.z * e.position.z);
    if (r > Stage::kRadius) {
      e.position.x *= Stage::kRadius / r;
      e.position.z *= Stage::kRadius / r;
    }
  }
}

// A UI engine of 40 touch circles (radius 70, a grid of 8 x 5 at 110 pixels, so neighbours overlap and
// every fifth one consumes) seen through an orthographic UI camera on a 1024 x 768 screen.
struct Panel {
  std::vector<std::unique_ptr<CountingLogic>> logics;
  std::unique_ptr<FEntityEngine> engine;  // goes first and releases the logics
};

inline std::unique_ptr<Panel> makePanel(plat::Camera* uiCamera) {
  auto s = std::make_unique<Panel>();
  s->engine = std::make_unique<FEntityEngine>(40, uiCamera, 8);
  for (int i = 0; i < 40; ++i) {
    const plat::Vector3 p{-385.0f + 110.0f * static_cast<float>(i % 8), -220.0f + 110.0f * static_cast<float>(i / 8), 0};
    const int id = s->engine->addEntity(EntityType::Button, p);
    s->logics.push_back(std::make_unique<CountingLogic>());
    s->engine->initEntityLogic(id, s->logics.back().get());
    s->engine->setEntityTouchCircle(id, 70, i % 5 == 0);
  }
  return s;
}

inline plat::Camera* makeUiCamera() {
  plat::SceneObject o = plat::SceneObject::create("UI Camera", plat::Vector3{0, 0, -10}, plat::Quaternion::identity());
  auto* cam = o.addComponent<plat::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 384;
  return cam;
}

// One rendered frame with ten fingers: each goes down, slides across the panel for a while and lifts,
// out of step with the others; then the engine's pass routes them.
inline void stepPanel(Panel& s, int frame) {
  FTouchManager::m_touchAmount = 0;
  for (int f = 0; f < 10; ++f) {
    const int t = (frame + f * 7) % 24;  // frames into this finger's stroke
    const plat::TouchPhase phase = t == 0 ? plat::TouchPhase::Began
                                   : t == 23 ? plat::TouchPhase::Ended
                                   : t % 6 == 0 ? plat::TouchPhase::Stationary
                                                : plat::TouchPhase::Moved;
    const float x = 80.0f + 37.0f * static_cast<float>(f) + 30.0f * static_cast<float>(t);
    const float y = 150.0f + 45.0f * static_cast<float>(f % 5) + 8.0f * static_cast<float>(t);
    FTouchManager::addTouch(plat::Vector2{x, y}, plat::Vector2{30, 8}, f, phase);
  }
  s.engine->update();
}

}  // namespace entitybench
