#pragma once
// An atlas rectangle in pixels and the text alignments of the font layouts.

// x from the atlas's left edge, y counted down from its top edge.
struct FFrame {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool flipX = false;  // mirrored left-right
  bool flipY = false;  // mirrored top-bottom

  constexpr FFrame() = default;
  constexpr FFrame(int x_, int y_, int width_, int height_) : x(x_), y(y_), width(width_), height(height_) {}
  constexpr FFrame(int x_, int y_, int width_, int height_, bool flipX_, bool flipY_)
      : x(x_), y(y_), width(width_), height(height_), flipX(flipX_), flipY(flipY_) {}
  constexpr bool operator==(const FFrame&) const = default;
};

enum class FAlign : int { LEFT = 0, RIGHT = 1, TOP = 2, BOTTOM = 3, CENTER = 4 };
