#pragma once
// A bitmap-font engine draws text from a BMFont font: an atlas of glyph images (the material
// "<folder>/material") and its description ("<folder>/properties", see FFontParser.h). It owns one sprite
// engine with the font's atlas. A string is a hidden anchor sprite at the string's position with one
// child sprite per visible glyph; the anchor id is the string's handle, and moving, turning, scaling,
// colouring, hiding, ordering or tweening the anchor in m_spriteEngine does the same to the whole string.
//
// Texts are UTF-8. A character is drawn from the slot of its code (0 to 255); a code the font lacks (its
// slot has no image) makes no sprite but advances the pen; a code above 255 (or a malformed byte
// sequence) makes no sprite and no advance. A line feed starts a new line in the line layout.
//
// Handles: -1 is "no string" (createString found the sprite table full), and every operation quietly
// does nothing with it, so callers carry on. A string that is no longer there is not re-laid (a warning).
// When the table fills up during a layout the remaining glyphs are silently missing.
//
// Laying a string out again on its anchor allocates nothing once the anchor's child list has grown to
// the string's length.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine2d/FFontParser.h"
#include "engine2d/FFrame.h"
#include "engine2d/FSpriteEngine.h"
#include "platform/core/Math.h"

namespace plat {
class Camera;
}
class FEntityEngine;

class FFontEngine {
 public:
  // Letter spacing of the circular layout.
  static constexpr float kRadialLetterSpacing = 1.2f;

  // Reads the description, then makes the sprite engine (material fontFolder + "/material", capacity
  // maxCharacters, the atlas size of the description, a tweener). The sprite engine starts in 3D mode;
  // owners switch it to 2D mode. A missing or malformed description is logged and gives a usable font
  // (a missing one has no glyphs).
  FFontEngine(std::string fontFolder, int maxCharacters, plat::Camera* camera, int layer, bool useDynamicMeshResize);
  FFontEngine(const FFontEngine&) = delete;
  FFontEngine& operator=(const FFontEngine&) = delete;

  // A new string at `position`; returns its anchor id, or -1 when the sprite table is full. xAlign:
  // LEFT (the pen starts at the position), CENTER or RIGHT; others act as LEFT. yAlign: TOP, CENTER or
  // BOTTOM says where the position lies on the block of lines; others act as TOP.
  int createString(std::string_view text, plat::Vector3 position, float size, FAlign xAlign, FAlign yAlign);
  // Replaces the glyphs of an existing string; position, rotation, scale and colour are kept.
  void createString(int anchorId, std::string_view text, float size, FAlign xAlign, FAlign yAlign);
  // Text along a circle of `radius` around the position, starting at `startAngle` (degrees from +y towards
  // +x, clockwise on screen), with `mirrors` further copies spread evenly around; `flipped` runs it
  // counter-clockwise with the glyphs upside down (upright along the bottom). align LEFT begins the text at
  // startAngle, RIGHT ends it there, any other value centres it. Radius 0 or mirrors below 0 lay out
  // nothing (a warning); the anchor is still made and returned.
  int createRadialString(std::string_view text, plat::Vector3 position, float size, float radius, float startAngle,
                         int mirrors, bool flipped, FAlign align);
  void createRadialString(int anchorId, std::string_view text, float size, float radius, float startAngle,
                          int mirrors, bool flipped, FAlign align);
  // The block the line layout gives `text` at `size`: the widest line's advance and the lines' height
  // (at the current line height), in the engine's units.
  plat::Vector2 measure(std::string_view text, float size) const;
  // Removes the anchor and all its glyphs; a string that is already gone is left alone quietly.
  void removeStringWithAnchor(int anchorId);
  // The whole string turns about its anchor: glyph offsets and glyph images both.
  void setStringOrientation(int anchorId, float angle);
  // setStringOrientation with the current angle plus `angle`.
  void rotateString(int anchorId, float angle);
  void setStringScale(int anchorId, float scale);
  // The glyphs' stored rgb become the colour's; their drawn alpha becomes its alpha.
  void setStringColor(int anchorId, plat::Color color);
  void setStringAlpha(int anchorId, float alpha);
  void setGlobalScale(float scale);

  void update();
  void clear();
  void destroy();
  // Freezes all current text into one 3D object of a new Text entity at `position` and clears this
  // engine; returns the entity id, or -1 when the entity engine is full (nothing changes then).
  int createEntityFromEngineAndClear(FEntityEngine& entityEngine, plat::Vector3 position);

  // The slot of a character code, or null for a code outside 0 to 255.
  const FCharacter* glyph(int32_t code) const {
    return code >= 0 && code < FFontDescription::kCharacterSlots ? &m_characters[static_cast<size_t>(code)] : nullptr;
  }
  FSpriteEngine& spriteEngine() { return *m_spriteEngine; }
  const std::string& fontFolder() const { return m_fontFolder; }

  // --- state, read directly ---
  std::array<FCharacter, FFontDescription::kCharacterSlots> m_characters{};
  float m_lineHeight = 0;  // callers may set it around a layout (and put it back)
  int m_baseLine = 0;
  int m_width = 1, m_height = 1;  // atlas size in pixels
  std::unique_ptr<FSpriteEngine> m_spriteEngine;
  std::string m_description;  // the description text as loaded

 private:
  // Whether anchorId is a live string; quietly false for -1, false with a warning otherwise.
  bool hasString(int anchorId, const char* operation) const;
  // Adds an anchor sprite at `position` showing the whole atlas; -1 when full.
  int addAnchor(plat::Vector3 position);
  // Drops the anchor's glyphs and hides the anchor alone; false (with a warning) when it is not a string.
  bool beginLayout(int anchorId, const char* operation);
  // A glyph sprite under the anchor; the sprite id or -1 when full.
  int addGlyph(int anchorId, plat::Vector3 position, const FCharacter& c, float size, bool flipped);

  std::string m_fontFolder;
};
