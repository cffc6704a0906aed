#pragma once
// Text on a canvas, rendered with FreeType: centred lines and lines set along a circle, each with an
// optional outline.
#include <memory>
#include <string>
#include <string_view>

#include "tools/canvas2d/Canvas.h"

namespace art {

struct TextStyle {
  float px = 24;                 // pixel size (the em)
  Rgba color = {1, 1, 1, 1};
  Rgba outline = {0, 0, 0, 1};
  float outlinePx = 0;           // 0: no outline
};

class Typeface {
 public:
  explicit Typeface(const std::string& fontFile);
  ~Typeface();
  Typeface(const Typeface&) = delete;
  Typeface& operator=(const Typeface&) = delete;

  bool ok() const;
  const std::string& error() const { return error_; }

  // Advance width of a line in pixels at a pixel size.
  float measure(std::string_view text, float px);
  // Height of a capital letter at a pixel size.
  float capHeight(float px);

  // One line centred on (cx, cy), the middle of its capital height. With maxWidth > 0 the size
  // shrinks until the line fits.
  void drawCentered(Canvas& cv, std::string_view text, float cx, float cy, TextStyle style, float maxWidth = 0);
  // Several lines ("\n"), centred as a block.
  void drawBlock(Canvas& cv, std::string_view text, float cx, float cy, TextStyle style, float lineGap = 1.2f,
                 float maxWidth = 0);
  // Along a circle of `radius` round (cx, cy), centred on `angleDeg` (0 up, clockwise). Over the top
  // the glyph tops point outwards and the text runs clockwise; with `bottom` the text reads left to
  // right along the lower part with the tops towards the centre.
  void drawArc(Canvas& cv, std::string_view text, float cx, float cy, float radius, float angleDeg, TextStyle style,
               bool bottom = false);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string error_;
};

}  // namespace art
