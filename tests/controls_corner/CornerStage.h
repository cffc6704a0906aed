#pragma once
// The four corner controllers on a screen of their own, the way the battle scene holds them: a UI camera,
// the UI sprite engine with the real UI atlas, the score font engine, the UI entity engine and one
// controller per seat in its seat colour. A loop behaviour runs what the game's frame runs for them
// (the touch list, the event bus, the entity pass, the sprite and font engines) and, in the fixed step,
// the battle's game time and a scripted tenor per seat that reads the button state the way a tenor does
// and answers "reset controller".
//
// The engine must be running (a HeadlessDriver or a DesktopApp) before a stage is made.
#include <array>
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "battle/BattleScene.h"
#include "controls/TouchControllerLogic.h"
#include "engine2d/FEntityEngine.h"
#include "engine2d/FFontEngine.h"
#include "engine2d/FSpriteEngine.h"
#include "engine2d/FTouchManager.h"
#include "frame/Frames.h"
#include "frame/MkEventManager.h"
#include "frame/RvDeviceInfo.h"
#include "platform/core/Camera.h"
#include "platform/core/CornerKeys.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

namespace cornertest {

inline constexpr plat::Color kSeatColours[4] = {
    {0.75f, 0.1f, 0.1f, 1}, {0, 0.4f, 1, 1}, {1, 0.5f, 0, 1}, {0, 0.7f, 0.1f, 1}};

// What a seat's tenor does with its controller here: reads the state once per fixed step, resets the
// controller on "reset controller" for its seat (noting when it came).
class StandInTenor : public IListenerDispatcher {
 public:
  StandInTenor(int seat, TouchControllerLogic* controller) : m_seat(seat), m_controller(controller) {
    MkEventManager::addEventListener(this, MkEventType::Entity);
  }
  ~StandInTenor() override = default;
  void handleEvent(int slot) override {
    const CEvent& e = MkEventManager::getEvent(slot);
    if (e.m_message == "reset controller" && e.m_int == m_seat) {
      m_resetTimes.push_back(plat::Time::time());
      m_controller->reset();
    }
  }
  void fixedStep() { m_lastRead = m_controller->getState(); }

  int m_seat;
  TouchControllerLogic* m_controller;
  ControllerStates m_lastRead = ControllerStates::UNKNOWN;
  std::vector<double> m_resetTimes;
};

// Every State "toggle player" the lobby would hear: the seat and the engine time.
class ToggleListener : public IListenerDispatcher {
 public:
  struct Toggle {
    int seat;
    double time;
  };
  ToggleListener() { MkEventManager::addEventListener(this, MkEventType::State); }
  void handleEvent(int slot) override {
    const CEvent& e = MkEventManager::getEvent(slot);
    if (e.m_message == "toggle player") toggles.push_back({e.m_int, plat::Time::time()});
  }
  int countFor(int seat) const {
    int n = 0;
    for (const Toggle& t : toggles) n += t.seat == seat ? 1 : 0;
    return n;
  }
  std::vector<Toggle> toggles;
};

class CornerStage;

class CornerLoop : public plat::Behaviour {
 public:
  CornerStage* stage = nullptr;
  void update() override;
  void fixedUpdate() override;
};

class CornerStage {
 public:
  // A stage for a screen of width x height pixels (the engine's screen should have that size).
  CornerStage(int width, int height) : m_width(width), m_height(height) {
    RvDeviceInfo::screenWidthUIScaled = static_cast<float>(width);
    RvDeviceInfo::screenHeightUIScaled = static_cast<float>(height);
    RvDeviceInfo::screenWidthUI = width;
    RvDeviceInfo::screenHeightUI = height;
    RvDeviceInfo::uiOrthographicSize = static_cast<float>(height) / 2;
    RvDeviceInfo::uiScale = 1;
    RvDeviceInfo::screenScaleFactor = 1;
    RvDeviceInfo::screenInverseScaleFactor = 1;
    Frames::fill();
    FTouchManager::reset();
    plat::CornerKeys::clearAll();
    BattleScene::m_paused = false;
    BattleScene::m_gameTime = 0;

    m_cameraObject = plat::SceneObject::create("UI Camera", plat::Vector3{0, 0, -250}, plat::Quaternion::identity());
    m_camera = m_cameraObject.addComponent<plat::Camera>();
    m_camera->orthographic = true;
    m_camera->orthographicSize = RvDeviceInfo::uiOrthographicSize;
    m_camera->cullingMask = plat::Layers::mask(8);
    m_camera->nearClipPlane = 1;
    m_camera->farClipPlane = 500;
    m_camera->depth = 1;

    m_uiSE = std::make_unique<FSpriteEngine>("UI/UIMaterial", m_camera, 8, 200, 1024, 1024, false, true);
    m_uiSE->set2dMode(true);
    m_font = std::make_unique<FFontEngine>("Fonts/Quadranta", 500, m_camera, 8, false);
    m_font->spriteEngine().set2dMode(true);
    m_uiEE = std::make_unique<FEntityEngine>(40, m_camera, 8);

    for (int s = 0; s < 4; ++s) {
      m_controllers[s] = std::make_unique<TouchControllerLogic>(nullptr, nullptr, m_uiEE.get(), -1, m_uiSE.get(),
                                                                m_font.get(), kSeatColours[s], s);
      m_tenors[s] = std::make_unique<StandInTenor>(s, m_controllers[s].get());
    }
    m_loopObject = plat::SceneObject::create("Corner loop");
    m_loopObject.addComponent<CornerLoop>()->stage = this;
  }
  ~CornerStage() {
    if (m_loopObject.alive()) plat::SceneObject::destroyImmediate(m_loopObject);
    for (auto& t : m_tenors) t.reset();
    for (auto& c : m_controllers) {
      if (c) c->destroy();
      c.reset();
    }
    m_uiEE.reset();
    m_font.reset();
    m_uiSE.reset();
    if (m_cameraObject.alive()) plat::SceneObject::destroyImmediate(m_cameraObject);
    MkEventManager::shutdown();
    FTouchManager::reset();
    plat::CornerKeys::clearAll();
    BattleScene::m_gameTime = 0;
  }
  CornerStage(const CornerStage&) = delete;
  CornerStage& operator=(const CornerStage&) = delete;

  TouchControllerLogic& seat(int s) { return *m_controllers[static_cast<size_t>(s)]; }
  StandInTenor& tenor(int s) { return *m_tenors[static_cast<size_t>(s)]; }
  FEntityEngine& entities() { return *m_uiEE; }
  FSpriteEngine& sprites() { return *m_uiSE; }
  FFontEngine& font() { return *m_font; }
  plat::Camera* camera() { return m_camera; }
  int width() const { return m_width; }
  int height() const { return m_height; }

  // The screen pixel of a point given in seat s's controller frame (x along the top edge away from the
  // corner... as the controller turns it: local (+1, -1) points into the screen).
  plat::Vector2 screenOf(int s, plat::Vector2 local) {
    const TouchControllerLogic& c = seat(s);
    const FEntity& e = m_uiEE->m_entities[static_cast<size_t>(c.m_entityId)];
    const float a = e.rotation.z * 3.14159265f / 180.0f;
    const plat::Vector3 world{e.position.x + local.x * std::cos(a) - local.y * std::sin(a),
                              e.position.y + local.x * std::sin(a) + local.y * std::cos(a), 0};
    const plat::Vector3 p = m_camera->worldToScreenPoint(world);
    return {p.x, p.y};
  }
  // Where a thumb presses seat s's button: the lobby button in the corner.
  plat::Vector2 buttonOf(int s) { return screenOf(s, {80, -80}); }

  // Every seat to the lobby's free-seat look, human buttons on (what entering the lobby does).
  void enterLobby() {
    for (int s = 0; s < 4; ++s)
      if (seat(s).showController(ControllerType::IDLE)) seat(s).activate();
  }

 private:
  friend class CornerLoop;
  int m_width, m_height;
  plat::SceneObject m_cameraObject;
  plat::Camera* m_camera = nullptr;
  std::unique_ptr<FSpriteEngine> m_uiSE;
  std::unique_ptr<FFontEngine> m_font;
  std::unique_ptr<FEntityEngine> m_uiEE;
  std::array<std::unique_ptr<TouchControllerLogic>, 4> m_controllers;
  std::array<std::unique_ptr<StandInTenor>, 4> m_tenors;
  plat::SceneObject m_loopObject;
};

inline void CornerLoop::update() {
  if (!stage) return;
  FTouchManager::update();
  MkEventManager::update();
  stage->m_uiEE->update();
  stage->m_uiSE->update();
  stage->m_font->update();
}

inline void CornerLoop::fixedUpdate() {
  if (!stage || BattleScene::m_paused) return;
  BattleScene::m_gameTime += static_cast<float>(plat::Time::deltaTime());
  for (auto& t : stage->m_tenors) t->fixedStep();
}

}  // namespace cornertest
