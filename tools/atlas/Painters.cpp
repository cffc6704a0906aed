/*
 * Finds a frame's painter by name across three tables, and trims a finished picture to a disc.
 */
#include "tools/atlas/Painters.h"

#include <cmath>

namespace atlas {

Painter painterFor(const std::string& frameName) {
  // The first match wins, so the ui table outranks splash and menu.
  for (const auto* list : {&uiPainters(), &splashPainters(), &menuPainters()})
    for (const PainterEntry& e : *list)
      if (frameName == e.name) return e.paint;
  return nullptr;
}

void maskToDisc(art::Canvas& cv, const art::Rect& area, float cx, float cy, float r) {
  int x0 = int(std::floor(area.x0)), y0 = int(std::floor(area.y0));
  int x1 = int(std::ceil(area.x1)), y1 = int(std::ceil(area.y1));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - r;
      // At d = 0 the pixel is halved.
      if (d > -0.5f) cv.fade(x, y, std::clamp(0.5f - d, 0.0f, 1.0f));
    }
}

}  // namespace atlas
