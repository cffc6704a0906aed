/*
 * Rebuilds the list of current touches on every update() and answers lookups and hit tests against
 * it. Touches come either from the touch screen or, where there is none, from the mouse, which
 * readMouse() turns into a single touch with finger id 0. Both sources go through addTouch(),
 * which packs entries from index 0, so a touch id is just an index and holds only until the next
 * update(). To follow one finger across frames, look it up by finger id instead.
 */
#include "engine2d/FTouchManager.h"

#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

using plat::TouchPhase;
using plat::Vector2;

namespace {
// A mouse movement shorter than this (squared) counts as none.
constexpr float kStillSqr = 1e-10f;
const FTouch kNeutralTouch{};
}  // namespace

// The edge queue is static, so a reset also discards presses and releases still waiting there for
// any other instance.
void FTouchManager::reset() {
  m_touches.fill(FTouch{});
  m_touchAmount = 0;
  m_mouseOldPos = Vector2{};
  s_mouseEdgeCount = 0;
}

// Only the count is cleared; older entries stay in the array, so loops must stop at m_touchAmount.
void FTouchManager::update() {
  m_touchAmount = 0;
  const bool touchScreen = plat::Input::touchSupported() || plat::Application::platform() == plat::PlatformId::Android;
  if (touchScreen) {
    // A movement of 4 sampled over 0.01 s becomes 8 in a 0.02 s frame. A sample time of zero keeps
    // the raw delta, which avoids dividing by zero.
    const float frameDelta = static_cast<float>(plat::Time::deltaTime());
    const int n = plat::Input::touchCount();
    for (int i = 0; i < n; ++i) {
      const plat::Touch& t = plat::Input::getTouch(i);
      Vector2 delta = t.deltaPosition;
      // Devices report the movement since their last sample; the list measures it per frame.
      if (t.deltaTime != 0) delta *= frameDelta / static_cast<float>(t.deltaTime);
      addTouch(t.position, delta, t.fingerId, t.phase);
    }
    return;
  }
  readMouse();
}

void FTouchManager::readMouse() {
  const plat::InputFrame& in = plat::Input::frame();
  const Vector2 p = in.mousePosition;

  // This frame's edges join the queue in the order they happened: a button that is held after both
  // went up first and then down again.
  auto push = [](bool down) {
    if (s_mouseEdgeCount < kMouseEdgeCapacity) s_mouseEdges[static_cast<size_t>(s_mouseEdgeCount++)] = down;
  };
  // With the button held afterwards this queues up, then down; otherwise down, then up.
  if (in.mouseDown && in.mouseUp) {
    push(!in.mouseHeld);
    push(in.mouseHeld);
  } else if (in.mouseDown) {
    push(true);
  } else if (in.mouseUp) {
    push(false);
  }

  // Queued edges take precedence over the held state: a click within one frame gives Began now and
  // Ended on the next update, at the mouse position of that later frame.
  if (s_mouseEdgeCount > 0) {
    // One edge per frame, so a press and its release never share a frame.
    const bool down = s_mouseEdges[0];
    for (int i = 1; i < s_mouseEdgeCount; ++i) s_mouseEdges[static_cast<size_t>(i - 1)] = s_mouseEdges[static_cast<size_t>(i)];
    --s_mouseEdgeCount;
    if (down) addTouch(p, Vector2{}, 0, TouchPhase::Began);
    else addTouch(p, p - m_mouseOldPos, 0, TouchPhase::Ended);
  } else if (in.mouseHeld) {
    Vector2 d = p - m_mouseOldPos;
    const bool still = d.sqrMagnitude() < kStillSqr;
    if (still) d = Vector2{};
    addTouch(p, d, 0, still ? TouchPhase::Stationary : TouchPhase::Moved);
  }
  // Stored even while no button is down, so a drag's first delta excludes earlier hovering.
  m_mouseOldPos = p;
}

void FTouchManager::addTouch(Vector2 pos, Vector2 deltaPos, int fingerId, TouchPhase phase) {
  const int id = getFreeTouchId();
  if (id < 0) return;
  FTouch& t = m_touches[static_cast<size_t>(id)];
  t.position = pos;
  t.deltaPosition = deltaPos;
  t.fingerId = fingerId;
  t.phase = phase;
  t.wasConsumed = false;
  ++m_touchAmount;
}

// The list has no gaps, so its count is the next free index; once it is full, addTouch() drops
// further touches.
int FTouchManager::getFreeTouchId() { return m_touchAmount < kMaxTouches ? m_touchAmount : -1; }

int FTouchManager::getFirstTouchId(TouchPhase phase) {
  for (int i = 0; i < m_touchAmount; ++i)
    if (m_touches[static_cast<size_t>(i)].phase == phase) return i;
  return -1;
}

int FTouchManager::getTouchIdWithFingerId(int fingerId) {
  for (int i = 0; i < m_touchAmount; ++i)
    if (m_touches[static_cast<size_t>(i)].fingerId == fingerId) return i;
  return -1;
}

// The reference points into the list, so the next update() may overwrite what it shows; copy the
// touch to keep it.
const FTouch& FTouchManager::getTouch(int touchId) {
  if (!isValidTouchId(touchId)) {
    plat::Log::errorF("FTouchManager.getTouch: touch id {0} is not in this frame's list of {1}", {touchId, m_touchAmount});
    return kNeutralTouch;
  }
  return m_touches[static_cast<size_t>(touchId)];
}

bool FTouchManager::isTouchInside(int touchId, Vector2 position, float radius) {
  if (!isValidTouchId(touchId)) {
    plat::Log::errorF("FTouchManager.isTouchInside: touch id {0} is not in this frame's list of {1}",
                      {touchId, m_touchAmount});
    return false;
  }
  const Vector2 d = m_touches[static_cast<size_t>(touchId)].position - position;
  return d.sqrMagnitude() < radius * radius;
}

// Takes the centre, and the edges are outside: centre 10 with width 4 accepts 8 < x < 12.
bool FTouchManager::pointInRect(Vector2 p, Vector2 centre, Vector2 dimensions) {
  const float left = centre.x - dimensions.x / 2;
  const float bottom = centre.y - dimensions.y / 2;
  return left < p.x && p.x < left + dimensions.x && bottom < p.y && p.y < bottom + dimensions.y;
}

bool FTouchManager::isTouchInside(int touchId, Vector2 position, Vector2 dimensions) {
  if (!isValidTouchId(touchId)) {
    plat::Log::errorF("FTouchManager.isTouchInside: touch id {0} is not in this frame's list of {1}",
                      {touchId, m_touchAmount});
    return false;
  }
  return pointInRect(m_touches[static_cast<size_t>(touchId)].position, position, dimensions);
}

// Here x and y are the lower corner, not the centre: x 10 with width 4 accepts 10 < x < 14.
bool FTouchManager::isAnyTouchInsideWithPhase(TouchPhase phase, float x, float y, float width, float height) {
  for (int i = 0; i < m_touchAmount; ++i) {
    const FTouch& t = m_touches[static_cast<size_t>(i)];
    if (t.phase != phase) continue;
    if (x < t.position.x && t.position.x < x + width && y < t.position.y && t.position.y < y + height) return true;
  }
  return false;
}

// In this overload x and y are the circle's centre; a point exactly on the radius is outside.
bool FTouchManager::isAnyTouchInsideWithPhase(TouchPhase phase, float x, float y, float radius) {
  for (int i = 0; i < m_touchAmount; ++i) {
    const FTouch& t = m_touches[static_cast<size_t>(i)];
    if (t.phase != phase) continue;
    if ((t.position - Vector2{x, y}).sqrMagnitude() < radius * radius) return true;
  }
  return false;
}
