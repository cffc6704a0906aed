#pragma once
// The frame's touches. update() rebuilds the list first thing in every rendered frame: the device
// touches where the platform has a touch screen (the desktop backend reports its mouse as finger 0 of
// those), otherwise the left mouse button as finger 0. The entity engines' touch routing then offers
// these touches to their touch areas (FEntityEngine::updateTouches); widgets may also read the list.
//
// Positions are screen pixels with the origin at the lower left. At most kMaxTouches touches: the
// extra ones of a frame are dropped without a message. A mouse press and release that fall into one
// frame are delivered as a press in that frame and a release in the next, so every press is seen.
#include <array>

#include "platform/core/Input.h"
#include "platform/core/Math.h"

struct FTouch {
  int fingerId = 0;              // as the device reports it; 0 for the mouse
  plat::Vector2 position;        // pixels
  plat::Vector2 deltaPosition;   // movement per frame
  plat::TouchPhase phase = plat::TouchPhase::Began;
  bool wasConsumed = false;      // set by a consuming touch area
};

class FTouchManager {
 public:
  static constexpr int kMaxTouches = 10;

  // Multiplies every entity's touch area. Nothing changes it.
  static inline float touchAreaSizeMultiplier = 1;
  static inline std::array<FTouch, kMaxTouches> m_touches{};
  static inline int m_touchAmount = 0;
  static inline plat::Vector2 m_mouseOldPos{};

  // Rebuilds the list from the platform's input of this frame.
  static void update();
  // Appends a touch; dropped when the list is full.
  static void addTouch(plat::Vector2 pos, plat::Vector2 deltaPos, int fingerId, plat::TouchPhase phase);
  // m_touchAmount while there is room, else -1.
  static int getFreeTouchId();
  static int getFirstTouchId(plat::TouchPhase phase);
  static int getTouchIdWithFingerId(int fingerId);
  // The touch at an index of this frame's list; a neutral touch (and an error line) for any other
  // index, -1 included.
  static const FTouch& getTouch(int touchId);
  static bool isValidTouchId(int touchId) { return touchId >= 0 && touchId < m_touchAmount; }

  // The touch's squared distance from `position` is below radius squared.
  static bool isTouchInside(int touchId, plat::Vector2 position, float radius);
  // The touch lies strictly inside the rectangle of that size centred on `position`.
  static bool isTouchInside(int touchId, plat::Vector2 position, plat::Vector2 dimensions);
  // Any touch of that phase strictly inside the rectangle with corner (x, y).
  static bool isAnyTouchInsideWithPhase(plat::TouchPhase phase, float x, float y, float width, float height);
  // Any touch of that phase strictly within `radius` of (x, y).
  static bool isAnyTouchInsideWithPhase(plat::TouchPhase phase, float x, float y, float radius);

  // Empties the list and forgets the mouse's history (a new run, or a test).
  static void reset();

 private:
  static void readMouse();
  static bool pointInRect(plat::Vector2 p, plat::Vector2 centre, plat::Vector2 dimensions);

  // Mouse button edges still to deliver, oldest first (true: down).
  static constexpr int kMouseEdgeCapacity = 4;
  static inline std::array<bool, kMouseEdgeCapacity> s_mouseEdges{};
  static inline int s_mouseEdgeCount = 0;
};
