#pragma once
// One painter per atlas frame, found by the frame's name. A painter draws the frame's picture inside
// `area`: the frame's rectangle, clipped to the atlas and kept clear of the pixels it shares with a
// neighbour (the canvas clip is set to the same rectangle).
#include <string>
#include <vector>

#include "tools/canvas2d/Canvas.h"
#include "tools/canvas2d/Text.h"

namespace atlas {

struct PaintContext {
  art::Typeface& sans;   // bold sans for labels
  art::Typeface& serif;  // bold serif for titles
};

using Painter = void (*)(art::Canvas& cv, const art::Rect& area, PaintContext& ctx);

struct PainterEntry {
  const char* name;
  Painter paint;
};

const std::vector<PainterEntry>& uiPainters();
const std::vector<PainterEntry>& splashPainters();
const std::vector<PainterEntry>& menuPainters();

// The painter for a frame name, or nullptr.
Painter painterFor(const std::string& frameName);

// Keeps only what lies inside the disc: pixels of `area` outside it fade out (anti-aliased edge).
void maskToDisc(art::Canvas& cv, const art::Rect& area, float cx, float cy, float r);

}  // namespace atlas
