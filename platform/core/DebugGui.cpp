/*
 * Collects short debug texts for the current frame and lets a renderer read them back by index.
 * Each entry point first calls sync(), which drops the boxes once the frame number has changed, so
 * nobody has to clear them and they must be read in the frame that added them.
 */
#include "platform/core/DebugGui.h"

#include <array>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace plat {
namespace {

struct Boxes {
  Boxes() {
    // Reserved up front, so that filling a box with text cut to kMaxText needs no allocation.
    for (std::string& t : texts) t.reserve(DebugGui::kMaxText);
  }
  std::array<std::string, DebugGui::kMaxBoxes> texts;
  int count = 0;
  int64_t frame = -1;  // the frame the boxes belong to
  bool warnedCount = false, warnedLength = false;

  // Boxes of an earlier frame are gone.
  void sync() {
    const int64_t now = Time::frameCount();
    if (now == frame) return;
    frame = now;
    // Only the count is reset; the strings keep their storage for reuse.
    count = 0;
  }
};

Boxes& boxes() {
  static Boxes b;
  return b;
}

}  // namespace

void DebugGui::box(std::string_view text) {
  Boxes& b = boxes();
  b.sync();
  if (b.count >= kMaxBoxes) {
    if (!b.warnedCount) Log::warningF("DebugGui: more than {0} boxes in a frame; the rest are not drawn", {kMaxBoxes});
    b.warnedCount = true;
    return;
  }
  if (text.size() > static_cast<size_t>(kMaxText)) {
    if (!b.warnedLength) Log::warningF("DebugGui: a box of {0} characters is cut to {1}", {text.size(), kMaxText});
    b.warnedLength = true;
    text = text.substr(0, kMaxText);
  }
  b.texts[static_cast<size_t>(b.count++)].assign(text);
}

int DebugGui::boxCount() {
  Boxes& b = boxes();
  b.sync();
  return b.count;
}

// The view is into storage that a later frame's box() overwrites.
std::string_view DebugGui::boxText(int index) {
  Boxes& b = boxes();
  b.sync();
  if (index < 0 || index >= b.count) return {};
  return b.texts[static_cast<size_t>(index)];
}

}  // namespace plat
