#pragma once
// Shared helpers of the entity tests: a running engine with an atlas material, a logic that writes down
// every call it receives (and can act from inside one), and a UI camera. Log lines: tests/support/LogCapture.h.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine2d/FEntityEngine.h"
#include "engine2d/FSpriteEngine.h"
#include "engine2d/FTouchManager.h"
#include "engine2d/IEntityLogic.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/LogCapture.h"

namespace entitytest {

inline constexpr const char* kAtlasPath = "Tests/EntityAtlas";

// One call a logic received.
struct Call {
  enum class Kind { init, update, touch, collision, lost } kind;
  int entity = -1;
  TouchEventType event = TouchEventType::press;
  bool started = false;
  int touchId = 0;
  FCollision collision{};
  int separator = 0;
};

// A logic that records its calls into a journal (shared between logics, so the order across entities
// shows) and runs an optional action from inside update, handleTouch or handleCollision.
class RecordingLogic : public BasicLogic {
 public:
  explicit RecordingLogic(std::vector<Call>* journal) : BasicLogic(nullptr), journal_(journal) {}

  void init() override { record({Call::Kind::init, m_entityId}); }
  void update() override {
    record({Call::Kind::update, m_entityId});
    if (onUpdate) onUpdate(*this);
  }
  void handleTouch(TouchEventType eventType, bool started, int touchId) override {
    Call c{Call::Kind::touch, m_entityId};
    c.event = eventType;
    c.started = started;
    c.touchId = touchId;
    record(c);
    if (onTouch) onTouch(*this, eventType);
  }
  void handleCollision(const FCollision& collision, int separator) override {
    Call c{Call::Kind::collision, m_entityId};
    c.collision = collision;
    c.separator = separator;
    record(c);
    if (onCollision) onCollision(*this, collision);
  }
  void entityLost(int id) override {
    record({Call::Kind::lost, id});
    BasicLogic::entityLost(id);
  }

  std::function<void(RecordingLogic&)> onUpdate;
  std::function<void(RecordingLogic&, TouchEventType)> onTouch;
  std::function<void(RecordingLogic&, const FCollision&)> onCollision;

 private:
  void record(const Call& c) {
    if (journal_) journal_->push_back(c);
  }
  std::vector<Call>* journal_;
};

// The journal's calls of one kind, as entity ids in order.
inline std::vector<int> entitiesOf(const std::vector<Call>& journal, Call::Kind kind) {
  std::vector<int> out;
  for (const Call& c : journal)
    if (c.kind == kind) out.push_back(c.entity);
  return out;
}

inline std::vector<TouchEventType> touchEventsOf(const std::vector<Call>& journal, int entity) {
  std::vector<TouchEventType> out;
  for (const Call& c : journal)
    if (c.kind == Call::Kind::touch && c.entity == entity) out.push_back(c.event);
  return out;
}

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Engine::init(plat::EngineConfig{});
    plat::Resources::registerResource<plat::Material>(kAtlasPath, std::make_shared<plat::Material>());
    FTouchManager::reset();
  }
  void TearDown() override {
    // The engines first: they release their logics, which then have nothing to detach from.
    entityEngines_.clear();
    logics_.clear();
    spriteEngines_.clear();
    FTouchManager::reset();
    plat::Engine::shutdown();
  }

  // An entity engine whose tweener steps by `dt` per update pass.
  FEntityEngine& makeEngine(int capacity, plat::Camera* camera = nullptr, float dt = 0.25f) {
    auto e = std::make_unique<FEntityEngine>(capacity, camera, 8);
    e->m_tweener.m_useFixedTimeStep = true;
    e->m_tweener.setTweenerTimestep(dt);
    entityEngines_.push_back(std::move(e));
    return *entityEngines_.back();
  }

  FSpriteEngine& makeSprites(int capacity) {
    auto e = std::make_unique<FSpriteEngine>(kAtlasPath, nullptr, 8, capacity, 256, 256, false, true);
    e->set2dMode(true);
    spriteEngines_.push_back(std::move(e));
    return *spriteEngines_.back();
  }

  RecordingLogic& makeLogic() {
    logics_.push_back(std::make_unique<RecordingLogic>(&journal_));
    return *logics_.back();
  }

  // An entity with a recording logic attached.
  int addWithLogic(FEntityEngine& engine, EntityType type = EntityType::Button, plat::Vector3 pos = {}) {
    const int id = engine.addEntity(type, pos);
    engine.initEntityLogic(id, &makeLogic());
    return id;
  }

  // The UI camera: orthographic, so world (0, 0) is the centre of the 1024 x 768 screen and one world
  // unit is one pixel.
  plat::Camera* makeUiCamera() {
    plat::SceneObject o = plat::SceneObject::create("UI Camera", plat::Vector3{0, 0, -10}, plat::Quaternion::identity());
    plat::Camera* cam = o.addComponent<plat::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 384;
    return cam;
  }

  std::vector<Call> journal_;

 private:
  std::vector<std::unique_ptr<FSpriteEngine>> spriteEngines_;
  std::vector<std::unique_ptr<FEntityEngine>> entityEngines_;
  std::vector<std::unique_ptr<RecordingLogic>> logics_;
};

using testsupport::expectNear;

}  // namespace entitytest
