// Touch areas of the entity engine and the routing of the frame's touches to them.
//
// Per entity the area is idle (no finger, not hovered), hovered (a finger that did not press it is
// over it) or pressed (a finger went down inside and holds it). The routing turns the touch phases into
// TouchEventType events for the entity's logic; a consuming area hides the touches inside it from the
// entities routed after it.
#include "engine2d/FEntityEngine.h"
#include "engine2d/FTouchManager.h"
#include "frame/RvDeviceInfo.h"
#include "platform/core/Camera.h"
#include "platform/core/Device.h"

using plat::TouchPhase;
using plat::Vector2;
using plat::Vector3;

float FEntityEngine::screenScaled(float value) {
  return plat::Screen::width() > 1024 ? value * RvDeviceInfo::screenScaleFactor : value;
}

void FEntityEngine::initEntityTouchData(int id) {
  if (!checkEntity(id, "initEntityTouchData")) return;
  initEntityTouchDataImpl(id);
}

void FEntityEngine::initEntityTouchDataImpl(int id) {
  FEntity& e = at(id);
  FTouchData& t = e.touchData;
  e.hasTouchData = true;
  t.radius = 0;
  t.dimensions = Vector2{0, 0};
  t.fingerId = -1;
  t.contactStartedInside = false;
  t.wasInside = false;
  t.consumeTouches = false;
}

void FEntityEngine::setEntityTouchCircle(int id, float radius, bool consumeTouches) {
  if (!checkEntity(id, "setEntityTouchCircle")) return;
  const float r = screenScaled(radius);
  if (!at(id).hasTouchData) initEntityTouchDataImpl(id);
  FTouchData& t = at(id).touchData;
  t.radius = r;
  t.dimensions = Vector2{0, 0};
  t.consumeTouches = consumeTouches;
}

void FEntityEngine::setEntityTouchRect(int id, Vector2 dimensions, bool consumeTouches) {
  if (!checkEntity(id, "setEntityTouchRect")) return;
  const Vector2 d{screenScaled(dimensions.x), screenScaled(dimensions.y)};
  if (!at(id).hasTouchData) initEntityTouchDataImpl(id);
  FTouchData& t = at(id).touchData;
  t.dimensions = d;
  t.radius = 0;
  t.consumeTouches = consumeTouches;
}

void FEntityEngine::setEntityoldRadius(int id) {
  if (!checkEntity(id, "setEntityoldRadius")) return;
  FTouchData& t = at(id).touchData;
  t.oldRadius = t.radius;
}

float FEntityEngine::getEntityRadius(int id) const {
  if (!checkEntity(id, "getEntityRadius")) return 0;
  return at(id).touchData.oldRadius;
}

void FEntityEngine::updateTouches(int id) {
  if (!checkEntity(id, "updateTouches")) return;
  const FEntity& e = at(id);
  if (!e.hasTouchData || !e.hasLogicObject || !e.logicObject) return;
  updateTouchesImpl(id);
}

void FEntityEngine::updateTouchesImpl(int id) {
  FEntity& e = at(id);
  FTouchData& td = e.touchData;
  const int gen = e.generation;

  // The area on the screen.
  Vector2 centre{e.position.x, e.position.y};
  float k = 1;
  // With no touch on the screen the area is not needed: no projection then.
  if (const plat::Camera* cam = FTouchManager::m_touchAmount > 0 ? camera() : nullptr) {
    const Vector3 s = cam->worldToScreenPoint(e.position);
    centre = Vector2{s.x, s.y};
    if (!cam->orthographic) k = s.z;
  }
  const float size = k * e.scale * FTouchManager::touchAreaSizeMultiplier;
  const float radius = td.radius * size;
  const Vector2 dimensions = td.dimensions * size;
  const bool circle = td.radius > 0;

  // Sends one event; false once the entity (or its logic) is gone, and then nothing more is touched.
  auto send = [&](TouchEventType event, bool started, int touchId) {
    IEntityLogic* logic = e.hasLogicObject ? e.logicObject : nullptr;
    if (!logic) return false;
    logic->handleTouch(event, started, touchId);
    return isCurrent(id, gen) && e.hasLogicObject && e.logicObject == logic;
  };

  const int held = td.fingerId;
  bool anyInside = false;
  for (int t = 0; t < FTouchManager::m_touchAmount; ++t) {
    FTouch& touch = FTouchManager::m_touches[static_cast<size_t>(t)];
    if (touch.wasConsumed) continue;
    const bool inside = circle ? FTouchManager::isTouchInside(t, centre, radius)
                               : FTouchManager::isTouchInside(t, centre, dimensions);
    if (inside) {
      anyInside = true;
      if (td.consumeTouches) touch.wasConsumed = true;
    }
    const int finger = touch.fingerId;
    switch (touch.phase) {
      case TouchPhase::Began:
        if (held == -1 && inside) {
          td.fingerId = finger;
          td.contactStartedInside = true;
          td.wasInside = true;
          if (!send(TouchEventType::press, true, t)) return;
        }
        break;
      case TouchPhase::Moved:
        if (inside && !td.wasInside && (held == -1 || td.fingerId == finger)) {
          td.wasInside = true;
          if (!send(TouchEventType::rollIn, td.contactStartedInside, t)) return;
        }
        if (!inside && td.wasInside && td.fingerId == finger) {
          td.wasInside = false;
          if (!send(TouchEventType::rollOut, td.contactStartedInside, t)) return;
        }
        if (td.fingerId == finger) {
          if (!send(TouchEventType::move, td.contactStartedInside, t)) return;
        }
        break;
      case TouchPhase::Stationary:
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        if ((held == -1 && inside) || td.fingerId == finger) {
          // Back to idle first; the logic is told whether the contact had started inside.
          const bool started = td.contactStartedInside;
          td.fingerId = -1;
          td.contactStartedInside = false;
          td.wasInside = false;
          if (!send(inside ? TouchEventType::release : TouchEventType::releaseOutside, started, t)) return;
        }
        break;
    }
  }
  if (anyInside) return;
  // A finger that never pressed the area had rolled over it and is gone or elsewhere.
  if (held == -1 && td.wasInside) {
    td.wasInside = false;
    send(TouchEventType::rollOut, td.contactStartedInside, -1);
  }
}
