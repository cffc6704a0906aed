#pragma once
// Outline primitives (lines, boxes, circles) drawn with a sprite engine of their own: a line is one thin
// sprite stretched along the segment; a box or circle is a hidden anchor sprite with its lines as
// children, so moving, turning, colouring or removing the anchor does it to the whole shape. Every sprite
// shows the one 128 x 128 frame of the primitive atlas (a plain texture). Positions are 2D, placed at z 0.
//
// A negative id means the sprite table was full: createLine gives it back as it is, createBox and
// createCircle give it when even the anchor found no room, and otherwise draw the lines that fit.
#include <memory>
#include <string>

#include "engine2d/FFrame.h"
#include "engine2d/FSpriteEngine.h"
#include "platform/core/Math.h"

namespace plat {
class Camera;
}

class FPrimitiveEngine {
 public:
  static constexpr int kCapacity = 2000;
  static inline int m_tw = 128;  // atlas size, and the size of the one frame every sprite shows
  static inline int m_th = 128;

  // A sprite engine of kCapacity sprites on an m_tw x m_th atlas, dynamic mesh resizing, no tweener.
  FPrimitiveEngine(std::string materialPath, plat::Camera* cam, int layer);

  void update();
  void clear();
  void destroy();

  // A sprite m_lineWidth wide from p1 to p2; its id, or -1.
  int createLine(plat::Vector2 p1, plat::Vector2 p2);
  // The outline of a width x height box centred on pos; with the angle marker a fifth line from the
  // centre to the middle of the bottom edge. Returns the anchor id, or -1.
  int createBox(plat::Vector2 pos, float width, float height, bool createAngleMarker);
  // An octagon through the circle of `radius` around pos; with the angle marker a ninth line from the
  // centre straight down. Returns the anchor id, or -1.
  int createCircle(plat::Vector2 pos, float radius, bool createAngleMarker);

  FSpriteEngine& spriteEngine() { return *m_spriteEngine; }

  std::unique_ptr<FSpriteEngine> m_spriteEngine;
  float m_lineWidth = 2;

 private:
  static FFrame frame() { return FFrame(0, 0, m_tw, m_th); }
  // A hidden anchor at pos (its children stay visible); -1 when full.
  int addAnchor(plat::Vector2 pos);
  // A line linked under the anchor, when it found room.
  void addLine(int anchorId, plat::Vector2 p1, plat::Vector2 p2);
};
