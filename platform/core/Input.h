#pragma once
// Touches, mouse and the back key as this frame saw them. A backend (desktop or headless script)
// fills the frame's input through InputFeed before the fixed steps run.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace plat {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // pixels, origin lower left
  Vector2 deltaPosition;  // since the last frame
  double deltaTime = 0;
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

struct InputFrame {
  static constexpr int kMaxTouches = 10;
  Touch touches[kMaxTouches];
  int touchCount = 0;
  Vector2 mousePosition;
  bool mouseDown = false;  // left button went down this frame
  bool mouseUp = false;    // left button went up this frame
  bool mouseHeld = false;
  bool backKeyDown = false;
  bool touchSupported = false;
};

class Input {
 public:
  static int touchCount();
  static const Touch& getTouch(int i);  // a neutral touch for an index out of range
  static Vector2 mousePosition();
  static bool getMouseButtonDown(int button);
  static bool getMouseButtonUp(int button);
  static bool getMouseButton(int button);
  static bool backKeyDown();
  static bool touchSupported();
  static const InputFrame& frame();
};

// Where a frame's input comes from.
class InputFeed {
 public:
  virtual ~InputFeed() = default;
  // Fill `frame` for the frame about to run (it holds the previous frame's state on entry).
  virtual void poll(InputFrame& frame) = 0;
};

}  // namespace plat
