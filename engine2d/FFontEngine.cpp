/*
 * Lays out UTF-8 text as glyph sprites in the font's own sprite engine. Each layout first strips
 * the old glyphs from the string's hidden anchor, then walks the text with nextCode, looks each
 * code up with glyph and places the images through addGlyph. Lengths are font pixels times b, the
 * global scale times the size, and positions start from the anchor's current global position, so a
 * string can be laid out again wherever it now is. The constructor must have the font's metrics
 * before it makes the sprite engine, which needs the atlas size.
 */
#include "engine2d/FFontEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

using plat::Color;
using plat::Vector3;

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The code point that starts at text[i], moving i past it. A malformed sequence gives -1 and moves past
// its first byte only, so the bytes after it are read afresh.
int32_t nextCode(std::string_view text, size_t& i) {
  // The cast matters where char is signed: a byte such as 0xC3 would otherwise compare as negative
  // and pass for ASCII.
  const auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c0 = at(i);
  if (c0 < 0x80) {
    ++i;
    return c0;
  }
  int extra = 0;
  int32_t code = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
  // Lead bytes 0xC0 and 0xC1 are left out because they could only spell codes below 0x80 in two
  // bytes; they fall through to the last branch as malformed.
  if (c0 >= 0xC2 && c0 <= 0xDF) {
    extra = 1;
    code = c0 & 0x1F;
  } else if (c0 >= 0xE0 && c0 <= 0xEF) {
    extra = 2;
    code = c0 & 0x0F;
    if (c0 == 0xE0) lo = 0xA0;  // no overlong forms
    if (c0 == 0xED) hi = 0x9F;  // no surrogates
  } else if (c0 >= 0xF0 && c0 <= 0xF4) {
    extra = 3;
    code = c0 & 0x07;
    if (c0 == 0xF0) lo = 0x90;
    if (c0 == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    ++i;
    return -1;
  }
  // The last byte needed is text[i + extra], so that index must lie inside the text before
  // anything past the lead byte is read.
  if (i + static_cast<size_t>(extra) >= text.size()) {  // cut short by the end of the text
    ++i;
    return -1;
  }
  const unsigned char c1 = at(i + 1);
  if (c1 < lo || c1 > hi) {
    ++i;
    return -1;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char ck = at(i + static_cast<size_t>(k));
    // The second byte has passed the narrower lo to hi test already, so this check decides for the
    // third and fourth. i still points at the lead byte here, which is why a failure steps by one.
    if (!isContinuation(ck)) {
      ++i;
      return -1;
    }
    // Each continuation byte adds six bits. For C3 A9 the lead byte leaves 3 and the next one
    // 0x29, so the code is 3 * 64 + 41 = 233, a slot the font can have.
    code = (code << 6) | (ck & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return code;
}

}  // namespace

FFontEngine::FFontEngine(std::string fontFolder, int maxCharacters, plat::Camera* camera, int layer,
                         bool useDynamicMeshResize)
    : m_fontFolder(std::move(fontFolder)) {
  const std::string descriptionPath = m_fontFolder + "/properties";
  FFontDescription description;
  if (auto asset = plat::Resources::load<plat::TextAsset>(descriptionPath)) {
    m_description = asset->text();
    description = parseFontDescription(m_description);
    for (const FontParseWarning& w : description.warnings)
      plat::Log::warningF("FFontEngine \"{0}\": {1}", {m_fontFolder, w.message});
  } else {
    plat::Log::warningF("FFontEngine \"{0}\": no description at \"{1}\"; the font has no glyphs",
                        {m_fontFolder, descriptionPath});
  }
  // Without a description these are the defaults: every slot zero, line height 0 and an atlas of 1
  // x 1, so the sprite engine still gets a size above 0.
  m_characters = description.characters;
  m_lineHeight = description.lineHeight;
  m_baseLine = description.baseLine;
  m_width = description.width;
  m_height = description.height;
  m_spriteEngine = std::make_unique<FSpriteEngine>(m_fontFolder + "/material", camera, layer, maxCharacters, m_width,
                                                   m_height, useDynamicMeshResize, true);
}

// ---------------------------------------------------------------------------------------------------
// Strings

int FFontEngine::addAnchor(Vector3 position) {
  return m_spriteEngine->addSprite(position, FFrame(0, 0, m_width, m_height));
}

bool FFontEngine::hasString(int anchorId, const char* operation) const {
  if (anchorId < 0) return false;  // "no string": quietly nothing
  if (m_spriteEngine->isAlive(anchorId)) return true;
  plat::Log::warningF("FFontEngine \"{0}\".{1}: string {2} is not there (removed, or not an anchor of this font)",
                      {m_fontFolder, operation, anchorId});
  return false;
}

// Glyphs are dropped before the callers check their other arguments, so a layout that stops after
// this call leaves the string empty, not with its old text.
bool FFontEngine::beginLayout(int anchorId, const char* operation) {
  if (!hasString(anchorId, operation)) return false;
  m_spriteEngine->removeAndDeleteAllChildrenFromSprite(anchorId);
  m_spriteEngine->setSpriteVisibility(anchorId, false, false);
  return true;
}

// Position is the centre of the image, not a corner. The size goes on the glyph sprite; the
// anchor's own scale is not touched by a layout.
int FFontEngine::addGlyph(int anchorId, Vector3 position, const FCharacter& c, float size, bool flipped) {
  const int id = m_spriteEngine->addSprite(position, FFrame(c.x, c.y, c.width, c.height, flipped, flipped));
  if (id < 0) return -1;  // the table is full: this glyph is missing
  m_spriteEngine->setSpriteScale(id, size);
  m_spriteEngine->addChildToSprite(anchorId, id, true, true, true, true);
  return id;
}

// Uses the same advances and line splitting as createString, so the block agrees with what that
// draws. Empty text still counts as one line: width 0 and one line height.
plat::Vector2 FFontEngine::measure(std::string_view text, float size) const {
  const float b = m_spriteEngine->m_globalScale * size;
  float widest = 0;
  int lines = 0;
  size_t start = 0;
  for (;;) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    float width = 0;
    for (size_t i = 0; i < line.size();)
      if (const FCharacter* g = glyph(nextCode(line, i))) width += b * static_cast<float>(g->xAdvance);
    widest = std::max(widest, width);
    ++lines;
    // A line feed at the very end leaves end below the size, so one more, empty line is counted:
    // "A" and a line feed measure two lines high.
    if (end >= text.size()) break;
    start = end + 1;
  }
  return {widest, b * m_lineHeight * static_cast<float>(lines)};
}

int FFontEngine::createString(std::string_view text, Vector3 position, float size, FAlign xAlign, FAlign yAlign) {
  const int anchor = addAnchor(position);
  if (anchor < 0) return -1;
  createString(anchor, text, size, xAlign, yAlign);
  return anchor;
}

void FFontEngine::createString(int anchorId, std::string_view text, float size, FAlign xAlign, FAlign yAlign) {
  if (!beginLayout(anchorId, "createString")) return;
  // Read after beginLayout has confirmed the anchor; sprite() is not called for an id that failed
  // that check.
  const Vector3 p = m_spriteEngine->sprite(anchorId).globalPos;
  const float b = m_spriteEngine->m_globalScale * size;
  const float lh = m_lineHeight;
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));

  // The anchor lies at the top, the middle or the bottom of the block of lines.
  const float a = p.y - b * lh / 2;
  // lineY is the reference height of the first line, and later lines go down from it. With p.y
  // 100, b 1, line height 20 and two lines, a is 90, so lineY starts at 90 for TOP, 110 for CENTER
  // and 130 for BOTTOM.
  float lineY = a;
  if (yAlign == FAlign::CENTER) lineY = a + b * lh * static_cast<float>(lines) / 2;
  else if (yAlign == FAlign::BOTTOM) lineY = a + b * lh * static_cast<float>(lines);

  size_t start = 0;
  for (;;) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);

    float width = 0;
    for (size_t i = 0; i < line.size();)
      if (const FCharacter* g = glyph(nextCode(line, i))) width += b * static_cast<float>(g->xAdvance);
    float pen = p.x;
    if (xAlign == FAlign::CENTER) pen = p.x - width / 2;
    else if (xAlign == FAlign::RIGHT) pen = p.x - width;

    for (size_t i = 0; i < line.size();) {
      const FCharacter* g = glyph(nextCode(line, i));
      if (!g) continue;  // no such code: no sprite, no advance
      // A blank such as a space has no image and takes no sprite, but the pen still moves below.
      if (g->width >= 1) {
        const float w = static_cast<float>(g->width), h = static_cast<float>(g->height);
        const Vector3 at{pen + b * (w / 2 + static_cast<float>(g->offsetX)),
                         lineY + b * (lh - static_cast<float>(g->offsetY) - h / 2) - b * static_cast<float>(m_baseLine),
                         p.z};
        addGlyph(anchorId, at, *g, size, false);
      }
      pen += b * static_cast<float>(g->xAdvance);
    }
    lineY -= b * lh;
    if (end >= text.size()) break;
    start = end + 1;
  }
}

int FFontEngine::createRadialString(std::string_view text, Vector3 position, float size, float radius,
                                    float startAngle, int mirrors, bool flipped, FAlign align) {
  const int anchor = addAnchor(position);
  if (anchor < 0) return -1;
  createRadialString(anchor, text, size, radius, startAngle, mirrors, flipped, align);
  return anchor;
}

// A line feed does not break the text here; it is looked up as slot 10 like any other code.
void FFontEngine::createRadialString(int anchorId, std::string_view text, float size, float radius, float startAngle,
                                     int mirrors, bool flipped, FAlign align) {
  if (!beginLayout(anchorId, "createRadialString")) return;
  // The radius divides the arc factor k below, so 0 must not get that far.
  if (radius == 0 || !std::isfinite(radius)) {
    plat::Log::warningF("FFontEngine \"{0}\".createRadialString: radius {1} gives no circle; string {2} stays empty",
                        {m_fontFolder, radius, anchorId});
    return;
  }
  if (mirrors < 0) {
    plat::Log::warningF("FFontEngine \"{0}\".createRadialString: {1} mirror copies; string {2} stays empty",
                        {m_fontFolder, mirrors, anchorId});
    return;
  }
  const Vector3 p = m_spriteEngine->sprite(anchorId).globalPos;
  const float b = m_spriteEngine->m_globalScale * size;
  const float lh = m_lineHeight;
  // Widened before adding 1, since the largest int would overflow. With 3 mirrors there are 4
  // copies, 90 degrees apart.
  const int64_t copies = static_cast<int64_t>(mirrors) + 1;
  const float step = 360.0f / static_cast<float>(copies);

  float arc = 0;  // the text's length along the circle
  for (size_t i = 0; i < text.size();)
    if (const FCharacter* g = glyph(nextCode(text, i)))
      arc += b * static_cast<float>(g->xAdvance) * kRadialLetterSpacing;
  // At radius 100, k is about 0.573, so a text 60 long spans about 34.4 degrees.
  const float k = 360.0f / (2 * plat::kPi * radius);  // degrees per unit of arc
  // The start offset below is always half of arc, so the alignment is done by changing arc: 0 for
  // LEFT leaves no offset, and doubling it for RIGHT moves the start back by the whole length. The
  // 34.4 degree text starts 17.2 degrees before startAngle when centred.
  if (align == FAlign::LEFT) arc = 0;
  else if (align == FAlign::RIGHT) arc = 2 * arc;
  // A flipped text runs towards smaller angles, so its offset and its advances both change sign.
  const float startOffset = flipped ? k * arc * 0.5f : k * arc * -0.5f;
  const float sign = flipped ? -1.0f : 1.0f;

  // Every copy that shows a glyph takes a sprite, so copies past the table's capacity could show nothing.
  const int64_t drawnCopies = std::min<int64_t>(copies, std::max(m_spriteEngine->capacity(), 1));
  for (int64_t c = 0; c < drawnCopies; ++c) {
    float running = startAngle + startOffset + static_cast<float>(c) * step;
    for (size_t i = 0; i < text.size();) {
      const FCharacter* g = glyph(nextCode(text, i));
      if (!g) continue;
      const float adv = sign * k * b * static_cast<float>(g->xAdvance) * kRadialLetterSpacing;
      if (g->width >= 1) {
        const float w = static_cast<float>(g->width), h = static_cast<float>(g->height);
        const float half = sign * k * b * (w / 2 + static_cast<float>(g->offsetX));
        const float theta = (running + half) * plat::kDeg2Rad;
        const float r = radius + b * (lh - static_cast<float>(g->offsetY) - h / 2) - lh / 2;
        // Sine for x and cosine for y put angle 0 at +y and 90 degrees at +x.
        const Vector3 at{p.x + r * std::sin(theta), p.y + r * std::cos(theta), p.z};
        const int id = addGlyph(anchorId, at, *g, size, flipped);
        // The sprite's z rotation counts the other way from the layout's clockwise angle, hence
        // the minus. The tilt is taken at the middle of the glyph's advance, not of its image:
        // running 80 with an advance of 20 degrees gives -90.
        if (id >= 0) m_spriteEngine->setSpriteRotation(id, Vector3{0, 0, -(running + adv / 2)});
      }
      // Runs for blanks and for glyphs that found no free sprite too, so the rest keep their
      // places.
      running += adv;
    }
  }
}

// Does not go through hasString, because that would warn about a string that is already gone.
void FFontEngine::removeStringWithAnchor(int anchorId) {
  if (anchorId >= m_spriteEngine->capacity()) {
    plat::Log::warningF("FFontEngine \"{0}\".removeStringWithAnchor: {1} is not an anchor id (the table has {2})",
                        {m_fontFolder, anchorId, m_spriteEngine->capacity()});
    return;
  }
  // Removing a string twice is harmless: the second time it is no longer there.
  if (!m_spriteEngine->isAlive(anchorId)) return;
  m_spriteEngine->removeSprite(anchorId);
}

// The angle is absolute and replaces the current one; rotateString is the relative form.
void FFontEngine::setStringOrientation(int anchorId, float angle) {
  if (!hasString(anchorId, "setStringOrientation")) return;
  m_spriteEngine->setSpriteChildRotation(anchorId, Vector3{0, 0, angle});
  m_spriteEngine->setSpriteRotation(anchorId, Vector3{0, 0, angle});
}

void FFontEngine::rotateString(int anchorId, float angle) {
  if (!hasString(anchorId, "rotateString")) return;
  const FSprite& s = m_spriteEngine->sprite(anchorId);
  // The current angle is held in a different field in 2D mode than in 3D mode, so the mode decides
  // which one is read. From 30, a call with 15 sets 45.
  const float current = m_spriteEngine->m_2dMode ? s.angle : s.rotation.eulerAngles().z;
  setStringOrientation(anchorId, current + angle);
}

void FFontEngine::setStringScale(int anchorId, float scale) {
  if (!hasString(anchorId, "setStringScale")) return;
  m_spriteEngine->setSpriteChildScale(anchorId, scale);
  m_spriteEngine->setSpriteScale(anchorId, scale);
}

void FFontEngine::setStringColor(int anchorId, Color color) {
  if (!hasString(anchorId, "setStringColor")) return;
  m_spriteEngine->setSpriteColor(anchorId, color, false, true);
}

void FFontEngine::setStringAlpha(int anchorId, float alpha) {
  if (!hasString(anchorId, "setStringAlpha")) return;
  m_spriteEngine->setSpriteAlpha(anchorId, alpha);
}

// The layouts and measure read the global scale afresh on each call, so a measured size holds only
// while this scale stays the same.
void FFontEngine::setGlobalScale(float scale) { m_spriteEngine->setEngineGlobalScale(scale); }

// createEntityFromEngineAndClear also calls the sprite engine's update, just before it copies the
// vertex arrays.
void FFontEngine::update() { m_spriteEngine->update(); }

void FFontEngine::clear() { m_spriteEngine->clear(); }

void FFontEngine::destroy() { m_spriteEngine->destroy(); }
