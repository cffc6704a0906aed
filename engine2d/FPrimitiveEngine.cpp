/*
 * Builds line, box and circle outlines out of stretched sprites held in one sprite engine. Shapes
 * first take a hidden anchor, then link each line under it, so the returned anchor id stands for
 * the whole outline. New or changed shapes reach the mesh at the next update.
 */
#include "engine2d/FPrimitiveEngine.h"

#include <cmath>
#include <utility>

using plat::Vector2;
using plat::Vector3;

namespace {
constexpr float kRadToDeg = 57.29578f;
}  // namespace

// m_tw and m_th are read here for the atlas and again for each sprite's frame, so changing them
// later would shift the texture coordinates of new lines.
FPrimitiveEngine::FPrimitiveEngine(std::string materialPath, plat::Camera* cam, int layer)
    : m_spriteEngine(std::make_unique<FSpriteEngine>(std::move(materialPath), cam, layer, kCapacity, m_tw, m_th,
                                                     true, false)),
      m_lineWidth(2) {}

void FPrimitiveEngine::update() { m_spriteEngine->update(); }

// Frees every slot, so ids handed out earlier may come back for other shapes.
void FPrimitiveEngine::clear() { m_spriteEngine->clear(); }

void FPrimitiveEngine::destroy() { m_spriteEngine->destroy(); }

int FPrimitiveEngine::createLine(Vector2 p1, Vector2 p2) {
  // From (0,0) to (10,0), v is (-10,0), the middle (5,0), the angle -90 and the length 10.
  const Vector2 v = p1 - p2;
  const Vector2 mid = p1 - v * 0.5f;
  // The sprite's up axis turned onto the segment.
  const float angle = std::atan2(v.x, -v.y) * kRadToDeg;
  const int id = m_spriteEngine->addSprite(Vector3{mid.x, mid.y, 0}, frame());
  if (id < 0) return id;
  m_spriteEngine->setSpriteRotation(id, Vector3{0, 0, angle});
  // Replaces the frame's 128 x 128 size; a later change of m_lineWidth leaves this line as it is.
  m_spriteEngine->setSpriteDimensions(id, m_lineWidth, v.magnitude());
  return id;
}

int FPrimitiveEngine::addAnchor(Vector2 pos) {
  const int id = m_spriteEngine->addSprite(Vector3{pos.x, pos.y, 0}, frame());
  if (id >= 0) m_spriteEngine->setSpriteVisibility(id, false, false);
  return id;
}

void FPrimitiveEngine::addLine(int anchorId, Vector2 p1, Vector2 p2) {
  const int line = createLine(p1, p2);
  if (line >= 0) m_spriteEngine->addChildToSprite(anchorId, line, true, true, true, true);
}

int FPrimitiveEngine::createBox(Vector2 pos, float width, float height, bool createAngleMarker) {
  const int anchor = addAnchor(pos);
  // Stops before any line is made without a parent.
  if (anchor < 0) return anchor;
  const float w = width / 2, h = height / 2;
  const Vector2 bottomLeft{pos.x - w, pos.y - h}, bottomRight{pos.x + w, pos.y - h};
  const Vector2 topLeft{pos.x - w, pos.y + h}, topRight{pos.x + w, pos.y + h};
  addLine(anchor, bottomLeft, bottomRight);
  addLine(anchor, bottomLeft, topLeft);
  addLine(anchor, bottomRight, topRight);
  addLine(anchor, topLeft, topRight);
  if (createAngleMarker) addLine(anchor, pos, Vector2{pos.x, pos.y - h});
  return anchor;
}

int FPrimitiveEngine::createCircle(Vector2 pos, float radius, bool createAngleMarker) {
  const int anchor = addAnchor(pos);
  if (anchor < 0) return anchor;
  const auto pointAt = [&](float degrees) {
    const float a = degrees * plat::kDeg2Rad;
    // Sine on x and cosine on y measure clockwise from the top: 90 is right, 180 straight down.
    return Vector2{pos.x + std::sin(a) * radius, pos.y + std::cos(a) * radius};
  };
  // Nine points 45 degrees apart; the ninth wraps round onto the first, closing the octagon.
  float angle = 0;
  Vector2 previous = pointAt(angle);
  for (int i = 1; i < 9; ++i) {
    angle = std::fmod(angle + 45, 360.0f);
    const Vector2 point = pointAt(angle);
    addLine(anchor, point, previous);
    previous = point;
  }
  if (createAngleMarker) addLine(anchor, pos, pointAt(180));
  return anchor;
}
