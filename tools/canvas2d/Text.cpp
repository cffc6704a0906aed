/*
 * Rasterises text glyph by glyph with FreeType into a temporary coverage buffer, then blends that
 * buffer onto the canvas in one pass for the outline and one for the fill. Measuring and drawing
 * share one face and its cached size, so each path sets the size before it loads a glyph. A block
 * is split into lines that are drawn as single centred lines, while an arc places and turns each
 * glyph itself. If the font did not open, measurements return 0 and drawing does nothing.
 */
#include "tools/canvas2d/Text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

namespace art {

namespace {

constexpr float kPi = 3.14159265358979f;

// A coverage buffer over part of the canvas; glyphs are merged with max.
struct Coverage {
  int x0 = 0, y0 = 0, w = 0, h = 0;
  std::vector<float> a;
  // The buffer length uses the clamped w and h, so these must stay declared before a.
  Coverage(int x, int y, int width, int height) : x0(x), y0(y), w(std::max(0, width)), h(std::max(0, height)), a(size_t(w) * size_t(h), 0.0f) {}
  float get(int x, int y) const {
    x -= x0;
    y -= y0;
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return a[size_t(y) * size_t(w) + size_t(x)];
  }
  void put(int x, int y, float v) {
    x -= x0;
    y -= y0;
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    float& d = a[size_t(y) * size_t(w) + size_t(x)];
    // Taking the maximum keeps a faint edge of one glyph from erasing its neighbour: 0.4 put over
    // 0.7 leaves 0.7.
    d = std::max(d, v);
  }
};

// The outline goes down first because it also covers the area under the glyphs; the fill must land
// on top of it.
void composite(Canvas& cv, const Coverage& cov, const TextStyle& st) {
  if (st.outlinePx > 0) {
    int r = int(std::ceil(st.outlinePx));
    for (int y = cov.y0 - r; y < cov.y0 + cov.h + r; ++y)
      for (int x = cov.x0 - r; x < cov.x0 + cov.w + r; ++x) {
        float o = 0;
        for (int dy = -r; dy <= r && o < 1; ++dy)
          for (int dx = -r; dx <= r; ++dx) {
            // This gives the outline a soft edge one pixel wide. With outlinePx 2, a covered pixel
            // at distance 1 counts fully, at distance 2 by 0.5, and at 2.5 or more not at all.
            float fall = std::clamp(st.outlinePx + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
            if (fall <= 0) continue;
            o = std::max(o, cov.get(x + dx, y + dy) * fall);
          }
        if (o > 0) cv.blend(x, y, st.outline, o);
      }
  }
  for (int y = cov.y0; y < cov.y0 + cov.h; ++y)
    for (int x = cov.x0; x < cov.x0 + cov.w; ++x) {
      float c = cov.get(x, y);
      if (c > 0) cv.blend(x, y, st.color, c);
    }
}

}  // namespace

struct Typeface::Impl {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  float sizePx = -1;

  void setSize(float px) {
    // sizePx starts at -1, so the first real size reaches FreeType. Sizes are in 1/64 units, and
    // at 72 dpi a point equals a pixel: 24 px is passed as 1536.
    if (px == sizePx) return;
    FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(px * 64)), 72, 72);
    sizePx = px;
  }
  // Renders a glyph turned by `angle` radians clockwise on the canvas; the bitmap goes into `cov`
  // with its pen origin at (ox, oy). Returns the unturned advance in pixels.
  float glyph(char ch, float angle, float ox, float oy, Coverage* cov) {
    FT_Matrix m;
    float c = std::cos(angle), s = std::sin(angle);
    // The matrix is in 16.16 fixed point. FreeType's y axis points up, so these signs turn the
    // glyph clockwise as seen on the canvas.
    m.xx = FT_Fixed(std::lround(c * 65536));
    m.xy = FT_Fixed(std::lround(s * 65536));
    m.yx = FT_Fixed(std::lround(-s * 65536));
    m.yy = FT_Fixed(std::lround(c * 65536));
    // The fractional part of the origin goes into the outline so that turned glyphs sit exactly.
    float fx = ox - std::floor(ox), fy = oy - std::floor(oy);
    // The y fraction is negated for the same upward axis: an origin of (10.25, 20.5) gives a delta
    // of (16, -32) in 1/64 pixel.
    FT_Vector delta{FT_Pos(std::lround(fx * 64)), FT_Pos(std::lround(-fy * 64))};
    FT_Set_Transform(face, &m, &delta);
    if (FT_Load_Char(face, FT_ULong(static_cast<unsigned char>(ch)), FT_LOAD_RENDER | FT_LOAD_NO_HINTING)) {
      FT_Set_Transform(face, nullptr, nullptr);
      return 0;
    }
    FT_GlyphSlot g = face->glyph;
    if (cov) {
      const FT_Bitmap& bm = g->bitmap;
      // bitmap_top counts upwards from the baseline to the first row, so it is subtracted on the
      // downward canvas axis.
      int bx = int(std::floor(ox)) + g->bitmap_left, by = int(std::floor(oy)) - g->bitmap_top;
      for (unsigned row = 0; row < bm.rows; ++row)
        for (unsigned col = 0; col < bm.width; ++col) {
          uint8_t v = bm.buffer[row * unsigned(bm.pitch) + col];
          if (v) cov->put(bx + int(col), by + int(row), v / 255.0f);
        }
    }
    // The transform stays on the face and would also turn the advance, so it is cleared before the
    // next load and for later measure calls. That load reuses the glyph slot, so the bitmap must
    // have been copied by now.
    FT_Set_Transform(face, nullptr, nullptr);
    // The advance of the unturned glyph.
    FT_Load_Char(face, FT_ULong(static_cast<unsigned char>(ch)), FT_LOAD_NO_HINTING);
    return face->glyph->advance.x / 64.0f;
  }
};

Typeface::Typeface(const std::string& fontFile) : impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->lib)) {
    error_ = "FreeType did not start";
    impl_->lib = nullptr;
    return;
  }
  if (FT_New_Face(impl_->lib, fontFile.c_str(), 0, &impl_->face)) {
    error_ = "cannot read font " + fontFile;
    // The library stays open here and is released by the destructor; ok() reports the failure
    // through the null face.
    impl_->face = nullptr;
  }
}

Typeface::~Typeface() {
  // The face goes first, because closing the library also destroys the faces that belong to it.
  if (impl_->face) FT_Done_Face(impl_->face);
  if (impl_->lib) FT_Done_FreeType(impl_->lib);
}

bool Typeface::ok() const { return impl_->face != nullptr; }

float Typeface::measure(std::string_view text, float px) {
  if (!ok()) return 0;
  impl_->setSize(px);
  float w = 0;
  for (char ch : text) {
    // Unhinted loading matches glyph(), so the measured width equals the sum of the drawn
    // advances. A character that fails to load adds nothing in either place.
    if (FT_Load_Char(impl_->face, FT_ULong(static_cast<unsigned char>(ch)), FT_LOAD_NO_HINTING)) continue;
    w += impl_->face->glyph->advance.x / 64.0f;
  }
  return w;
}

float Typeface::capHeight(float px) {
  if (!ok()) return 0;
  impl_->setSize(px);
  if (FT_Load_Char(impl_->face, 'H', FT_LOAD_NO_HINTING)) return px * 0.73f;
  return impl_->face->glyph->metrics.horiBearingY / 64.0f;
}

void Typeface::drawCentered(Canvas& cv, std::string_view text, float cx, float cy, TextStyle st, float maxWidth) {
  if (!ok() || text.empty()) return;
  float w = measure(text, st.px);
  if (maxWidth > 0 && w > maxWidth) {
    // A 300 px line with maxWidth 200 goes from size 24 to 16. The outline shrinks by the same
    // ratio but never below half its width, so it stays visible on very long lines.
    st.px *= maxWidth / w;
    st.outlinePx *= std::max(0.5f, maxWidth / w);
    w = measure(text, st.px);
  }
  float cap = capHeight(st.px);
  // The margin of about one em leaves room for glyph parts that reach beyond their advance; put()
  // would drop anything outside the buffer.
  int pad = int(std::ceil(st.px)) + 4;
  Coverage cov(int(cx - w / 2) - pad, int(cy - st.px) - pad, int(w) + 2 * pad, int(st.px * 2) + 2 * pad);
  impl_->setSize(st.px);
  float pen = cx - w / 2, base = cy + cap / 2;
  for (char ch : text) pen += impl_->glyph(ch, 0, pen, base, &cov);
  composite(cv, cov, st);
}

void Typeface::drawBlock(Canvas& cv, std::string_view text, float cx, float cy, TextStyle st, float lineGap,
                         float maxWidth) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    lines.push_back(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  if (maxWidth > 0) {
    float widest = 0;
    for (auto l : lines) widest = std::max(widest, measure(l, st.px));
    // The widest line sets one size for the whole block. The lines are then drawn without
    // maxWidth, so none shrinks on its own.
    if (widest > maxWidth) st.px *= maxWidth / widest;
  }
  float step = st.px * lineGap;
  // Three lines with a step of 24 sit at cy - 24, cy and cy + 24. An empty line draws nothing but
  // still takes its step.
  float y = cy - step * (float(lines.size()) - 1) / 2;
  for (auto l : lines) {
    drawCentered(cv, l, cx, y, st);
    y += step;
  }
}

void Typeface::drawArc(Canvas& cv, std::string_view text, float cx, float cy, float radius, float angleDeg,
                       TextStyle st, bool bottom) {
  if (!ok() || text.empty() || radius <= 0) return;
  float total = measure(text, st.px);
  float cap = capHeight(st.px);
  int pad = int(std::ceil(radius + st.px * 2)) + 4;
  Coverage cov(int(cx) - pad, int(cy) - pad, 2 * pad, 2 * pad);
  impl_->setSize(st.px);
  float rad = kPi / 180.0f;
  // Puts the middle of the capitals on the given radius. Over the top the baseline lies half a
  // capital inside it; along the bottom the tops face the centre, so it lies half outside.
  float rBase = bottom ? radius + cap / 2 : radius - cap / 2;
  float s = 0;
  for (char ch : text) {
    float a = measure(std::string_view(&ch, 1), st.px);
    impl_->setSize(st.px);
    float mid, turn;
    if (!bottom) {
      // Arc length divided by radius gives the angle: a total of 100 on a baseline radius of 100
      // spans from -0.5 to +0.5 radians around angleDeg.
      mid = angleDeg * rad - total / (2 * rBase) + (s + a / 2) / rBase;
      turn = mid;
    } else {
      // The half turns cancel, so the centre is angleDeg here too, and 180 is the lowest point.
      // Angles fall along the text, which makes it run left to right there, and turn is 0 at that
      // point, leaving the glyph upright.
      mid = (angleDeg + 180) * rad - (kPi) + total / (2 * rBase) - (s + a / 2) / rBase;
      turn = mid - kPi;
    }
    // The baseline middle of the glyph on the circle, its pen origin half an advance back.
    float mx = cx + rBase * std::sin(mid), my = cy - rBase * std::cos(mid);
    float ox = mx - a / 2 * std::cos(turn), oy = my - a / 2 * std::sin(turn);
    impl_->glyph(ch, turn, ox, oy, &cov);
    s += a;
  }
  composite(cv, cov, st);
}

}  // namespace art
