#pragma once
// The engine's immediate-mode interface for developer tools: during a frame, code asks for boxes of
// text; the renderer draws this frame's boxes over the picture, laid out by themselves (stacked from the
// top-left corner, each as large as its text). Nothing is kept between frames: a box that is not asked
// for again is gone. Fixed storage: after the first frames, asking allocates nothing.
//
//   plat::DebugGui::box(report);   // every frame the box should show
#include <cstdint>
#include <string_view>

namespace plat {

class DebugGui {
 public:
  static constexpr int kMaxBoxes = 8;
  static constexpr int kMaxText = 2048;  // longer text is cut (with one warning)

  // A box holding `text` in this frame. Beyond kMaxBoxes in a frame, the extra boxes are dropped.
  static void box(std::string_view text);

  // The boxes asked for in the current frame, in order (the renderer's side).
  static int boxCount();
  static std::string_view boxText(int index);
};

}  // namespace plat
